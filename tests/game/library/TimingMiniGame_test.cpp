// The timing mini-game scores the band the needle is in; toggles alternate their events.
#include "game/library/TimingMiniGame.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/library/ToggleAction.h"

namespace {

using VeskLibrary::TimingMiniGame;

class TimingMiniGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        game.sections = {{0.8f, 1}, {0.3f, 2}};
        game.rotationAngle = 90;
        game.OnValueChanged.AddListener([this](float m) { raised.push_back(m); });
        game.Start();
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }
    TimingMiniGame game;
    std::vector<float> raised;
};

TEST_F(TimingMiniGameTest, TheFirstBandOutsideTheNeedleScoresAndAnUnchangedScoreIsQuiet) {
    EXPECT_FLOAT_EQ(game.correctAngle, 45);
    game.Score(30);  // beyond ±9: the outer band
    game.Score(-30);
    EXPECT_EQ(raised, std::vector<float>{1});
    game.Score(5);  // inside every band
    EXPECT_EQ(game.currentMult, 1);
    game.Score(40);  // still the first band in the list, although the second covers it too
    EXPECT_EQ(raised, std::vector<float>{1});
    game.sections = {{0.3f, 2}, {0.8f, 1}};
    game.Score(40);  // beyond ±31.5
    EXPECT_EQ(raised, (std::vector<float>{1, 2}));
    game.StartGame();
    EXPECT_EQ(game.StopGame(), 2);
    EXPECT_FALSE(game.run);
}

TEST_F(TimingMiniGameTest, TheNeedleSwingsEdgeToEdgeAndTurnsItsRectangle) {
    game.moveSpeed = engine::AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(game.NeedleAngleAt(0), -45);
    EXPECT_FLOAT_EQ(game.NeedleAngleAt(0.5), 0);
    EXPECT_FLOAT_EQ(game.NeedleAngleAt(1), 45);
    EXPECT_FLOAT_EQ(game.NeedleAngleAt(1.25), 22.5f);
    EXPECT_FLOAT_EQ(game.NeedleAngleAt(1e6 + 0.5), 0) << "long sessions keep the phase";

    auto& dial = engine::Runtime::Get().CreateObject("dial");
    auto& needle = engine::Runtime::Get().CreateObject("needle", &dial);
    auto& host = dial.AddComponent<TimingMiniGame>();
    host.sections = game.sections;
    host.needle = &engine::ui::RectTransform::Of(needle);
    host.moveSpeed = game.moveSpeed;
    engine::Runtime::Get().Step(0.25f);  // Start runs; not running yet
    EXPECT_EQ(host.currentMult, -1);
    host.StartGame();
    engine::Runtime::Get().Step(0.5f);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(needle.transform().localRotation)).z, 22.5f, 0.01f);
    EXPECT_EQ(host.currentMult, 1);
}

TEST(ToggleAction, AlternatesAndCanBeSteered) {
    VeskLibrary::ToggleAction toggle;
    std::vector<char> calls;
    toggle.onEvents.AddListener([&] { calls.push_back('+'); });
    toggle.offEvents.AddListener([&] { calls.push_back('-'); });
    toggle.toggleOn = true;
    toggle.CallNextToggleableAction();
    toggle.CallNextToggleableAction();
    toggle.SetNextState(false);  // the state after the next call: that call raises on
    toggle.CallNextToggleableAction();
    toggle.CallOffActionIfOn();  // the next call would raise off: raised now
    toggle.CallOffActionIfOn();  // the next would raise on: nothing
    EXPECT_EQ(calls, (std::vector<char>{'+', '-', '+', '-'}));
}

}  // namespace
