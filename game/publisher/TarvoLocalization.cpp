/*
 * Holds one process-wide table of texts by key, replaced by each successful parse, read by the
 * lookups and emptied by Reset.
 */
#include "game/publisher/TarvoLocalization.h"

#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {
struct State {
    std::unordered_map<std::string, std::string> strings;
    std::set<std::string> reportedMissing;
};
// Built on the first call, so static initialisers elsewhere can already use it.
State& S() {
    static State s;
    return s;
}
}  // namespace

bool TarvoLocalization::ParseStringsFile(std::string_view json, const std::string& sourceName) {
    // With exceptions off, malformed text gives a discarded value, which fails is_object() just as
    // an array does.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Error("TarvoLocalization: " + sourceName +
                           " is not a JSON object of key -> text; no strings loaded");
        return false;
    }
    // Cleared only after the check, so a rejected file leaves the earlier strings in use.
    S().strings.clear();
    S().reportedMissing.clear();
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
            engine::Log::Error("TarvoLocalization: " + sourceName + ": the value of '" + key +
                               "' is not text; skipped");
            continue;
        }
        S().strings[key] = value.get<std::string>();
    }
    // Also true for {} or when every entry was skipped, leaving an empty table.
    return true;
}

std::string TarvoLocalization::Get(const std::string& key) {
    auto it = S().strings.find(key);
    if (it != S().strings.end()) return it->second;
    // insert reports true only for a new key, so repeated lookups log once until the next
    // successful parse or Reset.
    if (S().reportedMissing.insert(key).second)
        engine::Log::Warning("TarvoLocalization: no text for the key '" + key + "'");
    return key;
}

bool TarvoLocalization::Has(const std::string& key) {
    return S().strings.count(key) > 0;
}

std::string TarvoLocalization::GetOr(const std::string& key, const std::string& fallback) {
    auto it = S().strings.find(key);
    return it != S().strings.end() ? it->second : fallback;
}
size_t TarvoLocalization::Count() {
    return S().strings.size();
}
void TarvoLocalization::Reset() {
    S() = State{};
}
