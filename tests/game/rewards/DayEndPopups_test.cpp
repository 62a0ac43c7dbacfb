// The tip jar, the gift box and the special offer in the real Game scene (no customers): the
// result screen's flags and the start-up decide what opens, the buttons are tapped through the
// pointer, and the wallet, the stored skins and the home screen show the outcome.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/catalogue/TattooGunSkinController.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Wallet.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/library/TimingMiniGame.h"
#include "game/rewards/DayCompletedView.h"
#include "game/rewards/DayCompletedViewController.h"
#include "game/rewards/GiftBoxView.h"
#include "game/rewards/GiftBoxViewController.h"
#include "game/rewards/RewardPopups.h"
#include "game/rewards/SpecialOfferView.h"
#include "game/rewards/SpecialOfferViewController.h"
#include "game/rewards/TipDialController.h"
#include "game/rewards/TipDialView.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/services/AdHelper.h"
#include "game/services/SatoriSDK.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Settings;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

// Holds one game per test. The helpers reach the pop-ups through the current run, so StartGame has
// to come first. A failed ASSERT inside a helper ends only that helper, and the test goes on.
class DayEndPopupsTest : public ::testing::Test {
  protected:
    // A game on a fresh data folder; `seed` runs before the first frame (after the controllers'
    // Init: what they read at start is seeded before a Restart).
    void StartGame(const std::function<void()>& seed = {}) {
        HarnessOptions options = HarnessOptions::WithoutCustomers();
        options.beforeFirstFrame = seed;
        game.emplace(options);
        game->Start();
        WatchAds();
    }

    // A new run of the game on the same data folder, as a new process would start it.
    void Restart() {
        game->Restart();
        // Sets the ad outcome back to Pay and empties placements, so after a restart the list
        // holds only ads of the new run.
        WatchAds();
    }

    // Short ads that pay, each one's placement recorded.
    void WatchAds() {
        AdMediationSdk::SetAdSeconds(0.2f);
        AdMediationSdk::SetOutcome(AdMediationSdk::AdOutcome::Pay);
        placements.clear();
        AdMediationSdk::OnRewardedAdDisplayedEvent.Add(
            [this](const std::string&, const AdMediationSdk::AdInfo& info) {
                // Recorded when the ad appears, not when it pays, so a test can check the
                // placement while the ad is still playing.
                placements.push_back(info.placement);
            });
    }

    GameManager& Manager() { return *game->gameManager(); }
    DayCompletedView& Day() { return *Manager().dayCompleteController->view; }
    GiftBoxView& Gift() { return *Manager().giftBoxViewController->view; }
    SpecialOfferView& Offer() { return *Manager().specialOfferViewController->view; }
    // The dial is not reached through the manager; the scene's roots are searched and the first
    // match wins. The scene must contain one, since its view is read without a check.
    TipDialView& Dial() {
        TipDialController* dial = nullptr;
        for (auto& root : engine::SceneManager::GetSceneByName("Game")->rootObjects())
            if (!dial) dial = root->GetComponentInChildren<TipDialController>(true);
        return *dial->view;
    }
    MainOverlayView& Home() { return *Manager().mainOverlayController->mainOverlayView; }
    engine::ui::CanvasGroup& HomeGroup() {
        return *Manager().mainOverlayController->gameObject().GetComponent<engine::ui::CanvasGroup>();
    }
    TattooGunSkinController& Skins() { return *Manager().tattooGunSkinController; }
    const TattooGunSkinConfig& Catalogue() { return *Manager().tattooGunSkinConfig; }
    int64_t Balance() { return Manager().wallet.standardCurrency.Value(); }

    // The result screen's continue as the pop-ups see it. A day's end opens the lucky dial over
    // the tip jar first: stopped at once, the tip jar is uncovered when the dial has shown its pay.
    void LevelEnds(std::string_view flag) {
        // Sets the flag by hand and publishes the event that makes the pop-ups read it. Stopping
        // the dial pays a bonus into the wallet, so a test must read its starting balance after
        // this call, not before.
        Settings::SetInt(flag, 1);
        GameEvents::Publish(GameEvents::BackFromDrwaing{1});
        game->Step();
        if (Dial().IsShown()) {
            Tap(Dial().stopBtn.get());
            game->StepSeconds(TipDialController::kCloseSeconds);
            ASSERT_FALSE(Dial().IsShown());
        }
    }

    // Taps as a player would: the button must exist, be active, and be what a raycast at its
    // centre finds, itself or one of its children. This catches a button covered by another
    // window, which calling its handler directly would miss. Two frames follow for the tap to take
    // effect.
    void Tap(engine::ui::Button* button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->gameObject().ActiveInHierarchy())
            << button->gameObject().name() << " is not shown";
        const auto at = engine::ui::RectTransform::Of(button->gameObject()).worldRect().center();
        const engine::Object* hit = engine::ui::EventSystem::RaycastAt(at);
        ASSERT_TRUE(hit && (hit == &button->gameObject() || hit->IsChildOf(button->gameObject())))
            << "something covers " << button->gameObject().name() << ": " << (hit ? hit->name() : "nothing");
        game->backend().Tap(at);
        game->Step(2);
    }

    // A hidden home screen must also let go of the input, so the three settings are checked
    // together; an invisible group that still blocks raycasts would swallow taps meant for others.
    void ExpectHomeHidden(bool hidden) {
        EXPECT_EQ(HomeGroup().alpha, hidden ? 0.0f : 1.0f);
        EXPECT_EQ(HomeGroup().interactable, !hidden);
        EXPECT_EQ(HomeGroup().blocksRaycasts, !hidden);
    }

    // The index of the first skin of `kind` in the authored catalogue.
    int32_t FirstOfKind(UnlockType kind) {
        for (int32_t i = 0; i < Catalogue().Count(); ++i)
            if (Catalogue().GetSkin(i).unlockType == kind) return i;
        return -1;
    }

    std::optional<GameHarness> game;
    std::vector<std::string> placements;
};

// ---------------------------------------------------------------- tip jar

TEST_F(DayEndPopupsTest, TheTipJarOpensOnceADayEndsAndItsRefusalPaysNothing) {
    StartGame();
    // Without the flag the same event opens nothing, which shows that the event alone is not
    // enough.
    GameEvents::Publish(GameEvents::BackFromDrwaing{1});
    game->Step();
    EXPECT_FALSE(Day().IsShown()) << "no day ended";

    LevelEnds(SettingsKeys::NewDay);
    ASSERT_TRUE(Day().IsShown());
    EXPECT_EQ(game->GetInt(SettingsKeys::NewDay, -1), 0);
    EXPECT_EQ(game->GetInt(SettingsKeys::CurrentDay), 2) << "day 1 is over";
    EXPECT_EQ(Day().collectText->text, "500");
    EXPECT_EQ(Day().moneyTxt->text, FormatCash(Balance()));
    ExpectHomeHidden(true);

    // The refusal waits for the remote delay.
    const float delay = SatoriSDK::no_thanks_appear_delay();
    // LevelEnds returns once the dial is gone, so the delay is counted from here. Checks 0.1 s
    // before and 0.1 s after its end pin the moment down.
    game->StepSeconds(delay - 0.1f);
    EXPECT_FALSE(Day().cancelBtn->gameObject().activeSelf());
    game->StepSeconds(0.2f);
    const int64_t before = Balance();
    Tap(Day().cancelBtn.get());
    EXPECT_FALSE(Day().IsShown());
    ExpectHomeHidden(false);
    EXPECT_EQ(Balance(), before);
    EXPECT_TRUE(placements.empty());

    GameEvents::Publish(GameEvents::BackFromDrwaing{1});
    game->Step();
    EXPECT_FALSE(Day().IsShown()) << "a second end of level without a new flag opens nothing";
}

// The lucky dial: it opens over the tip jar, its bands are those the picture shows, a stop pays the
// band's bonus at once, and the tip jar's refusal waits its whole delay after the dial has gone.
TEST_F(DayEndPopupsTest, TheLuckyDialCoversTheTipJarAndPaysItsBandAtOnce) {
    StartGame();
    // Written out instead of LevelEnds, which would stop the dial before it can be examined.
    Settings::SetInt(SettingsKeys::NewDay, 1);
    GameEvents::Publish(GameEvents::BackFromDrwaing{1});
    game->Step(2);
    ASSERT_TRUE(Day().IsShown());
    ASSERT_TRUE(Dial().IsShown()) << "the dial opens with the tip jar";
    // Casts at the centre of the covered collect button. Hitting nothing or another object is
    // accepted; hitting the button would mean that the tip jar can be collected past the dial.
    const auto collectAt = engine::ui::RectTransform::Of(Day().collectBtn->gameObject()).worldRect().center();
    const engine::Object* hit = engine::ui::EventSystem::RaycastAt(collectAt);
    EXPECT_FALSE(hit && hit->IsChildOf(Day().collectBtn->gameObject())) << "the tip jar waits under the dial";

    TipDialController* controller = nullptr;
    for (auto& root : engine::SceneManager::GetSceneByName("Game")->rootObjects())
        if (!controller) controller = root->GetComponentInChildren<TipDialController>(true);
    ASSERT_TRUE(controller && controller->game);
    VeskLibrary::TimingMiniGame& needle = *controller->game;
    const float before = needle.NeedleAngleAt(engine::Time::time);
    game->StepSeconds(0.25f);
    EXPECT_NE(needle.NeedleAngleAt(engine::Time::time), before) << "the needle swings";
    struct Band {
        float angle, multiplier;
    };
    // The angles probe each band, and 11 and 13 degrees lie on either side of the edge between the
    // bands for 5 and 3. The 5 at both -5 and 11 shows that this band reaches to both sides of
    // zero.
    for (const Band& b : {Band{75, 1}, Band{-45, 2}, Band{20, 3}, Band{-5, 5}, Band{11, 5}, Band{13, 3}}) {
        // Clears the last result. Two angles in a row expect 5, so without this a Score that wrote
        // nothing would pass on the old value.
        needle.currentMult = -1;
        needle.Score(b.angle);
        EXPECT_EQ(needle.currentMult, b.multiplier) << b.angle << " degrees";
    }

    const int64_t balance = Balance();
    Tap(Dial().stopBtn.get());
    // The test does not fix where the needle stands at the tap, so each of the four multipliers is
    // accepted and the payment is worked out from the one reported, with a fraction cut off.
    const float paid = controller->LastMultiplier();
    EXPECT_TRUE(paid == 1 || paid == 2 || paid == 3 || paid == 5) << paid;
    EXPECT_EQ(Balance(), balance + static_cast<int64_t>(TipDialController::kBonusBase * paid));
    EXPECT_TRUE(Dial().resultText->gameObject().activeSelf());
    EXPECT_FALSE(Dial().stopBtn->gameObject().activeSelf()) << "one stop a day";
    game->StepSeconds(TipDialController::kCloseSeconds + 0.05f);
    EXPECT_FALSE(Dial().IsShown());
    EXPECT_TRUE(Day().IsShown()) << "the tip jar stays as it was";

    const float delay = SatoriSDK::no_thanks_appear_delay();
    // 0.05 s have already passed since the dial closed, so the first check falls about 0.05 s
    // before the delay ends and the second about 0.15 s after.
    game->StepSeconds(delay - 0.1f);
    EXPECT_FALSE(Day().cancelBtn->gameObject().activeSelf())
        << "the refusal's delay counts from the dial's close";
    game->StepSeconds(0.2f);
    EXPECT_TRUE(Day().cancelBtn->gameObject().activeSelf());
}

TEST_F(DayEndPopupsTest, CollectingTheTipJarPaysAfterTheAdAndCountsTheHomeCashUp) {
    StartGame();
    LevelEnds(SettingsKeys::NewDay);
    // Read after LevelEnds, which has already added the dial's bonus; an earlier reading would
    // count that bonus towards the 500.
    const int64_t before = Balance();
    Tap(Day().collectBtn.get());
    EXPECT_EQ(placements, std::vector<std::string>{"TipJar"});
    EXPECT_TRUE(Day().IsShown()) << "open while the ad plays";
    EXPECT_EQ(Balance(), before);

    ASSERT_TRUE(game->backend().StepUntil([&] { return !Day().IsShown(); }, 120)) << "the ad never paid";
    EXPECT_EQ(Balance(), before + 500);
    EXPECT_EQ(game->GetString(SettingsKeys::StandardCurrency), std::to_string(before + 500));
    EXPECT_EQ(engine::Time::timeScale, 1);
    ExpectHomeHidden(false);
    EXPECT_EQ(Day().moneyTxt->text, FormatCash(before + 500)) << "follows the wallet";
    // The home counter starts from the old balance a second later and ends on the new one.
    Home().currencyText->text = "untouched";
    game->StepSeconds(0.9f);
    EXPECT_EQ(Home().currencyText->text, "untouched");
    game->StepSeconds(0.8f);
    EXPECT_EQ(Home().currencyText->text, FormatCash(before + 500));
}

TEST_F(DayEndPopupsTest, AnAdThatDoesNotPayLeavesEveryPopupOpenAndUsable) {
    StartGame();
    // Has to follow StartGame, which sets the outcome to Pay.
    AdMediationSdk::SetOutcome(AdMediationSdk::AdOutcome::Fail);
    LevelEnds(SettingsKeys::NewDay);
    const int64_t before = Balance();
    Tap(Day().collectBtn.get());
    game->StepSeconds(1);
    EXPECT_TRUE(Day().IsShown());
    EXPECT_TRUE(Day().collectBtn->interactable);
    EXPECT_EQ(Balance(), before);
    // Leaves time for the refusal to appear, as Tap fails on a button that is not active.
    game->StepSeconds(3);
    Tap(Day().cancelBtn.get());
    EXPECT_FALSE(Day().IsShown());

    LevelEnds(SettingsKeys::GiftBox);
    ASSERT_TRUE(Gift().IsShown());
    const std::string selected = TattooGunSkinController::SelectedSkinName();
    Tap(Gift().collectBtn.get());
    game->StepSeconds(1);
    EXPECT_TRUE(Gift().IsShown());
    EXPECT_TRUE(Gift().collectBtn->interactable);
    EXPECT_FALSE(Gift().rewardBg->activeSelf());
    EXPECT_EQ(TattooGunSkinController::SelectedSkinName(), selected) << "nothing granted";
}

// The day's pay: tip_jar.reward x "JobPay", shown as the product and paid truncated.
TEST_F(DayEndPopupsTest, TheDaysPayIsTheTipRewardTimesTheJobPay) {
    // The text and the payment treat the same product differently. 2.5 x 3 is shown as 7.5 and
    // pays 7. A negative product is shown as -100 but pays 0, so nothing is taken from the wallet.
    // 1e9 x 100 is shown as 1e+11 while the payment stops at the largest 32-bit integer.
    StartGame();
    struct Case {
        float tip;
        int32_t jobPay;
        int32_t paid;
        const char* shown;
    };
    for (const Case& c : {Case{5, 100, 500, "500"}, Case{2.5f, 3, 7, "7.5"}, Case{-1, 100, 0, "-100"},
                          Case{1e9f, 100, INT32_MAX, "1e+11"}}) {
        SCOPED_TRACE(c.shown);
        SatoriSDK::Set_RvTipJarCash(c.tip);
        Settings::SetInt(SettingsKeys::JobPay, c.jobPay);
        EXPECT_EQ(DayCompletedViewController::GetDataForReceivingReward(), c.paid);
        EXPECT_EQ(DayCompletedViewController::PayText(), c.shown);
    }
}

TEST_F(DayEndPopupsTest, AStoredDayOrFlagOfTheWrongTypeIsKeptAsideAndTheDefaultUsed) {
    StartGame();
    // Text and a float where whole numbers belong. They are written before the restart because the
    // stored values are checked as the game starts; the log capture is set up in between to catch
    // just those messages.
    Settings::SetString(SettingsKeys::CurrentDay, "three");
    Settings::SetFloat(SettingsKeys::NewDay, 1.0f);
    testing_support::LogCapture log;
    Restart();
    EXPECT_EQ(log.CountContaining("\"CurrentDay\" is not a whole number"), 1) << log.Dump();
    EXPECT_EQ(log.CountContaining("\"NewDay\" is not a whole number"), 1) << log.Dump();
    // The bad text survives under a separate key. The float's own key is gone, so the day flag
    // counts as not set until LevelEnds writes a proper one.
    EXPECT_EQ(game->GetString(SettingsKeys::Corrupt(SettingsKeys::CurrentDay)), "three");
    EXPECT_FALSE(game->HasKey(SettingsKeys::NewDay));
    LevelEnds(SettingsKeys::NewDay);
    EXPECT_EQ(game->GetInt(SettingsKeys::CurrentDay), 2) << "counted on from the default day 1";
}

// ---------------------------------------------------------------- gift box

TEST_F(DayEndPopupsTest, TheGiftBoxGrantsAndEquipsAnUnownedGiftSkin) {
    StartGame();
    LevelEnds(SettingsKeys::GiftBox);
    ASSERT_TRUE(Gift().IsShown());
    EXPECT_EQ(game->GetInt(SettingsKeys::GiftBox, -1), 0);
    const int32_t index = Manager().giftBoxViewController->giftIndex;
    const TattooSkinData skin = Catalogue().GetSkin(index);
    EXPECT_EQ(skin.unlockType, UnlockType::Gift);
    EXPECT_EQ(Gift().tattooSKin->sprite, skin.skinIcon);
    EXPECT_EQ(Gift().tattooSkinName->text, skin.SkinName());
    ExpectHomeHidden(true);
    // The refusal shows after exactly 1 s, whatever the remote delay.
    Settings::SetFloat(SettingsKeys::AdsCancelDelay, 5);
    // Steps to 0.95 s and then to 1.05 s. A refusal that followed the 5 s set above would still be
    // hidden at the second check.
    game->StepSeconds(0.95f);
    EXPECT_FALSE(Gift().cancelBtn->gameObject().activeSelf());
    game->StepSeconds(0.1f);
    EXPECT_TRUE(Gift().cancelBtn->gameObject().activeSelf());

    Tap(Gift().collectBtn.get());
    EXPECT_EQ(placements, std::vector<std::string>{"GiftBox"});
    ASSERT_TRUE(game->backend().StepUntil([&] { return Gift().rewardBg->activeSelf(); }, 120));
    EXPECT_FALSE(Gift().bg2->activeSelf());
    // Two different names are in play: ownership and the stored skin data go by the icon's name,
    // the selection by nonLocalizedName. They need not match, so a change here must keep each with
    // its own key.
    EXPECT_TRUE(Skins().IsOwned(IconName(skin)));
    EXPECT_EQ(game->GetString(SettingsKeys::SelectedTattooSkin), skin.nonLocalizedName);
    EXPECT_NE(game->GetString(SettingsKeys::TattooSkinsData).find(IconName(skin)), std::string::npos);

    Tap(Gift().closeBtn.get());
    EXPECT_FALSE(Gift().IsShown());
    EXPECT_FALSE(Gift().rewardBg->activeSelf());
    ExpectHomeHidden(false);

    // With a gift skin owned, the next box finds it among its draws and does not open.
    LevelEnds(SettingsKeys::GiftBox);
    EXPECT_FALSE(Gift().IsShown());
    EXPECT_EQ(game->GetInt(SettingsKeys::GiftBox, -1), 0) << "the flag is spent all the same";
}

TEST_F(DayEndPopupsTest, TheGiftBoxsRefusalClosesItWithoutAGift) {
    StartGame();
    LevelEnds(SettingsKeys::GiftBox);
    ASSERT_TRUE(Gift().IsShown());
    game->StepSeconds(1.1f);
    const std::string selected = TattooGunSkinController::SelectedSkinName();
    Tap(Gift().cancelBtn.get());
    EXPECT_FALSE(Gift().IsShown());
    ExpectHomeHidden(false);
    EXPECT_EQ(TattooGunSkinController::SelectedSkinName(), selected);
    EXPECT_TRUE(placements.empty());
}

// The choice itself, on small catalogues: no skin of the kind ends at once instead of drawing for
// ever; an owned one among the draws gives nothing; otherwise the last drawn unowned one.
TEST_F(DayEndPopupsTest, TheSkinDrawEndsOnEveryCatalogue) {
    StartGame();
    // Builds a skin without a picture. The icon still gets the name, because ownership is looked
    // up by the icon's name and TG_01 would otherwise not count as owned.
    auto skin = [](const char* name, UnlockType kind) {
        TattooSkinData s;
        s.nonLocalizedName = name;
        s.unlockType = kind;
        s.skinIcon = engine::Sprite::Create(nullptr, name);
        return s;
    };
    TattooGunSkinConfig noGifts;
    noGifts.tattooGunSkins = {skin("TG_01", UnlockType::Currency), skin("U", UnlockType::Unique)};
    // A fixed seed makes the draws repeatable. The calls below share the generator, so each one's
    // draws depend on those before it.
    engine::RandomGenerator random(7);
    EXPECT_EQ(ChooseUnownedSkin(noGifts, Skins(), UnlockType::Gift, random), std::nullopt);

    TattooGunSkinConfig oneGift;
    oneGift.tattooGunSkins = {skin("TG_01", UnlockType::Currency), skin("G1", UnlockType::Gift)};
    EXPECT_EQ(ChooseUnownedSkin(oneGift, Skins(), UnlockType::Gift, random), std::optional<int32_t>(1));

    TattooGunSkinConfig ownedGift;
    ownedGift.tattooGunSkins = {skin("TG_01", UnlockType::Gift), skin("G1", UnlockType::Gift)};
    // G1 is not owned, yet the result is empty, because meeting an owned skin among the draws is
    // enough to give nothing.
    EXPECT_EQ(ChooseUnownedSkin(ownedGift, Skins(), UnlockType::Gift, random), std::nullopt)
        << "TG_01 is owned from the start and is drawn among forty";
}

// ---------------------------------------------------------------- special offer

TEST_F(DayEndPopupsTest, TheOfferWaitsForTheSecondStartAndTwoCompletedLevels) {
    // Five levels are well over the two required, so only the first start can be what holds the
    // offer back. The seed runs before the first frame, in time for the start-up decision.
    StartGame([] { AdHelper::SetLevelCompleted(5); });
    EXPECT_FALSE(Offer().IsShown()) << "never on the first start";
    EXPECT_EQ(game->GetInt(SettingsKeys::SpecialOffer), 1);

    AdHelper::SetLevelCompleted(1);
    // The offer is decided at start-up, so each new level count needs a restart to have an effect.
    Restart();
    EXPECT_FALSE(Offer().IsShown()) << "one completed level is not enough";

    AdHelper::SetLevelCompleted(2);
    Restart();
    ASSERT_TRUE(Offer().IsShown());
    const TattooSkinData skin = Catalogue().GetSkin(Manager().specialOfferViewController->giftIndex);
    EXPECT_EQ(skin.unlockType, UnlockType::Unique);
    EXPECT_EQ(Offer().tattooSkinName->text, skin.SkinName());
    ExpectHomeHidden(true);
}

TEST_F(DayEndPopupsTest, ARefusedOfferStaysOnTheHomeButtonUntilItIsClaimed) {
    StartGame();
    AdHelper::SetLevelCompleted(2);
    Settings::SetInt(SettingsKeys::OBDone, 1);  // the onboarding's blocker keeps the top band out of reach
    Restart();
    ASSERT_TRUE(Offer().IsShown());
    // Kept to prove later that the home button brings back this very skin and does not draw a new
    // one.
    const int32_t index = Manager().specialOfferViewController->giftIndex;
    EXPECT_FALSE(Offer().cancelBtn->gameObject().activeSelf());
    game->StepSeconds(1.1f);
    Tap(Offer().cancelBtn.get());
    EXPECT_FALSE(Offer().IsShown());
    ExpectHomeHidden(false);
    ASSERT_TRUE(Home().specialOffer->gameObject().activeSelf()) << "the home screen's offer button";
    MainOverlayController& home = *Manager().mainOverlayController;
    // Five minutes less the few frames since the refusal: within 0.1 of 300, but cut to whole
    // seconds it is 299, which reads 04:59.
    EXPECT_NEAR(home.timeRemaining, 300, 0.1f);
    EXPECT_EQ(Home().specialOfferText->text, "04:59");

    // During a level the button is out of sight over the skin, its countdown going on.
    TattooData design;
    // Starting a level hides the button through its group's alpha and raycasts while the countdown
    // keeps running: 1.5 s and 1 s bring it to about 297.5.
    GameEvents::Publish(GameEvents::TattooSelected{0, design});
    game->StepSeconds(1.5f);
    auto* group = Home().specialOffer->gameObject().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    game->StepSeconds(1);
    EXPECT_NEAR(home.timeRemaining, 300 - 2.5f, 0.1f);
    GameEvents::Publish(GameEvents::BackToHome{});
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    // The drawing view would otherwise still lie over the home screen, and Tap fails on a covered
    // button.
    Manager().drawViewController->drawView->Hide();  // the result screen's continue does this
    game->Step();

    // The button brings the same skin back; taking it grants, equips and drops the button.
    Tap(Home().specialOffer.get());
    ASSERT_TRUE(Offer().IsShown());
    EXPECT_EQ(Manager().specialOfferViewController->giftIndex, index);
    EXPECT_FALSE(Home().specialOffer->gameObject().activeSelf());
    Tap(Offer().collectBtn.get());
    EXPECT_EQ(placements, std::vector<std::string>{"SpecialOffer"});
    // The offer closes once the ad has paid, so the grant can be checked from then on.
    ASSERT_TRUE(game->backend().StepUntil([&] { return !Offer().IsShown(); }, 120));
    const TattooSkinData skin = Catalogue().GetSkin(index);
    EXPECT_TRUE(Skins().IsOwned(IconName(skin)));
    EXPECT_EQ(game->GetString(SettingsKeys::SelectedTattooSkin), skin.nonLocalizedName);
    // After the claim the button must stay away, both on screen and in the controller's own state;
    // otherwise a skin that is already owned would still be on offer.
    EXPECT_FALSE(Home().specialOffer->gameObject().activeSelf());
    EXPECT_FALSE(Manager().mainOverlayController->specialOfferActive);
}

}  // namespace
