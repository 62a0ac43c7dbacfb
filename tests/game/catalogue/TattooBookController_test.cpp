// The tattoo book in the real Game scene with the authored catalogue: designs marked at start,
// which pages are open and why, the cells of an open page, picking a design for the next
// customer, the seasonal pages, opening a page with an ad, bad stored page flags, and which
// pictures paging releases.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/TattooBookController.h"
#include "game/catalogue/TattooBookView.h"
#include "game/catalogue/TattooConfig.h"
#include "game/catalogue/TattooGridButton.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Marketing.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/CharacterManager.h"
#include "game/sdk/AdMediationSdk.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Settings;

// The configured page prices start 0, 20, 55.
constexpr int32_t kPage2Price = 20;

// Start must come first in a test: the helpers below reach the book, its view and the catalogue
// through the running game.
class TattooBookTest : public ::testing::Test {
  protected:
    // Starts the game with `stored` written before it opens its settings.
    void Start(const std::function<void()>& stored = {}, bool customers = false) {
        testing_support::HarnessOptions options;
        options.customers = customers;
        // Assigning the new harness directly would build it while the old one was still alive, as
        // the right-hand side is made first.
        game.reset();  // one game at a time
        game = std::make_unique<testing_support::GameHarness>(options);
        if (stored) {
            // Writes into the game's own data directory and closes the store again, so the game
            // finds these values when it opens its settings, as if left by an earlier session.
            Settings::Open(game->dataDir().string());
            stored();
            Settings::Close();
        }
        game->Start();
        // Short ads keep the tests quick; a second of stepping is more than enough for one to end.
        AdMediationSdk::SetAdSeconds(0.1f);
    }

    // Looked up on every call rather than cached, so it follows the game a later Start puts in
    // place.
    TattooBookController& Book() const { return *game->gameManager()->tattooBookController; }
    TattooBookView& View() const { return *Book().tattooBookView; }
    const TattooConfig& Catalogue() const { return *game->gameManager()->tattooConfig(); }
    // Design `index` of regular page `page` (from 1).
    std::string Design(int32_t page, int32_t index) const {
        // Pages count from 1 here but from 0 in the list; at() throws for a page that does not
        // exist.
        const TattooGroupConfig& group = *Catalogue().tattoos.at(static_cast<size_t>(page - 1));
        return group.GetTattoo(index, false).tattoo.Name();
    }
    TattooGridButton& Cell(int32_t i) const { return *Book().buttons.at(static_cast<size_t>(i)); }
    // Null counts as not shown, so a check that something is hidden also passes when the reference
    // is not set.
    static bool Shown(const engine::Object* o) { return o && o->ActiveInHierarchy(); }
    static bool Shown(const engine::ui::Button* b) { return b && Shown(&b->gameObject()); }

    void Open() {
        GameEvents::Publish(GameEvents::TattooGalleryOpen{});
        game->Step(20);  // the intro is over
    }
    // A tap through the pointer, as a player's finger.
    void Tap(const engine::ui::Button* button) {
        // A failed assertion leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(Shown(button));
        // Aims at the centre of the button's laid-out rectangle, so the tap takes the same path
        // through the event system as a real one.
        game->backend().Tap(engine::ui::RectTransform::Of(button->gameObject()).worldRect().center());
        game->Step(3);
    }
    // Turns by tapping next or previous until the page is reached; groupIndex counts from 0 and
    // `page` from 1. At most one of the two loops has work to do.
    void TurnTo(int32_t page) {
        while (Book().groupIndex + 1 < page) Tap(View().nextBtn.get());
        while (Book().groupIndex + 1 > page) Tap(View().previousBtn.get());
    }
    // The page counts as closed while the view's `blocked` object is showing.
    bool PageShownOpen() const { return !Shown(View().blocked.get()); }

    std::unique_ptr<testing_support::GameHarness> game;
};

TEST_F(TattooBookTest, StartMarksEveryUnplayedDesignOfTheRegularPagesAndTheFirstSeasonPage) {
    Start([] {
        // A design already played with 2 stars, whose result must survive the marking at start.
        Settings::SetInt("Heart_01", 2);
        Settings::SetInt(SettingsKeys::SeasonEvent, 1);
    });
    const TattooConfig& catalogue = Catalogue();
    for (const auto& group : catalogue.tattoos)
        for (int32_t i = 0; i < group->Count(); ++i) {
            const std::string name =
                static_cast<const TattooGroupConfig&>(*group).GetTattoo(i, false).tattoo.Name();
            // The default 99 tells a missing key from a marked one; -3 is the mark for a design
            // not yet done.
            EXPECT_EQ(game->GetInt(name, 99), name == "Heart_01" ? 2 : -3) << name;
        }
    // Both of the first two season pages are indexed next, so the test stops here if they are
    // missing.
    ASSERT_GE(catalogue.seasonTattoos.size(), 2u);
    const TattooGroupConfig& season0 = *catalogue.seasonTattoos[0];
    const TattooGroupConfig& season1 = *catalogue.seasonTattoos[1];
    EXPECT_EQ(game->GetInt(season0.GetTattoo(0, false).tattoo.Name(), 99), -3);
    EXPECT_FALSE(game->HasKey(season1.GetTattoo(0, false).tattoo.Name())) << "only the first season page";
    // The event was stored as on before the start; starting the game switches it off.
    EXPECT_EQ(game->GetInt(SettingsKeys::SeasonEvent, 99), 0);
}

// Page 2 is tried just below its price, at it, and with no stars but either the ad flag or the
// switch. Any one of the three ways is enough to open it.
TEST_F(TattooBookTest, APageOpensByStarsByTheSwitchOrForGoodByItsAdFlag) {
    struct Case {
        const char* what;
        int32_t stars;
        bool adFlag;
        bool unlockLevels;
        bool open;
    };
    for (const Case& c : {Case{"below the price", kPage2Price - 1, false, false, false},
                          Case{"at the price", kPage2Price, false, false, true},
                          Case{"opened by an ad, no stars", 0, true, false, true},
                          Case{"the unlockLevels switch", 0, false, true, true}}) {
        SCOPED_TRACE(c.what);
        Start([&c] {
            Settings::SetInt(SettingsKeys::TotalStars, c.stars);
            if (c.adFlag) Settings::SetInt(SettingsKeys::Page(2), 1);
        });
        // A static that outlives the game, so it is set for every case and put back to false at
        // the end of the loop.
        Marketing::unlockLevels = c.unlockLevels;
        Open();
        EXPECT_TRUE(PageShownOpen()) << "page 1 costs nothing";
        TurnTo(2);
        EXPECT_EQ(PageShownOpen(), c.open);
        // The ad is offered only where it has something to open, so its button shows exactly when
        // the page is closed.
        EXPECT_EQ(Shown(View().unlockPageAdBtn.get()), !c.open);
        EXPECT_EQ(View().currentPage->text, "2");
        EXPECT_EQ(View().maximumPage->text, std::to_string(Catalogue().tattoos.size()));
        // The page's title heads it, open or closed.
        EXPECT_FALSE(Catalogue().tattoos.at(1)->title.empty());
        EXPECT_EQ(View().pageTitle->text, Catalogue().tattoos.at(1)->title);
        // The number in the text is page 2's price, the same 20 as kPage2Price.
        if (!c.open) EXPECT_EQ(View().groupLimitationText->text, "Unlocks at 20 stars");
        for (int32_t i = 0; i < TattooBookController::kCells; ++i)
            EXPECT_EQ(Cell(i).button->interactable, c.open) << "cell " << i;
        Marketing::unlockLevels = false;
    }
}

TEST_F(TattooBookTest, AnOpenPageShowsDoneDesignsWithStarsTheFirstUndoneAsCurrentAndAllPickable) {
    Start([] { Settings::SetInt(SettingsKeys::LvlDone, 3); });
    // Design() reads the running game's catalogue, so these results can be written only after
    // Start; Open comes later and shows them.
    Settings::SetInt(Design(1, 0), 3);
    Settings::SetInt(Design(1, 1), 1);
    // Zero stars still means done, unlike the -3 written at start, so this cell gets the passed
    // look with no star lit.
    Settings::SetInt(Design(1, 2), 0);  // done without a star
    Open();
    // Adds up three bools, giving the number of stars showing in a cell.
    auto stars = [this](int32_t i) {
        return Shown(Cell(i).star1.get()) + Shown(Cell(i).star2.get()) + Shown(Cell(i).star3.get());
    };
    const TattooGridButton& cell0 = Cell(0);
    EXPECT_EQ(cell0.bg->sprite, cell0.passed);
    EXPECT_EQ(stars(0), 3);
    EXPECT_EQ(Cell(1).bg->sprite, Cell(1).passed);
    EXPECT_EQ(stars(1), 1);
    EXPECT_EQ(Cell(2).bg->sprite, Cell(2).passed);
    EXPECT_EQ(stars(2), 0);
    EXPECT_EQ(Cell(3).bg->sprite, Cell(3).selected) << "the first design not done";
    // Locked is a look only: the loop below expects this cell to be as pickable as the others.
    EXPECT_EQ(Cell(4).bg->sprite, Cell(4).locked);
    for (int32_t i = 0; i < TattooBookController::kCells; ++i) {
        EXPECT_TRUE(Cell(i).button->interactable) << "cell " << i;
        EXPECT_TRUE(Shown(Cell(i).active.get())) << "cell " << i;
        ASSERT_NE(Cell(i).tattoo->sprite, nullptr) << "cell " << i;
        // The picture's name is the design's name, which is also the key its result is stored
        // under.
        EXPECT_EQ(Cell(i).tattoo->sprite->Name(), Design(1, i));
    }
}

TEST_F(TattooBookTest, PickingADesignOnPage3MakesItTheNextCustomersAndPage3Current) {
    Start(
        [] {
            Settings::SetInt(SettingsKeys::LvlDone, 5);
            // 60 stars are enough for page 3, which costs 55.
            Settings::SetInt(SettingsKeys::TotalStars, 60);
        },
        true);
    // CurrentGroup counts from 0, so page 1 is group 0 and the pick below must move it to 2.
    ASSERT_EQ(GameManager::CurrentGroup(), 0);
    Open();
    TurnTo(3);
    ASSERT_TRUE(PageShownOpen());
    Tap(Cell(4).button.get());
    EXPECT_EQ(GameManager::CurrentGroup(), 2);
    // The flag is down again after the tap's few frames, so the pick has already been taken up and
    // the new customer's design can be checked.
    EXPECT_FALSE(GameManager::doChange) << "the customer flow served the pick";
    EXPECT_EQ(game->gameManager()->characterManager->newTattooData.tattoo.Name(), Design(3, 4));
    EXPECT_EQ(game->gameManager()->characterManager->tattooIndex, 4);
    game->Step(30);
    EXPECT_FALSE(View().IsShown()) << "the book closed";
}

// The stored SeasonEvent value follows the tabs, not whether the book is open, so closing it on
// the season tab leaves the event on.
TEST_F(TattooBookTest, TheSeasonTabTurnsTheEventOnItStaysOnWhenTheBookClosesAndTheTattoosTabTurnsItOff) {
    Start();
    Open();
    Tap(View().seasonBtn.get());
    EXPECT_TRUE(Book().season);
    EXPECT_EQ(game->GetInt(SettingsKeys::SeasonEvent), 1);
    // The page count now comes from the season list, and the two tab pictures swap their on and
    // off sprites.
    EXPECT_EQ(View().maximumPage->text, std::to_string(Catalogue().seasonTattoos.size()));
    EXPECT_EQ(View().seasonImage->sprite, View().seasonOn);
    EXPECT_EQ(View().tattooImage->sprite, View().tattooOff);
    EXPECT_EQ(Cell(0).tattoo->sprite->Name(),
              Catalogue().seasonTattoos[0]->GetTattoo(0, false).tattoo.Name());
    Tap(View().closeBtn.get());
    game->Step(30);
    EXPECT_FALSE(View().IsShown());
    EXPECT_EQ(game->GetInt(SettingsKeys::SeasonEvent), 1) << "the next customers come from the season pages";

    Open();
    Tap(View().tattooBtn.get());
    EXPECT_EQ(game->GetInt(SettingsKeys::SeasonEvent), 0);
    EXPECT_EQ(View().maximumPage->text, std::to_string(Catalogue().tattoos.size()));
    // Changing tab goes back to the first page of the regular list.
    EXPECT_EQ(Book().groupIndex, 0);
    // The back key closes the book too.
    game->backend().KeyPress(engine::KeyCode::Escape);
    game->Step(30);
    EXPECT_FALSE(View().IsShown());
}

TEST_F(TattooBookTest, OneAdOpensAClosedPageForGoodHoweverOftenTheBookWasOpened) {
    Start();
    // Captured from here on, so the request count at the end covers all the openings together.
    testing_support::LogCapture log;
    // Opening and closing repeatedly would expose a tap handler added at every opening: one tap
    // would then ask for several ads.
    for (int i = 0; i < 3; ++i) {
        Open();
        TurnTo(2);
        ASSERT_FALSE(PageShownOpen());
        Tap(View().closeBtn.get());
        game->Step(30);
    }
    // No TurnTo this time: the book reopens on page 2, where it was left, so the ad button is
    // there to tap.
    Open();
    Tap(View().unlockPageAdBtn.get());
    // The button becomes interactable again once the ad is over. The upper bound lets the test
    // fail on the checks below instead of hanging.
    for (int i = 0; i < 100000 && !View().unlockPageAdBtn->interactable; ++i) game->Step();
    game->Step(2);
    EXPECT_EQ(log.CountContaining("REWARD REQUEST"), 1);
    EXPECT_EQ(game->GetInt(SettingsKeys::Page(2)), 1);
    EXPECT_TRUE(PageShownOpen());
    // The reward is named by the page's number.
    std::ifstream analytics(game->dataDir() / "analytics.jsonl");
    std::stringstream text;
    text << analytics.rdbuf();
    EXPECT_NE(text.str().find("\"reward\":\"Unlocking page:2\""), std::string::npos) << text.str();

    // After a restart only what was stored can keep the page open, and no stars were earned on the
    // way.
    game->Restart();
    Open();
    TurnTo(2);
    EXPECT_TRUE(PageShownOpen()) << "with no stars, after a restart";
}

TEST_F(TattooBookTest, AnAdThatDoesNotPayLeavesThePageClosed) {
    Start();
    AdMediationSdk::SetOutcome(AdMediationSdk::AdOutcome::Fail);
    Open();
    TurnTo(2);
    Tap(View().unlockPageAdBtn.get());
    // Ten times the ad's 0.1 seconds, so the failed ad is over before the page is checked.
    game->StepSeconds(1);
    // The key must be absent altogether, not stored as 0.
    EXPECT_FALSE(game->HasKey(SettingsKeys::Page(2)));
    EXPECT_FALSE(PageShownOpen());
}

TEST_F(TattooBookTest, ABadStoredPageFlagIsKeptAsideWithOneLineAndThePageStaysClosed) {
    struct Case {
        const char* what;
        std::function<void()> store;
    };
    const std::string key = SettingsKeys::Page(2);
    // Two values of the wrong type and one int out of range. The lambdas hold `key` by reference,
    // which is fine as it outlives the loop.
    for (const Case& c : {Case{"text", [&key] { Settings::SetString(key, "1"); }},
                          Case{"a float", [&key] { Settings::SetFloat(key, 1.0f); }},
                          Case{"an int other than 0 and 1", [&key] { Settings::SetInt(key, 7); }}}) {
        SCOPED_TRACE(c.what);
        Start(c.store);
        // Starts after the game does, so the line counted below comes from using the book.
        testing_support::LogCapture log;
        Open();
        TurnTo(2);
        EXPECT_FALSE(PageShownOpen());
        Tap(View().previousBtn.get());
        Tap(View().nextBtn.get());  // shown again: no second line
        EXPECT_EQ(log.CountContaining("\"Page2\""), 1) << log.Dump();
        // The bad value is moved to another key and the original removed, which is why showing the
        // page again finds nothing left to report.
        EXPECT_TRUE(game->HasKey(SettingsKeys::Corrupt(key)));
        EXPECT_FALSE(game->HasKey(key));
    }
}

TEST_F(TattooBookTest, TurningThePageReleasesItsPicturesButThoseOfTheDesignInPlay) {
    Start([] { Settings::SetInt(SettingsKeys::LvlDone, 3); });
    const TattooGroupConfig& page1 = *Catalogue().tattoos[0];
    // Puts the first design of page 1 in play before the book opens; its picture is the one that
    // must stay.
    GameEvents::Publish(GameEvents::TattooSelected{0, page1.GetTattoo(0, false)});
    Open();
    // Holding these pointers keeps the sprite objects alive but not their pictures: IsLoaded turns
    // false for `other` although the test still owns a reference.
    const std::shared_ptr<engine::Sprite> inPlay = Cell(0).tattoo->sprite;
    const std::shared_ptr<engine::Sprite> other = Cell(1).tattoo->sprite;
    ASSERT_TRUE(engine::Resources::IsLoaded(inPlay));
    ASSERT_TRUE(engine::Resources::IsLoaded(other));
    TurnTo(2);
    EXPECT_TRUE(engine::Resources::IsLoaded(inPlay));
    EXPECT_FALSE(engine::Resources::IsLoaded(other));
}

}  // namespace
