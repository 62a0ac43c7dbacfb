// The per-section saved state and the variant display, on the real Street shop.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/SettingsKeys.h"
#include "game/shop/HireCharactersConfig.h"
#include "game/shop/UpgradeSection.h"
#include "tests/game/shop/ShopWorldFixture.h"
#include "tests/support/LogCapture.h"

namespace shopworld_test {
namespace {

// The text is compared character by character, so the order of the members counts as well as their
// values. "_keyValues" repeats the keys, and the last three members are written with fixed null
// and false values.
TEST(UpgradeSectionJson, WritesEveryMemberInOrderAndReadsBackTheMap) {
    UpgradeSection state;
    state.selected = "Stripes";
    state.upgrades.Set("Welcome", true);
    state.upgrades.Set("Stripes", true);
    state.upgrades.Set("Persian", false);
    const std::string text = state.ToJson();
    EXPECT_EQ(
        text,
        R"({"selected":"Stripes","upgrades":{"_keys":["Welcome","Stripes","Persian"],"_values":[true,true,false],)"
        R"("_keyValues":["Welcome","Stripes","Persian"],"reorderableList":null,"reqReferences":null,"isExpanded":false}})");

    const auto back = UpgradeSection::FromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->selected, "Stripes");
    // Keys and values are compared as lists, which also checks that the map keeps the order of
    // insertion.
    EXPECT_EQ(back->upgrades.Keys(), state.upgrades.Keys());
    EXPECT_EQ(back->upgrades.Values(), state.upgrades.Values());
    EXPECT_EQ(UpgradeSection{}.ToJson(),
              R"({"selected":"","upgrades":{"_keys":[],"_values":[],"_keyValues":[],"reorderableList":null,)"
              R"("reqReferences":null,"isExpanded":false}})");
}

// Three keys with two values: A and B take theirs and C, which has none, is false. "X" stands in
// "_keyValues" alone and does not become a key, and asking for an unknown name gives false.
TEST(UpgradeSectionJson, ReadsOnlyKeysAndValuesAndAMissingValueIsFalse) {
    const auto state = UpgradeSection::FromJson(
        R"({"selected":"B","upgrades":{"_keys":["A","B","C"],"_values":[true,true],"_keyValues":["X"],"isExpanded":true}})");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->upgrades.Keys(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(state->upgrades.Get("A"));
    EXPECT_TRUE(state->upgrades.Get("B"));
    EXPECT_FALSE(state->upgrades.Get("C"));
    EXPECT_FALSE(state->upgrades.Get("X"));
    // Empty text (nothing stored) and absent members read as the fresh record.
    for (const char* fresh : {"", "{}", R"({"selected":null,"upgrades":{}})"}) {
        const auto empty = UpgradeSection::FromJson(fresh);
        // A result that holds a value is what sets a fresh record apart from a refused text, which
        // gives none.
        ASSERT_TRUE(empty) << fresh;
        EXPECT_EQ(empty->selected, "") << fresh;
        EXPECT_EQ(empty->upgrades.Count(), 0u) << fresh;
    }
}

// Covers a text that does not parse or is cut short, a root that is not an object, and members of
// the wrong type at each depth. One bad element refuses the whole record; nothing is kept from the
// rest.
TEST(UpgradeSectionJson, MalformedTextsAreRefused) {
    for (const char* bad : {"not json", "[1,2]", "\"text\"", R"({"selected":3})", R"({"upgrades":[]})",
                            R"({"upgrades":{"_keys":"A"}})", R"({"upgrades":{"_keys":[1]}})",
                            R"({"upgrades":{"_keys":["A"],"_values":["yes"]}})", R"({"selected":"A")"})
        EXPECT_FALSE(UpgradeSection::FromJson(bad)) << bad;
}

// The authored data of one section of the Street shop.
json StreetSection(const json& scene, const std::string& idName) {
    for (const json& s : scene.at("sections"))
        if (s.at("idName") == idName) return s;
    // An unknown name gives a null json, on which at() throws, so a misspelt section fails the
    // test instead of passing with no variants.
    return {};
}

// Expected values are worked out from the authored scene data instead of being written down, so
// the tests still hold when rewards or names in the content change.
class UpgradableSectionTest : public ShopWorldTest {
  protected:
    // The base set-up runs first because the shop list is read right after it. The world is not
    // started here: each test calls Start() itself, after storing whatever state the sections
    // should find.
    void SetUp() override {
        ShopWorldTest::SetUp();
        street = ShopJson(shopList.at("availableShops").at(0).at("scene").get<std::string>());
        location = shopList.at("availableShops").at(0).at("location").get<std::string>();
    }
    // Needs `location`, so it works once SetUp() has run.
    [[nodiscard]] std::string Key(const std::string& idName) const {
        return SettingsKeys::ShopSection(location, idName);
    }

    json street;
    std::string location;
};

// Nothing is stored beforehand, so each section has to build its record from the authored flags:
// active variants are owned, and an active one is selected and shown.
TEST_F(UpgradableSectionTest, FirstRunStoresTheAuthoredVariantsAndEarningsSumTheirRewards) {
    Start();
    int32_t expected = 0;
    for (const json& s : street.at("sections")) {
        const std::string idName = s.at("idName");
        const auto state = UpgradeSection::Load(Key(idName));
        std::string selected;
        for (const json& v : s.at("upgrades")) {
            const bool active = v.at("active");
            EXPECT_EQ(state.upgrades.Get(v.at("name")), active) << idName << " " << v.at("name");
            if (active) {
                selected = v.at("name");
                expected += v.at("reward").get<int32_t>();
            }
        }
        EXPECT_EQ(state.selected, selected) << idName;
        // Get() is false both for a variant that is not owned and for one that is absent, so the
        // count is what shows that the inactive variants were stored too.
        EXPECT_EQ(state.upgrades.Count(), s.at("upgrades").size()) << idName;
        ASSERT_NE(Section(idName), nullptr) << idName;
        EXPECT_EQ(Shown(*Section(idName)),
                  selected.empty() ? std::vector<std::string>{} : std::vector<std::string>{selected});
    }
    // Keeps the comparison below from passing on 0 == 0 if the content had no active variant with
    // a reward.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(shop()->Earnings(), expected);
}

TEST_F(UpgradableSectionTest, SavedSelectionsDecideWhatIsShownAndEarned) {
    // The carpet shows its dearest variant (owned besides the free one); the wall's selection
    // names a variant that is no longer in the scene.
    const json carpet = StreetSection(street, "Carpet");
    const json last = carpet.at("upgrades").back();
    UpgradeSection carpetState;
    // All authored variants go into the map. One that was missing would join it at load and, if
    // authored active, would take the selection away from the one set below.
    for (const json& v : carpet.at("upgrades"))
        carpetState.upgrades.Set(v.at("name"), v.at("active").get<bool>());
    carpetState.selected = last.at("name");
    carpetState.upgrades.Set(carpetState.selected, true);
    carpetState.Save(Key("Carpet"));
    UpgradeSection wallState;
    // Set before the authored names, so it comes first in the map; the comparison of the keys at
    // the end then checks that it also keeps its place.
    wallState.upgrades.Set("Retired", true);
    const json wall = StreetSection(street, "Wall");
    for (const json& v : wall.at("upgrades"))
        wallState.upgrades.Set(v.at("name"), v.at("active").get<bool>());
    wallState.selected = "Retired";
    wallState.Save(Key("Wall"));
    Start();

    int32_t expected = 0;
    for (const json& s : street.at("sections")) {
        // The wall's selection matches no variant in the scene, so the wall shows nothing and
        // earns nothing. Its authored active variant does not step in.
        if (s.at("idName") == "Wall") continue;
        // The carpet counts its selected variant alone, although the free one is owned as well:
        // earnings follow what is shown, not what is owned.
        for (const json& v : s.at("upgrades"))
            if (s.at("idName") == "Carpet" ? v.at("name") == last.at("name") : v.at("active").get<bool>())
                expected += v.at("reward").get<int32_t>();
    }
    EXPECT_EQ(shop()->Earnings(), expected);
    EXPECT_EQ(Shown(*Section("Carpet")), std::vector<std::string>{last.at("name").get<std::string>()});
    EXPECT_TRUE(Shown(*Section("Wall")).empty());
    // The unknown name stays in the map and is saved back unchanged.
    const auto savedWall = UpgradeSection::Load(Key("Wall"));
    EXPECT_EQ(savedWall.selected, "Retired");
    EXPECT_EQ(savedWall.upgrades.Keys(), wallState.upgrades.Keys());
    EXPECT_EQ(savedWall.upgrades.Values(), wallState.upgrades.Values());

    // Purchases change the state but not the shop's Earnings.
    GameEvents::Publish(GameEvents::UpgradedStore{"Carpet", carpet.at("upgrades").at(0).at("name")});
    EXPECT_EQ(shop()->Earnings(), expected);
}

// The saved map holds just the second variant. The others are appended after it in authored order,
// each with its authored flag. With Stripes saved, Welcome joins as active and the selection moves
// from Stripes to Welcome.
TEST_F(UpgradableSectionTest, VariantsMissingFromTheSavedMapJoinItAsAuthored) {
    const json carpet = StreetSection(street, "Carpet");
    const std::string second = carpet.at("upgrades").at(1).at("name");
    UpgradeSection state;
    state.selected = second;
    state.upgrades.Set(second, true);
    state.Save(Key("Carpet"));
    Start();
    const auto saved = UpgradeSection::Load(Key("Carpet"));
    // The expected order starts with the name already saved, followed by the rest as they stand in
    // the scene.
    std::vector<std::string> keys{second};
    std::string selected = second;
    for (const json& v : carpet.at("upgrades")) {
        if (v.at("name") == second) continue;
        keys.push_back(v.at("name"));
        EXPECT_EQ(saved.upgrades.Get(v.at("name")), v.at("active").get<bool>());
        if (v.at("active").get<bool>()) selected = v.at("name");  // an authored variant takes the selection
    }
    EXPECT_EQ(saved.upgrades.Keys(), keys);
    EXPECT_TRUE(saved.upgrades.Get(second));
    EXPECT_EQ(saved.selected, selected);
    EXPECT_EQ(Shown(*Section("Carpet")), std::vector<std::string>{selected});
}

TEST_F(UpgradableSectionTest, AMalformedStoredStateIsKeptAsideAndRebuilt) {
    // `store` puts a bad value under the section's key before the start, and `expectKept` checks
    // that the same value is found afterwards under the key for corrupt data.
    struct Case {
        const char* name;
        std::function<void(const std::string& key)> store;
        std::function<void(const std::string& corrupt)> expectKept;
    };
    // Two ways to be malformed: a string that does not parse, and a value whose stored type is not
    // a string at all. The second must keep its type as well as its value when it is set aside.
    const Case cases[] = {
        {"text that is not JSON",
         [](const std::string& key) { engine::Settings::SetString(key, "{\"selected\": \"Welc"); },
         [](const std::string& corrupt) {
             EXPECT_EQ(engine::Settings::GetString(corrupt), "{\"selected\": \"Welc");
         }},
        {"an int", [](const std::string& key) { engine::Settings::SetInt(key, 7); },
         [](const std::string& corrupt) {
             EXPECT_EQ(engine::Settings::TypeOf(corrupt), "int");
             EXPECT_EQ(engine::Settings::GetInt(corrupt), 7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one test, so each gets a new world. The calls balance, because the
        // framework runs its own SetUp() before the test body and its TearDown() after it.
        TearDown();
        SetUp();
        c.store(Key("Carpet"));
        // Capturing begins before the start, since the error is logged while the shop loads.
        testing_support::LogCapture log;
        Start();
        // One error in all, and it names the key under which the old value was kept.
        EXPECT_EQ(log.CountContaining(SettingsKeys::Corrupt(Key("Carpet"))), 1) << log.Dump();
        EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
        c.expectKept(SettingsKeys::Corrupt(Key("Carpet")));
        // The rebuilt record equals that of a first run, with the first variant owned, selected
        // and shown.
        const auto rebuilt = UpgradeSection::Load(Key("Carpet"));
        const std::string first = StreetSection(street, "Carpet").at("upgrades").at(0).at("name");
        EXPECT_EQ(rebuilt.selected, first);
        EXPECT_TRUE(rebuilt.upgrades.Get(first));
        EXPECT_EQ(Shown(*Section("Carpet")), std::vector<std::string>{first});
    }
}

TEST_F(UpgradableSectionTest, APurchaseShowsSavesAndOnlyReachesItsOwnSection) {
    Start();
    UpgradableSection& carpet = *Section("Carpet");
    UpgradableSection& lamp = *Section("Lamp");
    // The events and the saved map refer to a variant by the name of its object, so the names are
    // read from the scene.
    const std::string welcome = carpet.Upgrades().at(0)->gameObject().name();
    const std::string stripes = carpet.Upgrades().at(1)->gameObject().name();
    const std::string spotlight = lamp.Upgrades().at(1)->gameObject().name();
    ASSERT_NE(carpet.vfxSystem.get(), nullptr);

    GameEvents::Publish(GameEvents::UpgradedStore{"", stripes});  // ignored by all
    GameEvents::Publish(GameEvents::UpgradedStore{"Lamp", spotlight});
    // Neither the event without a section nor the lamp's purchase may touch the carpet, so it
    // keeps its variant and its effect stays still.
    EXPECT_EQ(Shown(carpet), std::vector<std::string>{welcome});
    EXPECT_FALSE(carpet.vfxSystem->isPlaying());
    EXPECT_EQ(Shown(lamp), std::vector<std::string>{spotlight});

    GameEvents::Publish(GameEvents::UpgradedStore{"Carpet", stripes});
    EXPECT_EQ(Shown(carpet), std::vector<std::string>{stripes});
    EXPECT_TRUE(carpet.vfxSystem->isPlaying());
    const auto saved = carpet.GetSavedData();
    EXPECT_EQ(saved.selected, stripes);
    EXPECT_TRUE(saved.upgrades.Get(stripes));
    // Buying adds to what is owned. The earlier variant is no longer shown but can still be chosen
    // without paying.
    EXPECT_TRUE(saved.upgrades.Get(welcome));
    EXPECT_EQ(Shown(lamp), std::vector<std::string>{spotlight});
    // The bought variant pops on its own animator.
    backend.Step();
    EXPECT_TRUE(
        carpet.Upgrades().at(1)->gameObject().GetComponent<engine::Animator>()->IsInState("BounceIn"));
}

TEST_F(UpgradableSectionTest, PreviewBouncesOnlyANewVariantAndTheStoreOpeningResetsIt) {
    Start();
    UpgradableSection& carpet = *Section("Carpet");
    engine::Animator& holder = *carpet.holderAnim;
    const std::string shown = Shown(carpet).at(0);

    carpet.SetPreview(0);  // already shown
    // The animator changes state as frames pass, so a step is needed before the check; without it
    // a bounce started by mistake would go unnoticed.
    backend.Step();
    EXPECT_TRUE(holder.IsInState("Idle"));

    carpet.SetPreview(2);
    backend.Step();
    EXPECT_TRUE(holder.IsInState("BounceIn"));
    // The preview replaces the shown variant in the scene while the record keeps the old
    // selection. The two differ until the store opening brings the saved one back.
    EXPECT_EQ(Shown(carpet), std::vector<std::string>{carpet.Upgrades().at(2)->gameObject().name()});
    EXPECT_EQ(carpet.GetSavedData().selected, shown);  // a preview saves nothing

    GameEvents::Publish(GameEvents::UpgradeStoreOpen{false});
    EXPECT_EQ(Shown(carpet), std::vector<std::string>{shown});

    // Using an owned variant shows and saves it.
    const std::string other = carpet.Upgrades().at(3)->gameObject().name();
    carpet.SetSelected(other);
    EXPECT_EQ(Shown(carpet), std::vector<std::string>{other});
    EXPECT_EQ(UpgradeSection::Load(Key("Carpet")).selected, other);
}

TEST_F(UpgradableSectionTest, ButtonsShowInTheStoreOverviewOnly) {
    Start();
    UpgradableSection& lamp = *Section("Lamp");
    ASSERT_NE(lamp.BtnObj(), nullptr);
    // Hidden after loading, until the store view is shown.
    EXPECT_FALSE(lamp.BtnObj()->activeSelf());
    GameEvents::Publish(GameEvents::ShowStoreView{});
    EXPECT_TRUE(lamp.BtnObj()->activeSelf());
    // Opening a section hides the button, since the close view has its own panel. Showing the
    // store view again brings it back, and closing the store hides it once more.
    GameEvents::Publish(GameEvents::UpgradeSectionClicked{&lamp});
    EXPECT_FALSE(lamp.BtnObj()->activeSelf());
    GameEvents::Publish(GameEvents::ShowStoreView{});
    GameEvents::Publish(GameEvents::UpgradeStoreClosed{});
    EXPECT_FALSE(lamp.BtnObj()->activeSelf());
    // A section that is not enabled must ignore the event that showed its button before.
    lamp.SetEnabled(false);
    GameEvents::Publish(GameEvents::ShowStoreView{});
    EXPECT_FALSE(lamp.BtnObj()->activeSelf());
}

TEST_F(UpgradableSectionTest, TheStationHiresOneCharacterOnItsFirstPurchase) {
    Start();
    UpgradableSection& section = *Section("Station");
    // The hiring sits in a component of its own on the section's object and follows the section's
    // purchases.
    auto* station = section.gameObject().GetComponent<UpgradableStation>();
    ASSERT_NE(station, nullptr);
    // The hired figure comes from this list, so an empty one would leave nobody to hire.
    ASSERT_FALSE(manager()->HireCharactersConfig()->clients.empty());
    EXPECT_FALSE(station->client);
    // The two buttons swap roles: hire is up while there is no client, and plus takes its place
    // once there is one.
    EXPECT_TRUE(station->hireBtn->activeSelf());
    EXPECT_FALSE(station->plusBtn->activeSelf());

    GameEvents::Publish(GameEvents::UpgradedStore{"Station", section.Upgrades().at(0)->gameObject().name()});
    ASSERT_TRUE(station->client);
    engine::Object* hired = station->client.get();
    EXPECT_EQ(hired->parent(), station->clientSpawnPoint.get());
    EXPECT_FALSE(station->hireBtn->activeSelf());
    EXPECT_TRUE(station->plusBtn->activeSelf());
    // A visible figure: pictures on its parts, and an animator.
    EXPECT_GE(hired->GetComponentsInChildren<engine::SpriteRenderer>().size(), 8u);
    EXPECT_NE(hired->GetComponent<engine::Animator>(), nullptr);

    // A later purchase swaps the variant but not the person: the pointer is the same, and the
    // spawn point still has one child, so no second figure was added beside the first.
    GameEvents::Publish(GameEvents::UpgradedStore{"Station", section.Upgrades().at(2)->gameObject().name()});
    EXPECT_EQ(station->client.get(), hired);
    EXPECT_EQ(station->clientSpawnPoint->childCount(), 1u);
}

// No purchase event is sent here: the saved selection alone has to bring in the client. The
// station has no authored active variant, so those missing from this short record do not take the
// selection when they join.
TEST_F(UpgradableSectionTest, AShownStationVariantHiresAtLoad) {
    UpgradeSection state;
    state.selected = StreetSection(street, "Station").at("upgrades").at(0).at("name");
    state.upgrades.Set(state.selected, true);
    state.Save(Key("Station"));
    Start();
    auto* station = Section("Station")->gameObject().GetComponent<UpgradableStation>();
    EXPECT_TRUE(station->client);
    EXPECT_TRUE(station->plusBtn->activeSelf());
}

}  // namespace
}  // namespace shopworld_test
