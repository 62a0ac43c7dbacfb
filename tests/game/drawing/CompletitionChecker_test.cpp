// The checker component: the final score through the bus, its frame count, and overlapping runs.
#include "game/drawing/CompletitionChecker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "game/core/GameEvents.h"

namespace {

// Drives the checker component in a headless engine and follows its score to a callback or the
// event bus. Disc paints a filled circle that serves as design and, in some tests, as drawing too,
// so a copy should score 100 and an untouched texture 0. The fixture rebuilds engine and bus
// around each test; StartCheck then begins a run, stepping the backend lets frames pass, and the
// callback receives the result.
std::shared_ptr<engine::Texture2D> Disc(int size, engine::Color32 colour) {
    auto t = std::make_shared<engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x - size / 2) * (x - size / 2) + (y - size / 2) * (y - size / 2) < size * size / 9)
                t->SetPixel32(x, y, colour);
    return t;
}

class CompletitionCheckerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Engine first, then bus, then the object: the step has to come last because the bus test
        // relies on the subscription it triggers.
        engine::ResetEngine(1);
        GameEvents::Init();
        checker = &engine::CreateObject("Checker").AddComponent<CompletitionChecker>();
        backend.Step();  // Start subscribes
    }
    void TearDown() override {
        engine::ResetEngine(1);
        GameEvents::Dispose();
    }
    engine::HeadlessBackend backend;
    CompletitionChecker* checker = nullptr;
};

TEST_F(CompletitionCheckerTest, OverlappingRunsEachGetTheirOwnResult) {
    const auto design = Disc(128, {255, 0, 0, 255});
    const auto blank = std::make_shared<engine::Texture2D>(128, 128);
    float perfect = -1, empty = -1;
    int perfectFrame = 0;
    const int start = engine::Time::frameCount;
    checker->StartCheck(
        design, design, [&](float s) { perfect = s, perfectFrame = engine::Time::frameCount; }, true);
    backend.Steps(10);
    checker->StartCheck(
        design, blank, [&](float s) { empty = s; }, true);
    // The first run is ten frames into its 33, so both are in flight here; the 40 frames that
    // follow outlast the second run as well.
    EXPECT_EQ(checker->RunsInProgress(), 2);
    backend.Steps(40);
    EXPECT_FLOAT_EQ(perfect, 100);
    EXPECT_FLOAT_EQ(empty, 0);
    EXPECT_EQ(perfectFrame - start, 33) << "33 frames after the start frame, the wait ends";
    EXPECT_EQ(checker->RunsInProgress(), 0);
}

TEST_F(CompletitionCheckerTest, TattooCompletedPublishesTheScoreAndTinyPicturesAreNotANumber) {
    float published = -1;
    int scores = 0;
    GameEvents::Subscribe<GameEvents::TattooScore>([&](const GameEvents::TattooScore& m) {
        published = m.score;
        ++scores;
    });
    // No design selected and no canvas: "no score" at once rather than a stuck result screen.
    GameEvents::Publish(GameEvents::TattooCompleted{});
    // No frame is stepped after Publish, so the answer has to arrive inside that call.
    EXPECT_EQ(scores, 1);
    EXPECT_TRUE(std::isnan(published));

    float tiny = 0;
    const auto small = Disc(32, {0, 0, 0, 255});
    checker->StartCheck(
        small, small, [&](float s) { tiny = s; }, true);
    // 32 / 64 is 0 in whole numbers. Since tiny starts at 0, a NaN also proves that the callback
    // ran.
    EXPECT_TRUE(std::isnan(tiny)) << "no whole 64 x 64 block: 0 / 0 in the start frame";
}

TEST_F(CompletitionCheckerTest, StoppingTheCheckerMidRunLeavesNoRunCounted) {
    const auto design = Disc(128, {0, 90, 255, 255});
    bool called = false;
    checker->StartCheck(
        design, design, [&](float) { called = true; }, false);
    backend.Steps(5);
    // Five frames fall well short of 33, so the callback is still pending. Switching the object
    // off must drop the run without calling it, while the pixels counted so far stay readable.
    checker->gameObject().SetActive(false);
    EXPECT_EQ(checker->RunsInProgress(), 0);
    EXPECT_FALSE(called);
    EXPECT_GT(checker->PixelCount(), 0);
}

}  // namespace
