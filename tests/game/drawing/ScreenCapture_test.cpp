// The live feedback and the snapshots, on the headless drawing canvas: real strokes start the
// loop, the real checker scores the drawing.
#include "game/drawing/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/drawing/Drawable.h"
#include "tests/support/DrawingRig.h"

namespace {

using Emoji = GameEvents::EmojiType;
using testing_support::DrawingRig;

// Wires a ScreenCapture to a real checker, a reference image, a camera and the rig's headless
// canvas, then lets simulated frames run its scoring loop. Ink on the canvas starts the wait, a
// run in the checker follows, and its score comes back as a ShowEmoji event that the fixture
// collects in shown. The tests watch that loop through RunsInProgress, waitingForScore and shown.
// The last test leaves the loop aside and calls SetTarget directly to check the snapshots.
class ScreenCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Object& checkerObject = engine::CreateObject("Checker");
        checker = &checkerObject.AddComponent<CompletitionChecker>();
        engine::Object& ui = engine::CreateObject("UI");
        ui.AddComponent<engine::ui::Canvas>();
        engine::Object& reference = engine::CreateObject("Reference", &ui);
        auto& image = reference.AddComponent<engine::ui::Image>();
        // The drawing is its own reference: whatever is drawn in palette black is precise.
        image.sprite = rig.drawable().drawable_sprite;

        engine::Object& cameraObject = engine::CreateObject("SnapshotCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        // Kept disabled so that it takes no part in ordinary frames; SetTarget still gets a render
        // out of it, as the hook in the snapshot test shows.
        camera->SetEnabled(false);

        engine::Object& captureObject = engine::CreateObject("ScreenCapture");
        capture = &captureObject.AddComponent<ScreenCapture>();
        capture->refImage = &image;
        capture->drawImg = rig.canvasObject().GetComponent<engine::SpriteRenderer>();
        capture->completitionChecker = checker;
        capture->cam = camera;
        capture->ImageSize = 64;
        GameEvents::Subscribe<GameEvents::ShowEmoji>(
            [this](const GameEvents::ShowEmoji& m) { shown.push_back(m.emojiType); });
        rig.Step();
    }

    // A dot of black ink: the canvas has started drawing.
    void Draw() {
        // The pen colour is static and outlives a test, so it is set here and not assumed.
        Drawable::Pen_Colour = engine::Color::Black();
        ASSERT_TRUE(rig.PressAndHold({220, 220}));
        rig.Release();
    }
    // Steps until a scoring run is in progress; the seconds that took, or -1.
    float StepUntilRun(float maxSeconds) {
        float elapsed = 0;
        // A run already in progress returns 0, which callers using ASSERT_GT reject: they need a
        // run that starts while they watch.
        while (checker->RunsInProgress() == 0) {
            if (elapsed > maxSeconds) return -1;
            rig.Step();
            elapsed += rig.dt();
        }
        return elapsed;
    }

    DrawingRig rig;
    CompletitionChecker* checker = nullptr;
    engine::Camera* camera = nullptr;
    ScreenCapture* capture = nullptr;
    std::vector<Emoji> shown;
};

TEST_F(ScreenCaptureTest, PrecisionScoresBecomeEmoji) {
    struct Case {
        float score;
        std::vector<Emoji> expected;
    };
    // The values sit on and around the limits: 75 is still Like, so Love starts above it. 0 gives
    // no emoji although 5 and -40 both give Mad, so zero is a case of its own and not part of a
    // range, and NaN is treated the same way.
    const Case cases[] = {
        {80, {Emoji::Love}},    {75, {Emoji::Like}},    {50, {Emoji::Like}},
        {25, {Emoji::Annoyed}}, {20, {Emoji::Annoyed}}, {10, {Emoji::Mad}},
        {5, {Emoji::Mad}},      {-40, {Emoji::Mad}},    {0, {}},
        {std::nanf(""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        shown.clear();
        // Set by hand because OnScore is called without a run; otherwise the flag would already be
        // false and the last check would prove nothing.
        capture->waitingForScore = true;
        capture->OnScore(c.score);
        EXPECT_EQ(shown, c.expected);
        EXPECT_FALSE(capture->waitingForScore) << "every answer unblocks the loop";
    }
}

TEST_F(ScreenCaptureTest, FirstReactionSixSecondsAfterDrawingStartsAndOneRunAtATime) {
    // Longer than the 6 second wait, so a wait counted from the start of the scene and not from
    // the first ink would show up as a run here.
    rig.StepSeconds(10);
    EXPECT_EQ(checker->RunsInProgress(), 0) << "nothing is scored before the first ink";
    Draw();
    EXPECT_NEAR(StepUntilRun(8), 6, 0.1f);
    EXPECT_TRUE(capture->waitingForScore);
    // The answer comes about half a second into the run, so about half a second of the next wait
    // has passed when this step ends. That is why 5.5 and not 6 is expected next.
    rig.StepSeconds(1);
    EXPECT_EQ(shown, std::vector<Emoji>{Emoji::Love});
    EXPECT_FALSE(capture->waitingForScore);
    // Then 6 seconds after each answer; never two runs at once.
    EXPECT_NEAR(StepUntilRun(8), 5.5f, 0.2f);
    for (int frame = 0; frame < 60; ++frame) {
        rig.Step();
        ASSERT_LE(checker->RunsInProgress(), 1);
    }
    EXPECT_EQ(shown.size(), 2u);
}

// A design that is all black: any black ink is precise.
TEST_F(ScreenCaptureTest, AStrokeStillHeldIsScoredAsTheCustomerSeesIt) {
    auto black = std::make_shared<engine::Texture2D>(512, 512, "AllBlack");
    for (auto& p : black->Pixels()) p = {0, 0, 0, 255};
    capture->refImage->sprite = engine::Sprite::Create(black);
    Drawable::Pen_Colour = engine::Color::Black();
    ASSERT_TRUE(rig.PressAndHold({220, 220}));
    // Going back and forth keeps one touch alive. Release comes only after the check, so the
    // reaction has to come from a stroke that has not ended.
    for (int lap = 0; lap < 4; ++lap) {
        rig.DragTo({300, 220}, 2);
        rig.DragTo({220, 220}, 2);
    }
    ASSERT_TRUE(rig.drawable().StartedDrawing());
    rig.StepSeconds(2);  // past the 6 seconds and the run, the finger still down
    EXPECT_EQ(shown, std::vector<Emoji>{Emoji::Love});
    rig.Release();
}

TEST_F(ScreenCaptureTest, AScoreTakenBeforeTheCanvasWasClearedIsDropped) {
    Draw();
    ASSERT_GT(StepUntilRun(8), 0);
    // The reset falls between the start of the run and its answer, so the score that arrives
    // belongs to a drawing that is gone.
    rig.drawable().ResetCanvas();
    rig.StepSeconds(1);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(capture->waitingForScore) << "the loop goes on";
}

TEST_F(ScreenCaptureTest, NoRunWhileTheCanvasIsSwitchedOffAndTheWaitStartsAfresh) {
    Draw();
    // Covers the 6 second wait and the run of about half a second, but ends well before a second
    // run is due.
    rig.StepSeconds(7.5f);
    ASSERT_EQ(shown.size(), 1u);
    rig.drawable().Can_Draw = false;  // a prompt is up
    // Checked on every frame, since a short run could start and finish unseen between two wider
    // checks.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        rig.Step();
        ASSERT_EQ(checker->RunsInProgress(), 0) << "frame " << frame;
    }
    rig.drawable().Can_Draw = true;
    // Just under 6 seconds: a wait that had kept counting while the canvas was off would have
    // started a run by now. The next 1.5 seconds take the total to 7.3, past the wait and the run.
    rig.StepSeconds(5.8f);
    EXPECT_EQ(checker->RunsInProgress(), 0);
    rig.StepSeconds(1.5f);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ScreenCaptureTest, SwitchingOffMidRunDoesNotBlockTheLoop) {
    Draw();
    ASSERT_GT(StepUntilRun(8), 0);
    capture->SetEnabled(false);
    // No frame is stepped in between: disabling must drop the run and clear the flag at once,
    // since no answer will come to clear it later.
    EXPECT_EQ(checker->RunsInProgress(), 0) << "the run belonged to the capture";
    EXPECT_FALSE(capture->waitingForScore);
    rig.StepSeconds(10);
    EXPECT_TRUE(shown.empty());
    capture->SetEnabled(true);
    // The ink from Draw is still on the canvas, so enabling is enough to start a fresh wait
    // without a new stroke.
    rig.StepSeconds(7.5f);
    EXPECT_EQ(shown, std::vector<Emoji>{Emoji::Love});

    // The same with the object deactivated, as when the drawing screen closes mid-run.
    ASSERT_GT(StepUntilRun(8), 0);
    capture->gameObject().SetActive(false);
    rig.Step(60);
    capture->gameObject().SetActive(true);
    rig.StepSeconds(7.5f);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ScreenCaptureTest, FirstSnapshotIsTheOriginalAndLaterOnesReplaceTheDrawing) {
    const int32_t canvasLayer = rig.canvasObject().layer;
    int32_t layerWhileRendering = -1;
    // A stand-in renderer: notes what the camera saw and paints one colour into its target.
    engine::Camera::SetRenderHook([&](engine::Camera& c) {
        // Read inside the hook because the canvas is back on its own layer once SetTarget returns.
        layerWhileRendering = rig.canvasObject().layer;
        auto& target = *c.targetTexture->texture();
        // A 4-bit channel spread over 0 to 255 moves in steps of 17, and none of these three
        // values is a multiple of it, so the rounding shows: 200 / 17 is about 11.8, which becomes
        // 12, and 12 * 17 = 204. In the same way 100 becomes 102 and 50 becomes 51.
        for (auto& px : target.Pixels()) px = {200, 100, 50, 255};
    });
    capture->SetTarget();
    // The hook is static and holds references to locals of this test, so it must not outlive them.
    engine::Camera::SetRenderHook({});
    EXPECT_EQ(layerWhileRendering, GameLayers::ScreenCap) << "only the drawing is on the snapshot layer";
    EXPECT_EQ(rig.canvasObject().layer, canvasLayer);
    ASSERT_NE(capture->originalResult, nullptr);
    EXPECT_EQ(capture->drawResult, nullptr);
    EXPECT_EQ(capture->originalResult->rect().width, 64);
    EXPECT_EQ(capture->originalResult->pivot(), engine::Vector2(0, 0));
    // 4 bits a channel.
    EXPECT_EQ(capture->originalResult->texture()->GetPixel32(5, 5), (engine::Color32{204, 102, 51, 255}));
    EXPECT_EQ(capture->mRenderTexture, nullptr);
    EXPECT_EQ(camera->targetTexture, nullptr);

    const auto original = capture->originalResult;
    capture->SetTarget();
    const auto second = capture->drawResult;
    ASSERT_NE(second, nullptr);
    capture->SetTarget();
    EXPECT_EQ(capture->originalResult, original);
    ASSERT_NE(capture->drawResult, nullptr);
    EXPECT_NE(capture->drawResult, second);
}

}  // namespace
