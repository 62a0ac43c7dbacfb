// The canvas's per-frame touch handling, driven through real input on the headless rig: the
// hold gate, the active band, the brush rhythm, stillness and the fill, release, the pain meter,
// the buzz, strokes that start off the skin, the gun leaving the screen, and the fill tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Slider.h"
#include "game/drawing/Drawable.h"
#include "game/sdk/Haptics.h"
#include "tests/support/DrawingRig.h"

namespace {

using engine::Color32;
using engine::Vector2;
using testing_support::DrawingRig;
using testing_support::DrawingRigOptions;
using testing_support::SelectorColour;

int InkedPixels(const engine::Texture2D& t) {
    int n = 0;
    for (const Color32& c : t.Pixels()) n += c.a > 0;
    return n;
}

// Runs of inked pixels along row y between x0 and x1: {start, length}.
std::vector<std::pair<int, int>> RunsOnRow(const engine::Texture2D& t, int y, int x0, int x1) {
    std::vector<std::pair<int, int>> runs;
    for (int x = x0; x <= x1; ++x) {
        if (t.GetPixel32(x, y).a == 0) continue;
        if (!runs.empty() && runs.back().first + runs.back().second == x)
            ++runs.back().second;
        else
            runs.push_back({x, 1});
    }
    return runs;
}

class DrawableInput : public ::testing::Test {
  protected:
    void SetUp() override {
        Drawable::Pen_Width = 5;
        Drawable::Pen_Colour = SelectorColour(0);
    }
    Drawable& canvas() { return rig->drawable(); }
    // One rig at a time: the old one must go before the new one builds.
    void Rebuild(DrawingRigOptions options = {}) {
        rig.reset();
        rig = std::make_unique<DrawingRig>(std::move(options));
    }
    int HoldFrames() const { return static_cast<int>(std::ceil(Drawable::tuning.holdWait / rig->dt())); }

    std::unique_ptr<DrawingRig> rig = std::make_unique<DrawingRig>();
};

TEST_F(DrawableInput, InkFlowsOnlyAfterTheHoldTimeAndTheRingStartsOverEachTouch) {
    const Vector2 pixel{256, 256};
    rig->Press(rig->FingerFor(pixel));
    rig->Step(HoldFrames() - 5);
    EXPECT_TRUE(rig->holdRing().gameObject().activeSelf());
    EXPECT_GT(rig->holdRing().value(), 0.8f);
    EXPECT_FALSE(canvas().drew());
    rig->Release();
    EXPECT_EQ(InkedPixels(rig->layer1()) + InkedPixels(rig->layer2()), 0) << "released before the hold time";
    EXPECT_FALSE(rig->holdRing().gameObject().activeSelf());
    EXPECT_EQ(canvas().stroke.currentHoldWait, 0);

    // The next touch fills the ring from 0 again and needs the whole hold time.
    rig->Press(rig->FingerFor(pixel));
    rig->Step();
    EXPECT_EQ(rig->holdRing().value(), 0);
    int frames = 1;
    while (!canvas().drew() && frames < 2 * HoldFrames()) {
        rig->Step();
        ++frames;
    }
    EXPECT_GE(frames, HoldFrames() + 1);
    EXPECT_LE(frames, HoldFrames() + 2);
    EXPECT_FALSE(rig->holdRing().gameObject().activeSelf());
    EXPECT_EQ(rig->layer2().GetPixel32(256, 256), (Color32{0, 0, 0, 255}));
    rig->Release();
    EXPECT_EQ(rig->layer1().GetPixel32(256, 256), (Color32{0, 0, 0, 255}));
}

// The gun's offset is chosen per case so that the pen lies on the skin while the finger is
// outside the band: only the band keeps those touches inkless.
TEST_F(DrawableInput, TouchesOutsideTheBandNeverStartAStrokeButAStrokeGoesOnOutsideIt) {
    const float top = 0.85f * 960;
    const struct {
        const char* where;
        Vector2 finger;
        float offsetY;  // world units from the finger to the gun
    } outside[] = {{"above the band", {270, top + 10}, 0}, {"below the band", {270, 0.37f * 960 - 10}, 3}};
    for (const auto& c : outside) {
        Drawable::tuning.offsetY = c.offsetY;
        ASSERT_GT(rig->PixelUnder(c.finger).y, 20) << c.where << ": the pen is on the skin";
        ASSERT_LT(rig->PixelUnder(c.finger).y, 490) << c.where << ": the pen is on the skin";
        rig->Press(c.finger);
        rig->StepSeconds(1.5f);
        EXPECT_FALSE(canvas().drew()) << c.where;
        rig->Release();
        EXPECT_EQ(InkedPixels(rig->layer1()) + InkedPixels(rig->layer2()), 0) << c.where;
    }

    Drawable::tuning.offsetY = 0;
    ASSERT_TRUE(rig->PressAndHold(rig->PixelUnder({270, top - 40})));
    const Vector2 above = rig->PixelUnder({270, top + 10});
    rig->DragTo(above, 3);
    rig->Release();
    EXPECT_EQ(rig->layer1().GetPixel32(static_cast<int>(above.x), static_cast<int>(above.y)).a, 255);
}

TEST_F(DrawableInput, RhythmKeysGiveSolidLinesDashesAndDots) {
    const struct {
        int key;
        float wait, draw;
        size_t minRuns, maxRuns;
        int maxRun;  // longest run in pixels
    } cases[] = {
        {1, 0, 0, 1, 1, 400},
        {2, 0.2f, 0.2f, 5, 8, 40},
        {3, 0.2f, 0, 9, 14, 2 * 6 + 1},  // the release disc is one pixel wider
    };
    for (const auto& c : cases) {
        Rebuild();
        rig->KeyPress(c.key);
        EXPECT_EQ(canvas().waitTime, c.wait);
        EXPECT_EQ(canvas().drawTime, c.draw);
        ASSERT_TRUE(rig->PressAndHold({100, 256}));
        rig->DragTo({400, 256}, 2);
        rig->Release();
        rig->Step(20);  // a release during a pause waits for its end; idle frames commit the release disc
        const auto runs = RunsOnRow(rig->layer1(), 256, 90, 410);
        EXPECT_GE(runs.size(), c.minRuns) << "key " << c.key;
        EXPECT_LE(runs.size(), c.maxRuns) << "key " << c.key;
        for (const auto& [start, length] : runs)
            EXPECT_LE(length, c.maxRun) << "key " << c.key << " at " << start;
        // A gap is not joined across: the row above the line is clear in every gap too.
        for (size_t i = 1; i < runs.size(); ++i) {
            const int gap = runs[i - 1].first + runs[i - 1].second;
            EXPECT_EQ(rig->layer1().GetPixel32(gap, 258).a, 0) << "key " << c.key;
        }
    }
}

TEST_F(DrawableInput, HoldingTheWidePenStillStartsOneFillThatGrowsEachFrame) {
    Drawable::Pen_Width = Drawable::PenWidthLarge;
    Drawable::Pen_Colour = SelectorColour(2);
    ASSERT_TRUE(rig->PressAndHold({256, 256}));
    // Until the finger counts as still the wide pen inks like any pen.
    EXPECT_EQ(rig->layer2().GetPixel32(256 + 20, 256), (Color32{255, 0, 0, 255}));
    int frames = 0;
    while (!canvas().stroke.filled && frames < 40) {
        rig->Step();
        ++frames;
    }
    ASSERT_TRUE(canvas().stroke.filled);
    // A check within five frames, then 0.3 s of stillness.
    EXPECT_GE(frames, static_cast<int>(0.3f / rig->dt()));
    EXPECT_LE(frames, 5 + static_cast<int>(std::ceil(0.3f / rig->dt())) + 2);
    const DrawableInk& ink = *canvas().ink();
    EXPECT_EQ(ink.Fill().SeedX(), 256);
    EXPECT_EQ(ink.Fill().Radius(), 8);  // the round of radius 5 ran in the start frame
    rig->Step(10);
    EXPECT_EQ(ink.Fill().Radius(), 38);
    EXPECT_EQ(ink.Fill().SeedX(), 256) << "still the first fill";
}

TEST_F(DrawableInput, NarrowerPensNeverFill) {
    for (int width : {5, 10}) {
        Rebuild();
        Drawable::Pen_Width = width;
        rig->HoldStill({256, 256}, 2.0f);
        EXPECT_FALSE(canvas().floodFillRoutine) << width;
        EXPECT_EQ(canvas().stillness.fillingFrameSkip, 4) << width;
        // Only the pen's disc, and on layer2 the release disc one pixel wider.
        EXPECT_EQ(rig->layer1().GetPixel32(256 + width, 256).a, 255) << width;
        EXPECT_EQ(rig->layer1().GetPixel32(256 + width + 1, 256).a, 0) << width;
        EXPECT_EQ(rig->layer2().GetPixel32(256 + width + 1, 256).a, 255) << width;
        EXPECT_EQ(rig->layer2().GetPixel32(256 + width + 2, 256).a, 0) << width;
    }
}

TEST_F(DrawableInput, MovingFifteenPixelsEndsFillModeAndStillnessAgainStartsANewFill) {
    Drawable::Pen_Width = Drawable::PenWidthLarge;
    Drawable::Pen_Colour = SelectorColour(2);
    ASSERT_TRUE(rig->PressAndHold({256, 256}));
    rig->StepSeconds(0.6f);
    ASSERT_TRUE(canvas().stroke.filled);

    // A jitter below 15 screen pixels keeps the fill growing.
    const Vector2 start = rig->finger();
    rig->MoveTo(start + Vector2(10, 0));
    rig->Step(6);
    EXPECT_TRUE(canvas().forceFilling());
    EXPECT_TRUE(canvas().floodFillRoutine);

    // 15 pixels or more from where the fill began: the pen takes over, the fill is kept.
    rig->MoveTo(start + Vector2(15, 0));
    rig->Step(6);
    EXPECT_FALSE(canvas().forceFilling());
    EXPECT_FALSE(canvas().stroke.filled);
    EXPECT_FALSE(canvas().floodFillRoutine) << "stopped and committed";
    EXPECT_EQ(rig->layer1().GetPixel32(256 - 40, 256), (Color32{255, 0, 0, 255}));

    // Still again: a new fill from the new point, and the release keeps both.
    rig->StepSeconds(0.6f);
    EXPECT_TRUE(canvas().stroke.filled);
    ASSERT_TRUE(canvas().floodFillRoutine);
    EXPECT_EQ(canvas().ink()->Fill().SeedX(), static_cast<int>(rig->PixelUnder(rig->finger()).x));
    rig->Release();
    EXPECT_EQ(rig->layer1().GetPixel32(256 - 40, 256), (Color32{255, 0, 0, 255}));
    EXPECT_FALSE(canvas().floodFillRoutine);
}

// Stillness is measured between checks five frames apart: a slow drift adds up.
TEST_F(DrawableInput, ADriftOfFifteenPixelsBetweenChecksIsNotStill) {
    const struct {
        float pixelsPerFrame;  // screen pixels
        bool fills;
    } cases[] = {{2, true}, {4, false}};
    for (const auto& c : cases) {
        Rebuild();
        Drawable::Pen_Width = Drawable::PenWidthLarge;
        ASSERT_TRUE(rig->PressAndHold({150, 256}));
        bool filled = false;
        for (int i = 0; i < 60; ++i) {
            rig->MoveTo(rig->finger() + Vector2(c.pixelsPerFrame, 0));
            rig->Step();
            filled = filled || canvas().stroke.filled;
        }
        EXPECT_EQ(filled, c.fills) << c.pixelsPerFrame << " pixels a frame";
        rig->Release();
    }
}

// The pen after a fill in the same touch commits the fill first; the release keeps both.
TEST_F(DrawableInput, PenInkAfterAFillInTheSameTouchKeepsTheFill) {
    Drawable::Pen_Width = Drawable::PenWidthLarge;
    Drawable::Pen_Colour = SelectorColour(2);
    ASSERT_TRUE(rig->PressAndHold({200, 256}));
    rig->StepSeconds(0.8f);
    ASSERT_TRUE(canvas().floodFillRoutine);
    rig->DragTo({400, 256}, 6);
    rig->Release();
    rig->Step();
    EXPECT_EQ(rig->layer1().GetPixel32(200 - 30, 256), (Color32{255, 0, 0, 255})) << "the fill";
    EXPECT_EQ(rig->layer1().GetPixel32(390, 256), (Color32{255, 0, 0, 255})) << "the stroke";
}

TEST_F(DrawableInput, ReleaseKeepsThePartialFillAndStampsTheReleaseDisc) {
    Drawable::Pen_Width = Drawable::PenWidthLarge;
    Drawable::Pen_Colour = SelectorColour(1);
    ASSERT_TRUE(rig->FillAt({256, 256}, 50));
    const Color32 blue{0, 90, 255, 255};
    EXPECT_EQ(rig->layer1().GetPixel32(256 + 48, 256), blue);
    EXPECT_EQ(rig->layer1().GetPixel32(256 + 60, 256).a, 0);
    // layer2 holds only the release disc, radius 21.
    EXPECT_EQ(rig->layer2().GetPixel32(256 + 21, 256), blue);
    EXPECT_EQ(rig->layer2().GetPixel32(256 + 22, 256).a, 0);
    EXPECT_FALSE(canvas().drew());
    EXPECT_FALSE(canvas().stroke.isDrawing);
}

TEST_F(DrawableInput, PainGrowsWhileInkingFlinchesAtTheLimitAndCoolsDownFast) {
    Rebuild({.usePainThreshold = true});
    EXPECT_EQ(rig->calls().Count("StartPainFirstOB"), 1);
    ASSERT_TRUE(rig->PressAndHold({256, 256}));
    rig->StepSeconds(2.5f);
    EXPECT_NEAR(rig->painMeter().value(), 0.5f, 0.01f) << "a fifth of the meter per second";
    EXPECT_TRUE(rig->calls().skinAnimations.empty());
    ASSERT_TRUE(rig->backend().StepUntil([&] { return !rig->calls().skinAnimations.empty(); }, 200));
    const std::string flinch = rig->calls().skinAnimations[0];
    EXPECT_TRUE(flinch == "Pain_0" || flinch == "Pain_1" || flinch == "Pain_2") << flinch;
    EXPECT_TRUE(canvas().pain.painCoolingDown);
    EXPECT_EQ(rig->painMeter().value(), 1.0f);
    // Cooling drains five times as fast and the pain does not grow while inking goes on.
    rig->StepSeconds(1.0f);
    EXPECT_NEAR(rig->painMeter().value(), 0.5f, 0.01f);
    ASSERT_TRUE(rig->backend().StepUntil([&] { return !canvas().pain.painCoolingDown; }, 70));
    EXPECT_NEAR(rig->painMeter().value(), 0, 0.01f);
    rig->StepSeconds(1.0f);
    EXPECT_NEAR(rig->painMeter().value(), 0.2f, 0.01f);
    // Off the finger it drains at its own pace.
    rig->Release();
    rig->StepSeconds(1.0f);
    EXPECT_NEAR(rig->painMeter().value(), 0.1f, 0.01f);
    EXPECT_EQ(rig->calls().skinAnimations.size(), 1u);
}

TEST_F(DrawableInput, TheGunBuzzesWhileInkFlowsAndStopsOnRelease) {
    engine::AudioSource& buzz = *rig->canvasObject().GetComponent<engine::AudioSource>();
    ASSERT_TRUE(rig->PressAndHold({256, 256}));
    EXPECT_TRUE(buzz.isPlaying());
    EXPECT_EQ(rig->calls().gunLayerWeights[1], 1.0f);
    EXPECT_EQ(rig->calls().gunLayerWeights[2], 0.5f);
    EXPECT_EQ(rig->calls().gunModelForWeights, canvas().GunModel());
    Haptics::Clear();
    rig->Step(30);
    EXPECT_EQ(Haptics::Count(Haptics::Preset::MediumImpact), 10) << "every third frame";
    rig->Release();
    EXPECT_FALSE(buzz.isPlaying());
    EXPECT_EQ(rig->calls().gunLayerWeights[1], 0.0f);
    EXPECT_EQ(rig->calls().gunLayerWeights[2], 0.0f);
    Haptics::Clear();
    rig->Step(30);
    EXPECT_EQ(Haptics::Count(Haptics::Preset::MediumImpact), 0);
}

TEST_F(DrawableInput, ADragThatStartsOffTheSkinStaysInklessUntilReleased) {
    // Left of the canvas: the finger is on the screen and in the band, the pen is off the skin.
    const Vector2 off{-60, 256};
    ASSERT_TRUE(rig->PressAndHold(off));
    EXPECT_TRUE(canvas().no_drawing_on_current_drag());
    EXPECT_FALSE(rig->canvasObject().GetComponent<engine::AudioSource>()->isPlaying());
    rig->DragTo({256, 256}, 4);
    rig->Step(10);
    EXPECT_EQ(InkedPixels(rig->layer2()), 0);
    EXPECT_FALSE(canvas().StartedDrawing());
    rig->Release();
    EXPECT_EQ(InkedPixels(rig->layer1()), 0);

    ASSERT_TRUE(rig->PressAndHold({256, 256}));
    EXPECT_EQ(rig->layer2().GetPixel32(256, 256).a, 255);
    rig->Release();
}

TEST_F(DrawableInput, WhenTheHoldRingLeavesTheScreenTheGunLetsGoUntilInkFlowsAgain) {
    ASSERT_TRUE(rig->Stroke(std::vector<Vector2>{{256, 256}}, 1));

    // Near the top of the band the ring, just under the gun, is above 92 % of the screen.
    const Vector2 high{270, 810};
    rig->Press(high);
    rig->StepSeconds(1.0f);
    EXPECT_TRUE(canvas().finger.resetBrush);
    EXPECT_EQ(canvas().finger.mouseOffsetPos, Vector2(0, 0));
    EXPECT_FALSE(canvas().drew());
    rig->Release();

    // A new press does not re-anchor the gun while it is let go ...
    const Vector2 low = rig->FingerFor({300, 200});
    rig->Press(low);
    rig->Step();
    EXPECT_EQ(canvas().finger.prevMousePos, high);
    rig->StepSeconds(1.0f);
    EXPECT_TRUE(canvas().drew());
    EXPECT_FALSE(canvas().finger.resetBrush);
    rig->Release();
    // ... and once ink has flowed, the next one does.
    rig->Press(low);
    rig->Step();
    EXPECT_EQ(canvas().finger.prevMousePos, low);
    rig->Release();
}

TEST_F(DrawableInput, TheFillTutorialFillsAtTheScreenCentreAndNeedsOneSecondOfFilling) {
    Rebuild({.levelCompleted = 1});
    EXPECT_EQ(rig->calls().Count("StartFillFirstOBStep"), 1);
    EXPECT_EQ(rig->calls().Count("FinishFillOB"), 0);
    Drawable::Pen_Width = Drawable::PenWidthLarge;
    Drawable::Pen_Colour = SelectorColour(0);

    // Wherever the finger is, the pen stands at the screen centre's world point.
    const Vector2 centre = rig->PixelUnder({270, 480 - 93.75f});
    rig->Press(rig->FingerFor({100, 400}));
    rig->StepSeconds(0.75f + 0.4f + 0.3f);  // hold, stillness, a few rounds: under a second of filling
    ASSERT_TRUE(canvas().floodFillRoutine);
    EXPECT_EQ(canvas().ink()->Fill().SeedX(), static_cast<int>(centre.x));
    EXPECT_EQ(canvas().ink()->Fill().SeedY(), static_cast<int>(centre.y));
    rig->Release();
    rig->Step(2);  // the release runs on idle frames too and clears layer1 each time
    EXPECT_EQ(InkedPixels(rig->layer1()), 0) << "a failed attempt starts over";
    EXPECT_EQ(rig->calls().session.back(), "FillHandOB:1");
    EXPECT_FALSE(canvas().releaseOB);

    rig->Press(rig->FingerFor({100, 400}));
    rig->StepSeconds(0.75f + 0.4f + 1.2f);
    rig->Release();
    EXPECT_TRUE(canvas().releaseOB);
    EXPECT_EQ(rig->calls().Count("FinishFillOB"), 1);
    EXPECT_GT(InkedPixels(rig->layer1()), 1000);
}

// Lifted below the band, no idle frame releases again: the wipe must happen in the release's own
// frame, after the commit that puts the partial fill back.
TEST_F(DrawableInput, AFailedFillLessonAttemptLiftedBelowTheBandIsWipedToo) {
    Rebuild({.levelCompleted = 1});
    Drawable::Pen_Width = Drawable::PenWidthLarge;
    rig->Press(rig->FingerFor({100, 400}));
    rig->StepSeconds(0.75f + 0.4f + 0.3f);
    ASSERT_TRUE(canvas().floodFillRoutine);
    rig->MoveTo({270, 100});  // the bottom 37 % of the screen
    rig->Step();
    rig->Lift();
    rig->Step(3);
    EXPECT_EQ(InkedPixels(rig->layer1()), 0);
    EXPECT_EQ(InkedPixels(rig->layer2()), 0) << "nor a release disc waiting to be committed";
    EXPECT_FALSE(canvas().releaseOB);
}

TEST_F(DrawableInput, TheGunGoesAsideOnReleaseAndBackUnderTheFingerOnThePress) {
    auto gunOnScreen = [this] {
        const engine::Vector3 p = rig->camera().WorldToScreenPoint(rig->brush().transform().position());
        return Vector2(p.x, p.y);
    };
    ASSERT_TRUE(rig->Stroke(std::vector<Vector2>{{200, 256}, {300, 256}}, 4));
    const Vector2 overTheWork = gunOnScreen();
    rig->Step(30);
    const Vector2 aside = gunOnScreen();
    EXPECT_GT(glm::length(aside - overTheWork), 150) << "off the stroke just drawn";
    rig->Step(30);
    EXPECT_LT(glm::length(gunOnScreen() - aside), 1) << "and it stays there";

    rig->Press(rig->FingerFor({256, 256}));
    rig->Step();
    EXPECT_LT(glm::length(gunOnScreen() - overTheWork), 120) << "the next touch has it at hand";
    rig->Release();
}

}  // namespace
