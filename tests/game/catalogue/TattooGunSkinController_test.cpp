// The gun-skin screen in the real Game scene with the authored catalogue: ownership as stored and
// migrated, buying with and without the cash, unlocking by ads, the locked gift and offer skins,
// and the stored selection that the drawing canvas's gun shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/SkinEntryView.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/catalogue/TattooGunSkinController.h"
#include "game/catalogue/TattooGunSkinView.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/SettingsKeys.h"
#include "game/drawing/Drawable.h"
#include "game/sdk/AdMediationSdk.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Settings;

// Skin indices of the authored catalogue (content/catalogue/gun_skins.json).
constexpr int32_t kNoob = 0;
constexpr int32_t kRusty = 1;      // Currency, 500
constexpr int32_t kBubblegum = 2;  // RewardedAd, 2 ads
constexpr int32_t kJungle = 4;     // RewardedAd, 3 ads
constexpr int32_t kGiftWrap = 5;   // Gift
constexpr int32_t kDragon = 10;    // Unique

// Fixture that runs the skin screen inside a whole game. Start must come first, since the other
// helpers go through game. A test then opens the screen, picks an entry and reads the result
// through Action, which turns the visible button into a short string, or through CanvasGun, which
// names the model the drawing canvas loaded.
class GunSkinTest : public ::testing::Test {
  protected:
    // Starts the game with `stored` written before the controllers initialise.
    void Start(const std::function<void()>& stored = {}) {
        testing_support::HarnessOptions options = testing_support::HarnessOptions::WithoutCustomers();
        game = std::make_unique<testing_support::GameHarness>(options);
        // Without an argument the function is empty and tests false, so no settings are written
        // and the game starts as a fresh install.
        if (stored) {
            // Written to the game's data folder before the game opens it.
            Settings::Open(game->dataDir().string());
            stored();
            Settings::Close();
        }
        game->Start();
        // Ads are cut to a tenth of a second so that tests which wait for one to finish stay
        // short.
        AdMediationSdk::SetAdSeconds(0.1f);
    }

    // Looked up through the harness on each call, so the helper still works after a restart or
    // once game has been replaced. A reference kept by a test would not follow.
    TattooGunSkinController& Skins() const { return *game->gameManager()->tattooGunSkinController; }
    TattooGunSkinView& View() const { return *Skins().gunSkinView; }
    // A null button counts as not shown, so callers can pass the view's fields without checking
    // them first.
    static bool Shown(const engine::ui::Button* b) { return b && b->gameObject().ActiveInHierarchy(); }

    void Open() {
        GameEvents::Publish(GameEvents::TattooGunSkin{});
        game->Step();
    }
    void Pick(int32_t index) {
        // Calls the click handler directly, so the entry need not be within reach of the pointer.
        // An index outside the catalogue throws from at() instead of reading past the end.
        Skins().entries.at(static_cast<size_t>(index))->btn->onClick.Invoke();
        game->Step();
    }
    // A tap through the pointer, as a player's finger.
    void Tap(const engine::ui::Button* button) {
        // A fatal assertion returns from this helper only, not from the test that called it. It
        // stops the tap from landing where a hidden button would be.
        ASSERT_TRUE(Shown(button));
        game->backend().Tap(engine::ui::RectTransform::Of(button->gameObject()).worldRect().center());
        game->Step(3);
    }
    int64_t Balance() const { return game->gameManager()->wallet.standardCurrency.Value(); }
    void SetBalance(int64_t cash) {
        // The balance is stored as decimal text, not as an integer. The test uses this inside
        // Start's callback, before the game reads its wallet.
        Settings::SetString(SettingsKeys::StandardCurrency, std::to_string(cash));
    }
    // The first visible button decides the answer, and the lock is looked at only when all three
    // are hidden. Picking the skin that costs 500 gives "buy:$ 500", so one comparison checks both
    // the kind of action and its label.
    std::string Action() const {
        if (Shown(View().selectedBtn.get())) return "use:" + View().selectedText->text;
        if (Shown(View().purchaseBtn.get())) return "buy:" + View().skinPrice->text;
        if (Shown(View().watchAdBtn.get())) return "ad:" + View().adContext->text;
        if (View().locked->ActiveInHierarchy()) return "locked";
        return "none";
    }
    // Opens and closes the drawing canvas, which loads the selected skin's model.
    std::string CanvasGun() {
        Drawable* canvas = nullptr;
        for (const auto& root : game->gameManager()->gameObject().scene()->rootObjects())
            if (!canvas) canvas = root->GetComponentInChildren<Drawable>(true);
        if (!canvas) return "no canvas";
        engine::Object& object = canvas->gameObject();
        // The canvas is switched off and on again so that it loads the selected skin even if it
        // was already active. Its earlier state is put back at the end, which lets a test call
        // this several times.
        const bool was = object.activeSelf();
        object.SetActive(false);
        object.SetActive(true);
        const std::string name = canvas->GunModel() ? canvas->GunModel()->name() : "none";
        object.SetActive(was);
        return name;
    }

    std::unique_ptr<testing_support::GameHarness> game;
};

TEST_F(GunSkinTest, AFreshInstallOwnsTheStartingSkinAndWritesNothingUntilTheFirstChoice) {
    Start();
    EXPECT_EQ(Skins().purchasedSkins.size(), 1u);
    EXPECT_TRUE(Skins().IsOwned("TG_01"));
    EXPECT_FALSE(game->HasKey(SettingsKeys::TattooSkinsData));
    EXPECT_FALSE(View().IsShown());
    Open();
    ASSERT_TRUE(View().IsShown());
    EXPECT_EQ(View().skinName->text, "The Noob");
    EXPECT_EQ(Action(), "use:Selected");
    ASSERT_EQ(View().spawnPoint->gameObject().childCount(), 1u);
    EXPECT_EQ(View().spawnPoint->gameObject().GetChild(0).name(), "THE NOOB") << "the preview";
    EXPECT_EQ(Skins().entries.size(), 12u);

    // Picking changes the preview and the action, not the selection.
    Pick(kRusty);
    EXPECT_EQ(Action(), "buy:$ 500");
    // Still one child after the second pick: the new preview replaces the old one rather than
    // being added beside it.
    ASSERT_EQ(View().spawnPoint->gameObject().childCount(), 1u);
    EXPECT_EQ(View().spawnPoint->gameObject().GetChild(0).name(), "RUSTY");
    // The second argument is the value used when the key is absent, so this holds whether nothing
    // is stored yet or the starting skin is.
    EXPECT_EQ(game->GetString(SettingsKeys::SelectedTattooSkin, "THE NOOB"), "THE NOOB");

    game->backend().KeyPress(engine::KeyCode::Escape);
    game->Step(2);
    EXPECT_FALSE(View().IsShown()) << "the back key closes the screen";
}

TEST_F(GunSkinTest, BuyingNeedsTheWholePriceThenOwnsSelectsAndShowsTheSkin) {
    // One short of the price of 500, the largest balance that must be refused.
    Start([this] { SetBalance(499); });
    Open();
    Pick(kRusty);
    Tap(View().purchaseBtn.get());
    EXPECT_EQ(Balance(), 499) << "too little cash changes nothing";
    EXPECT_FALSE(Skins().IsOwned("TG_02"));
    EXPECT_EQ(Action(), "buy:$ 500");
    EXPECT_EQ(CanvasGun(), "THE NOOB");

    // One more brings the balance to exactly 500, which is enough: the purchase goes through and
    // leaves 0.
    GameEvents::Publish(GameEvents::AddToWallet{1, 0});
    EXPECT_EQ(View().cashText->text, "500") << "the screen's balance follows the wallet";
    Tap(View().purchaseBtn.get());
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(game->GetString(SettingsKeys::StandardCurrency), "0");
    EXPECT_EQ(game->gameManager()->mainOverlayController->mainOverlayView->currencyText->text, "0")
        << "the home counter follows the payment";
    EXPECT_EQ(Action(), "use:Selected");
    EXPECT_EQ(game->GetString(SettingsKeys::SelectedTattooSkin), "RUSTY");
    // The first purchase also writes the starting skin, which until then was owned by default
    // without being stored.
    EXPECT_EQ(game->GetString(SettingsKeys::TattooSkinsData),
              R"({"saveData":[{"name":"TG_01","purchased":true},{"name":"TG_02","purchased":true}]})");
    EXPECT_EQ(Skins().entries[kRusty]->bg->color, Skins().selectedColor);
    EXPECT_EQ(Skins().entries[kNoob]->bg->color, Skins().nonSelectedColor);
    EXPECT_EQ(CanvasGun(), "RUSTY") << "the drawing canvas shows the bought skin";

    // An owned skin is used again without paying.
    Pick(kNoob);
    EXPECT_EQ(Action(), "use:Use");
    Tap(View().selectedBtn.get());
    EXPECT_EQ(game->GetString(SettingsKeys::SelectedTattooSkin), "THE NOOB");
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(CanvasGun(), "THE NOOB");

    // It all survives a restart.
    game->Restart();
    EXPECT_TRUE(Skins().IsOwned("TG_02"));
    Open();
    Pick(kRusty);
    EXPECT_EQ(Action(), "use:Use");
}

TEST_F(GunSkinTest, RewardedAdsCountDownThenTheLastOneUnlocksAndSelects) {
    Start();
    Open();
    Pick(kJungle);
    EXPECT_EQ(Action(), "ad:3 left");
    // The button cannot be used while the ad runs, so the loop steps the game until it can be
    // again. The limit on steps turns an ad that never ends into a failed expectation instead of a
    // hang.
    const auto watch = [this] {
        Tap(View().watchAdBtn.get());
        // The ad plays (for real seconds), pays and closes; its button is usable again after.
        for (int i = 0; i < 100000 && !View().watchAdBtn->interactable; ++i) game->Step();
        game->Step(2);
    };
    watch();
    // Of three ads, one watched leaves "2 left" and two watched leave the last, labelled "Unlock".
    // The third grants the skin without being added to the count, which stays at 2.
    EXPECT_EQ(game->GetInt("JUNGLE_AdsWatched"), 1);
    EXPECT_EQ(Action(), "ad:2 left");
    watch();
    EXPECT_EQ(Action(), "ad:Unlock");
    EXPECT_FALSE(Skins().IsOwned("TG_05"));
    watch();
    EXPECT_TRUE(Skins().IsOwned("TG_05"));
    EXPECT_EQ(game->GetString(SettingsKeys::SelectedTattooSkin), "JUNGLE");
    EXPECT_EQ(game->GetInt("JUNGLE_AdsWatched"), 2) << "the count keeps its value";
    EXPECT_EQ(Action(), "use:Selected");

    // An ad that does not pay counts nothing.
    AdMediationSdk::SetOutcome(AdMediationSdk::AdOutcome::Fail);
    Pick(kBubblegum);
    EXPECT_EQ(Action(), "ad:2 left");
    watch();
    EXPECT_EQ(Action(), "ad:2 left");
    EXPECT_FALSE(Skins().IsOwned("TG_03"));
    // The key is absent, not 0: a failed ad writes no counter at all.
    EXPECT_FALSE(game->HasKey("BUBBLEGUM_AdsWatched"));
    // The outcome is set on the class, not on this game, so it is put back for the tests that run
    // later in the same process.
    AdMediationSdk::SetOutcome(AdMediationSdk::AdOutcome::Pay);
}

TEST_F(GunSkinTest, GiftAndOfferSkinsShowOnlyTheLockUntilGranted) {
    Start();
    Open();
    for (const int32_t index : {kGiftWrap, kDragon}) {
        Pick(index);
        EXPECT_EQ(Action(), "locked") << index;
    }
    // The gift box and the special offer grant by name: owned and equipped.
    EXPECT_TRUE(Skins().GrantSkin("GIFT WRAP"));
    EXPECT_EQ(game->GetString(SettingsKeys::SelectedTattooSkin), "GIFT WRAP");
    EXPECT_TRUE(Skins().IsOwned("TG_06"));
    // The last entry picked was the dragon, yet the action now belongs to the gift skin: granting
    // also moves the open screen to the granted skin.
    EXPECT_EQ(Action(), "use:Selected");
    Pick(kDragon);
    EXPECT_EQ(Action(), "locked");
    // Takes the skin and its index together, and both must name the same entry. Selecting the
    // dragon leaves the gift skin owned, so picking that one offers "Use" again.
    Skins().SelectGun(game->gameManager()->tattooGunSkinConfig->GetSkin(kDragon), kDragon);
    EXPECT_EQ(game->GetString(SettingsKeys::SelectedTattooSkin), "DRAGON");
    Pick(kGiftWrap);
    EXPECT_EQ(Action(), "use:Use");

    // Capture begins after the successful grants, so the one error counted below comes from the
    // unknown name.
    testing_support::LogCapture log;
    EXPECT_FALSE(Skins().GrantSkin("NO SUCH SKIN"));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(game->GetString(SettingsKeys::SelectedTattooSkin), "DRAGON");
}

TEST_F(GunSkinTest, TheOlderSelectionKeyIsMigratedToTheFirstSkin) {
    // Both keys are present here. The older one decides: it is removed and the selection goes back
    // to the first skin, whatever the newer key held and whatever number the older one had.
    Start([] {
        Settings::SetInt(SettingsKeys::TattooSkin, 4);
        Settings::SetString(SettingsKeys::SelectedTattooSkin, "NEON");
    });
    EXPECT_FALSE(game->HasKey(SettingsKeys::TattooSkin));
    EXPECT_EQ(game->GetString(SettingsKeys::SelectedTattooSkin), "THE NOOB");
}

TEST_F(GunSkinTest, UnknownSkinNamesAreKeptAndIgnoredForDisplay) {
    Start([] {
        Settings::SetString(
            SettingsKeys::TattooSkinsData,
            R"({"saveData":[{"name":"TG_99","purchased":true},{"name":"TG_02","purchased":true}]})");
    });
    Open();
    Pick(kRusty);
    EXPECT_EQ(Action(), "use:Use");
    Tap(View().selectedBtn.get());
    // The name without a catalogue entry stays in its place, and the starting skin is not added to
    // a list that lacks it. Choosing an owned skin leaves the stored ownership as it was.
    EXPECT_EQ(game->GetString(SettingsKeys::TattooSkinsData),
              R"({"saveData":[{"name":"TG_99","purchased":true},{"name":"TG_02","purchased":true}]})");
}

TEST_F(GunSkinTest, MalformedStoredValuesAreKeptAsideAndTheDefaultsUsed) {
    // Four ways to be malformed: text that does not parse, an array where an object belongs, a
    // list that is a number, and a name that is a number. Each must end in the same defaults.
    for (const std::string& bad :
         {std::string("{not json"), std::string("[]"), std::string(R"({"saveData":5})"),
          std::string(R"({"saveData":[{"name":7,"purchased":true}]})")}) {
        SCOPED_TRACE(bad);
        // Created before Start because the bad ownership value is found, and reported, while the
        // game is starting.
        testing_support::LogCapture log;
        // Capturing by reference is enough, since Start calls the function before it returns.
        Start([&bad] {
            Settings::SetString(SettingsKeys::TattooSkinsData, bad);
            Settings::SetString("JUNGLE_AdsWatched", "two");
        });
        EXPECT_EQ(log.CountContaining("TattooSkinsData.corrupt"), 1) << log.Dump();
        EXPECT_EQ(game->GetString(SettingsKeys::Corrupt(SettingsKeys::TattooSkinsData)), bad);
        EXPECT_EQ(Skins().purchasedSkins.size(), 1u);
        EXPECT_TRUE(Skins().IsOwned("TG_01"));
        EXPECT_EQ(game->GetString(SettingsKeys::TattooSkinsData), bad) << "not overwritten by the read";

        Open();
        Pick(kJungle);
        EXPECT_EQ(Action(), "ad:3 left") << "a counter of the wrong type counts from 0";
        // The copy's key is the original key with ".corrupt" added, so the rejected text can still
        // be read there.
        EXPECT_EQ(game->GetString("JUNGLE_AdsWatched.corrupt"), "two");
        EXPECT_EQ(log.CountContaining("JUNGLE_AdsWatched.corrupt"), 1);
        // Ends this game before the next round. Start would otherwise build the new harness while
        // the old one was still alive, because the old is destroyed only when the pointer is
        // assigned.
        game.reset();
    }
}

}  // namespace
