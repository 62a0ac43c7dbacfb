// A steady drawing frame (pen call with its mask check, the commit at the end of a stroke, the
// release dot) allocates nothing once the pen widths in use have been seen. Counted by replacing the
// global operator new for this test program (tests/support/AllocationCounter.h); counting is on only
// inside the measured block.
#include <gtest/gtest.h>

#include "game/drawing/DrawableInk.h"
#include "tests/game/drawing/InkPair.h"
#include "tests/support/AllocationCounter.h"

namespace ink_test {
namespace {

TEST(SteadyFrameAllocation, PenMaskCheckAndCommitAllocateNothing) {
    PenSettingsGuard pen;
    Texture2D layer1(512, 512), layer2(512, 512), mask(512, 512);
    FillDisc(mask, 256, 256, 120, {168, 0, 255, 255});
    DrawableInk ink(layer1, layer2, &mask);
    ink.ResetCanvas();
    auto stroke = [&](int width, float y) {
        DrawableInk::Pen_Width = width;
        for (int i = 0; i < 40; ++i) ink.PenBrushAtPixel(Vector2(60.0f + 8.0f * i, y));
        ink.ApplyLayer2();
        ink.StampReleaseDot(Vector2(380.0f, y));
        ink.EndStroke();
        (void)layer1.TakeDirtyRect();
        (void)layer2.TakeDirtyRect();
    };
    for (int width : {5, 10, 20}) stroke(width, 100.0f);  // first use of each width builds its disc table

    const testing_support::AllocationCounter counter;
    for (int width : {5, 10, 20}) stroke(width, 256.0f + width);
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
}  // namespace ink_test
