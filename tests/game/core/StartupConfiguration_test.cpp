// What the game manager does at start: orders checked and applied to the catalogue, schedules,
// attempts, and the payout milestones.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "game/catalogue/TattooConfig.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/services/AdHelper.h"
#include "game/services/SDKInitializer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestCatalogue.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;
using testing_support::LogCapture;
using testing_support::MakeTestCatalogue;

// Boots the game through a harness and checks what the game manager settles at start: the order of
// tattoo groups and pages, the VIP and rate-us schedules, the attempt counter and the rewarded-ad
// milestones. Tests that care about orders pass these options, which put a generated catalogue of
// a chosen size in place before the first frame, because orders are checked against that size.
// Captured log lines tell which check refused an order, and Restart shows which values persist.
HarnessOptions WithCatalogue(int groups, int designs) {
    HarnessOptions options;
    options.beforeFirstFrame = [groups, designs] {
        GameManager::Instance->tattooConfigA = MakeTestCatalogue(groups, designs);
    };
    return options;
}

TEST(StartupConfigurationTest, ValidOrdersReorderTheCatalogueAndPricesAndTutorialsApply) {
    GameHarness game(WithCatalogue(22, 15));
    game.Start();
    const TattooConfig& config = *game.gameManager()->tattooConfig();
    ASSERT_EQ(config.Count(false), 22);
    // The start order swaps the groups at indices 19 and 20, so it needs at least 21 groups; the
    // 22 made here are enough.
    EXPECT_EQ(config.tattoos[19]->name, "G20") << "page 20 shows the authored group 20";
    EXPECT_EQ(config.tattoos[20]->name, "G19");
    EXPECT_EQ(config.tattoos[3]->StarsRequired(), 75);
    EXPECT_EQ(config.tattoos[0]->FtueDrawTattoo()->name, "PalmTree");
    EXPECT_EQ(game.GetInt(SettingsKeys::LvlAttempt), 1) << "first start: last selected 0 equals completed 0";
    // No level is completed between the two starts, so the second start counts as another attempt
    // at the same level.
    game.Restart();
    EXPECT_EQ(game.GetInt(SettingsKeys::LvlAttempt), 2);
}

TEST(StartupConfigurationTest, InvalidOrdersLogTheirLineAndKeepTheAuthoredOrder) {
    struct Case {
        std::vector<int32_t> levels;
        std::vector<std::vector<int32_t>> pages;
        const char* line;
    };
    const std::vector<int32_t> page{0, 1, 2};
    // Each case breaks one rule: unequal list sizes, an empty page list, a level index out of
    // range, a page index out of range. Limits are exclusive, so 20 groups allow indices up to 19
    // and 15 designs allow up to 14.
    const Case cases[] = {
        {{0, 1, 2},
         {page, page},
         "Invalid remote level config: Config has 3 levels, but only 2 levelOrderInPage flags."},
        {{0, 1},
         {page, {}},
         "Invalid remote level config: Page order 1 either doesn't exist, or is empty. Check "
         "levelOrderInPage1 flag on satori"},
        {{0, 20},
         {page, page},
         "Invalid remote level config: Level config index 1 is 20, which exceeds the limit of 20"},
        {{0, 1},
         {page, {0, 15}},
         "Invalid remote level config: Page 1 in level 1 is 15, which exceeds the limit of 15"},
    };
    GameHarness game(WithCatalogue(20, 15));
    game.Start();
    GameManager& gm = *game.gameManager();
    for (const Case& c : cases) {
        // A capture made anew for each case means the single expected line can only come from this
        // call.
        LogCapture log;
        EXPECT_FALSE(gm.CheckRemoteLevelOrderValidity(c.levels, c.pages));
        ASSERT_EQ(log.lines().size(), 1u) << c.line;
        EXPECT_EQ(log.lines()[0].message, c.line);
    }
    // Two empty lists pass: their sizes match and they hold no index that could be out of range.
    EXPECT_TRUE(gm.CheckRemoteLevelOrderValidity({}, {}));
}

TEST(StartupConfigurationTest, TwentyGroupsRefuseTheStartOrderAtIndexNineteen) {
    // The capture must exist before the game starts, because the refusal is logged during
    // start-up.
    LogCapture log;
    GameHarness game(WithCatalogue(20, 15));
    game.Start();
    EXPECT_EQ(log.CountContaining("Level config index 19 is 20, which exceeds the limit of 20"), 1)
        << log.Dump();
    EXPECT_EQ(game.gameManager()->tattooConfig()->tattoos[19]->name, "G19") << "the authored order stays";
}

TEST(StartupConfigurationTest, FewerGroupsClampTheCurrentGroup) {
    GameHarness game(WithCatalogue(22, 15));
    game.Start();
    // Group 30 is past the end of the two-group order applied next, so the current group drops to
    // the last index, 1.
    GameManager::SetCurrentGroup(30);
    LogCapture log;
    game.gameManager()->SetLevelAndPageOrders({0, 1}, {{0}, {1}});
    EXPECT_EQ(log.CountContaining("Config change detected. New config has less tattoo groups than expected."),
              1);
    EXPECT_EQ(GameManager::CurrentGroup(), 1);
}

TEST(StartupConfigurationTest, SchedulesConsumeTheirGapsAndRepeatTheLast) {
    GameHarness game;
    game.Start();
    GameManager& gm = *game.gameManager();
    std::vector<int32_t> vip, rate;
    for (int i = 0; i < 5; ++i) {
        vip.push_back(gm.GetNextVipLevel());
        // Storing the answer moves the schedule on, and the next level is counted from it.
        gm.SetVipLevel(vip.back());
        rate.push_back(gm.GetNextRateUsLevelIndex());
        gm.SetRateUsShown(rate.back());
    }
    // VIP levels lie 4, then 6, 6 and 6 apart: once the gaps run out the last one repeats, which
    // is also why the restart below gives 25 + 6 = 31.
    EXPECT_EQ(vip, (std::vector<int32_t>{3, 7, 13, 19, 25}));
    EXPECT_EQ(rate, (std::vector<int32_t>{3, 11, 34, 107, 230}));
    game.Restart();
    EXPECT_EQ(game.gameManager()->GetNextVipLevel(), 31) << "positions survive a restart";
    game.gameManager()->vipLevels.clear();
    // With no gaps at all the answer is the largest int, a level that play does not reach.
    EXPECT_EQ(game.gameManager()->GetNextVipLevel(), INT32_MAX);
}

// The attribution events that reached the analytics file.
std::vector<std::string> AttributionNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a malformed line parses to a discarded value, which is not
        // an object, so it is skipped rather than ending the test.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", "") == "attribution") names.push_back(j.value("name", ""));
    }
    return names;
}

TEST(StartupConfigurationTest, FifthAndTenthPayoutReportTheirMilestoneOnce) {
    GameHarness game;
    game.Start();
    game.Step(3);  // ad mediation reports ready; attribution starts
    ASSERT_TRUE(SDKInitializer::Instance);
    ASSERT_TRUE(SDKInitializer::Instance->AttributionInitialized);
    // Calling the reward callbacks directly stands in for twelve watched ads. Both counters go on
    // to 12, but the milestones are reported only at 5 and 10.
    for (int payout = 1; payout <= 12; ++payout)
        for (auto& done : AdHelper::OnRewardDone) done("unit", {"Reward", 1});
    EXPECT_EQ(AttributionNames(game.dataDir()),
              (std::vector<std::string>{"watched_rewarded_5", "watched_rewarded_10"}));
    EXPECT_EQ(game.GetInt(SettingsKeys::RVWatched), 12);
    EXPECT_EQ(game.GetInt(SettingsKeys::RewardedAdsWatched), 12);
}

}  // namespace
