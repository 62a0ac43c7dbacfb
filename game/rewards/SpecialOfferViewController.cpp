/*
 * Offers a skin of the unique kind, chosen at most once per Init and kept in giftIndex. Init
 * either opens the offer itself or leaves it closed, and a later ShowSpecialOffer event opens it
 * again with the same skin. From there the player either collects, which grants the skin after the
 * ad pays out, or refuses; both ways hide the pop-up, restore the layers and publish an event of
 * their own.
 */
#include "game/rewards/SpecialOfferViewController.h"

#include <map>
#include <string>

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
#include "game/rewards/RewardPopups.h"
#include "game/rewards/SpecialOfferView.h"
#include "game/services/AdHelper.h"

using engine::Settings;

namespace {

constexpr const char* kOwner = "SpecialOfferViewController";

int32_t GamesPlayed() {
    return ReadStoredInt(SettingsKeys::GamesPlayed, 0, kOwner);
}

}  // namespace

void SpecialOfferViewController::Init() {
    const engine::Ref<SpecialOfferViewController> self(this);
    GameEvents::Subscribe<GameEvents::ShowSpecialOffer>([self](const GameEvents::ShowSpecialOffer&) {
        if (auto* c = self.get()) c->ShowOffer();
    });
    // The subscription above stands even without a view, which is why ShowOffer checks for one
    // itself.
    SpecialOfferView* v = view.get();
    if (!v) {
        engine::Log::Assert(
            "SpecialOfferViewController::Init: no view is wired; the special offer cannot show");
        return;
    }
    // Buttons missing from the layout are skipped; the others call the action only while the
    // controller still exists.
    auto wire = [self](engine::ui::Button* button, void (SpecialOfferViewController::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (auto* c = self.get()) (c->*action)();
        });
    };
    wire(v->collectBtn.get(), &SpecialOfferViewController::OnCollect);
    wire(v->cancelBtn.get(), &SpecialOfferViewController::OnCancel);

    // The first Init with the stored value at 0 only marks it and makes no offer; an Init that
    // finds the mark goes on to the level check and the draw.
    if (ReadStoredInt(SettingsKeys::SpecialOffer, 0, kOwner) == 0) {
        Settings::SetInt(SettingsKeys::SpecialOffer, 1);
        return;
    }
    if (AdHelper::LevelCompleted() < kLevelsBeforeOffer) return;
    const TattooGunSkinConfig* catalogue = PopupSkinCatalogue();
    const TattooGunSkinController* skins = PopupSkinScreen();
    if (!catalogue || !skins) return;
    // Mixes both counters so that progress in either changes the draw: 5 levels completed and 7
    // games played give 5 x 131 + 7 = 662.
    const auto salt =
        static_cast<uint64_t>(AdHelper::LevelCompleted()) * 131 + static_cast<uint64_t>(GamesPlayed());
    // The constant sets this salt apart from the plain games-played count the gift box uses, so
    // equal numbers do not lead both pop-ups to the same stream.
    engine::RandomGenerator random = SkinDrawStream(salt ^ 0x5eed0ffe5ULL);
    const std::optional<int32_t> chosen = ChooseUnownedSkin(*catalogue, *skins, UnlockType::Unique, random);
    // Nothing drawn, or an owned skin among the draws: giftIndex keeps its value and no offer
    // opens.
    if (!chosen) return;
    giftIndex = *chosen;
    ShowOffer();
}

std::string SpecialOfferViewController::GetDataForReceivingReward() const {
    return PopupSkinAt(giftIndex).SkinName();
}

void SpecialOfferViewController::ShowOffer() {
    SpecialOfferView* v = view.get();
    // A negative index means no skin has been chosen, so an event that arrives before a successful
    // draw opens nothing.
    if (!v || giftIndex < 0) return;
    v->Show();
    StartRoutine(ShowCancelAfter(kCancelDelay));
    // The refusal may still be visible from an earlier opening, so it is hidden until the routine
    // shows it after kCancelDelay.
    if (auto* cancel = v->cancelBtn.get()) cancel->gameObject().SetActive(false);
    const TattooSkinData skin = PopupSkinAt(giftIndex);
    if (auto* icon = v->tattooSKin.get()) icon->sprite = skin.skinIcon;
    if (auto* name = v->tattooSkinName.get()) name->text = skin.SkinName();
    HideGroups(v->groups);
}

engine::Routine SpecialOfferViewController::ShowCancelAfter(float seconds) {
    co_await engine::Seconds(seconds);
    if (SpecialOfferView* v = view.get(); v && v->cancelBtn) v->cancelBtn->gameObject().SetActive(true);
}

// Only asks for the ad; the offer stays open until the payout callback reaches OnRewardDone. The
// parameters map is a local and does not outlive this call, although its address is passed on.
void SpecialOfferViewController::OnCollect() {
    SpecialOfferView* v = view.get();
    if (!v) return;
    Vibrations::LightVibration();
    const int32_t played = GamesPlayed();
    const std::map<std::string, std::string> parameters{{"Level", std::to_string(played)}};
    const engine::Ref<SpecialOfferViewController> self(this);
    AdHelper::RewardRequest(
        v->collectBtn, "SpecialOffer", GetDataForReceivingReward(),
        [self](const std::string&, const AdHelper::Reward&) {
            if (auto* c = self.get()) c->OnRewardDone();
        },
        &parameters, played);
}

// Unlike the gift box there is no granted card, so the layers return and the pop-up closes at
// once.
void SpecialOfferViewController::OnRewardDone() {
    engine::Time::timeScale = 1;
    if (SpecialOfferView* v = view.get()) {
        RestoreGroups(v->groups);
        v->Hide();
    }
    if (auto* audio = AudioManager::Current()) audio->UnmuteFromAd();
    if (TattooGunSkinController* skins = PopupSkinScreen(); skins && giftIndex >= 0)
        skins->SelectGun(PopupSkinAt(giftIndex), giftIndex);
    // Published after SelectGun, so listeners run when the skin has already been handed over.
    GameEvents::Publish(GameEvents::SpecialOfferClaimed{});
}

void SpecialOfferViewController::OnCancel() {
    Vibrations::LightVibration();
    // Stops a waiting refusal delay, so it cannot show the button early if the offer is soon
    // reopened.
    StopAllRoutines();
    if (SpecialOfferView* v = view.get()) {
        v->Hide();
        RestoreGroups(v->groups);
    }
    // giftIndex is kept on refusal, so a later ShowSpecialOffer can bring the same skin back.
    GameEvents::Publish(GameEvents::SpecialOfferActive{});
}
