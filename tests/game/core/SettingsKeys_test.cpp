// The stored settings keys: no two uses share a key, neither among the fixed keys nor between a
// fixed key and one made from the content's names (a design called "VIP" would overwrite the
// due-VIP flag), and the made keys keep the form stored files hold.
#include "game/core/SettingsKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/catalogue/TattooConfig.h"
#include "game/catalogue/TattooGroupConfig.h"
#include "game/scenes/ContentLoader.h"

namespace {

using nlohmann::json;

json ContentJson(const std::string& path) {
    const auto text = engine::Resources::LoadText(path);
    return text ? json::parse(*text, nullptr, false) : json();
}

// Every key the content makes at run time, with what made it.
std::map<std::string, std::string> ContentKeys() {
    std::map<std::string, std::string> keys;
    engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    const auto catalogue = content::LoadCatalogue();
    EXPECT_NE(catalogue, nullptr);
    if (catalogue) {
        std::vector<std::shared_ptr<TattooGroupConfig>> groups = catalogue->tattoos;
        groups.insert(groups.end(), catalogue->seasonTattoos.begin(), catalogue->seasonTattoos.end());
        groups.push_back(catalogue->vipTattoos);
        for (const auto& group : groups) {
            if (!group) continue;
            for (const auto& entry : group->Tattoos())
                if (entry && entry->dataConfig) {
                    const std::string name = entry->dataConfig->tattooData.tattoo.Name();
                    keys[std::string(SettingsKeys::Design(name))] = "design " + name;
                }
        }
    }
    const json shops = ContentJson("shops/shops");
    EXPECT_TRUE(shops.contains("availableShops"));
    for (const json& shop : shops.value("availableShops", json::array())) {
        const std::string location = shop.value("location", "");
        keys[std::string(SettingsKeys::ShopUnlocked(location))] = "shop " + location;
        for (const json& section : ContentJson(shop.value("scene", "")).value("sections", json::array())) {
            const std::string id = section.value("idName", "");
            keys[SettingsKeys::ShopSection(location, id)] = "section " + location + " " + id;
        }
    }
    for (int32_t page = 0; page < 64; ++page) keys[SettingsKeys::PageOrder(page)] = "page order";
    return keys;
}

TEST(SettingsKeysTest, NoTwoUsesShareAKey) {
    std::map<std::string_view, int> seen;
    for (std::string_view key : SettingsKeys::kFixed) {
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(++seen[key], 1) << "\"" << key << "\" is listed twice";
        EXPECT_FALSE(key.ends_with(SettingsKeys::kCorruptSuffix)) << key << " reads as a kept-aside value";
    }

    const auto made = ContentKeys();
    EXPECT_GT(made.size(), 300u) << "the catalogue and the shops were read";
    for (std::string_view key : SettingsKeys::kFixed) {
        const auto clash = made.find(std::string(key));
        EXPECT_EQ(clash, made.end()) << "\"" << key << "\" is also the key of " << clash->second;
    }
}

// The forms stored files hold; changing one loses every player's value.
TEST(SettingsKeysTest, MadeKeysKeepTheirStoredForm) {
    EXPECT_EQ(SettingsKeys::Design("PalmTree"), "PalmTree");
    EXPECT_EQ(SettingsKeys::ShopUnlocked("SHOP_NEON"), "SHOP_NEON");
    EXPECT_EQ(SettingsKeys::ShopSection("SHOP_STREET", "Carpet"), "SHOP_STREET_Carpet");
    EXPECT_EQ(SettingsKeys::PageOrder(0), "levelOrderInPage0");
    EXPECT_EQ(SettingsKeys::PageOrder(21), "levelOrderInPage21");
    EXPECT_EQ(SettingsKeys::Corrupt(SettingsKeys::StandardCurrency), "StandardCurrency.corrupt");
}

}  // namespace
