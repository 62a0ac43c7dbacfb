/*
 * Checks the figures that tell how many pixels a frame fills. The clipped triangle area is tested
 * on plain numbers, then whole offscreen frames are compared with fills worked out by hand, and
 * last the report text built from per-frame samples is matched exactly.
 */
#include "engine/render/FillCount.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using namespace render_testing;
using fill_count::Rect;
using fill_count::TriangleInRect;

TEST(FillCount, TriangleAreaInsideTheClip) {
    struct Case {
        const char* name;
        Vector2 a, b, c;
        // Holds two corners, not a corner and a size: {50, 50, 50, 90} is empty because its left
        // and right edges meet.
        Rect clip;
        double area;
    };
    const Rect screen{0, 0, 100, 100};
    // The area is positive for both windings. Across the right edge, the triangle of 40 * 40 / 2 =
    // 800 loses the 20 * 20 / 2 = 200 beyond x = 100. In the scroll list, only the tip above y =
    // 60 is left, 40 * 40 / 2 = 800.
    const Case cases[] = {
        {"inside", {10, 10}, {30, 10}, {10, 40}, screen, 300},
        {"the other winding", {10, 10}, {10, 40}, {30, 10}, screen, 300},
        {"wholly outside", {-50, -50}, {-10, -50}, {-50, -10}, screen, 0},
        {"half across the right edge", {80, 0}, {120, 0}, {80, 40}, screen, 800 - 200},
        {"covering the clip", {-1000, -1000}, {3000, -1000}, {-1000, 3000}, screen, 10000},
        {"a clip of a scroll list", {0, 0}, {100, 0}, {0, 100}, Rect{0, 60, 100, 100}, 800},
        {"an empty clip", {0, 0}, {100, 0}, {0, 100}, Rect{50, 50, 50, 90}, 0},
        {"a line", {0, 0}, {50, 50}, {100, 100}, screen, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(TriangleInRect(c.a, c.b, c.c, c.clip), c.area, 1e-3) << c.name;
}

class FrameFillTest : public EngineTest {};

// One camera clearing to its colour and two flat images: the clear is the camera's fill (one
// full-screen fill, not two), then the images' areas; the uncovered pixels have the camera's colour.
TEST_F(FrameFillTest, CountsEachFillOnceAndTheClearIsTheCamerasFill) {
    Camera& camera = MakeCamera({0, 0, -10});
    camera.backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
    struct Case {
        int32_t width, height;
        double screens;  // the clear, the pass fill where bars are left, the images
    };
    // 600 x 960 leaves bars beside a 540 x 960 pass: bars colour first, then the pass's own fill.
    for (const Case& c :
         {Case{540, 960, 1.0 + 1.0 + 0.1 / 5.4}, Case{600, 960, 1.0 + 0.9 + 0.9 + 0.1 / 6.0}}) {
        auto renderer = Renderer::CreateOffscreen(c.width, c.height);
        ASSERT_NE(renderer, nullptr);
        ImageDraw whole, square;
        whole.rect = {0, 0, 540, 960};
        whole.color = Color(1, 1, 1, 0.5f);
        // 96 * 96 = 9216 pixels, about 0.018 of a 540 x 960 screen, which the expected 0.1 / 5.4
        // matches within the tolerance of 0.01.
        square.rect = {100, 100, 96, 96};
        square.color = Color(1, 0, 0, 1);
        renderer->SetOverlayPainter([&](UiPainter& ui) {
            ui.DrawImage(whole);
            ui.DrawImage(square);
        });
        renderer->RenderFrame();
        const RenderStats& stats = renderer->lastFrameStats();
        EXPECT_EQ(stats.outputPixels, int64_t{c.width} * c.height);
        EXPECT_NEAR(stats.pixelsFilled / static_cast<double>(stats.outputPixels), c.screens, 0.01) << c.width;
        EXPECT_EQ(stats.drawCalls, c.width == 540 ? 2 : 3) << "the two flat images share one batch";

        // Without the images the centre pixel shows the bare clear colour, 0.2 * 255 = 51 and so
        // on. The painter also refers to this pass's local images, so it must not outlive them.
        renderer->SetOverlayPainter(nullptr);
        renderer->RenderFrame();
        const Texture2D picture = renderer->ReadPixels();
        EXPECT_TRUE(Near(picture.GetPixel32(270, 480), Color32{51, 102, 153, 255}, 1)) << c.width;
    }
}

// Samples run from 1 to 100, so the median is the 50th value, 50, not 50.5, and its fill is 50 /
// 50 = 1.00. Only the last frame has 40 draw calls, which moves the maximum but not the median.
// Frames 34 to 100 exceed 33 ms, which makes 67.
TEST(FrameTimesFill, ReportEndsWithTheFillFiguresOfFramesThatDrew) {
    FrameTimes times;
    for (int i = 1; i <= 100; ++i) {
        times.Add(i, i);
        times.AddFill(i / 50.0, i < 100 ? 10 : 40);
    }
    EXPECT_EQ(times.ReportJson(),
              "{\"frames\":100,\"median_ms\":50.000,\"p99_ms\":99.000,\"cpu_median_ms\":50.000,"
              "\"cpu_p99_ms\":99.000,\"screens_filled\":1.00,\"screens_filled_max\":2.00,\"draw_calls\":10,"
              "\"draw_calls_max\":40,\"frames_over_33ms\":67,\"max_ms\":100.000}");
}

}  // namespace
}  // namespace engine
