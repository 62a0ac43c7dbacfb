// The curve warp's placement of characters, and the behaviour putting it on a label and taking it off.
#include "game/library/CurvedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace {

using engine::AnimationCurve;
using engine::GlyphBox;
using engine::GlyphPose;

// A character is placed by reading the curve at its middle, as a fraction of the text's width, and
// is turned to the curve's slope there. Each case puts one box between two fixed ones on a text
// from 0 to 100 and checks its pose: box 40 to 60 has its middle at 50, so a curve rising from 0
// to 10 is read at 0.5 and lifts it by 5. Angles come out above 0 and up to 360, so level text
// gives 360 and a falling curve gives 360 minus the lean.
TEST(CurveGlyphs, RaisesAndTurnsEachCharacterByTheCurve) {
    const float rise = std::atan(0.1f) * 57.29578f;  // slope 10 over a text 100 wide
    // Its last key is at 0.5, while the box from 70 to 80 reads it at 0.75, so the end value 4
    // must hold.
    AnimationCurve clampedEarly = AnimationCurve::Linear(0, 0, 0.5f, 4);
    struct Case {
        const char* name;
        AnimationCurve curve;
        float scale;
        GlyphBox box;
        float y, angle;
    };
    const Case cases[] = {
        {"flat: level, a whole turn", AnimationCurve::Linear(0, 0, 1, 0), 1, {40, 60, 5}, 0, 360},
        {"rising: leans up", AnimationCurve::Linear(0, 0, 1, 10), 1, {40, 60, 5}, 5, rise},
        {"scale raises and steepens",
         AnimationCurve::Linear(0, 0, 1, 10),
         2,
         {40, 60, 5},
         10,
         std::atan(0.2f) * 57.29578f},
        {"falling: the long way round", AnimationCurve::Linear(0, 10, 1, 0), 1, {40, 60, 5}, 5, 360 - rise},
        {"left end", AnimationCurve::Linear(0, 0, 1, 10), 1, {0, 0, 5}, 0, rise},
        {"past the last key holds its value", clampedEarly, 1, {70, 80, 5}, 4, 360},
        {"the default curve's first hump", VeskLibrary::DefaultTextCurve(), 3, {20, 30, 5}, 6, 360},
    };
    for (const Case& c : cases) {
        const std::vector<GlyphBox> boxes{{0, 0, 5}, c.box, {100, 100, 5}};
        std::vector<GlyphPose> poses(boxes.size());
        VeskLibrary::CurveGlyphs(c.curve, c.scale, boxes, 0, 100, poses);
        EXPECT_NEAR(poses[1].offset.x, 0, 1e-4f) << c.name;
        EXPECT_NEAR(poses[1].offset.y, c.y, 1e-3f) << c.name;
        EXPECT_NEAR(poses[1].rotationDegrees, c.angle, 0.05f) << c.name;
    }
}

TEST(CurveGlyphs, OneCharacterWideTextStaysFinite) {
    const std::vector<GlyphBox> boxes{{50, 50, 0}};
    std::vector<GlyphPose> poses(1);
    // Left and right edge are both 50, so the text has no width to divide by. The curve is then
    // read at its start, giving 3.
    VeskLibrary::CurveGlyphs(AnimationCurve::Linear(0, 3, 1, 9), 1, boxes, 50, 50, poses);
    EXPECT_FLOAT_EQ(poses[0].offset.y, 3) << "t is 0";
    EXPECT_TRUE(std::isfinite(poses[0].rotationDegrees));
}

TEST(CurvedTextBehaviour, WarpsItsLabelOnlyWhileEnabled) {
    engine::Runtime::Get().Reset();
    auto& object = engine::Runtime::Get().CreateObject("headline");
    auto& label = object.AddComponent<engine::ui::Text>();
    auto& curved = object.AddComponent<VeskLibrary::CurvedText>();
    ASSERT_NE(label.glyphWarp, nullptr) << "the label is found and warped on enable";
    EXPECT_EQ(curved.VertexCurve.postWrap, engine::CurveWrap::Clamp);

    // The warp reads the fields when drawn: a later scale shows without restarting.
    curved.VertexCurve = AnimationCurve::Linear(0, 1, 1, 1);
    // The curve is 1 everywhere, so the height equals the scale, 7, wherever the character sits.
    curved.CurveScale = 7;
    const std::vector<GlyphBox> boxes{{0, 10, 0}, {10, 20, 0}};
    std::vector<GlyphPose> poses(2);
    (*label.glyphWarp)(boxes, 0, 20, poses);
    EXPECT_FLOAT_EQ(poses[1].offset.y, 7);

    curved.SetEnabled(false);
    EXPECT_EQ(label.glyphWarp, nullptr) << "switched off, the label is flat again";
    // Enabling again must put the warp back, not only the first enable.
    curved.SetEnabled(true);
    EXPECT_NE(label.glyphWarp, nullptr);
    engine::Runtime::Get().Reset();
}

}  // namespace
