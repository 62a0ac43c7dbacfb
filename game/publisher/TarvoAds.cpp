/*
 * Shows a rewarded ad and, when the caller passes callbacks, ties them to the SDK's reward and
 * hidden notifications for one use each. The reward argument is accepted but has no effect.
 */
#include "game/publisher/TarvoAds.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/sdk/AdMediationSdk.h"

void TarvoAds::TryShowRewarded(const std::string& placement, std::function<void()> onRewarded,
                               std::function<void()> onClosed, const std::string* reward) {
    engine::Log::Info("TarvoAds: rewarded ad requested for " + placement);
    // The wrapper's own callbacks are optional and the ad facade passes none that act; the
    // notifications of the SDK carry the outcome.
    if (onRewarded || onClosed) {
        // Shared pointers, because each lambda needs an id that Add returns only after the lambda
        // has been built.
        auto rewardedId = std::make_shared<uint64_t>(0);
        // The hidden handler is added even when only onRewarded is given: it also removes the
        // reward handler if the ad closes without a reward.
        auto hiddenId = std::make_shared<uint64_t>(0);
        if (onRewarded) {
            *rewardedId = AdMediationSdk::OnRewardedAdReceivedRewardEvent.Add(
                [onRewarded, rewardedId](const std::string&, const AdMediationSdk::Reward&,
                                         const AdMediationSdk::AdInfo&) {
                    AdMediationSdk::OnRewardedAdReceivedRewardEvent.Remove(*rewardedId);
                    onRewarded();
                });
        }
        *hiddenId = AdMediationSdk::OnRewardedAdHiddenEvent.Add(
            [onClosed, hiddenId, rewardedId](const std::string&, const AdMediationSdk::AdInfo&) {
                AdMediationSdk::OnRewardedAdHiddenEvent.Remove(*hiddenId);
                AdMediationSdk::OnRewardedAdReceivedRewardEvent.Remove(*rewardedId);
                if (onClosed) onClosed();
            });
    }
    (void)reward;
    // Called last, so the handlers are in place before the SDK can report on this ad.
    AdMediationSdk::ShowRewardedAd(placement);
}
