// The configuration registry: lookup by exact type, one library per run, bad lists.
#include "game/library/ConfigLibrary.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/support/AssertListener.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Runtime;
using VeskLibrary::ConfigAsset;
using VeskLibrary::ConfigLibrary;

// Libraries are built in fresh scenes from two lists of configs, then queried through static
// lookups that need no reference to the library. The first library keeps the registry and moves to
// the persistent scene; a later one is dropped without adding anything. The config types are
// nearly empty because only their run-time type matters, and one derives from another to show that
// base types do not match. The runtime is reset around each test so that no library carries over
// into the next.
struct ShopsConfig : ConfigAsset {
    int shops = 3;
};
struct SpecialShopsConfig : ShopsConfig {};
struct SkinsConfig : ConfigAsset {};

class ConfigLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override { Runtime::Get().Reset(); }

    // A library on a new root object of a new scene, woken with its lists set.
    static ConfigLibrary& MakeLibrary(const std::string& scene, ConfigLibrary::ConfigList main,
                                      ConfigLibrary::ConfigList test = {}) {
        Runtime& rt = Runtime::Get();
        rt.SetActiveScene(rt.CreateScene(scene));
        // The lists are filled between BeginBuild and EndBuild so that they are complete when the
        // library wakes and registers them.
        rt.BeginBuild();
        auto& library = rt.CreateObject("Configs").AddComponent<ConfigLibrary>();
        library.mainConfigs = std::move(main);
        library.testConfigs = std::move(test);
        rt.EndBuild();
        return library;
    }
};

TEST_F(ConfigLibraryTest, LooksUpByExactConcreteType) {
    auto shops = std::make_shared<ShopsConfig>();
    auto special = std::make_shared<SpecialShopsConfig>();
    auto testSkins = std::make_shared<SkinsConfig>();
    ConfigLibrary& library = MakeLibrary("Game", {shops, special}, {testSkins});

    EXPECT_EQ(ConfigLibrary::GetConfigByType<ShopsConfig>(), shops);
    EXPECT_EQ(ConfigLibrary::GetConfigByType<SpecialShopsConfig>(), special) << "registered by run-time type";
    // SkinsConfig sits only in the test list, so the main lookup must miss it while the test
    // lookup on the next line finds it.
    EXPECT_EQ(ConfigLibrary::GetConfigByType<SkinsConfig>(), nullptr) << "test configs are apart";
    EXPECT_EQ(ConfigLibrary::GetTestConfigByType<SkinsConfig>(), testSkins);
    EXPECT_EQ(ConfigLibrary::GetConfigByType<ConfigAsset>(), nullptr) << "no base-type matching";
    EXPECT_EQ(library.gameObject().scene(), &Runtime::Get().persistentScene()) << "survives scene changes";
}

TEST_F(ConfigLibraryTest, ASecondLibraryRemovesItsOwnComponentOnly) {
    auto shops = std::make_shared<ShopsConfig>();
    MakeLibrary("Game", {shops});
    ConfigLibrary& second =
        MakeLibrary("Shop", {std::make_shared<ShopsConfig>(), std::make_shared<SkinsConfig>()});
    // The object is fetched before the step because the step removes the component, after which
    // the reference to the library must not be used.
    engine::Object& secondObject = second.gameObject();
    Runtime::Get().Step(1 / 60.f);

    EXPECT_EQ(secondObject.GetComponent<ConfigLibrary>(), nullptr);
    EXPECT_EQ(secondObject.scene()->name(), "Shop") << "its object stays where it was";
    EXPECT_EQ(ConfigLibrary::GetConfigByType<ShopsConfig>(), shops) << "first registry untouched";
    // Only the second library listed a SkinsConfig, so a null result shows its list was not merged
    // into the first.
    EXPECT_EQ(ConfigLibrary::GetConfigByType<SkinsConfig>(), nullptr);
}

TEST_F(ConfigLibraryTest, DuplicateTypeStopsOnlyThatList) {
    auto first = std::make_shared<ShopsConfig>();
    auto skins = std::make_shared<SkinsConfig>();
    auto testShops = std::make_shared<ShopsConfig>();
    testing_support::LogCapture log;
    // The order matters: the null entry is reported and passed over, the second ShopsConfig is
    // reported and ends the list, and skins comes after it to show that it is never reached.
    MakeLibrary("Game", {first, nullptr, std::make_shared<ShopsConfig>(), skins}, {testShops});

    EXPECT_EQ(ConfigLibrary::GetConfigByType<ShopsConfig>(), first) << "the first of a type stays";
    EXPECT_EQ(ConfigLibrary::GetConfigByType<SkinsConfig>(), nullptr)
        << "the rest of the list is not registered";
    EXPECT_EQ(ConfigLibrary::GetTestConfigByType<ShopsConfig>(), testShops) << "the other list still is";
    EXPECT_EQ(log.ErrorCount(), 2) << log.Dump();  // the empty entry, the duplicate
    EXPECT_EQ(log.CountContaining("ShopsConfig"), 1) << log.Dump();
}

TEST_F(ConfigLibraryTest, LookupBeforeAnyLibraryIsAnAssertNotACrash) {
    testing_support::LogCapture log;
    // Must be in place before the lookup that triggers the assert. The assert is also logged,
    // hence the single error counted below.
    testing_support::ExpectAsserts expect("before any ConfigLibrary was created");
    EXPECT_EQ(ConfigLibrary::GetConfigByType<ShopsConfig>(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
