// The store screen in the real Game scene, driven through the pointer as a player's finger: the
// onboarding, buying with cash or for an ad, using, buying and switching shops, the tap on the
// furniture, the pan and the back key.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/SettingsKeys.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/shop/StoreUpgradeController.h"
#include "game/shop/StoreUpgradeElement.h"
#include "game/shop/StoreUpgradeView.h"
#include "game/shop/UpgradableItem.h"
#include "game/shop/UpgradableSection.h"
#include "game/shop/UpgradeSection.h"
#include "game/shop/UpgradesManager.h"
#include "game/shop/UpgradesShop.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Settings;
using engine::Vector2;
using nlohmann::json;

// The Street shop's carpets (content/shops/street.json): Welcome is owned and shown at first.
constexpr const char* kStreet = "SHOP_STREET";
constexpr const char* kHarbour = "SHOP_HARBOUR";
// The tests set starting balances around these prices (300 + 50, exactly 300, 6000 - 1), while the
// expected labels "300" and "6,000" are written out by hand. A new price in the shop content needs
// both changed.
constexpr int32_t kStripesPrice = 300;
constexpr int32_t kHarbourPrice = 6000;

// Null counts as not shown, and so does an object that is active itself but sits under a hidden
// parent. A button on a closed panel is therefore reported as hidden.
bool Shown(const engine::Object* o) {
    return o && o->ActiveInHierarchy();
}
bool Shown(const engine::ui::Button* b) {
    return b && Shown(&b->gameObject());
}

// Each test calls Start() first, since the accessors below go through `game`, which is null until
// then. They look the objects up again on each call, so they stay right after the shop has been
// switched.
class StoreTest : public ::testing::Test {
  protected:
    // A player who has finished a level (the bottom buttons show), with `balance` in the wallet
    // and the onboarding done or not.
    void Start(int64_t balance, bool onboarded, const std::function<void()>& stored = {}) {
        game = std::make_unique<testing_support::GameHarness>(
            testing_support::HarnessOptions::WithoutCustomers());
        // The saved values are written into the game's own data folder and the settings are closed
        // again before the game starts, so it finds them as it would those of an earlier session.
        Settings::Open(game->dataDir().string());
        Settings::SetInt(SettingsKeys::LvlDone, 1);
        Settings::SetString(SettingsKeys::StandardCurrency, std::to_string(balance));
        if (onboarded) Settings::SetInt(SettingsKeys::OBDone, 1);
        if (stored) stored();
        Settings::Close();
        game->Start();
        // A short ad: the one second stepped after the tap on the ad button is ten times its
        // length.
        AdMediationSdk::SetAdSeconds(0.1f);
        // The shop appears some frames after the start, so this waits up to 120 steps for it.
        // ASSERT_TRUE returns from the helper it stands in, not from the calling test.
        ASSERT_TRUE(game->backend().StepUntil([this] { return Shop() != nullptr; }, 120));
    }

    StoreUpgradeController& Store() const { return *game->gameManager()->storeUpgradeController; }
    StoreUpgradeView& View() const { return *Store().upgradeView; }
    MainOverlayView& Home() const { return *game->gameManager()->mainOverlayController->mainOverlayView; }
    // Null until the shop has been instantiated, so code that waits for a shop checks the pointer
    // before it asks for the location.
    static UpgradesShop* Shop() {
        return UpgradesManager::Instance ? UpgradesManager::Instance->InstantiatedShop() : nullptr;
    }
    // Searches hidden objects too, and gives null for an unknown name. Shop() must not be null
    // here. Street and Harbour both have a "Carpet", so the result depends on which shop is
    // loaded.
    UpgradableSection* Section(const std::string& idName) const {
        for (UpgradableSection* s : Shop()->gameObject().GetComponentsInChildren<UpgradableSection>(true))
            if (s->IdName() == idName) return s;
        return nullptr;
    }
    int64_t Balance() const { return game->gameManager()->wallet.standardCurrency.Value(); }

    // The three steps after the tap give the game frames in which to handle the press and the
    // release before the test looks at the result.
    void Tap(Vector2 at) {
        game->backend().Tap(at);
        game->Step(3);
    }
    // Goes through the pointer, so anything lying over the button can take the tap. Calling
    // onClick.Invoke() instead skips that and reaches the handler directly; the tests use it to
    // check the handler's own guard.
    void Tap(const engine::ui::Button* button) {
        ASSERT_TRUE(Shown(button));
        Tap(engine::ui::RectTransform::Of(button->gameObject()).worldRect().center());
    }
    // Where the section's tap box is on screen now.
    Vector2 OnScreen(const std::string& idName) const {
        // The collider's centre is local to the section, so it is taken to world space and then
        // through the camera. The point holds for the present camera position and must be asked
        // for again after a pan or a glide.
        const auto* box = Section(idName)->gameObject().GetComponent<engine::BoxCollider>();
        const engine::Vector3 world = Section(idName)->gameObject().transform().TransformPoint(box->center);
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // The store from home; the camera glides for a second, then the main panel shows.
    void OpenStore() {
        Tap(View().storeBtn.get());
        game->StepSeconds(1.2f);
        ASSERT_TRUE(Shown(View().mainBg.get()));
    }
    // Does not assert that the panel opened, because some tests expect the section to stay closed
    // after the same tap. The wait covers the camera's glide.
    void OpenSection(const std::string& idName) {
        Tap(OnScreen(idName));
        game->StepSeconds(1.2f);
    }
    void Pick(int index) { Tap(Entry(index)->btn.get()); }
    // Entries are found by object name, "Entry00", "Entry01" and so on, counted from zero, which
    // works for one-digit indexes. Hidden entries are found as well; an index without an entry
    // gives null.
    StoreUpgradeElement* Entry(int index) const {
        engine::Object* content = &View().content->content->gameObject();
        for (StoreUpgradeElement* e : content->GetComponentsInChildren<StoreUpgradeElement>(true))
            if (e->gameObject().name() == "Entry0" + std::to_string(index)) return e;
        return nullptr;
    }
    // The one action on offer for the picked variant.
    std::string Action() const {
        // The first visible button decides, and its label is added, as in "use:Use", "buy:300" or
        // "ad:800". The ad case reads the price label too, since the price stays up beside the ad.
        // "none" means that no button is offered.
        if (Shown(View().selectedBtn.get())) return "use:" + View().selectedText->text;
        if (Shown(View().purchaseBtn.get())) return "buy:" + View().purchasePrice->text;
        if (Shown(View().adBtn.get())) return "ad:" + View().purchasePrice->text;
        return "none";
    }
    // Reads the stored record rather than the section in the scene, so a match shows that the
    // change was saved and not just displayed.
    UpgradeSection Saved(const std::string& location, const std::string& idName) const {
        return UpgradeSection::Load(SettingsKeys::ShopSection(location, idName));
    }
    // The log holds one JSON value per line. Parsing runs without exceptions: a line that does not
    // parse gives a discarded value, which is no object and is skipped. A missing file gives an
    // empty list.
    std::vector<json> Analytics(const std::string& event) const {
        std::vector<json> out;
        std::ifstream in(game->dataDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line, nullptr, false);
            if (j.is_object() && j.value("event", "") == event) out.push_back(j);
        }
        return out;
    }
    std::vector<json> Economy() const { return Analytics("economy"); }

    std::unique_ptr<testing_support::GameHarness> game;
};

TEST_F(StoreTest, TheOnboardingLetsOnlyTheCarpetAndItsFirstVariantThroughAndEndsWithTheFirstUse) {
    Start(1000, false);
    EXPECT_TRUE(Shown(Home().handOb.get())) << "the home hand points at the store";
    int changes = 0;
    GameEvents::Subscribe<GameEvents::ChangeStore>([&](const GameEvents::ChangeStore&) { ++changes; });
    OpenStore();
    EXPECT_FALSE(Shown(Home().bg.get()));
    EXPECT_TRUE(Shown(View().mainBlocker.get()));
    // Invoked directly because the main blocker covers the screen: what is tested is that the
    // handler itself refuses, not that the blocker catches the finger.
    View().nextStoreBtn->onClick.Invoke();
    EXPECT_EQ(changes, 0) << "the shop arrows wait for the onboarding";

    OpenSection("Station");
    EXPECT_FALSE(Shown(View().sectionBg.get())) << "only the carpet opens";
    OpenSection("Carpet");
    ASSERT_TRUE(Shown(View().sectionBg.get()));
    EXPECT_FALSE(Shown(View().mainBg.get()));
    EXPECT_EQ(View().sectionName->text, "Carpet");
    EXPECT_EQ(Action(), "use:Selected") << "the saved selection is picked as the panel opens";
    EXPECT_FALSE(Shown(View().sectionBlocker.get()));
    // While the section is open the onboarding holds the player with the buy blocker. It goes away
    // at the first use, and the main blocker is found gone once the main panel is back.
    EXPECT_TRUE(Shown(View().buyBlocker.get()));

    Entry(1)->btn->onClick.Invoke();
    EXPECT_EQ(Action(), "use:Selected") << "only the first entry responds";
    // Both ways out of the panel are tried, again past any blocker, and neither may close it yet.
    View().sectionBackBtn->onClick.Invoke();
    View().closer->onClick.Invoke();
    EXPECT_TRUE(Shown(View().sectionBg.get())) << "no way back before the first use";

    // Welcome is already selected, so this tap changes no selection. It still counts as the first
    // use and stores the onboarding as done.
    Tap(View().selectedBtn.get());
    EXPECT_EQ(game->GetInt(SettingsKeys::OBDone), 1);
    EXPECT_FALSE(Shown(View().buyBlocker.get()));
    Tap(View().sectionBackBtn.get());
    game->StepSeconds(1.2f);
    ASSERT_TRUE(Shown(View().mainBg.get()));
    EXPECT_FALSE(Shown(View().mainBlocker.get()));
    Tap(View().backBtn.get());
    game->StepSeconds(1.2f);
    EXPECT_TRUE(Shown(Home().bg.get()));
    EXPECT_FALSE(Shown(Home().handOb.get())) << "the onboarding is over for good";
    EXPECT_FALSE(Shown(Home().mainBlocker.get()));
}

TEST_F(StoreTest, CashBuysWhatItCoversAndAnAdUnlocksWhatItDoesNot) {
    // 350 covers the Stripes at 300 and leaves 50, too little for the Persian at 800, so one
    // balance leads through both the cash path and the ad path.
    Start(kStripesPrice + 50, true);
    OpenStore();
    OpenSection("Carpet");
    Pick(1);
    EXPECT_EQ(Action(), "buy:300");
    Tap(View().purchaseBtn.get());
    EXPECT_EQ(Balance(), 50);
    const UpgradeSection stored = Saved(kStreet, "Carpet");
    EXPECT_EQ(stored.selected, "Stripes");
    EXPECT_TRUE(stored.upgrades.Get("Stripes"));
    EXPECT_EQ(Action(), "use:Selected") << "the panel refreshes on the new selection";
    // The list is refreshed along with the action button: the entry of the bought variant takes
    // the selected colour.
    EXPECT_EQ(Entry(1)->bg->color, Store().selectedColor);
    // Exactly one purchase is reported, with the variant as the item and the section as the place.
    // The count is checked first because the lines below index into the list.
    ASSERT_EQ(Economy().size(), 1u);
    EXPECT_EQ(Economy()[0].value("name", ""), "Upgrade_View");
    EXPECT_EQ(Economy()[0].value("spentAmount", 0), kStripesPrice);
    EXPECT_EQ(Economy()[0].value("receivedItem", ""), "Stripes");
    EXPECT_EQ(Economy()[0].value("purchaseLocation", ""), "Carpet");

    // An owned variant that is not on show is offered for use, then shows as selected.
    Pick(0);
    EXPECT_EQ(Action(), "use:Use");
    Tap(View().selectedBtn.get());
    EXPECT_EQ(Saved(kStreet, "Carpet").selected, "Welcome");
    EXPECT_EQ(Action(), "use:Selected");

    // 50 does not cover the Persian: the ad is offered with the price, and pays in the variant.
    Pick(2);
    EXPECT_EQ(Action(), "ad:800");
    int watched = 0;
    GameEvents::Subscribe<GameEvents::RewardedVideoWatched>(
        [&](const GameEvents::RewardedVideoWatched&) { ++watched; });
    Tap(View().adBtn.get());
    // Gives the ad time to end; the reward comes from the watched ad, not from the tap. The
    // counter then shows that the event was published once.
    game->StepSeconds(1);
    EXPECT_EQ(watched, 1);
    EXPECT_TRUE(Saved(kStreet, "Carpet").upgrades.Get("Persian"));
    EXPECT_EQ(Saved(kStreet, "Carpet").selected, "Persian");
    const std::vector<json> collected = Analytics("reward_video_collect");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].value("placement", ""), Section("Carpet")->EVENT_KEY())
        << "the section's own placement";
    // The reward text joins the section's name and the variant's name with a colon.
    EXPECT_EQ(collected[0].value("reward", ""), "Carpet:Persian");
    EXPECT_EQ(Balance(), 50) << "an ad costs nothing";
    EXPECT_EQ(Economy().size(), 1u) << "and reports no purchase";
}

TEST_F(StoreTest, APurchaseTheBalanceNoLongerCoversNeverHappens) {
    Start(kStripesPrice, true);
    OpenStore();
    OpenSection("Carpet");
    Pick(1);
    // A balance equal to the price is enough to be offered the purchase: 300 for 300.
    ASSERT_EQ(Action(), "buy:300");
    GameEvents::Publish(GameEvents::SubstractFromWallet{1, 0});  // spent elsewhere since the pick
    // The pick is not repeated after the deduction, so the buy button still stands there (Tap
    // asserts it) with 299 in the wallet. The balance therefore has to be checked again at the
    // moment of buying.
    Tap(View().purchaseBtn.get());
    EXPECT_EQ(Balance(), kStripesPrice - 1);
    EXPECT_FALSE(Saved(kStreet, "Carpet").upgrades.Get("Stripes"));
    EXPECT_TRUE(Economy().empty());
}

TEST_F(StoreTest, ALockedShopIsBoughtOnlyWithItsWholePriceAndTheArrowsStopAtTheEnds) {
    Start(kHarbourPrice - 1, true);
    OpenStore();
    Tap(View().prevStoreBtn.get());
    // Time for a switch to happen if the arrow wrongly started one, as the check below would also
    // pass while a switch was still on its way.
    game->StepSeconds(0.5f);
    EXPECT_EQ(Shop()->Location(), kStreet) << "no shop before the first";

    Tap(View().nextStoreBtn.get());
    // The shop pointer may be null while one shop replaces the other, so it is tested before the
    // location is read. The two further steps let the panel catch up with the new shop.
    ASSERT_TRUE(game->backend().StepUntil([] { return Shop() && Shop()->Location() == kHarbour; }, 60));
    game->Step(2);
    EXPECT_TRUE(Shown(View().mainBg.get()));
    ASSERT_TRUE(Shown(View().storeLockedBg.get()));
    EXPECT_EQ(View().storePrice->text, "6,000");
    EXPECT_EQ(View().storeNameBanner->text, "Harbour Ink");
    EXPECT_EQ(View().storeNameLocked->text, "Harbour Ink");
    OpenSection("Carpet");
    EXPECT_FALSE(Shown(View().sectionBg.get())) << "a locked shop's furniture does not open";

    // The wallet holds 5,999 against a price of 6,000, so the tap must leave both the balance and
    // the ownership alone. One more coin then makes the same tap succeed and empties the wallet.
    Tap(View().storePurchaseBtn.get());
    EXPECT_EQ(Balance(), kHarbourPrice - 1) << "too little cash changes nothing";
    EXPECT_EQ(game->GetInt(kHarbour), 0);
    GameEvents::Publish(GameEvents::AddToWallet{1, 0});
    Tap(View().storePurchaseBtn.get());
    EXPECT_EQ(Balance(), 0);
    // A shop's ownership is stored as an int under its location name, 0 or absent while locked and
    // 1 once bought. The current store is stored as an index from zero, so Harbour is 1.
    EXPECT_EQ(game->GetInt(kHarbour), 1);
    EXPECT_EQ(game->GetInt(SettingsKeys::CurrentStore), 1);
    EXPECT_FALSE(Shown(View().storeLockedBg.get()));
    ASSERT_EQ(Economy().size(), 1u);
    // A shop purchase is told from a variant purchase by its name, and it gives "General" as its
    // place, where a variant gives its section.
    EXPECT_EQ(Economy()[0].value("name", ""), "Store_Purchase");
    EXPECT_EQ(Economy()[0].value("receivedItem", ""), kHarbour);
    EXPECT_EQ(Economy()[0].value("purchaseLocation", ""), "General");
    OpenSection("Carpet");
    EXPECT_TRUE(Shown(View().sectionBg.get())) << "the bought shop's furniture opens";
}

TEST_F(StoreTest, ADragPansTheCameraWithinItsBoundsAndNeverOpensASection) {
    Start(1000, true);
    OpenStore();
    engine::Object& camera = engine::Camera::main()->gameObject();
    const Vector2 from = OnScreen("Carpet");
    // The press starts on the carpet and the release comes at the very same point, so the
    // positions alone would make it a tap. What rules that out is the movement in between.
    game->backend().PointerDown(from);
    game->Step();
    // Ten moves of 40 px right and 5 px down with a frame after each, so the camera follows a real
    // drag rather than one jump. One pixel is 0.015 units: 400 px give 6, 50 px give 0.75.
    for (int i = 1; i <= 10; ++i) {
        game->backend().PointerMove(from +
                                    Vector2(40.0f * static_cast<float>(i), -5.0f * static_cast<float>(i)));
        game->Step();
    }
    // 400 px to the right is 6 units to the left, right at the bound; 50 px down lifts it 0.75.
    EXPECT_NEAR(camera.transform().localPosition.x, -6, 1e-3);
    EXPECT_NEAR(camera.transform().localPosition.y, 0.75, 1e-3);
    // Another 80 px would take x from -6 to -7.2, so it stays at the bound. The pan adds up moves
    // from the last position: going back 480 px adds 7.2 to -6 and ends at 1.2, not at 0, because
    // the clamped part is lost.
    game->backend().PointerMove(from + Vector2(480, -5));
    game->Step();
    EXPECT_NEAR(camera.transform().localPosition.x, Store().camMovementMin.x, 1e-3) << "clamped";
    // Back over the carpet (the camera 1.2 to the right of where it started) and let go there.
    game->backend().PointerMove(from);
    game->Step();
    EXPECT_NEAR(camera.transform().localPosition.x, 1.2, 1e-3);
    EXPECT_NEAR(camera.transform().localPosition.y, 0, 1e-3);
    game->backend().PointerUp(from);
    game->Step(3);
    EXPECT_FALSE(Shown(View().sectionBg.get()));
    // The release clears the drag state, so the next press does not begin in the middle of an old
    // drag.
    EXPECT_FALSE(Store().startDrag.has_value());
    EXPECT_FALSE(Store().draggging);
}

TEST_F(StoreTest, ATapOnAPanelButtonIsNotATapOnTheFurnitureBehindIt) {
    Start(1000, true);
    OpenStore();
    // Look to the left until the station stands behind the next-shop arrow, then find a point of
    // the arrow whose ray meets it.
    const engine::UiRect arrow = engine::ui::RectTransform::Of(View().nextStoreBtn->gameObject()).worldRect();
    // Finds the section behind a screen point with a ray limited to the Upgrade layer, ignoring
    // the interface in front. It uses the camera as it stands, so it is called after the pan.
    auto sectionUnder = [](Vector2 at) -> UpgradableSection* {
        for (const engine::RaycastHit& hit :
             engine::physics::Raycast(engine::Camera::main()->ScreenPointToRay({at.x, at.y, 0}),
                                      std::numeric_limits<float>::infinity(), 1 << GameLayers::Upgrade))
            if (auto* s = hit.collider->gameObject().GetComponentInParent<UpgradableSection>()) return s;
        return nullptr;
    };
    Vector2 finger{200, 300};
    game->backend().PointerDown(finger);
    game->Step();
    // Dragging right moves the camera left, which brings the station right on the screen towards
    // the arrow. The limit of 500 ends the loop after at most 60 moves if the station does not get
    // there.
    while (OnScreen("Station").x < arrow.center().x && finger.x < 500) {
        finger.x += 5;
        game->backend().PointerMove(finger);
        game->Step();
    }
    game->backend().PointerUp(finger);
    game->Step(3);
    std::optional<Vector2> both;
    // Tries the arrow's area in a grid of 2 px, starting just inside its edge, and both loops stop
    // at the first point that has a section behind it. Without such a point the test would prove
    // nothing, hence the assert.
    for (float y = arrow.y + 2; y < arrow.y + arrow.height && !both; y += 2)
        for (float x = arrow.x + 2; x < arrow.x + arrow.width && !both; x += 2)
            if (sectionUnder({x, y})) both = Vector2(x, y);
    ASSERT_TRUE(both) << "no part of the arrow lies over a piece of furniture";

    int changes = 0;
    GameEvents::Subscribe<GameEvents::ChangeStore>([&](const GameEvents::ChangeStore&) { ++changes; });
    Tap(*both);
    EXPECT_EQ(changes, 1) << "the arrow took the tap";
    EXPECT_FALSE(Shown(View().sectionBg.get())) << "and the furniture behind it did not";
}

TEST_F(StoreTest, TheBackKeyLeavesTheSectionPanelThenTheStore) {
    Start(1000, true);
    OpenStore();
    OpenSection("Station");
    ASSERT_TRUE(Shown(View().sectionBg.get()));
    // The station has three variants, one fewer than the carpet: the entries follow each section.
    int shownEntries = 0;
    // The search includes entries that are in the list but hidden, and each visible one adds 1.
    for (StoreUpgradeElement* e :
         View().content->content->gameObject().GetComponentsInChildren<StoreUpgradeElement>(true))
        shownEntries += Shown(&e->gameObject());
    EXPECT_EQ(shownEntries, 3);
    EXPECT_EQ(Action(), "none") << "nothing is on show there, so nothing is picked";
    Pick(0);
    // The balance of 1000 covers 600, so cash is offered rather than an ad.
    EXPECT_EQ(Action(), "buy:600");

    // Each press goes back one level: the first closes the section and leaves the store open, the
    // second leads home. The wait lets the camera glide back before the next press.
    game->backend().KeyPress(engine::KeyCode::Escape);
    game->StepSeconds(1.2f);
    EXPECT_FALSE(Shown(View().sectionBg.get()));
    EXPECT_TRUE(Shown(View().mainBg.get()));
    game->backend().KeyPress(engine::KeyCode::Escape);
    game->StepSeconds(1.2f);
    EXPECT_FALSE(Shown(View().mainBg.get()));
    EXPECT_TRUE(Shown(Home().bg.get()));
}

}  // namespace
