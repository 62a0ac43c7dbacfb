/*
 * Reads a stored int by checking its type first: an absent key gives the default, an int is
 * returned, and anything else is set aside.
 */
#include "game/core/StoredInt.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/SettingsKeys.h"

using engine::Settings;

int32_t ReadStoredInt(std::string_view key, int32_t defaultValue, std::string_view owner) {
    const std::string_view type = Settings::TypeOf(key);
    if (type.empty()) return defaultValue;
    if (type == "int") return Settings::GetInt(key, defaultValue);
    const std::string aside = SettingsKeys::Corrupt(key);
    engine::Log::Error(std::string(owner) + ": stored \"" + std::string(key) + "\" is not a whole number (" +
                       std::string(type) + "); using " + std::to_string(defaultValue) +
                       " and keeping it under \"" + aside + "\"");
    // The copy must come before the delete, which removes its source. Later reads then find no key
    // and return the default without logging again.
    Settings::CopyKey(key, aside);
    Settings::DeleteKey(key);
    return defaultValue;
}
