// The first scene: the splash holds the game scene back for its minimum time, then switches.
#include "game/core/SplashScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/ResettableStatics.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/scenes/GameScenes.h"

namespace {

// Runs the splash scene on a headless backend to measure how long it holds the game scene back,
// then checks that a second strings initializer removes itself. The engine and the game's statics
// are process-wide, so the fixture resets them both before and after each test, and it keeps
// settings in memory. Resource roots and scene registration have to be in place before a test
// loads "Splash" by name.
class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngine(1);
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        ResetGameStatics();
        engine::Settings::OpenInMemory();
        RegisterGameScenes();
    }
    void TearDown() override {
        engine::ResetEngine(1);
        ResetGameStatics();
        engine::Settings::Close();
    }
    engine::HeadlessBackend backend;
};

TEST_F(SplashTest, AFastLoadStillShowsTheSplashForItsMinimumTime) {
    engine::SceneManager::LoadScene("Splash");
    EXPECT_GT(TarvoLocalization::Count(), 0u) << "the splash parses the strings";
    int switchFrame = -1;
    float lastBar = 0;
    bool barRoseSmoothly = true;
    // The cap of 400 frames turns a splash that never switches into a failed check instead of an
    // endless loop.
    for (int frame = 1; frame <= 400 && switchFrame < 0; ++frame) {
        backend.Step();
        if (engine::SceneManager::GetSceneByName("Game")) switchFrame = frame;
        if (engine::Scene* splash = engine::SceneManager::GetSceneByName("Splash"))
            for (auto& root : splash->rootObjects())
                if (auto* bar = root->GetComponentInChildren<engine::ui::Slider>(true)) {
                    // The small tolerance lets float rounding pass; only a real step backwards
                    // clears the flag.
                    if (bar->value() + 1e-4f < lastBar) barRoseSmoothly = false;
                    lastBar = bar->value();
                }
    }
    // 0.3 s before the load starts, 2 s minimum from the switching routine, 0.2 s at full bar.
    if (switchFrame < 0) {
        for (engine::Scene* sc : engine::Runtime::Get().scenes()) ADD_FAILURE() << "scene " << sc->name();
    }
    ASSERT_GT(switchFrame, 0);
    EXPECT_GE(switchFrame, static_cast<int>((0.3f + 2.0f + 0.2f) * 60));
    // The three waits add up to 2.5 s, about 150 frames at 60 a second, so the switch must fall
    // between frames 150 and 156.
    EXPECT_LE(switchFrame, static_cast<int>((0.3f + 2.0f + 0.2f) * 60) + 6);
    EXPECT_TRUE(barRoseSmoothly);
    EXPECT_FLOAT_EQ(lastBar, 1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Splash"), nullptr)
        << "the game scene replaces the splash";
    EXPECT_TRUE(GameManager::Instance);
}

TEST_F(SplashTest, ASecondLocalizationInitializerRemovesItselfWithoutParsing) {
    engine::SceneManager::LoadScene("Splash");
    const size_t strings = TarvoLocalization::Count();
    ASSERT_GT(strings, 0u);
    engine::Ref<engine::Object> again(engine::CreateObject("Strings"));
    engine::Runtime::Get().BeginBuild();
    // The text is assigned before EndBuild, so the component already has something it could parse
    // when the build closes.
    again->AddComponent<LocalizationInitializer>()._textAsset = R"({"ONLY": "one"})";
    engine::Runtime::Get().EndBuild();
    backend.Step();
    EXPECT_FALSE(again) << "destroyed at the end of the frame";
    EXPECT_EQ(TarvoLocalization::Count(), strings) << "not parsed again";
}

}  // namespace
