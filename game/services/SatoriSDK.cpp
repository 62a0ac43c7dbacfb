/*
 * Keeps the game's tunable values in the settings store, and UpdateRemoteConfigValues overwrites
 * them with the built-in constants. Getters supply a fallback for an absent key; setters read the
 * old value through the getter, report a difference as a debug analytics event, then store. Lists
 * are kept as JSON text, and the two parse functions turn them into vectors, answering bad text
 * with an error log and an empty vector. Page orders have one key per position in the level order,
 * chosen by the shared pageOrderIndex, which must be set before that getter or setter is called.
 */
#include "game/services/SatoriSDK.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/SettingsKeys.h"

using engine::Settings;

int32_t SatoriSDK::pageOrderIndex = 0;

namespace {

// Built-in values, written at every start.
constexpr float satori_cancel_delay = 2.2f;
const char* const satori_draw_tutorial = "PalmTree";
const char* const satori_fill_tutorial = "BowlingBall";
const char* const satori_tattoo_page_prices =
    "[0,20,55,75,90,105,120,145,170,195,220,245,270,295,320,345,370,395,420,445,470,495]";
constexpr int32_t satori_progression_giftBoxDay = 2;
const char* const satori_rate_us_levels = "[3,8,23,73,123]";
constexpr int32_t satori_progression_tattoosPerDay = 4;
constexpr float satori_offer_tipJarReward = 5;
const char* const satori_vip_levels = "[3,4,6]";
constexpr int32_t satori_offer_vipReward = 400;
constexpr PriorityLevel satori_event_priority_level = PriorityLevel::P3;
const char* const satori_additional_countries = "[]";
// Position 19 holds 20 and position 20 holds 19; the others hold their own index. The 22 entries
// also decide how many page-order keys UpdateRemoteConfigValues writes.
const char* const kLevelOrderStart = "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,20,19,21]";
const char* const kPageOrderStart = "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14]";

// Shortest text that reads back as the same float: "1", "2.2", "5".
std::string FloatText(float v) {
    // 32 characters are ample for the shortest form of a float, so the to_string fallback, which
    // would write 2.2 as "2.200000", is only a guard.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

void ValueChanged(std::string_view key, const std::string& oldValue, const std::string& newValue) {
    TarvoAnalytics::DebugEvent(std::string(key) + "'s Old Value:" + oldValue + "\n New Value:" + newValue);
}

// The store is written even when nothing changed, so a key that was absent becomes present. With
// no gift-box limit stored, the old value reads as 2, the new one is 2, no event goes out, and 2
// is still written.
void SetInt(std::string_view key, int32_t oldValue, int32_t value) {
    if (oldValue != value) ValueChanged(key, std::to_string(oldValue), std::to_string(value));
    Settings::SetInt(key, value);
}

void SetFloat(std::string_view key, float oldValue, float value) {
    // A NaN on either side, or the same infinity on both, makes the difference NaN, which counts
    // as no change. With no cancel delay stored, the old value reads as 1 and the new one is 2.2,
    // so a change from "1" to "2.2" is reported.
    const float difference = value - oldValue;
    if (difference != 0 && !std::isnan(difference)) ValueChanged(key, FloatText(oldValue), FloatText(value));
    Settings::SetFloat(key, value);
}

void SetString(std::string_view key, const std::string& oldValue, const std::string& value) {
    if (oldValue != value) ValueChanged(key, oldValue, value);
    Settings::SetString(key, value);
}

}  // namespace

// ---- getters: the stored value, or the default when absent ----

float SatoriSDK::no_thanks_appear_delay() {
    return Settings::GetFloat(SettingsKeys::AdsCancelDelay, 1);
}
std::string SatoriSDK::ftue_draw_tutorial_tattoo() {
    return Settings::GetString(SettingsKeys::FtueDrawTutorial, "PalmTree");
}
std::string SatoriSDK::ftue_fill_tutorial_tattoo() {
    return Settings::GetString(SettingsKeys::FtueFillTutorial, "BowlingBall");
}
std::string SatoriSDK::tattoo_page_pricesJson() {
    // This fallback has 13 prices and the built-in table 22, so the list's length depends on
    // whether UpdateRemoteConfigValues has stored its table yet.
    return Settings::GetString(SettingsKeys::TattooPagePrices,
                               "[0,20,55,90,135,180,225,270,315,360,405,450,495]");
}
std::string SatoriSDK::levelOrderJson() {
    // Unlike kLevelOrderStart, this fallback also reorders early entries: position 2 holds 3 and
    // position 3 holds 2.
    return Settings::GetString(SettingsKeys::LevelOrder,
                               "[0,1,3,2,5,7,6,4,8,10,9,11,12,13,14,17,16,15,18,20,19,21]");
}
std::string SatoriSDK::pageOrderJson() {
    return Settings::GetString(PageOrderKey(pageOrderIndex), kPageOrderStart);
}
int32_t SatoriSDK::giftBoxDay() {
    return Settings::GetInt(SettingsKeys::GiftBoxDailyLimit, 2);
}
std::string SatoriSDK::rate_us_levelsJson() {
    return Settings::GetString(SettingsKeys::RateUsLevel, "[3,8,23,73,123]");
}
int32_t SatoriSDK::tattoosPerDay() {
    return Settings::GetInt(SettingsKeys::TattoosDailyLimit, 4);
}
float SatoriSDK::RvTipJarCash() {
    return Settings::GetFloat(SettingsKeys::TipJarReward, 5);
}
std::string SatoriSDK::vipLevelsJson() {
    return Settings::GetString(SettingsKeys::VipCustomerLevels, "[2,3,6]");
}
int32_t SatoriSDK::VIPReward() {
    return Settings::GetInt(SettingsKeys::VipCustomerReward, 400);
}
PriorityLevel SatoriSDK::eventPriorityLevel() {
    const std::string name = Settings::GetString(SettingsKeys::EventPriorityLevel, "P3");
    // The level is stored by name, so the text may match no level; it is then logged and read as
    // P3, the same as an absent key.
    if (auto level = ParsePriorityLevel(name)) return *level;
    engine::Log::Error("SatoriSDK: \"event_priority_level\" holds '" + name +
                       "', not a priority level; using P3");
    return PriorityLevel::P3;
}
std::string SatoriSDK::additionalCountriesJson() {
    return Settings::GetString(SettingsKeys::AdditionalCounties, "[]");
}

std::string SatoriSDK::PageOrderKey(int32_t index) {
    return SettingsKeys::PageOrder(index);
}

// ---- setters: report a change, then store ----

void SatoriSDK::Set_no_thanks_appear_delay(float v) {
    SetFloat(SettingsKeys::AdsCancelDelay, no_thanks_appear_delay(), v);
}
void SatoriSDK::Set_ftue_draw_tutorial_tattoo(const std::string& v) {
    SetString(SettingsKeys::FtueDrawTutorial, ftue_draw_tutorial_tattoo(), v);
}
void SatoriSDK::Set_ftue_fill_tutorial_tattoo(const std::string& v) {
    SetString(SettingsKeys::FtueFillTutorial, ftue_fill_tutorial_tattoo(), v);
}
void SatoriSDK::Set_tattoo_page_pricesJson(const std::string& v) {
    SetString(SettingsKeys::TattooPagePrices, tattoo_page_pricesJson(), v);
}
void SatoriSDK::Set_levelOrderJson(const std::string& v) {
    SetString(SettingsKeys::LevelOrder, levelOrderJson(), v);
}
void SatoriSDK::Set_pageOrderJson(const std::string& v) {
    // The key and the old value both follow pageOrderIndex, so the comparison and the write
    // concern the same entry.
    SetString(PageOrderKey(pageOrderIndex), pageOrderJson(), v);
}
void SatoriSDK::Set_giftBoxDay(int32_t v) {
    SetInt(SettingsKeys::GiftBoxDailyLimit, giftBoxDay(), v);
}
void SatoriSDK::Set_rate_us_levelsJson(const std::string& v) {
    SetString(SettingsKeys::RateUsLevel, rate_us_levelsJson(), v);
}
void SatoriSDK::Set_tattoosPerDay(int32_t v) {
    SetInt(SettingsKeys::TattoosDailyLimit, tattoosPerDay(), v);
}
void SatoriSDK::Set_RvTipJarCash(float v) {
    SetFloat(SettingsKeys::TipJarReward, RvTipJarCash(), v);
}
void SatoriSDK::Set_vipLevelsJson(const std::string& v) {
    SetString(SettingsKeys::VipCustomerLevels, vipLevelsJson(), v);
}
void SatoriSDK::Set_VIPReward(int32_t v) {
    SetInt(SettingsKeys::VipCustomerReward, VIPReward(), v);
}
void SatoriSDK::Set_eventPriorityLevel(PriorityLevel v) {
    // Stored text that names no level reads as P3 here, so setting P3 reports no change, yet the
    // write below still replaces that text.
    const PriorityLevel old = eventPriorityLevel();
    if (old != v)
        ValueChanged(SettingsKeys::EventPriorityLevel, PriorityLevelName(old), PriorityLevelName(v));
    Settings::SetString(SettingsKeys::EventPriorityLevel, PriorityLevelName(v));
}
void SatoriSDK::Set_additionalCountriesJson(const std::string& v) {
    SetString(SettingsKeys::AdditionalCounties, additionalCountriesJson(), v);
}

// ---- parsing ----

std::vector<int32_t> SatoriSDK::ParseIntArray(const std::string& json, const std::string& what) {
    std::vector<int32_t> out;
    // With exceptions switched off, malformed text gives a discarded value, which is not an array
    // and so falls through to the error below.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_array()) {
        for (const auto& v : parsed) {
            // One wrong element rejects the whole list. 2.0 is wrong too, because it parses as a
            // floating-point number.
            if (!v.is_number_integer()) {
                out.clear();
                break;
            }
            out.push_back(v.get<int32_t>());
        }
        // Comparing sizes tells a finished loop from an abandoned one: [3,8] gives 2 and 2, while
        // [3,"a"] is cleared to 0 against 2. An empty array gives 0 and 0, so it is a valid empty
        // result with no error logged.
        if (out.size() == parsed.size()) return out;
    }
    engine::Log::Error("SatoriSDK: " + what + " is not a JSON array of integers: " + json);
    return {};
}

std::vector<std::string> SatoriSDK::ParseStringArray(const std::string& json, const std::string& what) {
    std::vector<std::string> out;
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    // Same scheme as ParseIntArray, and numbers are not converted: ["a",1] fails as a whole. The
    // built-in list of additional countries, [], passes as an empty vector.
    if (parsed.is_array()) {
        for (const auto& v : parsed) {
            if (!v.is_string()) {
                out.clear();
                break;
            }
            out.push_back(v.get<std::string>());
        }
        if (out.size() == parsed.size()) return out;
    }
    engine::Log::Error("SatoriSDK: " + what + " is not a JSON array of strings: " + json);
    return {};
}

void SatoriSDK::UpdateRemoteConfigValues(std::vector<int32_t>& levelOrderValues,
                                         std::vector<std::vector<int32_t>>& pageOrder,
                                         std::vector<std::string>& additionalCountries) {
    engine::Log::Info("UPDATING REMOTE CONFIG VALUES");
    Set_no_thanks_appear_delay(satori_cancel_delay);
    Set_ftue_draw_tutorial_tattoo(satori_draw_tutorial);
    Set_ftue_fill_tutorial_tattoo(satori_fill_tutorial);
    Set_tattoo_page_pricesJson(satori_tattoo_page_prices);

    Set_levelOrderJson(kLevelOrderStart);
    // Read back through the getter, so the caller gets what the store holds. If this parse failed,
    // the loop below would not run and pageOrder would stay empty.
    levelOrderValues = ParseIntArray(levelOrderJson(), "\"levelOrder\"");
    pageOrder.clear();
    for (size_t i = 0; i < levelOrderValues.size(); ++i) {
        // Must come before the setter and getter below, which take their key from it. The index is
        // the position in the level order, not the level listed there: position 19 lists 20 but
        // uses index 19. It is left at 21 after the 22 rounds, so later users of the page order
        // must set their own.
        pageOrderIndex = static_cast<int32_t>(i);
        Set_pageOrderJson(kPageOrderStart);
        pageOrder.push_back(ParseIntArray(pageOrderJson(), "\"" + PageOrderKey(pageOrderIndex) + "\""));
    }

    // With nothing stored yet, only the VIP levels in this group report a change, from [2,3,6] to
    // [3,4,6]; the other values equal their getters' fallbacks.
    Set_giftBoxDay(satori_progression_giftBoxDay);
    Set_rate_us_levelsJson(satori_rate_us_levels);
    Set_tattoosPerDay(satori_progression_tattoosPerDay);
    Set_RvTipJarCash(satori_offer_tipJarReward);
    Set_vipLevelsJson(satori_vip_levels);
    Set_VIPReward(satori_offer_vipReward);
    Set_eventPriorityLevel(satori_event_priority_level);

    Set_additionalCountriesJson(satori_additional_countries);
    additionalCountries = ParseStringArray(additionalCountriesJson(), "\"additional_counties\"");
}
