/*
 * Brings up analytics, ad mediation and attribution from Awake and tells listeners once AllReady
 * holds. Analytics answers through its own callback, while mediation's readiness leads to
 * StartAttribution, which also flushes the attribution queue; each path checks AllReady, so
 * whichever finishes last raises the notification. The queues and the listener list are static, so
 * events and listeners can arrive before an instance exists. Listeners stay registered after a
 * raise and can be called more than once, so they must tolerate repeats.
 */
#include "game/services/SDKInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/sdk/AnalyticsSdk.h"
#include "game/sdk/AttributionSdk.h"
#include "game/sdk/RatePrompt.h"

engine::Ref<SDKInitializer> SDKInitializer::Instance;
std::vector<SDKInitializer::EventData> SDKInitializer::attributionEventsToSend;
std::vector<SDKInitializer::EventData> SDKInitializer::analyticsEventsToSend;

namespace {
std::vector<std::function<void()>>& InitializedListeners() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}
}  // namespace

void SDKInitializer::ResetStatics() {
    Instance.Reset();
    attributionEventsToSend.clear();
    analyticsEventsToSend.clear();
    InitializedListeners().clear();
}

void SDKInitializer::Awake() {
    // One live instance.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    if (dontDestroy && !gameObject().parent()) engine::Runtime::Get().DontDestroyOnLoad(gameObject());
    if (initializeAnalyticsSdk) StartAnalyticsCheck();
    // Ad mediation; switched off, the rest goes on as if it were ready.
    if (initializeAdMediation) {
        // If mediation is already up there is no ready event to wait for, so the next step runs
        // directly.
        if (AdMediationSdk::IsInitialized()) {
            AdMediationInitialized();
        } else {
            mediationListener_ =
                AdMediationSdk::OnSdkInitializedEvent.Add([this] { AdMediationInitialized(); });
            // Called after the listener is added, so a ready event raised inside this call is not
            // missed.
            AdMediationSdk::Initialize();
        }
    } else {
        AdMediationInitialized();
    }
    // Platform values.
    const bool iphone = engine::Platform::IsIphone();
    attributionAppToken = iphone ? iosAppToken : androidAppToken;
    // InitRateBox and ShowRateBox read this copy, so it must be filled before the call below.
    rateBoxDataToUse = iphone ? iosRateBoxData : androidRateBoxData;
    if (initializeRateBox) InitRateBox();
}

void SDKInitializer::OnDestroy() {
    // The listener captured a bare this, so it has to be removed before the object goes. The id is
    // still 0 when no listener was added.
    if (mediationListener_) AdMediationSdk::OnSdkInitializedEvent.Remove(mediationListener_);
    if (Instance == this) Instance.Reset();
}

bool SDKInitializer::AllReady() const {
    // A switched-off service counts as ready. With mediation and attribution both off, for
    // example, analytics alone decides the result.
    const bool mediation = !initializeAdMediation || AdMediationSdk::IsInitialized();
    const bool social = true;  // the social SDK never takes part on this platform
    const bool attribution = !initializeAttribution || AttributionInitialized;
    const bool analytics = !initializeAnalyticsSdk || AnalyticsSdk::DefaultAppAvailable();
    return mediation && social && attribution && analytics;
}

void SDKInitializer::AddOnSDKsInitialized(std::function<void()> listener) {
    if (Instance && Instance->AllReady()) {
        listener();
        return;
    }
    InitializedListeners().push_back(std::move(listener));
}

void SDKInitializer::RaiseInitialized() {
    auto listeners = InitializedListeners();  // a listener may add another
    for (auto& l : listeners) l();
}

void SDKInitializer::StartAnalyticsCheck() {
    // The callback may run after this object is gone, so it holds a Ref that is tested before use,
    // not a bare this.
    engine::Ref<SDKInitializer> self(this);
    AnalyticsSdk::CheckAndFixDependenciesAsync([self](AnalyticsSdk::DependencyStatus status) {
        if (status != AnalyticsSdk::DependencyStatus::Available) {
            engine::Log::Error("Could not resolve all analytics dependencies: " +
                               AnalyticsSdk::StatusName(status));
            return;
        }
        AnalyticsSdk::SetCrashlyticsCollectionEnabled(true);
        auto queued = std::move(analyticsEventsToSend);
        analyticsEventsToSend.clear();
        for (const auto& e : queued) engine::Log::Info("Analytics event sent: " + e.eventName);
        if (self && self->AllReady()) RaiseInitialized();
    });
}

// With attribution switched on, AllReady is still false on the first pass, so that raise comes
// from StartAttribution. The flag then keeps a repeated ready event from starting attribution
// twice.
void SDKInitializer::AdMediationInitialized() {
    if (AllReady()) RaiseInitialized();
    if (!AttributionInitialized) StartAttribution();
}

void SDKInitializer::StartAttribution() {
    if (initializeAttribution) {
        AttributionSdk::Start(attributionAppToken);
        AttributionInitialized = true;
    }
    // The queue is taken out first because SendEventAttribution may append to it again: with
    // attribution switched off the flag stays false, and events found in the table go back to
    // waiting. Looping over the shared vector itself would then invalidate the iterators.
    auto queued = std::move(attributionEventsToSend);
    attributionEventsToSend.clear();
    for (const auto& e : queued) SendEventAttribution(e.eventName, e.parameters);
    engine::Log::Info("Attribution start-up ran");
    if (AllReady()) RaiseInitialized();
}

void SDKInitializer::SendEventAttribution(const std::string& eventName,
                                          const std::map<std::string, std::string>& parameters) {
    SDKInitializer* self = Instance.get();
    // The event table belongs to the instance, so without one the name is queued unchecked and is
    // looked up when the queue is flushed.
    if (!self) {
        attributionEventsToSend.push_back({eventName, parameters});
        return;
    }
    const AttributionEvents* entry = nullptr;
    for (const auto& e : self->attributionEvents) {
        if (e.name == eventName) {
            entry = &e;
            break;
        }
    }
    // The lookup comes before the readiness test, so an unknown name is dropped at once and does
    // not wait in the queue.
    if (!entry) {
        engine::Log::Error("Attribution event '" + eventName +
                           "' is not in the attribution event table; dropped");
        return;
    }
    if (!self->AttributionInitialized) {
        attributionEventsToSend.push_back({eventName, parameters});
        return;
    }
    AttributionSdk::Event event{entry->androidToken, eventName, {}};
    for (const auto& [k, v] : parameters) event.AddCallbackParameter(k, v);
    AttributionSdk::TrackEvent(event);
}

void SDKInitializer::InitRateBox() {
    RatePrompt::Conditions conditions;
    conditions.requireInternetConnection = true;
    conditions.minLaunchCount = 0;
    conditions.minCustomEventCount = 0;
    conditions.delayAfterInstallSeconds = 0;
    conditions.delayAfterLaunchSeconds = 1;
    // 172800 / 3600 = 48 hours, a cooldown of two days after a postponed prompt.
    conditions.postponeCooldownSeconds = 172800;
    RatePrompt::Init(rateBoxDataToUse.storeLink, conditions);
    RatePrompt::CountLaunch();
    if (engine::Platform::IsIphone()) RatePrompt::SetIosInAppReview(true);
    RatePrompt::SetDebugMode(rateBoxDebug);
}

void SDKInitializer::ShowRateBox() {
    // Debug mode only adds this log line; Show is called below whatever the check says.
    if (RatePrompt::DebugMode()) {
        engine::Log::Info(RatePrompt::CheckConditionsAreMet()
                              ? "THE RATE BOX IS SUPPOSED TO SHOW BECAUSE CONDITIONS ARE MET"
                              : "THE RATE BOX IS NOT SUPPOSED TO SHOW BECAUSE CONDITIONS ARE NOT MET");
    }
    RatePrompt::Show(rateBoxDataToUse.title, rateBoxDataToUse.description, rateBoxDataToUse.ok,
                     rateBoxDataToUse.cancel);
}

void SDKInitializer::ClearRate() {
    RatePrompt::ClearStatistics();
}

bool SDKInitializer::HasConsent() const {
    return AdMediationSdk::HasUserConsent();
}
