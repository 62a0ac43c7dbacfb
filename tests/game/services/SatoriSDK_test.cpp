// The configuration facade through a real start of the game: what is written, what is reported.
#include "game/services/SatoriSDK.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Settings.h"
#include "game/core/SettingsKeys.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::GameHarness;

// The "debug" lines of analytics.jsonl: the change reports.
std::vector<std::string> ChangeReports(const std::filesystem::path& dataDir) {
    std::vector<std::string> reports;
    // If the file cannot be opened the loop never runs and the list comes back empty.
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not valid JSON gives a discarded value, which
        // is_object rejects, so it is skipped and doesn't end the test.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", "") == "debug") reports.push_back(j.value("text", ""));
    }
    return reports;
}

std::vector<std::string> KeysOf(const std::vector<std::string>& reports) {
    std::vector<std::string> keys;
    // Keeps what stands before the marker: "ads.cancel.delay's Old Value:1" becomes
    // "ads.cancel.delay". Without the marker, find returns npos and the whole text is kept, which
    // then fails the comparison visibly.
    for (const auto& r : reports) keys.push_back(r.substr(0, r.find("'s Old Value:")));
    return keys;
}

TEST(SatoriSDKTest, FirstStartReportsExactlyTheChangedValuesAndTheSecondNone) {
    GameHarness game;
    game.Start();
    const auto first = ChangeReports(game.dataDir());
    // The order matters too: it is the order in which the reports were written.
    EXPECT_EQ(KeysOf(first), (std::vector<std::string>{"ads.cancel.delay", "tattoo_page.prices", "levelOrder",
                                                       "vip_customer.levels"}));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], "ads.cancel.delay's Old Value:1\n New Value:2.2");
    EXPECT_EQ(first[3], "vip_customer.levels's Old Value:[2,3,6]\n New Value:[3,4,6]");
    // Every page order is written, silently: its start value is its default.
    for (int i = 0; i < 22; ++i) EXPECT_TRUE(game.HasKey(SatoriSDK::PageOrderKey(i))) << i;
    // Indices run from 0 to 21, so 22 is the first key that must not exist, and pageOrderIndex
    // rests on the last one used.
    EXPECT_FALSE(game.HasKey(SatoriSDK::PageOrderKey(22)));
    EXPECT_EQ(SatoriSDK::pageOrderIndex, 21);
    EXPECT_EQ(engine::Settings::GetFloat(SettingsKeys::AdsCancelDelay), 2.2f);

    game.Restart();
    // The file still holds the first run's lines, so an unchanged total means that nothing was
    // added.
    EXPECT_EQ(ChangeReports(game.dataDir()).size(), first.size()) << "the second start reports nothing";
}

TEST(SatoriSDKTest, AStoredValueThatDiffersIsReportedWithItsOldValue) {
    GameHarness game;
    game.Start();
    // Changed between the two runs, so the next start finds stored values that differ from the
    // configured ones.
    engine::Settings::SetFloat(SettingsKeys::AdsCancelDelay, 3);
    engine::Settings::SetString(SettingsKeys::EventPriorityLevel, "P1");
    // Reports pile up across runs; this count is the index of the first new one.
    const size_t before = ChangeReports(game.dataDir()).size();
    game.Restart();
    const auto reports = ChangeReports(game.dataDir());
    ASSERT_EQ(reports.size(), before + 2);
    EXPECT_EQ(reports[before], "ads.cancel.delay's Old Value:3\n New Value:2.2");
    EXPECT_EQ(reports[before + 1], "event_priority_level's Old Value:P1\n New Value:P3");
    EXPECT_EQ(engine::Settings::GetFloat(SettingsKeys::AdsCancelDelay), 2.2f);
}

TEST(SatoriSDKTest, UpdateHandsBackTheParsedOrders) {
    // No harness here, so the settings store and the analytics file are set up by hand, and both
    // are released by hand at the end.
    engine::Settings::OpenInMemory();
    testing_support::TempDir dir("parlour-satori");
    TarvoAnalytics::SetOutputPath(dir.path() / "analytics.jsonl");
    std::vector<int32_t> levels;
    std::vector<std::vector<int32_t>> pages;
    // Filled beforehand to show that the call empties the list and doesn't merely leave it alone.
    std::vector<std::string> countries{"stale"};
    SatoriSDK::UpdateRemoteConfigValues(levels, pages, countries);
    ASSERT_EQ(levels.size(), 22u);
    // Positions 19 and 20 hold each other's numbers, so a plain 0 to 21 sequence would not pass.
    EXPECT_EQ(levels[18], 18);
    EXPECT_EQ(levels[19], 20);
    EXPECT_EQ(levels[20], 19);
    ASSERT_EQ(pages.size(), 22u);
    for (const auto& p : pages) EXPECT_EQ(p.size(), 15u);
    EXPECT_TRUE(countries.empty());
    EXPECT_EQ(SatoriSDK::VIPReward(), 400);
    EXPECT_EQ(SatoriSDK::eventPriorityLevel(), PriorityLevel::P3);
    engine::Settings::Close();
    TarvoAnalytics::Reset();
}

}  // namespace
