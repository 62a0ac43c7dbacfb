#pragma once
// The publisher's rewarded-ad wrapper: shows a rewarded ad through the ad-mediation SDK, which
// reports what happened through its notifications.
#include <functional>
#include <string>

class TarvoAds {
  public:
    static void TryShowRewarded(const std::string& placement, std::function<void()> onRewarded = {},
                                std::function<void()> onClosed = {}, const std::string* reward = nullptr);
};
