/*
 * Turns a section's record into JSON text and back, and moves that text to and from the settings.
 * The map lives in two parallel vectors that only Set changes, so an index found by name is valid
 * in both. FromJson separates incomplete text, which yields defaults, from text of the wrong
 * shape, which yields nothing. Load answers the latter with an empty record, after copying what
 * was stored to a side key, because the next Save writes over the original.
 */
#include "game/shop/UpgradeSection.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/SettingsKeys.h"

using ordered_json = nlohmann::ordered_json;

std::optional<size_t> UpgradeSection::Upgrades::Find(const std::string& name) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == name) return i;
    return std::nullopt;
}

bool UpgradeSection::Upgrades::Get(const std::string& name) const {
    const auto at = Find(name);
    // The index is tested before it is used, so an unknown name reads as not owned.
    return at && values_[*at];
}

void UpgradeSection::Upgrades::Set(const std::string& name, bool owned) {
    // A known name keeps its position, so changing a flag does not alter the stored order.
    if (const auto at = Find(name)) {
        values_[*at] = owned;
        return;
    }
    keys_.push_back(name);
    values_.push_back(owned);
}

std::string UpgradeSection::ToJson() const {
    // The ordered JSON type writes members in the order they are added; the plain one would sort
    // them by name.
    ordered_json keys = ordered_json::array();
    ordered_json values = ordered_json::array();
    for (size_t i = 0; i < upgrades.Count(); ++i) {
        keys.push_back(upgrades.Keys()[i]);
        // Elements of a vector of bool come out as proxy objects; the cast makes a real boolean,
        // which FromJson insists on.
        values.push_back(static_cast<bool>(upgrades.Values()[i]));
    }
    ordered_json map;
    map["_keys"] = keys;
    map["_values"] = values;
    // The serializable dictionary writes its names a second time and three members of its editor
    // drawer; they carry nothing when read back.
    map["_keyValues"] = keys;
    map["reorderableList"] = nullptr;
    map["reqReferences"] = nullptr;
    map["isExpanded"] = false;
    ordered_json root;
    root["selected"] = selected;
    root["upgrades"] = std::move(map);
    return root.dump();
}

std::optional<UpgradeSection> UpgradeSection::FromJson(std::string_view text) {
    UpgradeSection out;
    // Blank text is a fresh record, not an error, since Load passes an empty string here when the
    // key is absent.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return out;
    // With exceptions off, a syntax error comes back as a discarded value, which the next line
    // turns into nothing.
    const ordered_json root = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;

    if (const auto it = root.find("selected"); it != root.end() && !it->is_null()) {
        if (!it->is_string()) return std::nullopt;
        out.selected = it->get<std::string>();
    }
    const auto map = root.find("upgrades");
    if (map == root.end() || map->is_null()) return out;
    if (!map->is_object()) return std::nullopt;

    std::vector<std::string> keys;
    std::vector<bool> values;
    if (const auto k = map->find("_keys"); k != map->end() && !k->is_null()) {
        if (!k->is_array()) return std::nullopt;
        for (const auto& name : *k) {
            if (!name.is_string()) return std::nullopt;
            keys.push_back(name.get<std::string>());
        }
    }
    if (const auto v = map->find("_values"); v != map->end() && !v->is_null()) {
        if (!v->is_array()) return std::nullopt;
        for (const auto& flag : *v) {
            if (!flag.is_boolean()) return std::nullopt;
            values.push_back(flag.get<bool>());
        }
    }
    // Names lead and flags follow: names A and B with the single flag true give A owned and B not,
    // and surplus flags are dropped. A repeated name keeps its first position and takes its last
    // flag.
    for (size_t i = 0; i < keys.size(); ++i) out.upgrades.Set(keys[i], i < values.size() && values[i]);
    return out;
}

UpgradeSection UpgradeSection::Load(const std::string& key) {
    // A value of another type is kept exactly as stored (and not read as text, which would log a
    // second line); the section saves a rebuilt state over the key.
    if (engine::Settings::HasKey(key) && engine::Settings::TypeOf(key) != "string") {
        engine::Log::Error("UpgradableSection: stored \"" + key + "\" is stored as " +
                           std::string(engine::Settings::TypeOf(key)) +
                           ", not as a section state; starting from an empty one and keeping it under \"" +
                           SettingsKeys::Corrupt(key) + "\"");
        engine::Settings::CopyKey(key, SettingsKeys::Corrupt(key));
        return {};
    }
    const std::string text = engine::Settings::GetString(key, "");
    if (auto parsed = FromJson(text)) return std::move(*parsed);
    // Keep the bad text where a person can find it; the section saves a rebuilt state over the key.
    engine::Log::Error("UpgradableSection: stored \"" + key +
                       "\" is not a section state; starting from an empty one and keeping the text under \"" +
                       SettingsKeys::Corrupt(key) + "\"");
    engine::Settings::SetString(SettingsKeys::Corrupt(key), text);
    return {};
}

void UpgradeSection::Save(const std::string& key) const {
    engine::Settings::SetString(key, ToJson());
}
