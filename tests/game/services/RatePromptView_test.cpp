// The rate dialog over the real start-up component and the rate-prompt stand-in: when it shows,
// what its two answers do, and that the postponement is kept across runs.
#include "game/services/RatePromptView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsKeys.h"
#include "game/sdk/RatePrompt.h"
#include "game/services/SDKInitializer.h"
#include "tests/game/services/ServiceScreensFixture.h"

namespace {

constexpr int64_t kHour = 3600;

class RatePromptViewTest : public service_test::ServiceScreensTest {
  protected:
    void SetUp() override {
        ServiceScreensTest::SetUp();
        // The clock must not run behind the install time the launch stored.
        now = std::chrono::duration_cast<std::chrono::seconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count() +
              10;
        UseClock();
    }
    void UseClock() {
        RatePrompt::SetClock([this] { return now; });
    }
    void Restart() {
        StartGame();
        UseClock();
    }
    RatePromptView& View() { return *screens.ratePrompt; }
    bool DialogVisible() { return View().panel && View().panel->ActiveInHierarchy(); }
    // What the result screen does when it decides to ask.
    bool Ask() {
        SDKInitializer::Instance->ShowRateBox();
        game.Step();
        return DialogVisible();
    }

    int64_t now = 0;
};

TEST_F(RatePromptViewTest, WaitsOneSecondAfterLaunchThenShowsTheLocalizedDialog) {
    EXPECT_FALSE(Ask()) << "less than a second after launch";
    game.StepSeconds(1.0f);
    ASSERT_TRUE(Ask());
    EXPECT_EQ(View().titleLabel->text, "Enjoying Parlour?");
    EXPECT_EQ(View().descriptionLabel->text, "Tell other artists what you think of the parlour.");
    EXPECT_EQ(View().okLabel->text, "Rate it");
    EXPECT_EQ(View().cancelLabel->text, "Later");
}

TEST_F(RatePromptViewTest, OkOpensTheStorePageOnceAndThePromptNeverReturns) {
    game.StepSeconds(1.0f);
    ASSERT_TRUE(Ask());
    engine::ui::Button& ok = *View().okBtn;
    TapOn(ok.gameObject());
    EXPECT_FALSE(DialogVisible());
    ASSERT_EQ(OpenedUrls().size(), 1u);
    EXPECT_EQ(OpenedUrls()[0], "https://parlour.example/store");
    // A late second answer (a queued tap, the back key) goes nowhere.
    View().OnOk();
    View().OnCancel();
    EXPECT_EQ(OpenedUrls().size(), 1u);
    EXPECT_FALSE(game.HasKey(SettingsKeys::RateBoxPostponedAt));
    EXPECT_FALSE(Ask()) << "rated: not asked again";
    Restart();
    game.StepSeconds(1.0f);
    EXPECT_FALSE(Ask()) << "not in a later run either";
}

TEST_F(RatePromptViewTest, LaterPostponesFortyEightHoursAcrossRuns) {
    game.StepSeconds(1.0f);
    ASSERT_TRUE(Ask());
    TapOn(View().cancelBtn->gameObject());
    EXPECT_FALSE(DialogVisible());
    EXPECT_TRUE(OpenedUrls().empty());

    const int64_t postponedAt = now;
    for (const auto& [after, shown] :
         {std::pair<int64_t, bool>{60, false}, {47 * kHour, false}, {48 * kHour + 1, true}}) {
        Restart();  // the postponement is stored, not remembered by the run
        now = postponedAt + after;
        game.StepSeconds(1.0f);
        EXPECT_EQ(Ask(), shown) << after << " s after postponing";
    }
}

TEST_F(RatePromptViewTest, BackKeyAnswersLater) {
    game.StepSeconds(1.0f);
    ASSERT_TRUE(Ask());
    game.backend().KeyPress(engine::KeyCode::Escape);
    game.Step();
    EXPECT_FALSE(DialogVisible());
    EXPECT_TRUE(game.HasKey(SettingsKeys::RateBoxPostponedAt));
    EXPECT_TRUE(OpenedUrls().empty());
}

TEST_F(RatePromptViewTest, LaunchCountCondition) {
    // The game asks from the first launch; a package set up for three launches waits for them.
    RatePrompt::Conditions conditions;
    conditions.minLaunchCount = 3;
    for (int launch = 1; launch <= 3; ++launch) {
        if (launch > 1) Restart();
        RatePrompt::Init("https://parlour.example/store", conditions);
        game.StepSeconds(1.0f);
        EXPECT_EQ(Ask(), launch == 3) << "launch " << launch;
    }
}

}  // namespace
