/*
 * Plays out rewarded ads locally: it raises the mediation events in order around a timed wait,
 * with an outcome chosen in advance through SetOutcome. Initialize and ShowRewardedAd each start a
 * routine that reports through the static events from the next frame on. All settings and progress
 * flags sit in one shared State reached through S(). A shown ad raises displayed and revenue paid,
 * then the reward if it was earned, and hidden last; a failed one raises only the failure.
 */
#include "game/sdk/AdMediationSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

SdkEvent<> AdMediationSdk::OnSdkInitializedEvent;
SdkEvent<const std::string&, const AdMediationSdk::AdInfo&> AdMediationSdk::OnRewardedAdDisplayedEvent;
SdkEvent<const std::string&, const AdMediationSdk::AdInfo&> AdMediationSdk::OnRewardedAdClickedEvent;
SdkEvent<const std::string&, const AdMediationSdk::Reward&, const AdMediationSdk::AdInfo&>
    AdMediationSdk::OnRewardedAdReceivedRewardEvent;
SdkEvent<const std::string&, const AdMediationSdk::ErrorInfo&, const AdMediationSdk::AdInfo&>
    AdMediationSdk::OnRewardedAdFailedToDisplayEvent;
SdkEvent<const std::string&, const AdMediationSdk::AdInfo&> AdMediationSdk::OnRewardedAdHiddenEvent;
SdkEvent<const std::string&, const AdMediationSdk::AdInfo&> AdMediationSdk::OnRewardedAdRevenuePaidEvent;

namespace {

// `showing` is true from ShowRewardedAd until just before the hidden or failed event, and admits
// one ad at a time. `closeEarly` belongs to the ad in progress, while `outcome`, `adSeconds`,
// `presenter` and the consent settings last until they are set again or Reset.
struct State {
    bool initialized = false;
    bool initializing = false;
    bool showing = false;
    bool closeEarly = false;
    AdMediationSdk::AdOutcome outcome = AdMediationSdk::AdOutcome::Pay;
    float adSeconds = 3.0f;
    AdMediationSdk::Presenter presenter;
    AdMediationSdk::ConsentFlowUserGeography geography = AdMediationSdk::ConsentFlowUserGeography::Detailed;
    std::optional<AdMediationSdk::ErrorInfo> consentError;
};

State& S() {
    static State s;
    return s;
}

const std::string kAdUnit = "rewarded-house-unit";

// Waiting a frame lets code that subscribes right after calling Initialize still receive the
// event. The flags change before the event, so a listener already sees IsInitialized() as true.
engine::Routine InitializeRoutine() {
    co_await engine::NextFrame();
    S().initialized = true;
    S().initializing = false;
    engine::Log::Info("Ad mediation initialised");
    AdMediationSdk::OnSdkInitializedEvent.Raise();
}

// The placement is taken by value because the routine outlives the call that started it; a
// reference could dangle after the first wait.
engine::Routine ShowAdRoutine(std::string placement) {
    co_await engine::NextFrame();  // the ad loads
    const AdMediationSdk::AdInfo info{kAdUnit, placement, "house", 0.01};
    if (S().outcome == AdMediationSdk::AdOutcome::Fail) {
        // Cleared before the event, so a listener may ask for another ad at once.
        S().showing = false;
        AdMediationSdk::OnRewardedAdFailedToDisplayEvent.Raise(kAdUnit, {-1, "No fill"}, info);
        co_return;
    }
    AdMediationSdk::OnRewardedAdDisplayedEvent.Raise(kAdUnit, info);
    AdMediationSdk::OnRewardedAdRevenuePaidEvent.Raise(kAdUnit, info);
    const float length = S().adSeconds;
    if (S().presenter.show) S().presenter.show(placement, length);
    // Without a player to close it, a Close outcome ends halfway through.
    const float until = S().outcome == AdMediationSdk::AdOutcome::Close ? length * 0.5f : length;
    const double start = engine::Time::realtimeSinceStartup;
    co_await engine::Until([start, until] {
        // The small allowance keeps rounding from costing an extra frame when the elapsed time
        // falls just short of the limit.
        return S().closeEarly || engine::Time::realtimeSinceStartup - start + 1e-6 >= until;
    });
    // Decided before any closing event: an early close loses the reward even if the time has run
    // out as well. The outcome is read again here, so a change made during the ad still counts.
    const bool paid = !S().closeEarly && S().outcome == AdMediationSdk::AdOutcome::Pay;
    if (paid) AdMediationSdk::OnRewardedAdReceivedRewardEvent.Raise(kAdUnit, {"Reward", 1}, info);
    if (S().presenter.hide) S().presenter.hide();
    // The reward event comes while the ad still counts as showing, so a new request from its
    // listener is refused. From the hidden event on, a new request is accepted.
    S().showing = false;
    S().closeEarly = false;
    AdMediationSdk::OnRewardedAdHiddenEvent.Raise(kAdUnit, info);
}

}  // namespace

void AdMediationSdk::Initialize() {
    if (S().initialized || S().initializing) return;
    S().initializing = true;
    engine::Runtime::Get().routines().Start(InitializeRoutine(), nullptr);
}

bool AdMediationSdk::IsInitialized() {
    return S().initialized;
}
bool AdMediationSdk::HasUserConsent() {
    return true;
}
AdMediationSdk::ConsentFlowUserGeography AdMediationSdk::ConsentFlowGeography() {
    return S().geography;
}

// Calls `done` before returning, with null for success. The error pointer refers to the stored
// value, so a callback that needs it later should copy it. A set error fails each flow until it is
// replaced by an empty one.
void AdMediationSdk::ShowConsentFlow(const std::function<void(const ErrorInfo*)>& done) {
    if (const auto& error = S().consentError) {
        engine::Log::Info("Ad mediation: consent flow failed (stand-in)");
        if (done) done(&*error);
        return;
    }
    engine::Log::Info("Ad mediation: consent flow shown (stand-in: consent granted)");
    if (done) done(nullptr);
}

void AdMediationSdk::SetConsentFlowGeography(ConsentFlowUserGeography geography) {
    S().geography = geography;
}

void AdMediationSdk::SetConsentFlowError(std::optional<ErrorInfo> error) {
    S().consentError = std::move(error);
}

void AdMediationSdk::ShowMediationDebugger() {
    engine::Log::Info("Ad mediation debugger: initialised=" + std::string(S().initialized ? "yes" : "no") +
                      ", outcome=" +
                      (S().outcome == AdOutcome::Pay    ? "pay"
                       : S().outcome == AdOutcome::Fail ? "fail"
                                                        : "close") +
                      ", ad length " + std::to_string(S().adSeconds) + " s");
}

// A second request during an ad fails inside this very call, unlike the other events, which come
// from the routine in a later frame. The ad in progress is not disturbed.
void AdMediationSdk::ShowRewardedAd(const std::string& placement) {
    if (S().showing) {
        const AdInfo info{kAdUnit, placement};
        OnRewardedAdFailedToDisplayEvent.Raise(kAdUnit, {-2, "An ad is already showing"}, info);
        return;
    }
    S().showing = true;
    // The failure exit of the routine leaves this flag alone, so a close asked for during a failed
    // ad must not carry over to the next one.
    S().closeEarly = false;
    engine::Runtime::Get().routines().Start(ShowAdRoutine(placement), nullptr);
}

bool AdMediationSdk::IsShowingAd() {
    return S().showing;
}
void AdMediationSdk::SetOutcome(AdOutcome outcome) {
    S().outcome = outcome;
}
AdMediationSdk::AdOutcome AdMediationSdk::Outcome() {
    return S().outcome;
}
// Negative values and NaN become 0. An ad already on display keeps the length it started with.
void AdMediationSdk::SetAdSeconds(float seconds) {
    S().adSeconds = seconds > 0 ? seconds : 0;
}
float AdMediationSdk::AdSeconds() {
    return S().adSeconds;
}
void AdMediationSdk::SetPresenter(Presenter presenter) {
    S().presenter = std::move(presenter);
}
// Ignored when no ad is showing. During the loading frame it is remembered: the ad is displayed,
// then ends at the first check without a reward.
void AdMediationSdk::CloseAdEarly() {
    if (S().showing) S().closeEarly = true;
}
const std::string& AdMediationSdk::kRewardedAdUnitId() {
    return kAdUnit;
}

// The events live outside State, so each is cleared by name; a new event needs its own line here.
void AdMediationSdk::Reset() {
    S() = State{};
    OnSdkInitializedEvent.Clear();
    OnRewardedAdDisplayedEvent.Clear();
    OnRewardedAdClickedEvent.Clear();
    OnRewardedAdReceivedRewardEvent.Clear();
    OnRewardedAdFailedToDisplayEvent.Clear();
    OnRewardedAdHiddenEvent.Clear();
    OnRewardedAdRevenuePaidEvent.Clear();
}
