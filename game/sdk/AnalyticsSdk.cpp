/*
 * Runs the dependency check as a routine that waits one frame and then reports whatever status
 * SetNextStatus last stored. One State is shared by the check, the setters and the getters, so
 * DefaultAppAvailable changes only when a check completes or Reset puts back the starting values.
 */
#include "game/sdk/AnalyticsSdk.h"

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace {
struct State {
    bool available = false;
    bool crashCollection = false;
    AnalyticsSdk::DependencyStatus next = AnalyticsSdk::DependencyStatus::Available;
};
State& S() {
    static State s;
    return s;
}

engine::Routine CheckRoutine(std::function<void(AnalyticsSdk::DependencyStatus)> done) {
    co_await engine::NextFrame();
    // Read after the wait, so a SetNextStatus made between the request and the next frame still
    // counts.
    const auto status = S().next;
    // Stored before the callback, which can therefore ask DefaultAppAvailable and get the new
    // answer. A later check with another status turns it false again.
    S().available = status == AnalyticsSdk::DependencyStatus::Available;
    if (done) done(status);
}
}  // namespace

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    engine::Runtime::Get().routines().Start(CheckRoutine(std::move(done)), nullptr);
}

bool AnalyticsSdk::DefaultAppAvailable() {
    return S().available;
}
void AnalyticsSdk::SetCrashlyticsCollectionEnabled(bool enabled) {
    S().crashCollection = enabled;
}
bool AnalyticsSdk::CrashCollectionEnabled() {
    return S().crashCollection;
}
void AnalyticsSdk::SetNextStatus(DependencyStatus status) {
    S().next = status;
}

std::string AnalyticsSdk::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

void AnalyticsSdk::Reset() {
    S() = State{};
}
