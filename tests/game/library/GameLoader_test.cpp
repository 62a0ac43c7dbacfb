// The plain loader: the next scene replaces the first after the wait, and onLoaded comes once.
#include "game/library/GameLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SplashScreen.h"

namespace {

using engine::SceneManager;

// Runs the scene loader under a headless backend, stepping frames until the next scene appears.
// The loader sits in a registered scene, so it is built when that scene loads, waits out its time,
// raises onLoaded and gives way to "Next". The engine is reset around each test, and "Next" is
// registered after that reset.
class GameLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngine(1);
        SceneManager::Register("Next", [](engine::Scene& scene) {
            engine::Runtime::Get().CreateObject("next", nullptr, &scene);
        });
    }
    void TearDown() override { engine::ResetEngine(1); }

    // Frames until "Next" stands, or -1.
    int FramesToSwitch(int limit) {
        // Counting starts at 1, so the result is the number of steps taken when the scene was
        // first seen.
        for (int frame = 1; frame <= limit; ++frame) {
            backend.Step();
            if (SceneManager::GetSceneByName("Next")) return frame;
        }
        return -1;
    }
    engine::HeadlessBackend backend;
};

TEST_F(GameLoaderTest, SwitchesAfterItsWaitAndRaisesOnLoadedWhileTheFirstSceneStands) {
    int loaded = 0;
    bool firstStoodWhenLoaded = false;
    SceneManager::Register("First", [&](engine::Scene& scene) {
        auto& object = engine::Runtime::Get().CreateObject("loader", nullptr, &scene);
        auto& loader = object.AddComponent<VeskLibrary::GameLoader>();
        loader.sceneName = "Next";
        loader.waitTime = 0.5f;
        loader.onLoaded.AddListener([&] {
            ++loaded;
            // Looked up inside the event, because by the time FramesToSwitch returns the first
            // scene is gone.
            firstStoodWhenLoaded = SceneManager::GetSceneByName("First") != nullptr;
        });
    });
    SceneManager::LoadScene("First");
    const int frame = FramesToSwitch(120);
    ASSERT_GT(frame, 0);
    // 0.5 s x 60 = 30 frames is the least the wait can take; the upper bound leaves six more for
    // the switch itself.
    EXPECT_GE(frame, 30) << "half a second at 60 frames a second";
    EXPECT_LE(frame, 36);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(firstStoodWhenLoaded);
    EXPECT_EQ(SceneManager::GetSceneByName("First"), nullptr);
    // Another 30 frames, as long as the wait itself, give a repeated event time to show.
    for (int i = 0; i < 30; ++i) backend.Step();
    EXPECT_EQ(loaded, 1);
}

TEST_F(GameLoaderTest, TheGamesOwnLoaderIsTheLibrarysWithItsValuesFixed) {
    GameLoader game;
    EXPECT_EQ(game.sceneName, "Game");
    EXPECT_FLOAT_EQ(game.waitTime, 3);
}

}  // namespace
