#include "game/drawing/PainSchedule.h"

#include <gtest/gtest.h>

#include "DrawScreenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "game/core/SettingsKeys.h"

namespace {

TEST(PainSchedule, TheThirdCustomerOfEachDayFromTheSecondDayOn) {
    struct Case {
        int32_t levels, games, cycle;
        bool plays;
    };
    const Case cases[] = {
        {2, 2, 4, false},   // the first day's third customer: still learning
        {3, 3, 4, false},   // the first day's VIP
        {4, 0, 4, false},   // the second day's first customer
        {6, 2, 4, true},    // its third
        {7, 3, 4, false},   // its VIP
        {10, 2, 4, true},   // the third day's third
        {4, 2, 4, true},    // the counters out of step (an older save): the games counter decides
        {9, 0, 2, true},    // a two-game day: its first customer is the tender one
        {9, 0, 1, false},   // no cycle to speak of
        {9, -1, 0, false},  // a broken trigger
    };
    for (const Case& c : cases)
        EXPECT_EQ(PainSchedule::PainPlays(c.levels, c.games, c.cycle), c.plays)
            << c.levels << " levels, games counter " << c.games << ", cycle " << c.cycle;
}

class PainInPlay : public drawscreen_test::DrawScreenTest {
  protected:
    int32_t LevelsCompleted() const override { return 6; }

    void StartLevelWithGamesCounter(int32_t games) {
        engine::Settings::SetInt(SettingsKeys::NumOfGames, games);
        StartLevel();
    }
    [[nodiscard]] bool MeterShown() const {
        return drawable->painThresholdSlider &&
               drawable->painThresholdSlider->gameObject().ActiveInHierarchy();
    }
    void FinishLevel() {
        view->Hide();
        game.Step(2);
    }
    const engine::Vector2 skin{270, 600};
};

// The tender customer's level: the meter shows, the lesson comes first and only once, and drawing
// without a break makes the customer flinch; the next customers draw freely again.
TEST_F(PainInPlay, TheMeterTheLessonAndTheFlinchComeWithTheTenderCustomer) {
    StartLevelWithGamesCounter(2);
    EXPECT_TRUE(drawable->pain.usePainThreshold);
    EXPECT_TRUE(MeterShown());
    ASSERT_TRUE(Active(view->obOverlayBG2)) << "the pain lesson opens with the mechanic";
    EXPECT_FALSE(drawable->Can_Draw);
    EXPECT_EQ(game.GetInt(SettingsKeys::PainOB), 1);
    engine::Object* ok = view->obOverlayBG2->Find("Card/Ok");
    ASSERT_NE(ok, nullptr);
    Tap(ok->GetComponent<engine::ui::Button>());
    EXPECT_FALSE(Active(view->obOverlayBG2));
    EXPECT_TRUE(drawable->Can_Draw);

    // 0.75 s of holding, then five seconds of ink fill the meter.
    game.backend().PointerDown(skin);
    game.StepSeconds(0.75f + 4.5f);
    EXPECT_GT(drawable->PainMeter(), 0.8f);
    EXPECT_EQ(drawable->Flinches(), 0);
    game.StepSeconds(0.7f);
    EXPECT_EQ(drawable->Flinches(), 1);
    auto* flinch = drawable->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(flinch, nullptr);
    EXPECT_TRUE(flinch->IsInState("Pain_0", 1) || flinch->IsInState("Pain_1", 1) ||
                flinch->IsInState("Pain_2", 1));
    game.backend().PointerUp(skin);
    game.StepSeconds(2.5f);
    EXPECT_EQ(drawable->PainMeter(), 0.0f) << "a break lets the pain go";
    FinishLevel();

    StartLevelWithGamesCounter(3);
    EXPECT_FALSE(drawable->pain.usePainThreshold);
    EXPECT_FALSE(MeterShown());
    game.backend().PointerDown(skin);
    game.StepSeconds(7);
    game.backend().PointerUp(skin);
    game.Step(2);
    EXPECT_EQ(drawable->Flinches(), 0) << "a customer who feels nothing never flinches";
    FinishLevel();

    StartLevelWithGamesCounter(2);
    EXPECT_TRUE(MeterShown());
    EXPECT_EQ(drawable->PainMeter(), 0.0f) << "a new tender customer starts calm";
    EXPECT_FALSE(Active(view->obOverlayBG2)) << "the lesson is shown once";
    EXPECT_TRUE(drawable->Can_Draw);
}

}  // namespace
