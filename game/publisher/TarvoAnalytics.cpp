/*
 * Turns game events into JSON lines and appends them to a file. The event methods gather their
 * fields and pass them to Write, which converts them for WriteJson; LevelComplete calls WriteJson
 * directly because its reward list does not fit a Value. WriteJson does the filtering, stamping
 * and writing, so every event follows the same rules. The filter, country, path and failure memory
 * live in one shared State without a lock, so calls must not overlap across threads. Settings are
 * read anew for each event and affect only later ones.
 */
#include "game/publisher/TarvoAnalytics.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RegularFile.h"

namespace {

struct State {
    // P5 is the highest number, so by default the level filter drops nothing.
    PriorityLevel level = PriorityLevel::P5;
    std::set<std::string> countries;
    // Unset means LANG decides; a set but empty string still counts as an override.
    std::optional<std::string> countryOverride;
    std::optional<std::filesystem::path> outputPath;
    std::filesystem::path failedPath;  // the path whose failure was reported; reported once
};

// Built on first use, so it is ready even for a call made during static initialisation.
State& S() {
    static State s;
    return s;
}

// Takes the two characters after the first underscore: "en_US.UTF-8" gives "US". "C" has no
// underscore and "en_U" is too short, so both give an empty string.
std::string CountryFromEnvironment() {
    const char* lang = std::getenv("LANG");
    if (!lang) return {};
    const std::string value(lang);
    const size_t underscore = value.find('_');
    if (underscore == std::string::npos || underscore + 3 > value.size()) return {};
    return value.substr(underscore + 1, 2);
}

std::string Country() {
    return S().countryOverride ? *S().countryOverride : CountryFromEnvironment();
}

// The visit keeps the stored type, so numbers and booleans are written unquoted.
nlohmann::ordered_json ToJson(const TarvoAnalytics::Value& v) {
    return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}

void WriteJson(const std::string& event, PriorityLevel priority, const nlohmann::ordered_json& fields) {
    State& s = S();
    // The match is exact and case-sensitive: "us" in the list does not match "US".
    const bool countryListed = !s.countries.empty() && s.countries.count(Country()) > 0;
    // A larger number means less important. At level P1 a P2 event is dropped, unless the country
    // is listed, while P1 itself passes.
    if (static_cast<int32_t>(priority) > static_cast<int32_t>(s.level) && !countryListed) return;

    nlohmann::ordered_json line;  // "t" and "event" first, then the values in the order given
    line["t"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
    line["event"] = event;
    // Assignment by key means a field named "t" or "event" replaces the stamp or name set above.
    for (const auto& [key, value] : fields.items()) line[key] = value;
    // Compact output escapes line breaks inside strings, so an event stays on one line. The
    // replace handler substitutes invalid UTF-8, where the default one would throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    const std::filesystem::path path = TarvoAnalytics::OutputPath();
    // A pipe in its place would block the game; a link would write outside the data folder.
    engine::Result<engine::FileHandle> file = engine::OpenRegularFileForAppend(path, engine::Links::Refuse);
    std::string why = file ? std::string() : file.error;
    if (file) {
        size_t done = 0;
        // A write may take only part of the text, so the loop goes on from done; an interrupted
        // call is simply retried.
        while (done < text.size()) {
            const ssize_t n = ::write(file.value->fd(), text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A return of 0 sets no errno, so EIO stands in for the reason; leaving the loop
                // here also prevents endless retries.
                why = std::strerror(n < 0 ? errno : EIO);
                break;
            }
            done += static_cast<size_t>(n);
        }
    }
    if (!why.empty()) {
        // Repeated failures on the same path stay quiet, while a different path gets its own error
        // line.
        if (s.failedPath != path) {
            s.failedPath = path;
            engine::Log::Error("TarvoAnalytics: cannot write " + path.string() + " (" + why +
                               "); analytics events are not recorded");
        }
        return;
    }
    if (s.failedPath == path) s.failedPath.clear();  // writable again: a later failure is news
}

void Write(const std::string& event, PriorityLevel priority, const TarvoAnalytics::Fields& fields) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value, which lets later fields
    // override earlier ones.
    for (const auto& [key, value] : fields) object[key] = ToJson(value);
    WriteJson(event, priority, object);
}

}  // namespace

std::optional<PriorityLevel> ParsePriorityLevel(const std::string& name) {
    // The length check comes first, so the indexing is in range; "P6", "p1" and "P05" are all
    // refused.
    if (name.size() == 2 && name[0] == 'P' && name[1] >= '0' && name[1] <= '5')
        return static_cast<PriorityLevel>(name[1] - '0');
    return std::nullopt;
}

std::string PriorityLevelName(PriorityLevel level) {
    return "P" + std::to_string(static_cast<int32_t>(level));
}

void TarvoAnalytics::SetWhitelistPriorityLevel(PriorityLevel level) {
    S().level = level;
}

void TarvoAnalytics::AddWhitelistCountries(const std::vector<std::string>& countries) {
    // Adds to the countries already listed; only Reset empties the set.
    for (const auto& c : countries) S().countries.insert(c);
}

void TarvoAnalytics::GameStart() {
    // P0 is the lowest number, so this event passes at every named level.
    Write("game_start", PriorityLevel::P0, {});
}

void TarvoAnalytics::DebugEvent(const std::string& text) {
    Write("debug", PriorityLevel::P3, {{"text", text}});
}

void TarvoAnalytics::LevelStart(int32_t levelNum, int32_t attemptNum, int32_t score,
                                const std::string& levelCollection1,
                                const std::optional<std::string>& levelCollection2,
                                const std::string& missionType, const std::string& missionName) {
    // Widening to int64_t selects the variant's integer alternative exactly, since double and bool
    // are alternatives too.
    Fields f{{"levelNum", int64_t{levelNum}}, {"attemptNum", int64_t{attemptNum}},
             {"score", int64_t{score}},       {"levelCollection1", levelCollection1},
             {"missionType", missionType},    {"missionName", missionName}};
    // Without a second collection the key is left out, not written as null.
    if (levelCollection2) f.emplace_back("levelCollection2", *levelCollection2);
    Write("level_start", PriorityLevel::P1, f);
}

void TarvoAnalytics::LevelComplete(int32_t level, int32_t attemptNum, int32_t score,
                                   const std::vector<ProductItem>& reward,
                                   const std::string& levelCollection1,
                                   const std::optional<std::string>& levelCollection2,
                                   const std::string& missionType, const std::string& missionName) {
    // Starts as an explicit array, so a level without rewards is written as [] and not null.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& item : reward)
        items.push_back({{"name", item.name}, {"type", item.type}, {"amount", item.amount}});
    nlohmann::ordered_json f{{"level", level},
                             {"attemptNum", attemptNum},
                             {"score", score},
                             {"reward", items},
                             {"levelCollection1", levelCollection1},
                             {"missionType", missionType},
                             {"missionName", missionName}};
    if (levelCollection2) f["levelCollection2"] = *levelCollection2;
    WriteJson("level_complete", PriorityLevel::P1, f);
}

void TarvoAnalytics::PowerUpUsed(const std::string& missionId, const std::string& missionType,
                                 int32_t attempt, const std::string& powerUp,
                                 const std::map<std::string, std::string>& parameters) {
    Fields f{{"missionId", missionId},
             {"missionType", missionType},
             {"attempt", int64_t{attempt}},
             {"powerUp", powerUp}};
    // Parameters come after the fixed fields, so one named "attempt" would replace the attempt
    // number in the written line.
    for (const auto& [k, v] : parameters) f.emplace_back(k, v);
    Write("power_up_used", PriorityLevel::P2, f);
}

void TarvoAnalytics::RewardVideoCollect(const std::string& placement, const std::string& reward,
                                        int32_t level) {
    Write("reward_video_collect", PriorityLevel::P2,
          {{"placement", placement}, {"reward", reward}, {"level", int64_t{level}}});
}

void TarvoAnalytics::RewardVideoOpportunity(const std::string& placement, const Fields& parameters) {
    Fields f{{"placement", placement}};
    // Appended after placement, so a parameter with that same key wins.
    f.insert(f.end(), parameters.begin(), parameters.end());
    Write("reward_video_opportunity", PriorityLevel::P2, f);
}

void TarvoAnalytics::EconomyEvent(const std::string& name, const Fields& parameters) {
    Fields f{{"name", name}};
    f.insert(f.end(), parameters.begin(), parameters.end());
    Write("economy", PriorityLevel::P2, f);
}

void TarvoAnalytics::Record(const std::string& event, PriorityLevel priority, const Fields& fields) {
    Write(event, priority, fields);
}

void TarvoAnalytics::SetOutputPath(std::optional<std::filesystem::path> path) {
    // Passing nullopt brings back the default path.
    S().outputPath = std::move(path);
}

std::filesystem::path TarvoAnalytics::OutputPath() {
    if (S().outputPath) return *S().outputPath;
    return std::filesystem::path(engine::Platform::PersistentDataPath()) / "analytics.jsonl";
}

void TarvoAnalytics::SetCountry(std::string country) {
    // Once set, LANG is no longer consulted until Reset, even if the country is empty.
    S().countryOverride = std::move(country);
}

void TarvoAnalytics::Reset() {
    // Assigning a fresh State also forgets the reported failure, so the same path can raise an
    // error line again.
    S() = State{};
}
