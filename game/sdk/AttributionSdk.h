#pragma once
// Stand-in for the attribution SDK: started with an app token, it tracks events (a token and
// string callback parameters) into the analytics file as "attribution" lines.
#include <string>
#include <utility>
#include <vector>

class AttributionSdk {
  public:
    struct Event {
        std::string token;
        std::string gameEventName;  // recorded beside the token so the file reads well
        std::vector<std::pair<std::string, std::string>> callbackParameters;
        void AddCallbackParameter(std::string key, std::string value) {
            callbackParameters.emplace_back(std::move(key), std::move(value));
        }
    };

    static void Start(const std::string& appToken);
    [[nodiscard]] static bool IsStarted();
    static void TrackEvent(const Event& event);
    static void Reset();
};
