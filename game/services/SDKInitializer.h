#pragma once
// Brings up the outside services the game reports to (analytics and crash reports, attribution,
// ad mediation), queues events that arrive before a service is ready, and owns the rate prompt.
//
// Starting attribution: once ad mediation reports ready, the attribution service is started with
// the platform's app token (AttributionInitialized is set), then the queued events are sent.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SDKInitializer : public engine::Behaviour {
  public:
    struct AttributionEvents {
        std::string name;
        std::string iosToken;
        std::string androidToken;
    };
    struct EventData {
        std::string eventName;
        std::map<std::string, std::string> parameters;
    };
    struct RateBoxData {
        std::string title;
        std::string description;
        std::string ok;
        std::string cancel;
        std::string storeLink;
    };

    // ---- editor settings ----
    bool dontDestroy = true;
    bool initializeSocialSdk = false;
    bool initializeAnalyticsSdk = true;
    bool initializeAttribution = true;
    bool initializeAdMediation = true;
    std::vector<AttributionEvents> attributionEvents;
    std::string androidAppToken;
    std::string iosAppToken;
    bool initializeRateBox = true;
    bool rateBoxDebug = false;
    RateBoxData androidRateBoxData;
    RateBoxData iosRateBoxData;

    // ---- run-time state ----
    std::string attributionAppToken;
    RateBoxData rateBoxDataToUse;
    bool AttributionInitialized = false;

    static engine::Ref<SDKInitializer> Instance;
    static std::vector<EventData> attributionEventsToSend;
    static std::vector<EventData> analyticsEventsToSend;

    // Raised each time every taking-part service is ready. Adding a listener when an instance
    // exists and all are ready calls it at once instead of keeping it.
    static void AddOnSDKsInitialized(std::function<void()> listener);
    static void SendEventAttribution(const std::string& eventName,
                                     const std::map<std::string, std::string>& parameters);

    void ShowRateBox();
    void ClearRate();
    [[nodiscard]] bool HasConsent() const;
    [[nodiscard]] bool AllReady() const;

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void StartAnalyticsCheck();
    void AdMediationInitialized();
    void StartAttribution();
    void InitRateBox();
    static void RaiseInitialized();

    uint64_t mediationListener_ = 0;
};
