#pragma once
// The saved state of one shop section: which variant is shown and which variants are owned.
// The store screen's controller uses the same record (it reads it afresh for its panel).
//
// Stored as JSON text under "<shop location>_<section idName>":
//   {"selected": "Welcome",
//    "upgrades": {"_keys": ["Welcome", "Stripes"], "_values": [true, false],
//                 "_keyValues": ["Welcome", "Stripes"],
//                 "reorderableList": null, "reqReferences": null, "isExpanded": false}}
// The map keeps its names in insertion order (a variant added to a scene later joins at the end).
// Reading counts only "_keys" and "_values": each name takes the value at its position, a missing
// value is false. Members that are absent read as their defaults; a text that is not JSON, or a
// member of the wrong kind, makes the whole text malformed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UpgradeSection {
    // An insertion-ordered map from variant name to its owned flag.
    class Upgrades {
      public:
        [[nodiscard]] bool ContainsKey(const std::string& name) const { return Find(name).has_value(); }
        // False for a name that is not in the map.
        [[nodiscard]] bool Get(const std::string& name) const;
        // Adds the name at the end, or changes its flag where it already is.
        void Set(const std::string& name, bool owned);
        [[nodiscard]] size_t Count() const { return keys_.size(); }
        [[nodiscard]] const std::vector<std::string>& Keys() const { return keys_; }
        [[nodiscard]] const std::vector<bool>& Values() const { return values_; }

      private:
        [[nodiscard]] std::optional<size_t> Find(const std::string& name) const;
        std::vector<std::string> keys_;
        std::vector<bool> values_;
    };

    std::string selected;
    Upgrades upgrades;

    [[nodiscard]] std::string ToJson() const;
    // Nothing for malformed text. Empty text is a fresh record (no key stored yet).
    [[nodiscard]] static std::optional<UpgradeSection> FromJson(std::string_view text);

    // The record stored under `key`: a fresh one when the key is absent. A malformed stored text
    // logs one error line naming the key, is kept under "<key>.corrupt" and reads as a fresh record.
    [[nodiscard]] static UpgradeSection Load(const std::string& key);
    void Save(const std::string& key) const;
};
