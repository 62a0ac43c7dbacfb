// The sponsored-video screen over the real rewarded-ad flow: the ad facade, the ad-mediation
// stand-in and its presenter.
#include "game/services/SponsoredAdView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/services/AdHelper.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/services/ServiceScreensFixture.h"

namespace {

float SfxDb() {
    float value = 99;
    engine::AudioMixer::Default().GetFloat("SFXVolume", value);
    return value;
}

class SponsoredAdViewTest : public service_test::ServiceScreensTest {
  protected:
    void SetUp() override {
        ServiceScreensTest::SetUp();
        AdMediationSdk::SetAdSeconds(3);
        // A bare button outside the service screens, needed only for the request; the tests check
        // that it can be pressed again once the ad is over.
        adButton = &engine::CreateObject("AdButton").AddComponent<engine::ui::Button>();
        view = screens.sponsoredAd.get();
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on with
        // a null view.
        ASSERT_NE(view, nullptr);
    }
    void RequestAd() {
        AdHelper::RewardRequest(adButton, "TipJar", "5",
                                [this](const std::string&, const AdHelper::Reward&) { ++paid; });
        game.Step(2);  // the ad loads, then shows
    }
    [[nodiscard]] std::string Countdown() const { return view->countdownLabel->text; }
    [[nodiscard]] bool ScreenVisible() const { return view->screen && view->screen->ActiveInHierarchy(); }

    engine::ui::Button* adButton = nullptr;
    SponsoredAdView* view = nullptr;
    int paid = 0;
};

TEST_F(SponsoredAdViewTest, CountsDownInRealTimeWhileTheGameIsPausedThenPaysAndCloses) {
    EXPECT_FALSE(ScreenVisible());
    RequestAd();
    ASSERT_TRUE(ScreenVisible());
    EXPECT_EQ(view->placement(), "TipJar");
    EXPECT_EQ(view->titleLabel->text, "Sponsored");
    EXPECT_EQ(Countdown(), "Reward in 3");
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_EQ(SfxDb(), -80);

    // The screen is drawn, above the game's own screens.
    ui_test::RecordingPainter painter;
    painter.Frame();
    const auto texts = painter.Texts();
    EXPECT_TRUE(
        std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Reward in 3"; }));

    // Both are taken while the ad is up: the game time must stay exactly the same, while the
    // logo's scale must have changed.
    const double gameTime = engine::Time::time;
    const float logoScaleAtStart = view->adLogo->transform().localScale.x;
    // About 1.9 of the 3 seconds remain, shown rounded up as 2, and the bar stands at about 1.1 /
    // 3 = 0.37, above the 0.3 asked for.
    game.StepSeconds(1.1f);
    EXPECT_EQ(Countdown(), "Reward in 2") << "real seconds count while the time scale is 0";
    EXPECT_EQ(engine::Time::time, gameTime) << "the game's own clock stood still";
    EXPECT_NE(view->adLogo->transform().localScale.x, logoScaleAtStart) << "the house ad moves on real time";
    EXPECT_GT(view->progressFill->fillAmount(), 0.3f);
    EXPECT_EQ(paid, 0);

    // Brings the total to 3.1 seconds, just past the ad's length.
    game.StepSeconds(2.0f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ScreenVisible());
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(SfxDb(), 0);
    EXPECT_TRUE(adButton->interactable);
}

TEST_F(SponsoredAdViewTest, ClosingEarlyPaysNothingAndRestoresTimeAndSound) {
    RequestAd();
    ASSERT_TRUE(ScreenVisible());
    game.StepSeconds(1.0f);
    TapOn(view->closeBtn->gameObject());
    game.Step();
    EXPECT_FALSE(ScreenVisible());
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(SfxDb(), 0);
    EXPECT_TRUE(adButton->interactable);
    // Runs to about 4 seconds after the ad began, well past the moment it would have paid.
    game.StepSeconds(3.0f);
    EXPECT_EQ(paid, 0) << "the countdown of a closed ad never pays";

    // The next ad starts afresh on the same screen.
    RequestAd();
    EXPECT_TRUE(ScreenVisible());
    EXPECT_EQ(Countdown(), "Reward in 3");
    game.StepSeconds(3.2f);
    // The count covers both ads, so the one payment comes from the second.
    EXPECT_EQ(paid, 1);
}

}  // namespace
