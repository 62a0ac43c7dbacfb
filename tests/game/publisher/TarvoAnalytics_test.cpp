// The analytics stand-in: one JSON line per event, the priority and country filter, and an
// unwritable file that costs one error line and nothing else.
#include "game/publisher/TarvoAnalytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/HostileFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

namespace {

// Drives the analytics writer through its static interface and judges it by what ends up on disk
// and in the log. The fixture points the writer at a file in a temporary folder, tests send
// events, and this helper reads the file back as one JSON value per line. Settings such as path,
// country and priority limit are shared static state, so each test begins and ends with a Reset.
// The failure tests put something unusable at the path and count the error lines.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    // parse throws on malformed text, so a broken or blank line fails the test. A file that cannot
    // be opened gives an empty list.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class TarvoAnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset comes first, since the path and country set after it must survive into the test.
        TarvoAnalytics::Reset();
        TarvoAnalytics::SetOutputPath(dir.path() / "analytics.jsonl");
        TarvoAnalytics::SetCountry("DE");
    }
    void TearDown() override { TarvoAnalytics::Reset(); }
    // As a member it outlives TearDown, so the writer is reset before the folder goes away.
    testing_support::TempDir dir{"parlour-analytics"};
};

TEST_F(TarvoAnalyticsTest, EventsAreOneJsonObjectPerLineWithTheirValues) {
    TarvoAnalytics::LevelStart(3, 1, 12, "2", std::nullopt, "Level", "Anchor_02");
    TarvoAnalytics::LevelComplete(4, 1, 15, {{"EarnedCurrency", "Cash", 150}, {"EarnedStars", "Cash", 3}},
                                  "1", std::nullopt, "Level", "Anchor_02");
    const auto lines = Lines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["levelNum"], 3);
    EXPECT_EQ(lines[0]["missionName"], "Anchor_02");
    // The collection passed as nullopt must leave its key out altogether, not write a null.
    EXPECT_FALSE(lines[0].contains("levelCollection2"));
    // The bound has 13 digits, so a stamp in whole seconds since the epoch would fail it. It also
    // exceeds 32 bits, hence int64_t.
    EXPECT_GT(lines[0]["t"].get<int64_t>(), 1700000000000);
    EXPECT_EQ(lines[1]["reward"][0]["amount"], 150);
}

TEST_F(TarvoAnalyticsTest, PriorityLevelFiltersUnlessTheCountryIsWhitelisted) {
    TarvoAnalytics::SetWhitelistPriorityLevel(PriorityLevel::P1);
    TarvoAnalytics::GameStart();                              // P0: kept
    TarvoAnalytics::DebugEvent("dropped");                    // P3: dropped
    TarvoAnalytics::RewardVideoCollect("StarBonus", "3", 2);  // P2: dropped
    // SetUp set the country to DE, so this lifts the P1 limit for the following event, although
    // DebugEvent was dropped just before.
    TarvoAnalytics::AddWhitelistCountries({"DE"});
    TarvoAnalytics::DebugEvent("kept");
    const auto lines = Lines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "game_start");
    EXPECT_EQ(lines[1]["text"], "kept");
}

// Root writes into read-only folders: the writing runs as an ordinary user.
TEST_F(TarvoAnalyticsTest, UnwritableFileGivesOneErrorLineAndWritesNothingElsewhere) {
    const auto locked = dir.path() / "locked";
    std::filesystem::create_directory(locked);
    std::string why;
    const bool ran = testing_support::RunUnprivileged(
        {dir.path()},
        [&locked] {
            // Mode 0500 allows listing and entering the folder but not creating files in it.
            chmod(locked.c_str(), 0500);
            TarvoAnalytics::SetOutputPath(locked / "analytics.jsonl");
            testing_support::LogCapture log;
            // Five events with one error mean that the failure is remembered and not reported
            // again for each event.
            for (int i = 0; i < 5; ++i) TarvoAnalytics::GameStart();
            EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
            // Write permission is given back so that the folder can be cleaned up later.
            chmod(locked.c_str(), 0700);
        },
        why);
    if (!ran) GTEST_SKIP() << why;
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

TEST_F(TarvoAnalyticsTest, AFolderInPlaceOfTheFileIsAlsoJustOneErrorLine) {
    // Works as root too: no file can be opened where a folder stands.
    const auto blocked = dir.path() / "analytics.jsonl";
    // SetUp has already chosen this path, so the folder must be in place before the first event
    // tries to open it.
    std::filesystem::create_directory(blocked);
    testing_support::LogCapture log;
    TarvoAnalytics::GameStart();
    TarvoAnalytics::DebugEvent("x");
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    EXPECT_TRUE(std::filesystem::is_empty(blocked));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u) << "nothing written elsewhere";
}

TEST_F(TarvoAnalyticsTest, APipeOrALinkInPlaceOfTheFileIsOneErrorLineAndNeverWaits) {
    const auto file = dir.path() / "analytics.jsonl";
    const auto target = dir.path() / "elsewhere.txt";
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a link");
        // Each round needs a fresh writer: the error reported for the pipe would otherwise keep
        // the link's error from being logged.
        TarvoAnalytics::Reset();
        TarvoAnalytics::SetOutputPath(file);
        std::filesystem::remove(file);
        if (pipe) {
            // Opening a pipe for writing normally blocks until a reader appears, and there is none
            // here, so a plain open would hang the test.
            testing_support::MakePipe(file);
        } else {
            testing_support::WriteText(target, "theirs");
            std::filesystem::create_symlink(target, file);
        }
        testing_support::LogCapture log;
        TarvoAnalytics::GameStart();
        TarvoAnalytics::DebugEvent("x");
        EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
        EXPECT_EQ(log.CountContaining(pipe ? "named pipe" : "symbolic link"), 1) << log.Dump();
    }
    // The target still holds the six bytes of "theirs"; an event appended through the link would
    // have made it longer.
    EXPECT_EQ(std::filesystem::file_size(target), 6u) << "nothing written through the link";
}

TEST(PriorityLevelTest, NamesRoundTrip) {
    // Covers P0 to P5; the checks after the loop show that parsing rejects the next number and is
    // case-sensitive.
    for (int i = 0; i <= 5; ++i) {
        const auto level = static_cast<PriorityLevel>(i);
        EXPECT_EQ(ParsePriorityLevel(PriorityLevelName(level)), level);
    }
    EXPECT_FALSE(ParsePriorityLevel("P6"));
    EXPECT_FALSE(ParsePriorityLevel("p3"));
}

}  // namespace
