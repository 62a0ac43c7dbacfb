// A whole drawing through the real input path: an outline traced with the thin pen (press, hold,
// drag, release), its inside flooded with the wide pen held still, then scored by the completion
// checker against the design it copies.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/resources/Texture2D.h"
#include "game/drawing/CompletitionRun.h"
#include "game/drawing/Drawable.h"
#include "tests/support/DrawingRig.h"

namespace {

using engine::Color32;
using engine::Vector2;
using testing_support::DrawingRig;
using testing_support::DrawingRigOptions;
using testing_support::SelectorColour;

constexpr int kSize = 512;
constexpr float kRadius = 100;  // of the outline's centre line
constexpr int kPen = 5;         // the thin pen
constexpr Vector2 kCentre{256, 256};

// A disc design in the generator's conventions: a black outline ring as wide as the thin pen
// draws it, a red inside; the mask marks the inside as a fill area, leaves the outline and a
// one-pixel margin open and bands the outside.
struct RingDesign {
    engine::Texture2D tattoo{kSize, kSize, "Ring"};
    engine::Texture2D mask{kSize, kSize, "RingMask"};

    RingDesign() {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float d = std::hypot(x - kCentre.x, y - kCentre.y);
                if (std::abs(d - kRadius) <= kPen)
                    tattoo.SetPixel32(x, y, {0, 0, 0, 255});
                else if (d < kRadius)
                    tattoo.SetPixel32(x, y, {255, 0, 0, 255});
                if (d < kRadius - kPen - 1)
                    mask.SetPixel32(x, y, {168, 0, 255, 255});
                else if (d > kRadius + kPen + 1 && d < kRadius + kPen + 17)
                    mask.SetPixel32(x, y, {186, 255, 0, 255});
            }
    }
};

std::vector<Vector2> Circle(int vertices) {
    std::vector<Vector2> points;
    for (int i = 0; i <= vertices; ++i) {
        const float a =
            2 * std::numbers::pi_v<float> * static_cast<float>(i % vertices) / static_cast<float>(vertices);
        points.push_back(kCentre + kRadius * Vector2(std::cos(a), std::sin(a)));
    }
    return points;
}

float Score(const engine::Texture2D& tattoo, const engine::Texture2D& drawing) {
    CompletitionRun run(tattoo, drawing, true);
    while (!run.Done()) run.StepFrame();
    return run.Score();
}

class DrawingScripted : public ::testing::TestWithParam<float> {};

TEST_P(DrawingScripted, OutlineThenFillScoresAtLeastNinety) {
    DrawingRigOptions options;
    options.fixedDeltaTime = GetParam();
    DrawingRig rig(options);
    RingDesign design;
    rig.SetMask(design.mask);

    Drawable::Pen_Width = kPen;
    Drawable::Pen_Colour = SelectorColour(0);
    const std::vector<Vector2> outline = Circle(72);
    ASSERT_TRUE(rig.Stroke(outline, 4.0f));
    // The stroke is committed: the outline ring is on layer1, nothing of the inside yet.
    EXPECT_EQ(rig.layer1().GetPixel32(356, 256), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(rig.layer1().GetPixel32(256, 256).a, 0);
    const float outlineOnly = Score(design.tattoo, rig.layer1());

    Drawable::Pen_Width = Drawable::PenWidthLarge;
    Drawable::Pen_Colour = SelectorColour(2);
    ASSERT_TRUE(rig.FillAt(kCentre, static_cast<int>(kRadius) + 3));
    EXPECT_TRUE(rig.drawable().StartedDrawing());
    // The fill stopped at the outline, which it kept; the skin outside stayed clean.
    EXPECT_EQ(rig.layer1().GetPixel32(256, 256), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(rig.layer1().GetPixel32(256 + 90, 256), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(rig.layer1().GetPixel32(256 + 100, 256), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(rig.layer1().GetPixel32(256 + 110, 256).a, 0);
    EXPECT_EQ(rig.layer1().GetPixel32(40, 40).a, 0);

    const float score = Score(design.tattoo, rig.layer1());
    EXPECT_LT(outlineOnly, 40);
    EXPECT_GE(score, 90) << "outline alone scored " << outlineOnly;
    RecordProperty("score", std::to_string(score));
}

// The game's own frame time and the coarser one the long content test uses.
INSTANTIATE_TEST_SUITE_P(FrameTimes, DrawingScripted, ::testing::Values(1.0f / 60, 1.0f / 30),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.index == 0 ? std::string("At60Hz") : std::string("At30Hz");
                         });

}  // namespace
