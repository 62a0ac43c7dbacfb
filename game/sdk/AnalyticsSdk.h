#pragma once
// Stand-in for the analytics and crash-report SDK: an asynchronous dependency check that
// reports its status on a later frame, the default-app lookup and the crash-collection switch.
#include <functional>
#include <string>

class AnalyticsSdk {
  public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // False until the dependency check has succeeded.
    [[nodiscard]] static bool DefaultAppAvailable();
    static void SetCrashlyticsCollectionEnabled(bool enabled);
    [[nodiscard]] static bool CrashCollectionEnabled();
    // For tests: the status the next check reports.
    static void SetNextStatus(DependencyStatus status);
    static std::string StatusName(DependencyStatus status);
    static void Reset();
};
