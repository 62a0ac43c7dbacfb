// Loading the shops, switching them, the camera glides and hiding the world while drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Transform.h"
#include "game/core/SettingsKeys.h"
#include "tests/game/shop/ShopWorldFixture.h"
#include "tests/support/LogCapture.h"

namespace shopworld_test {
namespace {

using engine::Vector3;

// Compares by distance, so the tolerance is one length for all three axes together, and a gap of
// exactly eps still passes.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    return glm::length(a - b) <= eps;
}
// q and -q are the same rotation, hence the absolute value. For unit quaternions the dot product
// is the cosine of half the angle between them, so 0.99999 lets through a difference of about half
// a degree.
bool Near(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 0.99999f;
}

class UpgradesManagerTest : public ShopWorldTest {
  protected:
    [[nodiscard]] std::string Location(int index) const {
        return shopList.at("availableShops").at(index).at("location").get<std::string>();
    }
    [[nodiscard]] engine::Object* Room(const std::string& name) const {
        return shop()->gameObject().Find("Room/" + name);
    }
    // Store mode shows the store lights and hides the trolley; play mode the other way round.
    [[nodiscard]] bool InStoreMode() const {
        return Room("StoreLights")->activeSelf() && !Room("InkTrolley")->activeSelf();
    }
    // Not simply the opposite of InStoreMode: both objects are checked in each, so a half-finished
    // switch, with lights and trolley both on or both off, satisfies neither.
    [[nodiscard]] bool InPlayMode() const {
        return !Room("StoreLights")->activeSelf() && Room("InkTrolley")->activeSelf();
    }
    void Seconds(float s) { backend.StepSeconds(s); }
};

// One row of the load test. expectedIndex also decides whose unlock flag is written when bought is
// set.
struct LoadCase {
    const char* name;
    std::optional<int32_t> stored;  // "CurrentStore" before the start
    bool bought;                    // the loaded shop's unlock flag is stored
    int expectedIndex;
    bool expectedUnlocked;
    int errors;
};

TEST_F(UpgradesManagerTest, LoadsTheStoredShop) {
    // The first shop counts as unlocked with no flag stored, as the first and last rows show.
    // Index 9 is not clamped to the end of the list: it falls back to shop 0 and logs one error.
    const LoadCase cases[] = {
        {"first start", std::nullopt, false, 0, true, 0},
        {"a locked shop", 1, false, 1, false, 0},
        {"a bought shop", 1, true, 1, true, 0},
        {"an index past the list", 9, false, 0, true, 1},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once and will run TearDown after the body, so calling them
        // in this order keeps the pairs balanced and gives each row a new world.
        TearDown();
        SetUp();
        if (c.stored) engine::Settings::SetInt(SettingsKeys::CurrentStore, *c.stored);
        if (c.bought) engine::Settings::SetInt(SettingsKeys::ShopUnlocked(Location(c.expectedIndex)), 1);
        int loaded = 0;
        engine::Ref<UpgradesShop> announced;
        // Subscribed before the scene exists, so an announcement made at any point of the load is
        // counted.
        GameEvents::Subscribe<GameEvents::StoreLoaded>([&](const GameEvents::StoreLoaded& m) {
            ++loaded;
            announced = m.shop;
        });
        testing_support::LogCapture log;
        engine::SceneManager::Register("Game",
                                       [this](engine::Scene& scene) { world = BuildShopWorld(scene); });
        engine::SceneManager::LoadScene("Game");
        manager()->Init();
        EXPECT_EQ(UpgradesManager::Instance.get(), manager());
        EXPECT_EQ(shop(), nullptr);  // until the load lands
        ASSERT_TRUE(WaitForShop());
        EXPECT_EQ(log.ErrorCount(), c.errors) << log.Dump();

        EXPECT_EQ(shop()->Location(), Location(c.expectedIndex));
        EXPECT_EQ(manager()->storeIndex, c.expectedIndex);
        EXPECT_EQ(shop()->Unlocked(), c.expectedUnlocked);
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(announced.get(), shop());
        EXPECT_EQ(loadedShopScenes(), 1);
        EXPECT_EQ(manager()->loadedScene.get(), shop()->gameObject().scene());
        EXPECT_TRUE(InPlayMode());
        // Reading with a default of -1 tells an unwritten setting from a stored 0. A first start
        // and the bad index 9 both end with 0 written, while a locked shop at 1 stays current.
        EXPECT_EQ(engine::Settings::GetInt(SettingsKeys::CurrentStore, -1),
                  c.stored && !c.errors ? *c.stored : 0);
        // Loading locked shop 1 leaves this at 0; loading it bought moves it to 1.
        EXPECT_EQ(manager()->lastUlockedStoreIndex, c.expectedUnlocked ? c.expectedIndex : 0);
        // Sections follow the unlock flag, but their buttons stay hidden even in a bought shop,
        // because the load ends in play mode.
        for (UpgradableSection* section : shop()->gameObject().GetComponentsInChildren<UpgradableSection>()) {
            EXPECT_EQ(section->enabled(), c.expectedUnlocked) << section->IdName();
            EXPECT_FALSE(section->BtnObj()->activeSelf()) << section->IdName();
        }
    }
}

TEST_F(UpgradesManagerTest, TheStoreGlidesToTheOverviewAndBackHome) {
    Start();
    int storeViews = 0, homeViews = 0;
    Count<GameEvents::ShowStoreView>(storeViews);
    Count<GameEvents::ShowHomeView>(homeViews);
    // A home tilt other than the closing angles, to see that closing does not restore it.
    cameraObject()->transform().SetLocalEulerAngles({4, 0, 0});
    // Both poses are taken before opening, since the glide moves the rig and the camera's local
    // offset separately and closing has to bring back each.
    const Vector3 homeRig = rig()->transform().position();
    const Vector3 homeCam = cameraObject()->transform().localPosition;
    engine::Object& overview = *shop()->CamPosition();

    GameEvents::Publish(GameEvents::UpgradeStoreOpen{true});
    EXPECT_TRUE(InStoreMode());
    // Half a second in, the rig must be between the two poses and the event still unsent. By 0.5 +
    // 0.6 = 1.1 seconds it has arrived, so the event marks the arrival and not the start.
    Seconds(0.5f);
    EXPECT_EQ(storeViews, 0);
    const Vector3 halfway = rig()->transform().position();
    EXPECT_FALSE(Near(halfway, homeRig));
    EXPECT_FALSE(Near(halfway, overview.transform().position()));
    Seconds(0.6f);
    EXPECT_EQ(storeViews, 1);
    EXPECT_TRUE(Near(rig()->transform().position(), overview.transform().position()));
    EXPECT_TRUE(Near(rig()->transform().rotation(), overview.transform().rotation()));
    EXPECT_TRUE(Near(cameraObject()->transform().localPosition, Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(cameraObject()->transform().localRotation, engine::Quaternion(1, 0, 0, 0)));

    GameEvents::Publish(GameEvents::UpgradeStoreClosed{});
    Seconds(1.1f);
    EXPECT_EQ(homeViews, 1);
    EXPECT_TRUE(InPlayMode());
    EXPECT_TRUE(Near(rig()->transform().position(), homeRig));
    EXPECT_TRUE(Near(cameraObject()->transform().localPosition, homeCam));
    // The tilt ends at the fixed 10 degrees, not at the 4 set above.
    EXPECT_TRUE(Near(cameraObject()->transform().localRotation, engine::EulerDegrees({10, 0, 0})));
}

TEST_F(UpgradesManagerTest, ASectionTapGlidesToTheSectionAndANewCommandCancelsTheOld) {
    Start();
    int storeViews = 0;
    Count<GameEvents::ShowStoreView>(storeViews);
    GameEvents::Publish(GameEvents::UpgradeStoreOpen{true});
    Seconds(0.3f);
    UpgradableSection& lamp = *Section("Lamp");
    GameEvents::Publish(GameEvents::UpgradeSectionClicked{&lamp});
    // The overview glide would have had 0.3 + 1.1 = 1.4 seconds, more than it needs, so a count of
    // zero below shows it was stopped and not just late.
    Seconds(1.1f);
    EXPECT_EQ(storeViews, 0);  // the overview glide never arrived
    EXPECT_TRUE(Near(rig()->transform().position(), lamp.CamPosition()->transform().position()));
    EXPECT_TRUE(Near(rig()->transform().rotation(), lamp.CamPosition()->transform().rotation()));
    EXPECT_TRUE(Near(cameraObject()->transform().localPosition, Vector3(0, 0, 0)));
}

struct ChangeCase {
    const char* name;
    int32_t start;
    bool next;
    int expected;  // -1: ignored
};

TEST_F(UpgradesManagerTest, ChangeStoreLoadsTheNeighbourButNotPastTheEnds) {
    const int last = static_cast<int>(sceneNames.size()) - 1;
    ASSERT_GE(last, 1);
    const ChangeCase cases[] = {
        {"next from the first", 0, true, 1},
        {"previous from the last", last, false, last - 1},
        {"previous from the first", 0, false, -1},
        {"next from the last", last, true, -1},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::Settings::SetInt(SettingsKeys::CurrentStore, c.start);
        Start();
        UpgradesShop* before = shop();
        int loads = 0, storeViews = 0;
        Count<GameEvents::StoreLoaded>(loads);
        Count<GameEvents::ShowStoreView>(storeViews);
        // An accepted change clears this offset at once, before any frame is stepped, while an
        // ignored one must not touch it.
        cameraObject()->transform().localPosition = Vector3(1.5f, -0.5f, 0);  // panned in the store
        GameEvents::Publish(GameEvents::ChangeStore{c.next});
        if (c.expected < 0) {
            backend.Steps(20);
            EXPECT_EQ(shop(), before);
            EXPECT_EQ(loads, 0);
            EXPECT_EQ(storeViews, 0);
            EXPECT_EQ(manager()->storeIndex, c.start);
            EXPECT_TRUE(Near(cameraObject()->transform().localPosition, Vector3(1.5f, -0.5f, 0)));
            continue;
        }
        EXPECT_TRUE(Near(cameraObject()->transform().localPosition, Vector3(0, 0, 0)));
        ASSERT_TRUE(WaitForLocation(Location(c.expected)));
        backend.Steps(2);
        EXPECT_EQ(manager()->storeIndex, c.expected);
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(storeViews, 1);
        EXPECT_EQ(loadedShopScenes(), 1);
        // The store was never opened here, so the change itself puts the new shop into store mode.
        EXPECT_TRUE(InStoreMode());
    }
}

TEST_F(UpgradesManagerTest, ALoadCancelledHalfWayStillLandsAndNoShopIsLoadedTwice) {
    Start();
    GameEvents::Publish(GameEvents::ChangeStore{true});
    backend.Steps(2);
    // The second request counts from the first one's target, not from the shop still on show: 0 to
    // 1 to 2. The list therefore needs at least three shops.
    GameEvents::Publish(GameEvents::ChangeStore{true});  // before the first change has landed
    ASSERT_TRUE(WaitForLocation(Location(2)));
    backend.Steps(10);
    EXPECT_EQ(shop()->Location(), Location(2));
    EXPECT_EQ(loadedShopScenes(), 1);

    // A camera command stops the load routine; the engine still finishes the scene, which is adopted.
    GameEvents::Publish(GameEvents::ChangeStore{false});
    backend.Step();
    GameEvents::Publish(GameEvents::UpgradeSectionClicked{Section("Carpet")});
    ASSERT_TRUE(WaitForLocation(Location(1)));
    backend.Steps(10);
    EXPECT_EQ(loadedShopScenes(), 1);
    EXPECT_GT(shop()->Earnings(), 0);
}

TEST_F(UpgradesManagerTest, ClosingOnALockedShopBringsBackTheLastUnlockedOneThenGoesHome) {
    Start();
    int homeViews = 0;
    Count<GameEvents::ShowHomeView>(homeViews);
    const Vector3 homeRig = rig()->transform().position();
    const engine::Quaternion homeTilt = cameraObject()->transform().localRotation;
    GameEvents::Publish(GameEvents::UpgradeStoreOpen{true});
    Seconds(1.1f);
    GameEvents::Publish(GameEvents::ChangeStore{true});
    ASSERT_TRUE(WaitForLocation(Location(1)));
    // Without a locked shop on show the close would have no reason to load another one, and the
    // wait below would prove nothing.
    ASSERT_FALSE(shop()->Unlocked());

    GameEvents::Publish(GameEvents::UpgradeStoreClosed{});
    ASSERT_TRUE(WaitForLocation(Location(0)));
    EXPECT_EQ(manager()->storeIndex, 0);
    Seconds(1.2f);
    EXPECT_EQ(homeViews, 1);
    EXPECT_EQ(loadedShopScenes(), 1);
    EXPECT_TRUE(InPlayMode());
    EXPECT_TRUE(Near(rig()->transform().position(), homeRig));
    EXPECT_TRUE(Near(cameraObject()->transform().localRotation, homeTilt));
    EXPECT_EQ(engine::Settings::GetInt(SettingsKeys::CurrentStore, -1), 0);
}

TEST_F(UpgradesManagerTest, BuyingTheShopOnShowEnablesItsSectionsAndMakesItCurrent) {
    Start();
    GameEvents::Publish(GameEvents::ChangeStore{true});
    ASSERT_TRUE(WaitForLocation(Location(1)));
    // This pointer is used again after the purchase, so the sections have to be enabled in place,
    // without a reload of the shop.
    UpgradableSection* carpet = Section("Carpet");
    ASSERT_FALSE(carpet->enabled());
    shop()->SetUnlocked(true);  // the store screen's part of the purchase
    // The event carries no data, so the unlock flag has to be set before it for the handler to
    // find.
    GameEvents::Publish(GameEvents::StorePurchased{});
    EXPECT_TRUE(carpet->enabled());
    EXPECT_TRUE(carpet->BtnObj()->activeSelf());
    EXPECT_EQ(engine::Settings::GetInt(SettingsKeys::CurrentStore, -1), 1);
    EXPECT_EQ(manager()->lastUlockedStoreIndex, 0);
}

TEST_F(UpgradesManagerTest, TheWorldHidesWhileDrawingAndTheChairKeepsItsPose) {
    Start();
    // The reference stays in use while the shop is hidden, so hiding may deactivate the shop but
    // not destroy it.
    engine::Animator& chair = *shop()->gameObject().GetComponentInChildren<TattooChair>()->Anim();
    chair.SetTrigger("WalkIn");
    Seconds(4);
    ASSERT_TRUE(chair.IsInState("Seated"));

    GameEvents::Publish(GameEvents::HideTattooRef{});
    EXPECT_FALSE(shop()->gameObject().activeSelf());
    EXPECT_EQ(manager()->InstantiatedShop(), shop());
    backend.Steps(3);
    GameEvents::Publish(GameEvents::BackFromDrwaing{2});
    EXPECT_TRUE(shop()->gameObject().activeSelf());
    // One frame after waking gives the animator a chance to run, so a restart from its first state
    // would show.
    backend.Step();
    EXPECT_TRUE(chair.IsInState("Seated"));
}

}  // namespace
}  // namespace shopworld_test
