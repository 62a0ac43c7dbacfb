// The result screen over the real Game scene: a drawing scored by the real completion checker
// becomes a headline, stars, partial fills, page progress and cash; the star and cash ads pay;
// Continue closes the level with its counters, flags and messages; Redo replays it.
#include "game/rewards/CompleteToastController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/catalogue/TattooConfig.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayView.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Wallet.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/rewards/CompleteToastView.h"
#include "game/sdk/Haptics.h"
#include "game/services/AdHelper.h"
#include "game/services/SDKInitializer.h"
#include "game/services/SatoriSDK.h"
#include "tests/game/rewards/ResultScreenFixture.h"

namespace result_test {
namespace {

using engine::Settings;

// ---- one level per score: what the screen shows and pays

struct ScoreCase {
    const char* name;
    int32_t inked;  // pixels of the 1000-pixel design; -1: a design without ink (score not a number)
    const char* headline;
    std::array<bool, 3> particles;
    std::array<bool, 3> frames;
    // Partial fill of each star, star1 first. The third star's values follow (score - 0.6) / 0.35:
    // at 80 % that is 0.2 / 0.35, about 0.571.
    std::array<float, 3> fills;
    int32_t stars;
    // 250 times the score with the fraction dropped: 25 % gives 62.5 and pays 62, 87.4 % gives
    // 218.5 and pays 218.
    int32_t reward;
    const char* percent;  // the score label
};

// One row a case.
// clang-format off
const ScoreCase kScoreCases[] = {
    {"Zero", 0, "text0Star", {false, false, false}, {true, true, true}, {0, 0, 0}, 0, 0, "0%"},
    {"Exactly25", 250, "text2Star", {true, false, false}, {false, true, true}, {0, 0, 0}, 1, 62, "25%"},
    {"Half", 500, "text2Star", {true, false, false}, {false, true, true}, {0, 1, 0}, 1, 125, "50%"},
    {"Eighty", 800, "text3Star", {true, true, false}, {false, false, true}, {0, 0, 0.2f / 0.35f}, 2, 200, "80%"},
    // 87.4: the label shows the whole percent the stars were given for, not rounded up.
    {"Score87_4", 874, "text3Star", {true, true, false}, {false, false, true}, {0, 0, 0.274f / 0.35f}, 2, 218, "87%"},
    {"Ninety", 900, "textPerfect", {true, true, true}, {false, false, false}, {0, 0, 0}, 3, 225, "90%"},
    {"Full", 1000, "textPerfect", {true, true, true}, {false, false, false}, {0, 0, 0}, 3, 250, "100%"},
    {"NotANumber", -1, "text1Star", {false, false, false}, {false, false, false}, {0, 0, 0}, 0, 0, "0%"},
};
// clang-format on

class ScoreTest : public ResultScreenTest, public ::testing::WithParamInterface<ScoreCase> {};

// Returns the names of the headline texts on screen, in table order. Comparing the result with a
// one-element vector checks two things at once: the expected headline shows and the others,
// completedText included, are hidden.
std::vector<std::string> ShownHeadlines(const CompleteToastView& view) {
    const std::pair<const char*, const engine::ui::Text*> texts[] = {
        {"text0Star", view.text0Star.get()},     {"text1Star", view.text1Star.get()},
        {"text2Star", view.text2Star.get()},     {"text3Star", view.text3Star.get()},
        {"textPerfect", view.textPerfect.get()}, {"completedText", view.completedText.get()}};
    std::vector<std::string> shown;
    for (const auto& [name, text] : texts)
        if (ResultScreenTest::Shown(text)) shown.emplace_back(name);
    return shown;
}

// Plays one row of the table from the drawing to Continue: first the reveal, then the cash window,
// then what Continue stores and pays.
TEST_P(ScoreTest, ShowsStarsAndPaysTheScore) {
    const ScoreCase& c = GetParam();
    // Keeps the rows clear of the first-level minimum of 500, which would hide the reward that
    // follows from the score.
    SetLevelsCompleted(5);
    const std::string design = c.inked < 0 ? "ResultEmpty" : DesignName();
    Settings::SetInt(SettingsKeys::Design(design), -3);  // offered by the customer flow
    // The haptics counter is static and adds up. Pulses from before this level have to go, or the
    // heavy-pulse check could see one that this reveal never made.
    Haptics::Clear();
    PlayUntilStarOffer(c.inked);

    CompleteToastView& view = View();
    EXPECT_EQ(ShownHeadlines(view), std::vector<std::string>{c.headline});
    EXPECT_TRUE(Shown(view.scoreText.get()));
    EXPECT_EQ(view.scoreText->text, c.percent);
    const CompleteToastView::StarDara* stars[] = {&view.star1, &view.star2, &view.star3};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("star " + std::to_string(i + 1));
        EXPECT_EQ(Shown(stars[i]->starParticle.get()), c.particles[i]);
        EXPECT_EQ(Shown(stars[i]->holder.get()), c.frames[i]);
        EXPECT_NEAR(stars[i]->starFill->fillAmount(), c.fills[i], 1e-4f);
    }
    EXPECT_EQ(Shown(view.sunShine.get()), c.stars > 0) << "rays only for a star";
    EXPECT_EQ(Shown(view.celebrationSection.get()), c.stars > 0) << "confetti only for a star";
    EXPECT_EQ(Haptics::Count(Haptics::Preset::HeavyImpact) > 0, c.stars == 3)
        << "the perfect reveal's heavy pulse";
    EXPECT_EQ(Controller().reward, c.reward);
    EXPECT_TRUE(Shown(view.starAdBonusBtn.get()));
    EXPECT_EQ(view.myStars->text, std::to_string(c.stars));

    ContinueToRewards();
    EXPECT_EQ(view.rewardText->text, c.reward > 0 ? FormatCash(c.reward) : "0");
    // The video adds the reward once more but at least 50: a reward of 62 offers +62, a reward of
    // 0 offers +50.
    EXPECT_EQ(view.adBonusText->text, "+" + FormatCash(std::max(c.reward, 50))) << "what the video adds";
    EXPECT_EQ(game.GetInt(SettingsKeys::Design(design), -9), c.stars)
        << "best stars; 0 replaces the offered marker";

    // Recording starts only now, so the messages checked below come from the tap on Continue and
    // not from the reveal.
    RecordMessages();
    const int64_t before = Balance();
    Tap(view.playBtn.get());
    EXPECT_EQ(game.GetInt(SettingsKeys::TotalStars, -1), c.stars);
    EXPECT_EQ(Balance(), before + c.reward);
    const bool paid =
        std::any_of(seen.begin(), seen.end(), [](const Seen& s) { return s.name == "AddToWallet"; });
    EXPECT_EQ(paid, c.reward > 0);
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreTest, ::testing::ValuesIn(kScoreCases),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names and needs them unique, which is why 87.4 is spelled
                             // Score87_4.
                             return std::string(info.param.name);
                         });

// Covers the two exceptions to 250 times the score. With no completed level the reward is raised
// to 500, so 125, 250 and 0 all become 500. A VIP level uses the remote amount in place of 250:
// half of 400 is 200. The last row is the control, an ordinary full score.
TEST_F(ResultScreenTest, FirstLevelPaysAtLeast500AndVipsPayTheRemoteReward) {
    struct Case {
        int32_t levels;
        int32_t inked;
        bool vip;
        int32_t reward;
    };
    const int32_t vipReward = SatoriSDK::VIPReward();
    ASSERT_EQ(vipReward, 400) << "the remote default";
    const Case cases[] = {
        {0, 500, false, 500},       {0, 1000, false, 500},
        {0, -1, false, 500},  // the very first level
        {3, 1000, true, vipReward}, {3, 500, true, vipReward / 2},
        {3, 1000, false, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("levels " + std::to_string(c.levels) + ", inked " + std::to_string(c.inked) +
                     (c.vip ? ", VIP" : ""));
        SetLevelsCompleted(c.levels);
        PlayUntilStarOffer(c.inked, c.vip);
        ContinueToRewards();
        EXPECT_EQ(Controller().reward, c.reward);
        EXPECT_EQ(View().rewardText->text, FormatCash(c.reward));
        EXPECT_EQ(View().rewardCaption->text, c.levels == 0 ? "Reward with first-visit bonus" : "Reward")
            << "a raised reward says why";
        const int64_t before = Balance();
        Tap(View().playBtn.get());
        EXPECT_EQ(Balance(), before + c.reward);
        // The cases share one scene, so the screen has to be gone before the next round starts a
        // level. The ASSERT stops the loop instead of letting later cases fail for the wrong
        // reason.
        ASSERT_TRUE(StepUntil([this] { return !Shown(View().bg.get()); }, 2)) << "the screen closes itself";
    }
}

// ---- the rewarded ads

TEST_F(ResultScreenTest, CashAdOffersWhatItAddsAndTheRewardShowsAllThatIsPaid) {
    // A count of 0 would bring in the first-level minimum of 500 and lift the reward of 20 this
    // test depends on.
    SetLevelsCompleted(4);
    PlayUntilStarOffer(80);  // 8 %: 250 x 0.08 = 20
    ASSERT_EQ(Controller().reward, 20);
    ContinueToRewards();
    EXPECT_EQ(View().adBonusText->text, "+50");
    EXPECT_EQ(View().rewardCaption->text, "Reward");
    EXPECT_EQ(Controller().GetDataForReceivingReward(), 50);

    RecordMessages();
    const int64_t start = Balance();
    Tap(View().adBonusBtn.get());
    ASSERT_TRUE(StepUntil(
        [this] {
            return std::count(seen.begin(), seen.end(), Seen{"RewardedVideoWatched", 0}) == 1;
        },
        5));
    EXPECT_EQ(Balance(), start + 50) << "the ad pays 50 at once";
    EXPECT_FALSE(Shown(View().adBonusBtn.get()));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    game.StepSeconds(0.6f);
    EXPECT_EQ(View().rewardText->text, "70") << "counted from 20 to all the wallet receives";
    EXPECT_EQ(View().rewardCaption->text, "Reward with video bonus");

    Tap(View().playBtn.get());
    // The 50 is already paid, so Continue adds only the 20. Paying the displayed 70 here would
    // make it 120 in total.
    EXPECT_EQ(Balance(), start + 70) << "the level's own 20 on continue";
}

TEST_F(ResultScreenTest, StarAdAddsThreeStarsAndStopsTheRunningOffer) {
    SetLevelsCompleted(4);
    Settings::SetInt(SettingsKeys::TotalStars, 10);
    // Half the ink earns one star. The level is only started here, so the test can tap the ad
    // button while the evaluation is still running.
    StartLevel(500);
    // Taken as soon as it is offered, before the offer's own continue button is due.
    ASSERT_TRUE(StepUntil([this] { return Shown(View().starAdBonusBtn.get()); }));
    EXPECT_FALSE(Shown(View().continueBtn.get()));
    RecordMessages();
    Tap(View().starAdBonusBtn.get());
    ASSERT_TRUE(StepUntil([this] { return Shown(View().playBtn.get()); }, 5));
    EXPECT_TRUE(View().bonusHolder->activeSelf())
        << "shown on the progress bar, which the cash window replaces";
    // 10 stored, 1 earned by the drawing and 3 from the ad make 14 in the controller; after
    // Continue the same 14 is in the settings.
    EXPECT_EQ(Controller().total, 10 + 1 + 3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    game.StepSeconds(3);
    EXPECT_FALSE(Shown(View().continueBtn.get())) << "the stopped evaluation does not show it afterwards";
    Tap(View().playBtn.get());
    EXPECT_EQ(game.GetInt(SettingsKeys::TotalStars), 14);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Seen{"RewardedVideoWatched", 0}), 1);
}

// ---- progress towards the next page

TEST_F(ResultScreenTest, NextPageProgressRunsFromThePreviousPageToTheNext) {
    const TattooConfig& catalogue = *game.gameManager()->tattooConfig();
    ASSERT_GE(catalogue.Count(true), 3);
    const auto required = [&](int32_t i) { return catalogue.GetTattooGroup(i, true)->StarsRequired(); };
    // Just past page 2's price, with the one star of this level.
    const auto pagePrice = static_cast<int32_t>(required(1));
    SetLevelsCompleted(4);
    Settings::SetInt(SettingsKeys::TotalStars, pagePrice);
    PlayUntilStarOffer(500);
    // Searches for the first group that costs more than the new total, which is pagePrice + 1
    // because half the ink earns one star. A group whose price equals the total counts as unlocked
    // and is skipped.
    int32_t next = 0;
    while (next < catalogue.Count(true) && required(next) <= static_cast<float>(pagePrice + 1)) ++next;
    ASSERT_LT(next, catalogue.Count(true));
    const engine::ui::Slider& bar = *View().starsLeft;
    // The lower end is the price of the group before the next one. For next = 0 there is none, and
    // group 0 stands in, which also keeps the index from reaching -1.
    EXPECT_FLOAT_EQ(bar.minValue(), required(next <= 1 ? 0 : next - 1));
    EXPECT_FLOAT_EQ(bar.maxValue(), required(next));
    EXPECT_FLOAT_EQ(bar.value(), static_cast<float>(pagePrice + 1));
    // The second slider shows the total as it would be with the ad's three stars, pagePrice + 1 +
    // 3, capped at the next price so that it cannot run past the end.
    EXPECT_FLOAT_EQ(View().bonusStarsSlider->value(),
                    std::min(required(next), static_cast<float>(pagePrice + 4)));
    EXPECT_EQ(View().unlockStars->text, std::to_string(static_cast<int32_t>(required(next))));
    EXPECT_EQ(View().myStars->text, std::to_string(pagePrice + 1));
}

// With a million stars no group is left to work towards, so the bar collapses to the price of
// group 0. The star label is not clamped with it: 1000000 + 3 is shown in full.
TEST_F(ResultScreenTest, EveryPageUnlockedShowsGroupZeroAtBothEnds) {
    const TattooConfig& catalogue = *game.gameManager()->tattooConfig();
    const float first = catalogue.GetTattooGroup(0, true)->StarsRequired();
    SetLevelsCompleted(4);
    Settings::SetInt(SettingsKeys::TotalStars, 1000000);
    PlayUntilStarOffer(1000);
    EXPECT_FLOAT_EQ(View().starsLeft->minValue(), first);
    EXPECT_FLOAT_EQ(View().starsLeft->maxValue(), first);
    EXPECT_FLOAT_EQ(View().bonusStarsSlider->maxValue(), first);
    EXPECT_EQ(View().unlockStars->text, std::to_string(static_cast<int32_t>(first)));
    EXPECT_EQ(View().myStars->text, "1000003");
}

// The score label stays hidden while a drawing is evaluated and shows with the headline; the
// next drawing's evaluation hides it again.
TEST_F(ResultScreenTest, ScoreLabelShowsWithTheHeadlineAndHidesForTheNextDrawing) {
    SetLevelsCompleted(5);
    const CompleteToastView& view = View();
    StartLevel(874);
    bool shownWhileEvaluating = false;
    // Looks at both labels on every step and keeps an overlap in the flag, so even a single frame
    // with both visible is caught, although the final state would look right.
    ASSERT_TRUE(StepUntil([&] {
        shownWhileEvaluating |= Shown(view.scoreText.get()) && Shown(view.evaluatingText.get());
        return Shown(view.text3Star.get());
    }));
    EXPECT_FALSE(shownWhileEvaluating);
    EXPECT_TRUE(Shown(view.scoreText.get()));
    EXPECT_EQ(view.scoreText->text, "87%");

    // Starts the next drawing without Continue, so the new evaluation itself has to clear the 87%
    // of the first result.
    StartLevel(500);
    game.Step();
    EXPECT_FALSE(Shown(view.scoreText.get()));
    EXPECT_EQ(view.scoreText->text, "") << "no stale score while the next drawing is evaluated";
    ASSERT_TRUE(StepUntil([&] { return Shown(view.scoreText.get()); }));
    EXPECT_EQ(view.scoreText->text, "50%");
}

// The input is in percent, not a fraction. Decimals are cut off, so 89.99 does not read as the 90
// that earns three stars. Finite values are held between 0 and 100, while infinities and NaN give
// 0% rather than an end of the range.
TEST(CompleteToastRules, PercentTextOfUnusualScores) {
    const std::pair<float, const char*> cases[] = {{89.99f, "89%"},  {24.9f, "24%"}, {-12.5f, "0%"},
                                                   {150, "100%"},    {NAN, "0%"},    {INFINITY, "0%"},
                                                   {-INFINITY, "0%"}};
    for (const auto& [score, text] : cases)
        EXPECT_EQ(CompleteToastController::PercentText(score), text) << score;
}

// ---- the evaluating pictures

TEST_F(ResultScreenTest, PicturesFillWithThisDrawingsRunNotTheLastProbe) {
    // A finished probe leaves the checker's count at the full picture.
    auto full = std::make_shared<engine::Texture2D>(512, 512);
    // Compares a 512 by 512 texture with itself to run the checker to its end. The 262144 counted
    // pixels are the stale state the next run must not pick up.
    checker->StartCheck(full, full, {}, false);
    game.Step(40);
    ASSERT_EQ(checker->PixelCount(), 512 * 512);

    StartLevel(500);
    // One sample a frame. With the leftover count the first fill would already be 1. The sorted
    // order proves that the fill does not run back, and the last value that it completes within 40
    // frames.
    std::vector<float> fills;
    std::vector<std::string> texts;
    for (int frame = 0; frame < 40; ++frame) {
        game.Step();
        fills.push_back(View().refImg->fillAmount());
        texts.push_back(View().evaluatingText->text);
    }
    EXPECT_LT(fills.front(), 0.1f) << "the fill starts with this run";
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_FLOAT_EQ(fills.back(), 1);
    EXPECT_FLOAT_EQ(View().drawImg->fillAmount(), 1);
    const std::string base = TarvoLocalization::Get("EVALUATING");
    EXPECT_NE(std::find(texts.begin(), texts.end(), base + "."), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), base + "..."), texts.end());
}

// Compares camera positions in two rounds: with every camera untagged nothing may move, then only
// the main camera may. Both rounds rely on allCameras keeping the same order between calls.
TEST_F(ResultScreenTest, OpeningPutsOnlyTheMainCameraAtItsHomePose) {
    auto positions = [] {
        std::vector<engine::Vector3> out;
        for (const engine::Camera* camera : engine::Camera::allCameras())
            out.push_back(camera->transform().position());
        return out;
    };
    // With no camera tagged "MainCamera" (the drawing screen's is not), no camera moves.
    std::vector<std::string> tags;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        tags.push_back(camera->gameObject().tag);
        camera->gameObject().tag = "Untagged";
    }
    const auto before = positions();
    StartLevel(500);
    game.Step();
    EXPECT_EQ(positions(), before);

    // The parlour's camera goes home; the others stay.
    const auto cameras = engine::Camera::allCameras();
    // Tags are restored before a camera may be created below; a new one would lengthen the list,
    // and the saved tags have no entry for it.
    for (size_t i = 0; i < tags.size(); ++i) cameras[i]->gameObject().tag = tags[i];
    engine::Camera* parlour = engine::Camera::main();
    // Camera::main may give nothing or a camera without the tag. In both cases a tagged camera is
    // made, so the second round has one that must move.
    if (!parlour || !parlour->gameObject().CompareTag("MainCamera")) {
        engine::Object& object = engine::Runtime::Get().CreateObject("ParlourCamera");
        object.tag = "MainCamera";
        parlour = &object.AddComponent<engine::Camera>();
    }
    // Has to be built before the event: it holds the present position of the other cameras, and
    // reading them afterwards would compare the result with itself.
    std::vector<engine::Vector3> expected;
    for (const engine::Camera* camera : engine::Camera::allCameras())
        expected.push_back(camera == parlour ? game.gameManager()->completeToastController->mainCameraHome
                                             : camera->transform().position());
    GameEvents::Publish(GameEvents::TattooCompleted{});
    EXPECT_EQ(positions(), expected);
}

// ---- closing the level

TEST_F(ResultScreenTest, ContinueCountsTheLevelPaysAndSendsTheCustomerHomeInOrder) {
    // The home screen's cash counter: the scene's, or one standing in for it.
    engine::Ref<engine::ui::Text> cashText;
    // The label is needed later to watch the count-up. If the scene has none, a small home view is
    // attached to the controller, which then writes to this label.
    if (const MainOverlayView* home = Controller().mainOverlayView.get()) cashText = home->currencyText;
    if (!cashText) {
        engine::Object& homeObject = engine::Runtime::Get().CreateObject("TestHome");
        auto& home = homeObject.AddComponent<MainOverlayView>();
        engine::Object& label = engine::Runtime::Get().CreateObject("Cash", &homeObject);
        home.currencyText = &label.AddComponent<engine::ui::Text>();
        Controller().mainOverlayView = &home;
        cashText = home.currencyText;
    }
    // The starting values make each change visible: completed levels go from 4 to 5, ordinary
    // levels from 3 to 4, games from 4 to 5, and the attempt from 2 back to 1.
    SetLevelsCompleted(4);
    AdHelper::SetNormalLevelCount(3);
    AdHelper::SetLevelAttempt(2);
    Settings::SetInt(SettingsKeys::GamesPlayed, 4);
    PlayUntilStarOffer(500, false, 0);
    ContinueToRewards();
    cashText->text = "before";

    RecordMessages();
    const int64_t before = Balance();
    Tap(View().playBtn.get());
    // UpdatedWallet is left out of the exact sequence and checked separately, since only its place
    // before BackToHome matters.
    std::vector<std::string> outer;
    for (const Seen& s : seen)
        if (s.name != "UpdatedWallet") outer.push_back(s.name);
    EXPECT_EQ(outer, (std::vector<std::string>{"AddToWallet", "BackToHome", "BackFromDrwaing",
                                               "CheckInterstitial"}));
    const auto updated =
        std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.name == "UpdatedWallet"; });
    const auto home =
        std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.name == "BackToHome"; });
    // The iterators point into one vector in the order of publication, so comparing them compares
    // times. The ASSERT keeps the read of updated->value from touching the end.
    ASSERT_NE(updated, seen.end());
    EXPECT_LT(updated, home) << "the wallet is updated before the customer goes home";
    EXPECT_EQ(updated->value, static_cast<double>(before + 125));
    EXPECT_EQ(
        std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.name == "BackFromDrwaing"; })
            ->value,
        0.5);

    EXPECT_EQ(game.GetInt(SettingsKeys::GamesPlayed), 5);
    EXPECT_EQ(AdHelper::LevelCompleted(), 5);
    EXPECT_EQ(AdHelper::LastSelectedLevel(), 5);
    EXPECT_EQ(AdHelper::LevelAttempt(), 1);
    EXPECT_EQ(AdHelper::NormalLevelCount(), 4);

    // Index 0 of its group: the first attribution milestone, queued or tracked.
    const auto& queued = SDKInitializer::attributionEventsToSend;
    // The event may still wait in the queue or may already be written out, so both places are
    // searched. Index 0 gives the name ending in 1.
    bool milestone = std::any_of(queued.begin(), queued.end(),
                                 [](const auto& e) { return e.eventName == "level_achieved_1"; });
    if (!milestone) {
        std::ifstream file(TarvoAnalytics::OutputPath());
        std::stringstream text;
        text << file.rdbuf();
        milestone = text.str().find("level_achieved_1") != std::string::npos;
    }
    EXPECT_TRUE(milestone);

    // The home counter is counted a second later, from the old balance to the new.
    game.StepSeconds(0.9f);
    // At 0.9 s the delay of one second still holds, at 1.1 s counting has begun, and at 1.7 s the
    // half-second count is over.
    EXPECT_EQ(cashText->text, "before");
    game.StepSeconds(0.2f);
    EXPECT_NE(cashText->text, "before");
    game.StepSeconds(0.6f);
    EXPECT_EQ(cashText->text, FormatCash(before + 125));

    EXPECT_FALSE(Shown(View().bg.get())) << "closed by its outro";
    GameEvents::Publish(GameEvents::TattooScore{100});
    game.StepSeconds(2);
    EXPECT_FALSE(Shown(View().bg.get()));
    EXPECT_TRUE(ShownHeadlines(View()).empty()) << "a score while the screen is hidden is ignored";
}

// Counters read back at their limit stay there: they never wrap to a negative level.
TEST_F(ResultScreenTest, CountersAtTheirLimitStayThere) {
    // One more than this value overflows a signed 32-bit integer. The level adds one star and one
    // game, so a plain increment would step over the limit.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    SetLevelsCompleted(kMax);
    Settings::SetInt(SettingsKeys::GamesPlayed, kMax);
    Settings::SetInt(SettingsKeys::TotalStars, kMax);
    PlayUntilStarOffer(500, false, 0);
    ContinueToRewards();
    Controller().OnContinue();  // the play button, past whatever a huge count brings up over it
    EXPECT_EQ(game.GetInt(SettingsKeys::GamesPlayed), kMax);
    EXPECT_EQ(game.GetInt(SettingsKeys::TotalStars), kMax);
    EXPECT_EQ(AdHelper::LevelCompleted(), kMax);
    EXPECT_EQ(AdHelper::LastSelectedLevel(), kMax);
}

// The flag marks the level being closed as VIP. Continue leaves the ordinary count at 3, where a
// normal level would make it 4, and clears the flag so that it does not carry over to the next
// level.
TEST_F(ResultScreenTest, VipLevelDoesNotCountAsARegularLevel) {
    SetLevelsCompleted(4);
    AdHelper::SetNormalLevelCount(3);
    AdHelper::VipLevelPlayed = true;
    PlayUntilStarOffer(500, true);
    ContinueToRewards();
    Tap(View().playBtn.get());
    EXPECT_EQ(AdHelper::NormalLevelCount(), 3);
    EXPECT_FALSE(AdHelper::VipLevelPlayed);
}

// Redo gives up the result: the total stays at 7, nothing is paid and the level is still number 5.
// Only the attempt rises, from 2 to 3. The exact message list also proves that no AddToWallet or
// BackToHome was sent.
TEST_F(ResultScreenTest, RedoReplaysWithoutCountingTheStars) {
    SetLevelsCompleted(4);
    Settings::SetInt(SettingsKeys::TotalStars, 7);
    AdHelper::SetLevelAttempt(2);
    PlayUntilStarOffer(500, false, 6);
    ContinueToRewards();
    RecordMessages();
    const int64_t before = Balance();
    Tap(View().restartBtn.get());
    EXPECT_EQ(seen, (std::vector<Seen>{{"CheckInterstitial", 0}, {"RestartLevel", 0}}));
    EXPECT_EQ(game.GetInt(SettingsKeys::TotalStars), 7);
    EXPECT_EQ(game.GetInt(SettingsKeys::Design(DesignName())), 1) << "the design's best stars stay";
    EXPECT_EQ(GameManager::CurrentLevel(), 5);
    EXPECT_EQ(AdHelper::LevelAttempt(), 3);
    EXPECT_EQ(AdHelper::LevelCompleted(), 4);
    EXPECT_EQ(Balance(), before);
    EXPECT_TRUE(StepUntil([this] { return !Shown(View().bg.get()); }, 1)) << "closed by its outro";
}

// 95 % earns three stars, which is what makes Redo ask. The test answers No, checks that neither
// the screen nor the messages changed, then asks again and answers Yes, which must send the same
// messages as an unasked Redo.
TEST_F(ResultScreenTest, RedoOnAPerfectResultAsksFirst) {
    SetLevelsCompleted(4);
    Settings::SetInt(SettingsKeys::TotalStars, 7);
    PlayUntilStarOffer(950, false, 6);
    ContinueToRewards();
    RecordMessages();
    Tap(View().restartBtn.get());
    EXPECT_TRUE(Shown(View().redoConfirm.get()));
    EXPECT_TRUE(seen.empty()) << "nothing is given up before the answer";

    Tap(View().redoNo.get());
    EXPECT_FALSE(Shown(View().redoConfirm.get()));
    game.StepSeconds(0.5f);
    EXPECT_TRUE(Shown(View().bg.get())) << "the result stays";
    EXPECT_TRUE(seen.empty());

    Tap(View().restartBtn.get());
    ASSERT_TRUE(Shown(View().redoConfirm.get()));
    Tap(View().redoYes.get());
    EXPECT_EQ(seen, (std::vector<Seen>{{"CheckInterstitial", 0}, {"RestartLevel", 0}}));
    EXPECT_EQ(game.GetInt(SettingsKeys::TotalStars), 7);
    EXPECT_EQ(GameManager::CurrentLevel(), 5);
    EXPECT_TRUE(StepUntil([this] { return !Shown(View().bg.get()); }, 1)) << "closed by its outro";
}

TEST_F(ResultScreenTest, DayEndsEveryFourGamesAndTheGiftBoxComesInBetween) {
    // With the remote defaults: 4 levels a day, a gift box every 2; VIP customers at 3, 7, 13.
    ASSERT_EQ(SatoriSDK::tattoosPerDay(), 4);
    ASSERT_EQ(SatoriSDK::giftBoxDay(), 2);
    std::vector<int32_t> days, gifts, vips;
    // The day's-end pop-ups take their flags on BackFromDrwaing: they are read as the screen
    // sends the customer home, just before.
    int32_t newDay = 0, giftBox = 0;
    GameEvents::Subscribe<GameEvents::BackToHome>([&newDay, &giftBox](const GameEvents::BackToHome&) {
        newDay = Settings::GetInt(SettingsKeys::NewDay);
        giftBox = Settings::GetInt(SettingsKeys::GiftBox);
    });
    // Continue is called directly without playing, and each call counts one more game. Multiples
    // of 4 end a day; multiples of 2 bring a gift box unless a day ends, so 4, 8 and 12 drop out
    // of the gifts.
    for (int32_t level = 1; level <= 13; ++level) {
        Controller().OnContinue();
        if (newDay == 1) days.push_back(level);
        if (giftBox == 1) gifts.push_back(level);
        if (game.GetInt(SettingsKeys::VIP) == 1) vips.push_back(level);
        // Cleared by hand so that a flag found in the next round was set by that round.
        for (std::string_view key : {SettingsKeys::NewDay, SettingsKeys::GiftBox, SettingsKeys::VIP})
            Settings::SetInt(key, 0);
    }
    EXPECT_EQ(days, (std::vector<int32_t>{4, 8, 12}));
    EXPECT_EQ(gifts, (std::vector<int32_t>{2, 6, 10}));
    EXPECT_EQ(vips, (std::vector<int32_t>{3, 7, 13}));
}

// A limit of 0 must not divide and gives the count back unchanged, 5 for 5. A limit of -1 gives 0,
// and a positive one the plain remainder, 9 mod 4 = 1.
TEST(CompleteToastRules, RemainderOfTheRemoteLimits) {
    struct Case {
        int32_t games, limit, remainder;
    };
    const Case cases[] = {{5, 0, 5}, {1, 0, 1}, {7, -1, 0}, {8, 4, 0}, {9, 4, 1}, {6, 2, 0}, {7, 3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CompleteToastController::Remainder(c.games, c.limit), c.remainder)
            << c.games << " mod " << c.limit;
}

// The arguments are the score as a fraction, whether the level is VIP, and the levels completed. A
// negative score pays 0, and there is no cap above: 1.5 x 250 = 375. An infinite score counts as
// 0, yet with no level completed the minimum still lifts that to 500.
TEST(CompleteToastRules, RewardOfUnusualScores) {
    EXPECT_EQ(CompleteToastController::RewardFor(-0.3f, false, 3), 0);
    EXPECT_EQ(CompleteToastController::RewardFor(1.5f, false, 3), 375) << "above 100 % pays above 250";
    EXPECT_EQ(CompleteToastController::RewardFor(INFINITY, false, 3), 0);
    EXPECT_EQ(CompleteToastController::RewardFor(INFINITY, false, 0), 500);
    EXPECT_EQ(CompleteToastController::StarCount(NAN), 0);
    EXPECT_EQ(CompleteToastController::StarCount(-INFINITY), 0);
}

// Runs two levels to separate two conditions. At 5 games the prompt is already due, so only the
// tutorial level holds it back. Continue raises the count to 6, and with four completed levels the
// prompt opens and stores that game count, not the level.
TEST_F(ResultScreenTest, RatePromptAfterTheTutorialsWhenItsGameIsDue) {
    GameManager& manager = *game.gameManager();
    manager.lastRateUsShownLevel = 0;
    manager.rateUsLevelIndex = 0;
    Settings::DeleteKey(SettingsKeys::LastRateUsShownLevel);
    SetLevelsCompleted(1);
    Settings::SetInt(SettingsKeys::GamesPlayed, 5);
    PlayUntilStarOffer(500);
    ContinueToRewards();
    EXPECT_FALSE(game.HasKey(SettingsKeys::LastRateUsShownLevel)) << "not during the tutorial levels";
    Tap(View().playBtn.get());
    ASSERT_TRUE(StepUntil([this] { return !Shown(View().bg.get()); }, 2));

    SetLevelsCompleted(4);
    PlayUntilStarOffer(500);  // "GamesPlayed" is 6 now; the first prompt is due at 3
    ContinueToRewards();
    EXPECT_EQ(game.GetInt(SettingsKeys::LastRateUsShownLevel), 6);
}

// ---- counting

TEST_F(ResultScreenTest, CountToWaitsItsDelayThenCountsForHalfASecond) {
    // CountTo takes the start, the end, the label, the delay, a prefix and a suffix. The marker
    // text shows when the first write happens; sound and haptics must wait for the same delay.
    engine::Object& holder = engine::Runtime::Get().CreateObject("Counter");
    auto& text = holder.AddComponent<engine::ui::Text>();
    text.text = "untouched";
    Haptics::Clear();
    Controller().StartRoutine(Controller().CountTo(100, 1100, &text, 1.0f, "$", "!"));
    game.StepSeconds(0.95f);
    EXPECT_EQ(text.text, "untouched");
    EXPECT_FALSE(View().moneyCount->isPlaying());
    EXPECT_EQ(Haptics::Count(Haptics::Preset::LightImpact), 0);

    ASSERT_TRUE(StepUntil([&] { return text.text != "untouched"; }, 0.2f));
    EXPECT_TRUE(View().moneyCount->isPlaying());
    std::vector<std::string> shown{text.text};
    // Takes one text a frame up to the final one. The bound of 40 lies above the 31 expected, so a
    // count that is too slow fails the checks below instead of hanging.
    for (int frame = 0; frame < 40 && text.text != "$1,100!"; ++frame) {
        game.Step();
        shown.push_back(text.text);
    }
    EXPECT_EQ(shown.front(), "$100!");
    EXPECT_EQ(shown.back(), "$1,100!");
    // 0.5 s at 60 frames a second: 30 counting frames, then the final text.
    EXPECT_NEAR(static_cast<double>(shown.size()), 31, 1);
    EXPECT_NEAR(Haptics::Count(Haptics::Preset::LightImpact), 15, 1) << "every second frame";
}

}  // namespace
}  // namespace result_test
