// The VIP pop-up in the real Game scene: a pending VIP is called in at start, sits down and is
// offered through the pop-up; the buttons are tapped through the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/Character.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/CompleteToastView.h"
#include "game/rewards/SpecialOfferView.h"
#include "game/rewards/SpecialOfferViewController.h"
#include "game/rewards/VIPView.h"
#include "game/rewards/VIPViewController.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/services/AdHelper.h"
#include "tests/game/customers/CustomerFlowFixture.h"
#include "tests/game/rewards/ResultScreenFixture.h"

namespace {

using engine::Settings;
using GE = ::GameEvents;

// Follows one VIP offer from the walk-in to each answer the player can give, checking the stored
// flag, the published messages and the player's counters side by side. Tests on VipViewTest begin
// with StartWithPendingVip, which seeds the settings and steps until ShowVIP is seen; Tap then
// presses buttons, and the recorded messages and ad placements tell what followed. The last test
// uses the result screen's fixture and publishes ShowVIP itself. PopupView asks
// GameManager::Instance anew on each call, so after a restart it follows the current game.
VIPView& PopupView() {
    GameManager* manager = GameManager::Instance.get();
    EXPECT_TRUE(manager && manager->vipViewController && manager->vipViewController->view)
        << "the Game scene has no VIP pop-up";
    return *manager->vipViewController->view;
}

class VipViewTest : public customerflow_test::CustomerFlowTest {
  protected:
    // The two baselines differ (7 and 5), so a mix-up of the counters would show. Tests compare
    // against them after an answer to prove that the offer alone counts no game and no level.
    static constexpr int32_t kGamesPlayed = 7;
    static constexpr int32_t kLevelsDone = 5;

    // A returning player with a VIP due: the start-up routine calls the VIP in, who sits down
    // and is offered. Steps until the pop-up has opened and its card has settled.
    void StartWithPendingVip(const std::function<void()>& whileVipWalksIn = {}) {
        // A test may call this several times; a ShowVIP left from the last pass would end the wait
        // below at once.
        messages.clear();
        selectedDesigns.clear();
        adPlacements.clear();
        // Armed for one start only. When harness->Restart() runs the callback again it returns
        // early, so a VIP flag the game has set to 0 stays 0 instead of being seeded back to 1.
        seedPending_ = true;
        Start([this] {
            if (!seedPending_) return;  // a restart runs on what the last run stored
            seedPending_ = false;
            Settings::SetInt(SettingsKeys::VIP, 1);
            Settings::SetInt(SettingsKeys::GamesPlayed, kGamesPlayed);
            AdHelper::SetLevelCompleted(kLevelsDone);
            AdHelper::SetLastSelectedLevel(kLevelsDone);
        });
        // Long enough for the pop-up to be seen open after Tap's two frames, and short against the
        // limit of 3 that the tests give an ad to pay out.
        AdMediationSdk::SetAdSeconds(0.2f);
        AdMediationSdk::OnRewardedAdDisplayedEvent.Add(
            [this](const std::string&, const AdMediationSdk::AdInfo& info) {
                adPlacements.push_back(info.placement);
            });
        ASSERT_FALSE(PopupView().IsShown()) << "hidden until the VIP has sat down";
        // Runs before any further step, so whatever it opens is already up when the VIP sits down.
        if (whileVipWalksIn) whileVipWalksIn();
        bool early = false;
        ASSERT_TRUE(StepUntil([&] {
            // Latches: one step with the pop-up open and ShowVIP not yet seen marks it early for
            // good. Opening in the very step that brings ShowVIP is on time.
            early = early || (PopupView().IsShown() && !Seen("ShowVIP"));
            return Seen("ShowVIP");
        })) << "the pending VIP never sat down";
        EXPECT_FALSE(early) << "the pop-up opened before the VIP sat down";
        StepSeconds(0.3f);
    }

    // Presses the centre of the button's rectangle as a player would, after proving that the
    // button is active and that nothing lies over that point. It then steps two frames, so callers
    // can check the effect straight away.
    void Tap(engine::ui::Button* button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->gameObject().ActiveInHierarchy())
            << button->gameObject().name() << " is not shown";
        const auto at = engine::ui::RectTransform::Of(button->gameObject()).worldRect().center();
        const engine::Object* hit = engine::ui::EventSystem::RaycastAt(at);
        // A child may take the hit, since a label or icon drawn on the button still belongs to it.
        // Anything else there, or no hit at all, fails the test.
        ASSERT_TRUE(hit && (hit == &button->gameObject() || hit->IsChildOf(button->gameObject())))
            << "something covers " << button->gameObject().name() << ": " << (hit ? hit->name() : "nothing");
        harness->backend().Tap(at);
        harness->Step(2);
    }

    [[nodiscard]] int64_t Balance() const { return harness->gameManager()->wallet.standardCurrency.Value(); }

    std::vector<std::string> adPlacements;  // placement of every rewarded ad displayed

  private:
    bool seedPending_ = false;
};

TEST_F(VipViewTest, OffersTheSeatedVipWithThePayReadWhenItOpens) {
    StartWithPendingVip();
    VIPView& view = PopupView();
    EXPECT_TRUE(view.IsShown());
    EXPECT_EQ(view.priceText->text, "400") << "the remote default";
    ASSERT_TRUE(customer());
    EXPECT_TRUE(customer()->IsVip());
    EXPECT_FALSE(Seen("TattooSelected")) << "the VIP's level waits for the offer";

    // The message is published again with the pop-up already open: the text going from 400 to 1250
    // shows that the pay is read on each ShowVIP, not kept from the first.
    Settings::SetInt(SettingsKeys::VipCustomerReward, 1250);
    GE::Publish(GE::ShowVIP{});
    EXPECT_EQ(view.priceText->text, "1250");
}

TEST_F(VipViewTest, TakingTheVipClearsThePendingFlagPlaysTheAdThenStartsTheLevel) {
    StartWithPendingVip();
    VIPView& view = PopupView();
    // Counted before the tap, so the check further down proves exactly one more start whatever
    // came earlier.
    const int selected = Count("TattooSelected");
    Tap(view.collectBtn.get());
    // The fallback of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(harness->GetInt(SettingsKeys::VIP, -1), 0) << "cleared before the ad plays";
    EXPECT_EQ(adPlacements, std::vector<std::string>{"VIP"});
    EXPECT_TRUE(view.IsShown()) << "open while the ad plays";
    EXPECT_FALSE(Seen("VIPStart"));

    ASSERT_TRUE(StepUntil([&] { return Seen("VIPStart"); }, 3)) << "the ad never paid out";
    EXPECT_FALSE(view.IsShown());
    EXPECT_TRUE(AdHelper::VipLevelPlayed);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(Count("TattooSelected"), selected + 1) << "the flow starts the VIP's level";
    EXPECT_FALSE(Seen("BackToHome"));
    EXPECT_EQ(harness->GetInt(SettingsKeys::GamesPlayed), kGamesPlayed);
}

TEST_F(VipViewTest, AnAdThatDoesNotPayKeepsTheOfferOpenAndTheVipNoLongerPending) {
    for (const auto outcome : {AdMediationSdk::AdOutcome::Fail, AdMediationSdk::AdOutcome::Close}) {
        SCOPED_TRACE(outcome == AdMediationSdk::AdOutcome::Fail ? "failed to show" : "closed early");
        StartWithPendingVip();
        VIPView& view = PopupView();
        AdMediationSdk::SetOutcome(outcome);
        Tap(view.collectBtn.get());
        // One second outlasts the 0.2-second ad, so the outcome has been handled before the
        // checks.
        StepSeconds(1);
        EXPECT_TRUE(view.IsShown());
        EXPECT_TRUE(view.collectBtn->interactable) << "usable again";
        EXPECT_EQ(harness->GetInt(SettingsKeys::VIP, -1), 0);
        EXPECT_FALSE(Seen("VIPStart"));
        EXPECT_FALSE(AdHelper::VipLevelPlayed);
        EXPECT_EQ(engine::Time::timeScale, 1);

        // A second try that pays takes the VIP on.
        AdMediationSdk::SetOutcome(AdMediationSdk::AdOutcome::Pay);
        // The stored flag is already 0 here; the open offer alone is enough to go on to VIPStart.
        Tap(view.collectBtn.get());
        EXPECT_TRUE(StepUntil([&] { return Seen("VIPStart"); }, 3));
        EXPECT_FALSE(view.IsShown());
    }

    // Closed while undecided after a failed ad: the next run does not call the VIP in again.
    StartWithPendingVip();
    AdMediationSdk::SetOutcome(AdMediationSdk::AdOutcome::Fail);
    Tap(PopupView().collectBtn.get());
    StepSeconds(0.5f);
    // Dropped so that the checks after the restart see only the new run's messages.
    messages.clear();
    harness->Restart();
    // Absence proves something only after enough game time, hence the long wait before the three
    // checks.
    StepSeconds(8);
    EXPECT_FALSE(Seen("CharacterReset"));
    EXPECT_FALSE(Seen("ShowVIP"));
    EXPECT_FALSE(PopupView().IsShown());
}

TEST_F(VipViewTest, TurningTheVipAwaySendsTheGameHomeAndTheVipOutForNothing) {
    StartWithPendingVip();
    VIPView& view = PopupView();
    std::vector<float> leaveStars;
    GE::Subscribe<GE::CharacterLeave>(
        [&leaveStars](const GE::CharacterLeave& m) { leaveStars.push_back(m.stars); });
    const int64_t balance = Balance();
    // Marks where the log stands before the tap; only messages from this index on are the answer's
    // doing.
    const size_t from = messages.size();

    Tap(view.cancelBtn.get());
    std::vector<std::string> order;
    // Keeps just the two names whose order matters, so other messages in between do not disturb
    // the comparison.
    for (size_t i = from; i < messages.size(); ++i)
        if (messages[i] == "BackToHome" || messages[i] == "CharacterLeave") order.push_back(messages[i]);
    EXPECT_EQ(order, (std::vector<std::string>{"BackToHome", "CharacterLeave"}));
    // Comparing the whole list checks both the 0 stars and that the VIP left only once.
    EXPECT_EQ(leaveStars, std::vector<float>{0});
    EXPECT_FALSE(view.IsShown());
    EXPECT_EQ(harness->GetInt(SettingsKeys::VIP, -1), 0);
    EXPECT_TRUE(adPlacements.empty());

    // The balance is read only once the customer is gone, so a payment made on the way out would
    // be caught too.
    ASSERT_TRUE(StepUntil([&] { return customer() == nullptr; }, 12)) << "the VIP never left";
    EXPECT_EQ(Balance(), balance);
    EXPECT_EQ(harness->GetInt(SettingsKeys::GamesPlayed), kGamesPlayed);
    EXPECT_EQ(AdHelper::LevelCompleted(), kLevelsDone);
    EXPECT_FALSE(Seen("VIPStart"));
    EXPECT_FALSE(Seen("TattooSelected"));
    EXPECT_FALSE(Seen("CharacterNextGame")) << "no second VIP follows";
}

TEST_F(VipViewTest, AVipWhoSitsDownWhileTheSpecialOfferIsOpenWaitsForItsAnswer) {
    for (const bool take : {false, true}) {
        SCOPED_TRACE(take ? "offer taken" : "offer refused");
        // A returning player's start opens the offer while the VIP walks in.
        StartWithPendingVip([] {
            SpecialOfferViewController& offer = *GameManager::Instance->specialOfferViewController;
            // A giftIndex below zero is raised to 0 before the offer opens; one that is already
            // set is kept.
            if (offer.giftIndex < 0) offer.giftIndex = 0;
            offer.ShowOffer();
        });
        // Fetched inside the loop because each pass starts the game anew.
        GameManager& manager = *GameManager::Instance.get();
        SpecialOfferView& offer = *manager.specialOfferViewController->view;
        ASSERT_TRUE(offer.IsShown());
        EXPECT_FALSE(PopupView().IsShown()) << "two pop-ups at once";
        // ShowVIP has already been seen by now, so the closed pop-up means the controller is
        // holding the VIP back, not that the VIP is still walking.
        EXPECT_TRUE(manager.vipViewController->IsWaitingForOffer());
        EXPECT_FALSE(Seen("TattooSelected"));

        if (take) {
            Tap(offer.collectBtn.get());
            // No steps follow once the offer has closed, so the VIP's card must open along with
            // that closing. On refusal it has Tap's two frames.
            ASSERT_TRUE(StepUntil([&] { return !offer.IsShown(); }, 3)) << "the offer's ad never paid out";
        } else {
            StepSeconds(1.1f);  // the refusal shows after a second
            Tap(offer.cancelBtn.get());
        }
        EXPECT_FALSE(offer.IsShown());
        EXPECT_TRUE(PopupView().IsShown()) << "the VIP's card opens once the offer is answered";
        EXPECT_FALSE(manager.vipViewController->IsWaitingForOffer());
        EXPECT_EQ(PopupView().priceText->text, "400");
        EXPECT_EQ(harness->GetInt(SettingsKeys::VIP, -1), 1) << "still pending until the VIP is answered";

        StepSeconds(0.3f);
        Tap(PopupView().collectBtn.get());
        EXPECT_TRUE(StepUntil([&] { return Seen("VIPStart"); }, 3));
        EXPECT_FALSE(PopupView().IsShown());
        EXPECT_FALSE(offer.IsShown());
    }
}

}  // namespace

// The whole VIP level: taken through the pop-up, drawn perfectly, continued.
namespace result_test {

// Starts from 5 levels completed and 4 normal ones. After the VIP level the first must read 6
// while the second stays at 4, and VipLevelPlayed must be false again so that the next level is
// not taken for a VIP's.
TEST_F(ResultScreenTest, VipTakenThroughThePopupPaysTheVipRewardAndCountsNoNormalLevel) {
    SetLevelsCompleted(5);
    AdHelper::SetNormalLevelCount(4);
    GameEvents::Publish(GameEvents::ShowVIP{});
    game.StepSeconds(0.3f);
    Tap(PopupView().collectBtn.get());
    ASSERT_TRUE(StepUntil([] { return AdHelper::VipLevelPlayed; }, 3)) << "the VIP ad never paid out";

    PlayUntilStarOffer(kDesignPixels, true);  // a score of 100
    ContinueToRewards();
    EXPECT_EQ(Controller().reward, 400);
    // Taken with the reward already on screen, so the 400 must arrive through the play button's
    // tap and not before it.
    const int64_t before = Balance();
    Tap(View().playBtn.get());
    EXPECT_EQ(Balance(), before + 400);
    EXPECT_EQ(AdHelper::NormalLevelCount(), 4);
    EXPECT_EQ(AdHelper::LevelCompleted(), 6);
    EXPECT_FALSE(AdHelper::VipLevelPlayed);
}

}  // namespace result_test
