/*
 * Turns JSON text from the resource store into the catalogue, the localized strings, the gun skins
 * and the service settings. Fields that are absent or of the wrong type mostly fall back to
 * defaults, while entries that cannot be used are logged and dropped. For the catalogue the
 * designs are read first into a table by name, because the groups refer to them by name and take
 * their entries from it. The current language is the one piece of shared state. The service
 * settings look their texts up in the localization, so the strings must be loaded before them.
 */
#include "game/scenes/ContentLoader.h"

#include <algorithm>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Png.h"
#include "engine/resources/Resources.h"
#include "game/catalogue/TattooConfig.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/publisher/TarvoLocalization.h"

namespace content {
namespace {

// The file's JSON, or a discarded value after one error line.
nlohmann::json ReadJson(const std::string& path) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) return nlohmann::json(nlohmann::json::value_t::discarded);  // the store logged why
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which callers test for so that they do not log the same failure again.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) engine::Log::Error("Content: " + path + ".json is not valid JSON");
    return parsed;
}

// A key that is absent and a value that is not a string are treated alike: both give the fallback
// without an error line.
std::string Text(const nlohmann::json& object, const char* key, const std::string& fallback = {}) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Takes whole numbers only; 2.0 or "2" in the file gives the fallback.
int32_t Int(const nlohmann::json& object, const char* key, int32_t fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int32_t>() : fallback;
}

// A resource path as a resource reference stores it: below a "Resources" folder, with extension.
std::string ReferencePath(const std::string& resourcePath) {
    // For example "tattoos/rose" becomes "Resources/tattoos/rose.png".
    return "Resources/" + resourcePath + ".png";
}

// Why a design's picture cannot be used, or nothing. A quick look only (no decoding): the
// catalogue has over a thousand pictures and the start must stay quick.
std::optional<std::string> PictureProblem(const std::string& resourcePath) {
    static constexpr std::string_view kPng[] = {".png"};
    const auto file = resourcePath.empty() ? std::nullopt : engine::Resources::Locate(resourcePath, kPng);
    if (!file) return "does not exist";
    if (auto shape = engine::ProbePng(*file); !shape) return "is not a usable picture (" + shape.error + ")";
    return std::nullopt;
}

// By name; a design left out (already reported) is there as null, so the groups naming it say
// nothing more about it.
using DesignTable = std::map<std::string, std::shared_ptr<TattooDataConfig>>;

// A name ends up in the table in one of two ways: with its configuration, or with null when a
// picture failed. A name that is not in the table at all was never listed, and ReadGroup reports
// that case.
DesignTable ReadDesigns(const nlohmann::json& root, const std::string& file) {
    DesignTable designs;
    auto list = root.find("designs");
    if (list == root.end() || !list->is_array()) {
        engine::Log::Error("Content: " + file + " has no \"designs\" list");
        return designs;
    }
    for (const auto& d : *list) {
        const std::string name = d.is_object() ? Text(d, "name") : "";
        if (name.empty()) {
            engine::Log::Error("Content: " + file + ": a design without a name; skipped");
            continue;
        }
        // This also matches a null entry, so a later design cannot take over the name of one that
        // was left out.
        if (designs.count(name)) {
            engine::Log::Error("Content: " + file + ": the design name '" + name +
                               "' is used twice; the first is kept");
            continue;
        }
        bool complete = true;
        for (const char* picture : {"tattoo", "outline", "mask"}) {
            const std::string path = Text(d, picture);
            if (const auto problem = PictureProblem(path)) {
                engine::Log::Error("Content: " + file + ", design '" + name + "': its " + picture +
                                   " picture '" + path + "' " + *problem + "; the design is left out");
                complete = false;
                // One bad picture is enough to drop the design, so the others are not probed and
                // the design gets a single error line.
                break;
            }
        }
        if (!complete) {
            designs[name] = nullptr;
            continue;
        }
        auto config = std::make_shared<TattooDataConfig>();
        config->name = name;
        config->motif = Text(d, "motif");
        config->theme = Text(d, "theme");
        // Without a number here the configuration keeps its own default difficulty.
        if (auto difficulty = d.find("difficulty"); difficulty != d.end() && difficulty->is_number())
            config->difficulty = difficulty->get<double>();
        config->tattooData.tattoo = DynamicSprite(ReferencePath(Text(d, "tattoo")));
        config->tattooData.outline = DynamicSprite(ReferencePath(Text(d, "outline")));
        config->tattooData.mask = DynamicSprite(ReferencePath(Text(d, "mask")));
        // Clamped before the cast so that the enum gets a value from 0 to 2: a file value of 7
        // becomes 2, -1 becomes 0, and an absent one is 0. The base colour below is handled the
        // same way with 0 to 11.
        config->tattooData.gunWidthSelection =
            static_cast<GunWidth>(std::clamp(Int(d, "gunWidthSelection", 0), 0, 2));
        config->tattooData.baseColorSelection =
            static_cast<ColorSelection>(std::clamp(Int(d, "baseColorSelection", 0), 0, 11));
        designs[name] = std::move(config);
    }
    return designs;
}

// Builds one catalogue page from the design table. The result is null when the entry is not an
// object, which is not logged, or when none of its designs can be used, which is.
std::shared_ptr<TattooGroupConfig> ReadGroup(const nlohmann::json& g, const DesignTable& designs,
                                             const std::string& file) {
    if (!g.is_object()) return nullptr;
    auto group = std::make_shared<TattooGroupConfig>();
    group->name = Text(g, "name", "?");
    group->theme = Text(g, "theme");
    group->title = Text(g, "title");
    const std::string where = file + ", group '" + group->name + "'";
    if (auto stars = g.find("starsRequired"); stars != g.end() && stars->is_number())
        group->starsRequired = stars->get<float>();
    auto entryFor = [&](const std::string& name,
                        const char* role) -> std::shared_ptr<TattooGroupConfig::ArrayElement> {
        auto it = designs.find(name);
        // A null in the table was already reported by ReadDesigns, so it is passed over silently;
        // an unknown name gets its error line below.
        if (it != designs.end() && !it->second) return nullptr;
        if (it == designs.end()) {
            engine::Log::Error("Content: " + where + ": " + role + " '" + name +
                               "' is not an available design");
            return nullptr;
        }
        return std::make_shared<TattooGroupConfig::ArrayElement>(TattooGroupConfig::ArrayElement{it->second});
    };
    // An absent key gives an empty name, which ReadDesigns never stores, so it is logged as
    // unavailable and the fallback further down fills the entry.
    group->firstOnBoardingTattoo = entryFor(Text(g, "firstOnBoardingTattoo"), "firstOnBoardingTattoo");
    group->fillOnBoardingTattoo = entryFor(Text(g, "fillOnBoardingTattoo"), "fillOnBoardingTattoo");
    if (auto list = g.find("tattoos"); list != g.end() && list->is_array()) {
        for (const auto& n : *list) {
            if (!n.is_string()) continue;
            if (auto entry = entryFor(n.get<std::string>(), "design"))
                group->tattoos.push_back(std::move(entry));
        }
    }
    // The onboarding entries must exist for the name lookup and the tutorials: fall back to the
    // page's first designs rather than leave them empty.
    if (!group->firstOnBoardingTattoo && !group->tattoos.empty())
        group->firstOnBoardingTattoo =
            std::make_shared<TattooGroupConfig::ArrayElement>(*group->tattoos.front());
    // The first design stands in for the first entry and the last one for this entry; on a page
    // with a single design both name that design, in separate elements.
    if (!group->fillOnBoardingTattoo && !group->tattoos.empty())
        group->fillOnBoardingTattoo =
            std::make_shared<TattooGroupConfig::ArrayElement>(*group->tattoos.back());
    // Only the "tattoos" list counts here: a page whose onboarding entries are valid but whose
    // list came out empty is still left out.
    if (group->tattoos.empty()) {
        engine::Log::Error("Content: " + where + " has no available design; the group is left out");
        return nullptr;
    }
    return group;
}

}  // namespace

// Null when the file cannot be read, is not an object or yields no regular page. Missing season
// pages or a missing VIP group are logged but do not make the catalogue unusable.
std::shared_ptr<TattooConfig> LoadCatalogue(const std::string& path) {
    const std::string file = path + ".json";
    const nlohmann::json root = ReadJson(path);
    if (!root.is_object()) {
        if (!root.is_discarded()) engine::Log::Error("Content: " + file + " is not an object");
        return nullptr;
    }
    const DesignTable designs = ReadDesigns(root, file);
    auto config = std::make_shared<TattooConfig>();
    auto readGroups = [&](const char* key, std::vector<std::shared_ptr<TattooGroupConfig>>& into) {
        auto list = root.find(key);
        if (list == root.end() || !list->is_array()) {
            engine::Log::Error("Content: " + file + " has no \"" + key + "\" list");
            return;
        }
        // A group that ReadGroup gives up on is skipped, so the target list holds no null entries
        // and may be shorter than the list in the file.
        for (const auto& g : *list)
            if (auto group = ReadGroup(g, designs, file)) into.push_back(std::move(group));
    };
    readGroups("tattoos", config->tattoos);
    readGroups("seasonTattoos", config->seasonTattoos);
    if (auto vip = root.find("vipTattoos"); vip != root.end())
        config->vipTattoos = ReadGroup(*vip, designs, file);
    if (!config->vipTattoos) engine::Log::Error("Content: " + file + " has no usable VIP group");
    if (config->tattoos.empty()) {
        engine::Log::Error("Content: " + file + " has no playable page; the catalogue is unusable");
        return nullptr;
    }
    return config;
}

namespace {
// Held in a function-local static, so it is ready at its first use whatever the order of static
// initialisation.
std::string& CurrentLanguage() {
    static std::string language = "en";
    return language;
}

// An empty language means English. English is tried a second time only if another language failed;
// if English itself is missing the result is nothing.
std::optional<std::string> StringsOf(const std::string& language) {
    const std::string lang = language.empty() ? "en" : language;
    auto text = engine::Resources::LoadText("strings/" + lang);
    if (!text && lang != "en") {
        engine::Log::Error("Content: no strings for the language '" + lang + "'; using English");
        text = engine::Resources::LoadText("strings/en");
    }
    return text;
}
}  // namespace

void SetLanguage(const std::string& language) {
    CurrentLanguage() = language.empty() ? "en" : language;
}
const std::string& Language() {
    return CurrentLanguage();
}

// Gives the text for the language set by SetLanguage, with the English fallback of StringsOf, or
// an empty string when neither file loads.
std::string StringsFileText() {
    return StringsOf(CurrentLanguage()).value_or("");
}

// Works on its argument alone and leaves the language kept by SetLanguage as it was. False when
// there is no text or when the parser rejects it.
bool LoadStrings(const std::string& language) {
    const auto text = StringsOf(language);
    return text && TarvoLocalization::ParseStringsFile(*text, "strings/" + language + ".json");
}

std::shared_ptr<TattooGunSkinConfig> LoadGunSkins(const std::string& path) {
    auto config = std::make_shared<TattooGunSkinConfig>();
    const nlohmann::json root = ReadJson(path);
    // The order of these tests matters: indexing a const JSON object with a key it lacks is
    // undefined, so contains has to come before the brackets.
    if (!root.is_object() || !root.contains("tattooGunSkins") || !root["tattooGunSkins"].is_array()) {
        if (!root.is_discarded())
            engine::Log::Error("Content: " + path + ".json has no \"tattooGunSkins\" list");
        return config;
    }
    int index = 0;
    for (const auto& entry : root["tattooGunSkins"]) {
        // The index advances for skipped entries too, so the number in an error line is the
        // entry's position in the file, counted from 0.
        const std::string where = path + ".json, skin " + std::to_string(index++);
        if (!entry.is_object() || Text(entry, "nonLocalizedName").empty()) {
            engine::Log::Error("Content: " + where + " has no \"nonLocalizedName\"; skipped");
            continue;
        }
        TattooSkinData skin;
        skin.nonLocalizedName = Text(entry, "nonLocalizedName");
        // A skin without a text id uses its plain name as the id.
        skin.nameId = Text(entry, "nameId", skin.nonLocalizedName);
        const std::string model = Text(entry, "model");
        if (!model.empty()) skin.skin = DynamicSkinModel("Assets/Resources/" + model + ".png");
        const std::string icon = Text(entry, "icon");
        // A skin without an icon is accepted silently; one that names an icon that cannot be
        // loaded is logged and still kept.
        if (!icon.empty()) {
            skin.skinIcon = engine::Resources::Load<engine::Sprite>(icon);
            if (!skin.skinIcon)
                engine::Log::Error("Content: " + where + " (" + skin.nonLocalizedName +
                                   "): no icon picture '" + icon + "'");
        }
        const std::string type = Text(entry, "unlockType", "Currency");
        if (type == "Currency")
            skin.unlockType = UnlockType::Currency;
        else if (type == "RewardedAd")
            skin.unlockType = UnlockType::RewardedAd;
        else if (type == "Gift")
            skin.unlockType = UnlockType::Gift;
        else if (type == "Unique")
            skin.unlockType = UnlockType::Unique;
        else
            engine::Log::Error("Content: " + where + ": unknown unlockType '" + type + "'; Currency is used");
        // A negative price becomes 0, and at least one ad is asked for even if the file says 0 or
        // less.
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
                engine::Log::Error("Content: " + path +
                                   ".json: an attribution event without a name; skipped");
                continue;
            }
            // Events are appended to what the component already holds, so configuring the same
            // component twice would list them twice. A missing token is stored as an empty string.
            sdk.attributionEvents.push_back({Text(e, "name"), Text(e, "iosToken"), Text(e, "androidToken")});
        }
    }
    sdk.androidAppToken = Text(root, "androidAppToken");
    sdk.iosAppToken = Text(root, "iosAppToken");
    if (auto box = root.find("rateBox"); box != root.end() && box->is_object()) {
        // The four texts are looked up once, here, so a later change of language does not reach
        // them. The initialiser is positional and has to follow the member order of RateBoxData.
        SDKInitializer::RateBoxData data{
            TarvoLocalization::Get(Text(*box, "title")), TarvoLocalization::Get(Text(*box, "description")),
            TarvoLocalization::Get(Text(*box, "ok")), TarvoLocalization::Get(Text(*box, "cancel")),
            Text(*box, "storeLink")};
        sdk.androidRateBoxData = data;
        sdk.iosRateBoxData = data;
    }
}

}  // namespace content
