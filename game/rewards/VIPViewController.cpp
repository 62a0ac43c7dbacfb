/*
 * Runs the VIP offer from messages and button taps. Init subscribes and wires the buttons; ShowVIP
 * then opens the card through ShowNow, or sets waitingForOffer_ while the special offer is open,
 * and either answer to that offer leads to ShowIfWaiting. From the open card, OnCollect requests
 * the ad, whose reward callback runs OnRewardDone, while OnCancel ends the visit.
 */
#include "game/rewards/VIPViewController.h"

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Vibrations.h"
#include "game/rewards/SpecialOfferView.h"
#include "game/rewards/SpecialOfferViewController.h"
#include "game/rewards/VIPView.h"
#include "game/services/AdHelper.h"
#include "game/services/SatoriSDK.h"

using engine::Settings;

namespace {

// Follows the links from the game manager down to the offer's view; a null at any step counts as
// closed, so the VIP card then opens without waiting.
bool SpecialOfferOpen() {
    const GameManager* manager = GameManager::Instance.get();
    const SpecialOfferViewController* offer = manager ? manager->specialOfferViewController.get() : nullptr;
    const SpecialOfferView* view = offer ? offer->view.get() : nullptr;
    return view && view->IsShown();
}

}  // namespace

void VIPViewController::Init() {
    // The callbacks below capture this Ref instead of a raw pointer, so one that runs after the
    // controller is destroyed does nothing.
    const engine::Ref<VIPViewController> self(this);
    GameEvents::Subscribe<GameEvents::ShowVIP>([self](const GameEvents::ShowVIP&) {
        if (auto* c = self.get()) c->OnShowVIP();
    });
    // Either answer closes the offer.
    GameEvents::Subscribe<GameEvents::SpecialOfferActive>([self](const GameEvents::SpecialOfferActive&) {
        if (auto* c = self.get()) c->ShowIfWaiting();
    });
    GameEvents::Subscribe<GameEvents::SpecialOfferClaimed>([self](const GameEvents::SpecialOfferClaimed&) {
        if (auto* c = self.get()) c->ShowIfWaiting();
    });

    // The subscriptions above are made even without a view; OnShowVIP then ends in ShowNow, which
    // returns early.
    VIPView* v = view.get();
    if (!v) {
        engine::Log::Assert("VIPViewController::Init: no view is wired; the VIP offer cannot show");
        return;
    }
    auto wire = [self](engine::ui::Button* button, void (VIPViewController::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (auto* c = self.get()) (c->*action)();
        });
    };
    wire(v->collectBtn.get(), &VIPViewController::OnCollect);
    wire(v->cancelBtn.get(), &VIPViewController::OnCancel);
}

void VIPViewController::OnShowVIP() {
    // Two cards stacked would show both at once, the offer's edges around the VIP's.
    if (SpecialOfferOpen()) {
        waitingForOffer_ = true;
        return;
    }
    ShowNow();
}

void VIPViewController::ShowIfWaiting() {
    // A message that comes while the offer is still active keeps the flag set for a later one.
    // Clearing it before showing means one waiting VIP opens the card once.
    if (!waitingForOffer_ || SpecialOfferOpen()) return;
    waitingForOffer_ = false;
    ShowNow();
}

void VIPViewController::ShowNow() {
    VIPView* v = view.get();
    if (!v) return;
    v->Show();
    // Read at each showing, so the card has the reward value of that moment.
    if (auto* price = v->priceText.get()) price->text = std::to_string(SatoriSDK::VIPReward());
}

void VIPViewController::OnCollect() {
    VIPView* v = view.get();
    if (!v) return;
    Vibrations::LightVibration();
    Settings::SetInt(SettingsKeys::VIP, 0);
    const int32_t played = Settings::GetInt(SettingsKeys::GamesPlayed, 0);
    const std::map<std::string, std::string> parameters{{"Level", std::to_string(played)}};
    const engine::Ref<VIPViewController> self(this);
    // The completed level count goes along twice, as the "Level" parameter and as the last
    // argument. The card is hidden by OnRewardDone, not here.
    AdHelper::RewardRequest(
        v->collectBtn, "VIP", "-",
        [self](const std::string&, const AdHelper::Reward&) {
            if (auto* c = self.get()) c->OnRewardDone();
        },
        &parameters, played);
}

void VIPViewController::OnRewardDone() {
    engine::Time::timeScale = 1;
    // Set before VIPStart is published, so the level is already marked when the customer flow
    // hears of it.
    AdHelper::VipLevelPlayed = true;
    if (VIPView* v = view.get()) v->Hide();
    if (auto* audio = AudioManager::Current()) audio->UnmuteFromAd();
    GameEvents::Publish(GameEvents::VIPStart{});
}

void VIPViewController::OnCancel() {
    Settings::SetInt(SettingsKeys::VIP, 0);
    Vibrations::LightVibration();
    GameEvents::Publish(GameEvents::BackToHome{});
    GameEvents::Publish(GameEvents::CharacterLeave{0});
    if (VIPView* v = view.get()) v->Hide();
}
