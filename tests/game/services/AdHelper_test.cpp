// Rewarded ads through the real facade and the ad-mediation stand-in.
#include "game/services/AdHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SettingsKeys.h"
#include "game/sdk/AdMediationSdk.h"
#include "tests/support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// GetFloat hands its result back through the reference. The starting value of 99 matches neither
// level the tests expect, 0 or -80, so a parameter that was never read cannot pass for a real one.
float SfxDb() {
    float value = 99;
    engine::AudioMixer::Default().GetFloat("SFXVolume", value);
    return value;
}

// Runs the whole game rather than the ad helper alone, so the game manager's own reward handler
// takes part in the tests. Ads last half a second, which StepSeconds(1) comfortably outlasts. The
// button belongs to the engine, and the fixture only points at it.
class AdHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.Start();
        AdMediationSdk::SetAdSeconds(0.5f);
        button = &engine::CreateObject("AdButton").AddComponent<engine::ui::Button>();
    }
    GameHarness game;
    engine::ui::Button* button = nullptr;
    std::vector<std::string> order;
};

TEST_F(AdHelperTest, PaidAdPausesMutesThenPaysTheScreenBeforeThePayoutCounter) {
    // This handler joins the list that is told of every reward, whereas the callback passed to
    // RewardRequest belongs to that one request. Both append to the same vector, which records who
    // ran first.
    AdHelper::OnRewardDone.push_back([this](const std::string&, const AdHelper::Reward&) {
        order.push_back("global");
        EXPECT_EQ(engine::Time::timeScale, 0) << "rewards run while the game is still paused";
    });
    AdHelper::RewardRequest(button, "StarBonus", "3",
                            [this](const std::string& unit, const AdHelper::Reward&) {
                                order.push_back("screen");
                                EXPECT_FALSE(unit.empty());
                            });
    // The button is disabled inside the RewardRequest call, before any frame has run, so no
    // further tap can slip in ahead of the ad.
    EXPECT_FALSE(button->interactable);
    // Two frames in, the ad is still up: game time stands still and the effects are muted.
    game.Step(2);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_EQ(SfxDb(), -80);
    game.StepSeconds(1);
    // Comparing the whole vector checks the order and also that each handler ran exactly once.
    EXPECT_EQ(order, (std::vector<std::string>{"screen", "global"}));
    EXPECT_EQ(game.GetInt(SettingsKeys::RVWatched), 1) << "the game manager's payout counter ran too";
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(SfxDb(), 0);
    std::ifstream in(game.dataDir() / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // The search text spans three neighbouring fields, so it also fixes their order in the
    // analytics line and the reward being written as a string.
    EXPECT_NE(all.find("\"event\":\"reward_video_collect\",\"placement\":\"StarBonus\",\"reward\":\"3\""),
              std::string::npos);
}

// A failed ad must undo the same three things as a paid one: the disabled button, the stopped time
// and the muted effects.
TEST_F(AdHelperTest, FailedAdRestoresEverythingAndPaysNothing) {
    AdMediationSdk::SetOutcome(AdMediationSdk::AdOutcome::Fail);
    int paid = 0;
    AdHelper::RewardRequest(button, "CashBonus", "100",
                            [&](const std::string&, const AdHelper::Reward&) { ++paid; });
    game.StepSeconds(2);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(game.GetInt(SettingsKeys::RVWatched), 0);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(SfxDb(), 0);
    // A later request is not disturbed by handlers of the failed one.
    AdMediationSdk::SetOutcome(AdMediationSdk::AdOutcome::Pay);
    // Both requests add to the same counter. A final value of 1 therefore means that the second
    // one paid once and that the first one's callback did not fire along with it.
    AdHelper::RewardRequest(button, "CashBonus", "100",
                            [&](const std::string&, const AdHelper::Reward&) { ++paid; });
    game.StepSeconds(1);
    EXPECT_EQ(paid, 1);
}

// Goes through real pointer input, because the protection lies in the button being disabled, which
// a direct call to RewardRequest would not exercise.
TEST_F(AdHelperTest, TwoQuickTapsMakeOneRequest) {
    // A real button on a canvas, tapped twice through the pointer.
    engine::Object& canvas = engine::CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::Object& buttonObject = engine::CreateObject("TipJarButton", &canvas);
    engine::ui::RectTransform::Of(buttonObject).Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    auto& image = buttonObject.AddComponent<engine::ui::Image>();
    auto& tipJar = buttonObject.AddComponent<engine::ui::Button>();
    tipJar.targetGraphic = &image;
    int requests = 0, paid = 0;
    // Counts clicks separately from rewards. If requests stays at 1, the second tap never reached
    // this listener, rather than being turned away later by the ad helper.
    tipJar.onClick.AddListener([&] {
        ++requests;
        AdHelper::RewardRequest(&tipJar, "TipJar", "5",
                                [&](const std::string&, const AdHelper::Reward&) { ++paid; });
    });
    // The button is anchored at the centre of its canvas, and this point is the middle of a 540 by
    // 960 view.
    const engine::Vector2 centre{270, 480};
    game.backend().Tap(centre);
    // A step after each tap gives it a frame of its own, so the second one arrives while the first
    // request is still running.
    game.Step();
    game.backend().Tap(centre);
    game.Step();
    game.StepSeconds(1);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(tipJar.interactable);
    // Only the click is checked this time; the ad it starts is not played to its end.
    game.backend().Tap(centre);
    game.Step();
    EXPECT_EQ(requests, 2) << "usable again once the ad closed";
}

// Closing the ad early gives back the button and the running time just as a failure does, and the
// reward callback is not called.
TEST_F(AdHelperTest, ClosedEarlyMeansNoReward) {
    AdMediationSdk::SetOutcome(AdMediationSdk::AdOutcome::Close);
    int paid = 0;
    AdHelper::RewardRequest(button, "GiftBox", "gift",
                            [&](const std::string&, const AdHelper::Reward&) { ++paid; });
    game.StepSeconds(1);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
