#include "game/scenes/ContentLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/publisher/TarvoLocalization.h"

namespace content {
namespace {

// The file's JSON, or a discarded value after one error line.
nlohmann::json ReadJson(const std::string& path) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) return nlohmann::json(nlohmann::json::value_t::discarded);  // the store logged why
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) engine::Log::Error("Content: " + path + ".json is not valid JSON");
    return parsed;
}

std::string Text(const nlohmann::json& object, const char* key, const std::string& fallback = {}) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int32_t Int(const nlohmann::json& object, const char* key, int32_t fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int32_t>() : fallback;
}

}  // namespace

bool LoadStrings(const std::string& language) {
    std::string lang = language.empty() ? "en" : language;
    auto text = engine::Resources::LoadText("strings/" + lang);
    if (!text && lang != "en") {
        engine::Log::Error("Content: no strings for the language '" + lang + "'; using English");
        text = engine::Resources::LoadText("strings/en");
    }
    return text && TarvoLocalization::ParseStringsFile(*text, "strings/" + lang + ".json");
}

std::shared_ptr<TattooGunSkinConfig> LoadGunSkins(const std::string& path) {
    auto config = std::make_shared<TattooGunSkinConfig>();
    const nlohmann::json root = ReadJson(path);
    if (!root.is_object() || !root.contains("tattooGunSkins") || !root["tattooGunSkins"].is_array()) {
        if (!root.is_discarded()) engine::Log::Error("Content: " + path + ".json has no \"tattooGunSkins\" list");
        return config;
    }
    int index = 0;
    for (const auto& entry : root["tattooGunSkins"]) {
        const std::string where = path + ".json, skin " + std::to_string(index++);
        if (!entry.is_object() || Text(entry, "nonLocalizedName").empty()) {
            engine::Log::Error("Content: " + where + " has no \"nonLocalizedName\"; skipped");
            continue;
        }
        TattooSkinData skin;
        skin.nonLocalizedName = Text(entry, "nonLocalizedName");
        skin.nameId = Text(entry, "nameId", skin.nonLocalizedName);
        const std::string model = Text(entry, "model");
        if (!model.empty()) skin.skin = DynamicSkinModel("Assets/Resources/" + model + ".png");
        const std::string icon = Text(entry, "icon");
        if (!icon.empty()) {
            skin.skinIcon = engine::Resources::Load<engine::Sprite>(icon);
            if (!skin.skinIcon) engine::Log::Error("Content: " + where + " (" + skin.nonLocalizedName + "): no icon picture '" + icon + "'");
        }
        const std::string type = Text(entry, "unlockType", "Currency");
        if (type == "Currency") skin.unlockType = UnlockType::Currency;
        else if (type == "RewardedAd") skin.unlockType = UnlockType::RewardedAd;
        else if (type == "Gift") skin.unlockType = UnlockType::Gift;
        else if (type == "Unique") skin.unlockType = UnlockType::Unique;
        else engine::Log::Error("Content: " + where + ": unknown unlockType '" + type + "'; Currency is used");
        skin.price = std::max(0, Int(entry, "price", 0));
        skin.adsToUnlock = std::max(1, Int(entry, "adsToUnlock", 1));
        config->tattooGunSkins.push_back(std::move(skin));
    }
    return config;
}

void ConfigureServices(SDKInitializer& sdk, const std::string& path) {
    const nlohmann::json root = ReadJson(path);
    if (!root.is_object()) {
        if (!root.is_discarded()) engine::Log::Error("Content: " + path + ".json is not an object");
        return;
    }
    if (auto events = root.find("attributionEvents"); events != root.end() && events->is_array()) {
        for (const auto& e : *events) {
            if (!e.is_object() || Text(e, "name").empty()) {
                engine::Log::Error("Content: " + path + ".json: an attribution event without a name; skipped");
                continue;
            }
            sdk.attributionEvents.push_back({Text(e, "name"), Text(e, "iosToken"), Text(e, "androidToken")});
        }
    }
    sdk.androidAppToken = Text(root, "androidAppToken");
    sdk.iosAppToken = Text(root, "iosAppToken");
    if (auto box = root.find("rateBox"); box != root.end() && box->is_object()) {
        SDKInitializer::RateBoxData data{TarvoLocalization::Get(Text(*box, "title")),
                                         TarvoLocalization::Get(Text(*box, "description")),
                                         TarvoLocalization::Get(Text(*box, "ok")),
                                         TarvoLocalization::Get(Text(*box, "cancel")), Text(*box, "storeLink")};
        sdk.androidRateBoxData = data;
        sdk.iosRateBoxData = data;
    }
}

}  // namespace content
