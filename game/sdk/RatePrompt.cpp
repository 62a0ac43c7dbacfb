/*
 * Decides when the player may be asked for a rating, shows the prompt and stores the answer. Init
 * supplies the store link and the conditions, and CountLaunch feeds the launch count and install
 * time that the conditions are tested against. Show then sets a pending answer, which
 * AnswerShowing consumes whether it comes from the presenter's dialog or from a direct call. The
 * statistics live in the settings and outlast Reset, which clears only the in-memory State.
 */
#include "game/sdk/RatePrompt.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/core/SaturatingAdd.h"
#include "game/core/SettingsKeys.h"

using engine::Settings;

namespace {

struct State {
    bool initialized = false;
    std::string storeLink;
    RatePrompt::Conditions conditions;
    bool debug = false;
    bool iosReview = false;
    RatePrompt::Presenter presenter;
    std::string lastTitle;
    // Set while a prompt waits for its answer; empty means none is showing.
    std::function<void(RatePrompt::Answer)> pending;
    std::function<int64_t()> clock;
};

State& S() {
    static State s;
    return s;
}

int64_t Now() {
    if (S().clock) return S().clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Unix seconds are kept as decimal text: they do not fit the 32-bit ints of the settings.
int64_t GetTime(std::string_view key) {
    // A missing key or text that stoll rejects gives 0. For the postponed time that means "not
    // postponed"; for the install time it is a moment so long ago that ordinary delays have
    // passed.
    const std::string text = Settings::GetString(key, "0");
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

void Answered(RatePrompt::Answer answer) {
    // Cleared before the answer is acted on, so a second answer finds nothing pending.
    S().pending = nullptr;
    if (answer == RatePrompt::Answer::Ok) {
        Settings::SetInt(SettingsKeys::RateBoxRated, 1);
        engine::Platform::OpenURL(S().storeLink);
    } else {
        Settings::SetString(SettingsKeys::RateBoxPostponedAt, std::to_string(Now()));
    }
}

}  // namespace

void RatePrompt::Init(const std::string& storeLink, const Conditions& conditions) {
    S().initialized = true;
    S().storeLink = storeLink;
    S().conditions = conditions;
}

void RatePrompt::SetDebugMode(bool debug) {
    S().debug = debug;
}
bool RatePrompt::DebugMode() {
    return S().debug;
}
void RatePrompt::SetIosInAppReview(bool enabled) {
    S().iosReview = enabled;
}

void RatePrompt::CountLaunch() {
    Settings::SetInt(SettingsKeys::RateBoxLaunches,
                     SaturatingAdd(Settings::GetInt(SettingsKeys::RateBoxLaunches, 0), 1));
    // Written only while the key is absent, so later launches keep the first time until
    // ClearStatistics deletes it.
    if (!Settings::HasKey(SettingsKeys::RateBoxInstalledAt))
        Settings::SetString(SettingsKeys::RateBoxInstalledAt, std::to_string(Now()));
}

bool RatePrompt::CheckConditionsAreMet() {
    if (!S().initialized) return false;
    const Conditions& c = S().conditions;
    if (Settings::GetInt(SettingsKeys::RateBoxRated, 0) == 1) return false;
    if (Settings::GetInt(SettingsKeys::RateBoxLaunches, 0) < c.minLaunchCount) return false;
    if (Settings::GetInt(SettingsKeys::RateBoxCustomEvents, 0) < c.minCustomEventCount) return false;
    const int64_t now = Now();
    // Both times are whole unix seconds, so the fraction of the configured delay is dropped before
    // comparing.
    if (now - GetTime(SettingsKeys::RateBoxInstalledAt) < static_cast<int64_t>(c.delayAfterInstallSeconds))
        return false;
    if (engine::Time::realtimeSinceStartup < c.delayAfterLaunchSeconds) return false;
    const int64_t postponed = GetTime(SettingsKeys::RateBoxPostponedAt);
    // With the default cool-down of 172800, a prompt postponed at 1000000 is held back until the
    // clock reaches 1172800.
    if (postponed > 0 && now - postponed < static_cast<int64_t>(c.postponeCooldownSeconds)) return false;
    return true;
}

bool RatePrompt::Show(const std::string& title, const std::string& description, const std::string& ok,
                      const std::string& cancel) {
    // A prompt still waiting for its answer blocks another one. Without a presenter it stays
    // pending until AnswerShowing is called.
    if (!CheckConditionsAreMet() || S().pending) return false;
    S().lastTitle = title;
    S().pending = Answered;
    engine::Log::Info("Rate prompt: " + title);
    // Through AnswerShowing, so an answer that comes after another (a tap after the bot) does nothing.
    if (S().presenter)
        S().presenter(title, description, ok, cancel, [](Answer a) { RatePrompt::AnswerShowing(a); });
    return true;
}

void RatePrompt::ClearStatistics() {
    for (std::string_view key :
         {SettingsKeys::RateBoxRated, SettingsKeys::RateBoxLaunches, SettingsKeys::RateBoxCustomEvents,
          SettingsKeys::RateBoxInstalledAt, SettingsKeys::RateBoxPostponedAt})
        Settings::DeleteKey(key);
}

void RatePrompt::SetPresenter(Presenter presenter) {
    S().presenter = std::move(presenter);
}
const std::string& RatePrompt::LastShownTitle() {
    return S().lastTitle;
}

void RatePrompt::AnswerShowing(Answer answer) {
    // Works on a copy, because Answered empties the stored function while it is being called.
    if (auto pending = S().pending) pending(answer);
}

void RatePrompt::SetClock(std::function<int64_t()> clock) {
    S().clock = std::move(clock);
}
void RatePrompt::Reset() {
    S() = State{};
}
