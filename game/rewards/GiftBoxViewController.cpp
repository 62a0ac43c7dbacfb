/*
 * Runs the gift box from a finished level to the player's choice. BackFromDrwaing leads to a check
 * of the stored flag, a draw that puts a skin's index into giftIndex, and the opening of the
 * pop-up. OnCollect and OnRewardDone read that same index later, so it must not change while the
 * offer is open. The layers hidden on opening come back only in OnClose, which the close button
 * reaches directly and the refusal reaches through the close button's listeners.
 */
#include "game/rewards/GiftBoxViewController.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/catalogue/TattooGunSkinController.h"
#include "game/core/AudioManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredInt.h"
#include "game/core/Vibrations.h"
#include "game/rewards/GiftBoxView.h"
#include "game/rewards/RewardPopups.h"
#include "game/services/AdHelper.h"

using engine::Settings;

namespace {

constexpr const char* kOwner = "GiftBoxViewController";

int32_t GamesPlayed() {
    return ReadStoredInt(SettingsKeys::GamesPlayed, 0, kOwner);
}

}  // namespace

void GiftBoxViewController::Init() {
    // The listeners hold a Ref instead of a bare pointer, so an event or tap that finds the
    // component gone does nothing.
    const engine::Ref<GiftBoxViewController> self(this);
    GameEvents::Subscribe<GameEvents::BackFromDrwaing>([self](const GameEvents::BackFromDrwaing&) {
        if (auto* c = self.get()) c->OnBackFromDrwaing();
    });
    // A bad stored flag is kept aside now, before the result screen writes over it.
    (void)ReadStoredInt(SettingsKeys::GiftBox, 0, kOwner);

    GiftBoxView* v = view.get();
    if (!v) {
        engine::Log::Assert("GiftBoxViewController::Init: no view is wired; the gift box cannot show");
        return;
    }
    auto wire = [self](engine::ui::Button* button, void (GiftBoxViewController::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (auto* c = self.get()) (c->*action)();
        });
    };
    wire(v->collectBtn.get(), &GiftBoxViewController::OnCollect);
    wire(v->closeBtn.get(), &GiftBoxViewController::OnClose);
    // The refusal does whatever closing does, including what the scene wired to close.
    if (auto* cancel = v->cancelBtn.get())
        cancel->onClick.AddListener([close = engine::Ref<engine::ui::Button>(v->closeBtn)] {
            if (auto* b = close.get()) b->onClick.Invoke();
        });
}

std::string GiftBoxViewController::GetDataForReceivingReward() const {
    return PopupSkinAt(giftIndex).nonLocalizedName + "GiftBox";
}

void GiftBoxViewController::OnBackFromDrwaing() {
    // Any value but 1 means no gift, including a missing entry, which reads as 0.
    if (ReadStoredInt(SettingsKeys::GiftBox, 0, kOwner) != 1) return;
    // Cleared before the draw, so one flag gives one attempt: when no skin is found below, the
    // next BackFromDrwaing does not try again.
    Settings::SetInt(SettingsKeys::GiftBox, 0);
    const TattooGunSkinConfig* catalogue = PopupSkinCatalogue();
    const TattooGunSkinController* skins = PopupSkinScreen();
    if (!catalogue || !skins) return;
    // The number of games played is the salt, so the same seed and count repeat the same draws
    // from an unchanged catalogue.
    engine::RandomGenerator random = SkinDrawStream(static_cast<uint64_t>(GamesPlayed()));
    const std::optional<int32_t> chosen = ChooseUnownedSkin(*catalogue, *skins, UnlockType::Gift, random);
    if (!chosen) {
        engine::Log::Info("Gift box: no gift skin to give this time");
        return;
    }
    giftIndex = *chosen;
    GiftBoxView* v = view.get();
    if (!v) return;
    v->Show();
    StartRoutine(ShowCancelAfter(kCancelDelay));
    // An earlier opening may have left the refusal visible, so it is hidden each time; the routine
    // brings it back after kCancelDelay.
    if (auto* cancel = v->cancelBtn.get()) cancel->gameObject().SetActive(false);
    const TattooSkinData skin = PopupSkinAt(giftIndex);
    // Both cards are filled now, so OnRewardDone only has to swap them.
    for (engine::ui::Image* icon : {v->tattooSKin.get(), v->rewardSkin.get()})
        if (icon) icon->sprite = skin.skinIcon;
    for (engine::ui::Text* name : {v->tattooSkinName.get(), v->rewardSkinName.get()})
        if (name) name->text = skin.SkinName();
    HideGroups(v->groups);
}

engine::Routine GiftBoxViewController::ShowCancelAfter(float seconds) {
    co_await engine::Seconds(seconds);
    if (GiftBoxView* v = view.get(); v && v->cancelBtn) v->cancelBtn->gameObject().SetActive(true);
}

// Nothing is granted here; the skin waits for the payout callback. The parameters map is a local
// passed by address, so it is gone once this method returns.
void GiftBoxViewController::OnCollect() {
    GiftBoxView* v = view.get();
    if (!v) return;
    Vibrations::LightVibration();
    const int32_t played = GamesPlayed();
    const std::map<std::string, std::string> parameters{{"Level", std::to_string(played)}};
    const engine::Ref<GiftBoxViewController> self(this);
    AdHelper::RewardRequest(
        v->collectBtn, "GiftBox", GetDataForReceivingReward(),
        [self](const std::string&, const AdHelper::Reward&) {
            if (auto* c = self.get()) c->OnRewardDone();
        },
        &parameters, played);
}

// Swaps the offer for the granted card but leaves the layers hidden, since the pop-up stays open
// until OnClose.
void GiftBoxViewController::OnRewardDone() {
    engine::Time::timeScale = 1;
    if (GiftBoxView* v = view.get()) {
        if (auto* reward = v->rewardBg.get()) reward->SetActive(true);
        if (auto* card = v->bg2.get()) card->SetActive(false);
    }
    if (auto* audio = AudioManager::Current()) audio->UnmuteFromAd();
    // With a negative index PopupSkinAt would hand SelectGun an empty record.
    if (TattooGunSkinController* skins = PopupSkinScreen(); skins && giftIndex >= 0)
        skins->SelectGun(PopupSkinAt(giftIndex), giftIndex);
}

void GiftBoxViewController::OnClose() {
    Vibrations::LightVibration();
    // Ends a refusal delay that is still waiting, which could otherwise show the button too early
    // in a later opening.
    StopAllRoutines();
    if (GiftBoxView* v = view.get()) {
        RestoreGroups(v->groups);
        v->Hide();
    }
}
