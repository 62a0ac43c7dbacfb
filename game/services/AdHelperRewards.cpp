// The rewarded-ad half of the ad facade: one request at a time, over the ad-mediation SDK's
// notifications.
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/publisher/TarvoAds.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/services/AdHelper.h"

namespace {

// The six handler ids of the current request. A new request replaces them; the hidden handler
// of a request whose display failed is removed at the failure too, so it can never act on a
// later request's ad.
struct Handlers {
    // SdkEvent hands out ids from 1 upward, so 0 matches no handler and the first request's
    // Remove(All) does nothing.
    uint64_t displayed = 0, clicked = 0, received = 0, failed = 0, hidden = 0, revenue = 0;
};
Handlers g_handlers;

// One bit per notification, so a set of them fits one argument: Displayed | Clicked | Failed is 1
// + 2 + 8 = 11, and the six bits add up to 63.
enum Handler : unsigned {
    Displayed = 1,
    Clicked = 2,
    Received = 4,
    Failed = 8,
    Hidden = 16,
    Revenue = 32,
    All = 63
};

// Removing an id that is already gone has no effect, so the handlers below can remove overlapping
// sets without tracking which are left.
void Remove(unsigned which) {
    if (which & Displayed) AdMediationSdk::OnRewardedAdDisplayedEvent.Remove(g_handlers.displayed);
    if (which & Clicked) AdMediationSdk::OnRewardedAdClickedEvent.Remove(g_handlers.clicked);
    if (which & Received) AdMediationSdk::OnRewardedAdReceivedRewardEvent.Remove(g_handlers.received);
    if (which & Failed) AdMediationSdk::OnRewardedAdFailedToDisplayEvent.Remove(g_handlers.failed);
    if (which & Hidden) AdMediationSdk::OnRewardedAdHiddenEvent.Remove(g_handlers.hidden);
    if (which & Revenue) AdMediationSdk::OnRewardedAdRevenuePaidEvent.Remove(g_handlers.revenue);
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (auto* b = button.get()) b->interactable = interactable;
}

}  // namespace

// Disables the button, replaces the previous request's handlers and then asks for the ad. A paid
// ad passes through displayed, received and hidden; one closed early skips received; a display
// failure ends the request in the failed handler. Hidden and failed are the two endings that give
// back the button, the game time and the sound.
void AdHelper::RewardRequest(engine::Ref<engine::ui::Button> adBtn, const std::string& placement,
                             const std::string& RvData, StringReward OnReceivedReward,
                             const std::map<std::string, std::string>*, std::optional<int32_t>) {
    engine::Log::Info("REWARD REQUEST");
    SetInteractable(adBtn, false);

    // Comes before the new ids overwrite the old ones. Otherwise the old handlers could no longer
    // be removed, and one ad would pay out through both requests.
    Remove(All);

    g_handlers.displayed =
        AdMediationSdk::OnRewardedAdDisplayedEvent.Add([](const std::string&, const AdMediationSdk::AdInfo&) {
            engine::Log::Info("RV DISPLAYED CALLBACK");
            engine::Time::timeScale = 0;
            if (auto* audio = AudioManager::Current()) audio->MuteForAd();
        });
    g_handlers.received = AdMediationSdk::OnRewardedAdReceivedRewardEvent.Add(
        [callback = std::move(OnReceivedReward)](const std::string& adUnitId,
                                                 const AdMediationSdk::Reward& reward,
                                                 const AdMediationSdk::AdInfo&) {
            engine::Log::Info("RV RECEIVED CALLBACK");
            const Reward r{reward.label, reward.amount};
            if (callback) callback(adUnitId, r);
            auto everyone = OnRewardDone;  // a callback may add another
            for (auto& done : everyone) done(adUnitId, r);
            // Hidden stays, because the ad is still on screen and its closing has to undo the
            // pause and the mute. Raise holds a shared reference to the running entry, so a
            // handler may remove itself.
            Remove(Displayed | Clicked | Received | Failed);
        });
    g_handlers.hidden = AdMediationSdk::OnRewardedAdHiddenEvent.Add(
        [adBtn, placement, RvData](const std::string&, const AdMediationSdk::AdInfo&) {
            engine::Log::Info("RV HIDDEN CALLBACK");
            SetInteractable(adBtn, true);
            // Both endings set the time scale to 1, not to the value it had before the ad.
            engine::Time::timeScale = 1;
            if (auto* audio = AudioManager::Current()) audio->UnmuteFromAd();
            TarvoAnalytics::RewardVideoCollect(placement, RvData, LevelCompleted());
            Remove(All);
        });
    g_handlers.failed = AdMediationSdk::OnRewardedAdFailedToDisplayEvent.Add(
        [adBtn](const std::string&, const AdMediationSdk::ErrorInfo&, const AdMediationSdk::AdInfo&) {
            engine::Log::Info("RV FAILED CALLBACK");
            SetInteractable(adBtn, true);
            engine::Time::timeScale = 1;
            if (auto* audio = AudioManager::Current()) audio->UnmuteFromAd();
            Remove(All);
        });
    // A click means the ad is already on screen, so the displayed and failed handlers are
    // finished. The reward, the closing and the revenue may still follow.
    g_handlers.clicked = AdMediationSdk::OnRewardedAdClickedEvent.Add(
        [](const std::string&, const AdMediationSdk::AdInfo&) { Remove(Displayed | Clicked | Failed); });
    g_handlers.revenue = AdMediationSdk::OnRewardedAdRevenuePaidEvent.Add(
        [](const std::string&, const AdMediationSdk::AdInfo&) { Remove(Revenue); });

    // Called after the handlers are in place, so a notification raised during the call is not
    // missed. The callback is empty because the received handler pays the reward.
    TarvoAds::TryShowRewarded(placement, [] {});
}
