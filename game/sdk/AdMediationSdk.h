#pragma once
// Stand-in for the ad-mediation SDK: its initialised notification, consent queries, the
// rewarded-ad notifications the ad facade listens to, and a simulated rewarded ad.
//
// The simulated ad follows the configured outcome (the --ads option): Pay shows the ad (displayed,
// revenue paid), waits its length in real seconds (the game's time is paused meanwhile), pays the
// reward and closes (hidden); Close shows it and closes it early without a reward; Fail reports a
// display failure on the next frame. While an ad shows, a presenter (the window's sponsored
// screen) may draw it; the player closing it early counts as Close, waiting it out as Pay.
#include <functional>
#include <optional>
#include <string>

#include "game/sdk/SdkEvent.h"

class AdMediationSdk {
  public:
    enum class AdOutcome { Pay, Fail, Close };
    enum class ConsentFlowUserGeography { Unknown = 0, Standard = 1, Detailed = 2 };

    struct Reward {
        std::string label;
        double amount = 0;
    };
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string placement;
        std::string networkName = "house";
        double revenue = 0;
    };
    struct ErrorInfo {
        int32_t code = 0;
        std::string message;
    };

    // ---- the SDK's notifications ----
    static SdkEvent<> OnSdkInitializedEvent;
    static SdkEvent<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
    static SdkEvent<const std::string&, const AdInfo&> OnRewardedAdClickedEvent;
    static SdkEvent<const std::string&, const Reward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;
    static SdkEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnRewardedAdFailedToDisplayEvent;
    static SdkEvent<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    static SdkEvent<const std::string&, const AdInfo&> OnRewardedAdRevenuePaidEvent;

    // Starts the SDK; the initialised notification follows on a later frame.
    static void Initialize();
    [[nodiscard]] static bool IsInitialized();
    [[nodiscard]] static bool HasUserConsent();
    [[nodiscard]] static ConsentFlowUserGeography ConsentFlowGeography();
    // Shows the consent flow; `done` receives an error, or nullptr for success.
    static void ShowConsentFlow(const std::function<void(const ErrorInfo*)>& done);
    // The stand-in's consent answers, so every branch of a caller can be run: the geography it
    // reports (Detailed by default) and an error for the next consent flows to end with (none: they
    // succeed).
    static void SetConsentFlowGeography(ConsentFlowUserGeography geography);
    static void SetConsentFlowError(std::optional<ErrorInfo> error);
    static void ShowMediationDebugger();

    // ---- rewarded ads ----
    static void ShowRewardedAd(const std::string& placement);
    [[nodiscard]] static bool IsShowingAd();
    static void SetOutcome(AdOutcome outcome);
    [[nodiscard]] static AdOutcome Outcome();
    // Real seconds an ad lasts before its reward (default 3; headless runs may shorten it).
    static void SetAdSeconds(float seconds);
    [[nodiscard]] static float AdSeconds();
    // The window's sponsored screen: told when an ad starts (with its length) and ends. The player
    // closing it early calls CloseAdEarly.
    struct Presenter {
        std::function<void(const std::string& placement, float seconds)> show;
        std::function<void()> hide;
    };
    static void SetPresenter(Presenter presenter);
    static void CloseAdEarly();
    [[nodiscard]] static const std::string& kRewardedAdUnitId();

    static void Reset();
};
