// Choosing the next customer's design: the offered marker, sequential and random progress,
// onboarding, the book pick and the VIP design.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/platform/Settings.h"
#include "game/catalogue/TattooConfig.h"
#include "game/core/GameManager.h"
#include "game/core/ResettableStatics.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/CharacterManager.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdHelper.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCatalogue.h"

namespace {

using engine::Settings;

// Drives CharacterManager::NextTattoo from stored settings and GameManager statics, then checks
// the name and index it leaves in the manager and the settings it wrote. SetUp builds a catalogue
// of three pages with five designs, named by page and position as in "G0_D0", and starts at five
// completed levels. A test changes the stored state first and then calls Next(), because the
// choice depends on what is stored at the moment of the call. The catalogue is shared with the
// GameManager, so a star requirement changed after SetUp still counts.
class NextTattooTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngine(5);
        ResetGameStatics();
        Settings::OpenInMemory();
        TarvoAnalytics::SetOutputPath(folder.path() / "analytics.jsonl");
        engine::Runtime::Get().CreateScene("Test");
        gameManager = &engine::CreateObject("GameManager").AddComponent<GameManager>();
        catalogue = testing_support::MakeTestCatalogue(3, 5);
        gameManager->tattooConfigA = catalogue;
        manager = &engine::CreateObject("Customers").AddComponent<CharacterManager>();
        AdHelper::SetLevelCompleted(5);  // past the tutorial levels unless a test says otherwise
    }
    // The engine, the game statics and the settings are process-wide; left as they are, one test's
    // page, book pick or markers would decide the next test's design.
    void TearDown() override {
        engine::ResetEngine(0);
        ResetGameStatics();
        Settings::Close();
    }

    // Each call is a real offer with side effects: it can write the design's marker, move the page
    // and use up a book pick, so calling it twice is not the same as reading twice.
    std::string Next() {
        manager->NextTattoo();
        return manager->newTattooData.tattoo.Name();
    }
    void SetStarsRequired(int group, float stars) {
        catalogue->tattoos[static_cast<size_t>(group)]->starsRequired = stars;
    }

    testing_support::TempDir folder{"parlour-nexttattoo"};
    GameManager* gameManager = nullptr;
    std::shared_ptr<TattooConfig> catalogue;
    CharacterManager* manager = nullptr;
};

TEST_F(NextTattooTest, OfferingMarksTheDesignUnlessItWasCompletedWithStars) {
    struct Case {
        std::optional<int32_t> stored;
        int32_t after;
    };
    // A missing value, 0 and -3 all end as -3, while 1 and 3 stay, so offering a design again
    // cannot wipe out earned stars.
    for (const Case c : {Case{std::nullopt, -3}, Case{0, -3}, Case{-3, -3}, Case{1, 1}, Case{3, 3}}) {
        Settings::DeleteAll();
        AdHelper::SetLevelCompleted(5);
        // The rest of page 1 completed, so from a fresh page (CurrentLevel -1) design 0 comes
        // whether or not it was completed.
        for (int d = 1; d < 5; ++d) Settings::SetInt(SettingsKeys::Design("G0_D" + std::to_string(d)), 2);
        // With no stored value the key stays absent, which is a different case from a stored 0.
        if (c.stored) Settings::SetInt(SettingsKeys::Design("G0_D0"), *c.stored);
        EXPECT_EQ(Next(), "G0_D0");
        // The default 99 matches no expected value, so a marker that was not written at all fails
        // too.
        EXPECT_EQ(Settings::GetInt(SettingsKeys::Design("G0_D0"), 99), c.after)
            << (c.stored ? *c.stored : -99);
    }
}

TEST_F(NextTattooTest, SequentialModeOffersTheFirstDesignNeverCompleted) {
    Settings::SetInt(SettingsKeys::Design("G0_D0"), 2);
    Settings::SetInt(SettingsKeys::Design("G0_D1"), 0);  // completed with no star: counts as completed
    Settings::SetInt(SettingsKeys::Design("G0_D3"), 3);  // a later design done out of order (a book pick)
    // Level 3 does not fit the stored results on purpose: the design must come from the results,
    // not from this number.
    GameManager::SetCurrentLevel(3);
    EXPECT_EQ(Next(), "G0_D2");
    EXPECT_EQ(manager->tattooIndex, 2);
    // CurrentLevel is left one below the offered position: design 2 is on offer, so it reads 1.
    EXPECT_EQ(GameManager::CurrentLevel(), 1);
    // Offering it marked it -3, which is still "never completed": the same design comes again.
    EXPECT_EQ(Next(), "G0_D2");
    // A fully completed page leaves CurrentLevel alone and the page goes random.
    for (int d = 0; d < 5; ++d) Settings::SetInt(SettingsKeys::Design("G0_D" + std::to_string(d)), 1);
    GameManager::SetCurrentLevel(4);
    Next();
    EXPECT_EQ(GameManager::CurrentLevel(), 4);
    // With all five designs at 1 star there is nothing left to offer in order, so the random flag
    // is switched on.
    EXPECT_EQ(Settings::GetInt(SettingsKeys::RND), 1);
}

TEST_F(NextTattooTest, RandomModeMovesOnByOnePageOnceTheStarsAreThere) {
    struct Case {
        const char* what;
        int32_t currentGroup;
        int32_t totalStars;
        int32_t expectGroup, expectActual, expectRnd, expectLevel;
    };
    SetStarsRequired(1, 10);
    SetStarsRequired(2, 10);  // reachable too, but only one page per call
    // The candidate page is the one after ActualGroup, here page 1, which needs 10 stars. With 12
    // stars the player moves there, random mode ends and the level goes back to -1. With 9 nothing
    // moves. In the last case CurrentGroup is already 1, so ActualGroup catches up from 0 to 1 but
    // random mode and level 4 stay.
    for (const Case c : {Case{"stars reached", 0, 12, 1, 1, 0, -1}, Case{"not yet", 0, 9, 0, 0, 1, 4},
                         Case{"already on that page", 1, 12, 1, 1, 1, 4}}) {
        // The wipe keeps one case's markers and page out of the next; the level count is then set
        // again so that no case runs into the onboarding designs.
        Settings::DeleteAll();
        AdHelper::SetLevelCompleted(5);
        Settings::SetInt(SettingsKeys::RND, 1);
        Settings::SetInt(SettingsKeys::ActualGroup, 0);
        Settings::SetInt(SettingsKeys::TotalStars, c.totalStars);
        GameManager::SetCurrentGroup(c.currentGroup);
        GameManager::SetCurrentLevel(4);
        const std::string name = Next();
        EXPECT_EQ(GameManager::CurrentGroup(), c.expectGroup) << c.what;
        EXPECT_EQ(Settings::GetInt(SettingsKeys::ActualGroup), c.expectActual) << c.what;
        EXPECT_EQ(Settings::GetInt(SettingsKeys::RND), c.expectRnd) << c.what;
        EXPECT_EQ(GameManager::CurrentLevel(), c.expectLevel) << c.what;
        // Only the move to a new page fixes which design comes; the cases that stay in random mode
        // leave the name unchecked.
        if (c.expectRnd == 0) {
            EXPECT_EQ(name, "G1_D0") << "the new page starts at its first design";
            EXPECT_EQ(manager->tattooIndex, 0);
        }
    }
}

TEST_F(NextTattooTest, OnboardingDesignsServeTheFirstTwoLevelsWithTheNormalIndex) {
    AdHelper::SetLevelCompleted(0);
    EXPECT_EQ(Next(), "PalmTree");
    EXPECT_EQ(manager->tattooIndex, 0);
    // The marker goes under the onboarding design's own name, not under the page design whose
    // index it borrows.
    EXPECT_EQ(Settings::GetInt(SettingsKeys::Design("PalmTree"), 0), -3);
    AdHelper::SetLevelCompleted(1);
    GameManager::SetCurrentLevel(0);
    // Completing G0_D0 moves the normal progress on to index 1. The name is still replaced by the
    // second onboarding design, but the index follows the page.
    Settings::SetInt(SettingsKeys::Design("G0_D0"), 2);
    EXPECT_EQ(Next(), "BowlingBall");
    EXPECT_EQ(manager->tattooIndex, 1);
}

TEST_F(NextTattooTest, ABookPickIsServedOnceAndMovesThePage) {
    GameManager::SelectedGroup = 2;
    GameManager::SelectedLevel = 3;
    // This flag is what makes the selected page and position count; the offer clears it, so the
    // second call ignores them although they are still set.
    GameManager::doChange = true;
    EXPECT_EQ(Next(), "G2_D3");
    EXPECT_EQ(manager->tattooIndex, 3);
    EXPECT_EQ(GameManager::CurrentGroup(), 2);
    EXPECT_FALSE(GameManager::doChange);
    EXPECT_EQ(Next(), "G2_D0") << "then the page's own progress again";
}

TEST_F(NextTattooTest, APendingVipGetsAVipDesignAndReportsTheOpportunity) {
    Settings::SetInt(SettingsKeys::VIP, 1);
    GameManager::doChange = true;  // the VIP comes before a book pick
    const std::string name = Next();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // which VIP design comes is left open.
    EXPECT_EQ(name.rfind("VIP_D", 0), 0u) << name;
    // The book pick was not used up, so it is still waiting for a later customer.
    EXPECT_TRUE(GameManager::doChange);
    EXPECT_EQ(Settings::GetInt(SettingsKeys::Design(name), 0), -3);
    // The file is read with no shutdown or flush in between, so the event must be written out by
    // the time NextTattoo returns.
    std::ifstream in(folder.path() / "analytics.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"event\":\"reward_video_opportunity\""), std::string::npos) << text.str();
    // The level number is the five completed levels from SetUp, written as a quoted string.
    EXPECT_NE(text.str().find("\"level_num\":\"5\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"additional_data\":\"" + name + "\""), std::string::npos) << text.str();
}

}  // namespace
