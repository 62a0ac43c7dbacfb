/*
 * Turns tracked events into "attribution" records in the analytics, each carrying the app token
 * that Start stored. Start has to come first: an event tracked earlier is logged as an error and
 * dropped, not queued.
 */
#include "game/sdk/AttributionSdk.h"

#include "engine/core/Log.h"
#include "game/publisher/TarvoAnalytics.h"

namespace {
struct State {
    bool started = false;
    std::string appToken;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void AttributionSdk::Start(const std::string& appToken) {
    S().started = true;
    S().appToken = appToken;
    engine::Log::Info("Attribution started with app token " + appToken);
}

bool AttributionSdk::IsStarted() {
    return S().started;
}

void AttributionSdk::TrackEvent(const Event& event) {
    if (!S().started) {
        engine::Log::Error("Attribution: an event was tracked before the service started; dropped");
        return;
    }
    TarvoAnalytics::Fields fields{
        {"token", event.token}, {"name", event.gameEventName}, {"app", S().appToken}};
    // The prefix keeps parameters apart from the three fixed fields: one keyed "token" is recorded
    // as "param.token".
    for (const auto& [k, v] : event.callbackParameters) fields.emplace_back("param." + k, v);
    // Attribution is billing-relevant: it is never filtered by priority.
    TarvoAnalytics::Record("attribution", PriorityLevel::P0, fields);
}

void AttributionSdk::Reset() {
    S() = State{};
}
