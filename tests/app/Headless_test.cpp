// The real program, run headless as a player or a script would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

using app_test::CountEvents;
using app_test::Query;
using app_test::RunParlour;

TEST(HeadlessRun, LeavesSettingsAndASecondRunKeepsTheBalance) {
    testing_support::TempDir dir("parlour-app");
    ASSERT_EQ(RunParlour("--headless --frames 120 --data-dir " + dir.str()), 0);
    const auto db = dir.path() / "settings.db";
    ASSERT_TRUE(std::filesystem::exists(db));
    // The type is part of the condition, so a 0 stored under another type would fail here too.
    EXPECT_EQ(Query(db, "SELECT value FROM settings WHERE key='SeasonEvent' AND type='int'"), "0");

    // Written while no game runs, so the next start has to load 4321 from the file; OR REPLACE
    // covers a row the first run may already have stored.
    Query(db,
          "INSERT OR REPLACE INTO settings(key, type, value) VALUES('StandardCurrency', 'string', '4321')");
    ASSERT_EQ(RunParlour("--headless --frames 30 --data-dir " + dir.str()), 0);
    EXPECT_EQ(Query(db, "SELECT value FROM settings WHERE key='StandardCurrency'"), "4321");
    EXPECT_EQ(Query(db, "SELECT count(*) FROM settings WHERE key='StandardCurrency.corrupt'"), "0");
}

// Both runs add to the same file, so the counts are running totals: game_start goes from 1 to 2,
// while debug stays at 4.
TEST(HeadlessRun, AnalyticsShowTheGameStartEachRunAndChangeReportsOnlyOnTheFirst) {
    testing_support::TempDir dir("parlour-app");
    const auto analytics = dir.path() / "analytics.jsonl";
    ASSERT_EQ(RunParlour("--headless --frames 30 --data-dir " + dir.str()), 0);
    EXPECT_EQ(CountEvents(analytics, "game_start"), 1);
    const int reports = CountEvents(analytics, "debug");
    EXPECT_EQ(reports, 4) << "ads.cancel.delay, tattoo_page.prices, levelOrder, vip_customer.levels";
    ASSERT_EQ(RunParlour("--headless --frames 30 --data-dir " + dir.str()), 0);
    EXPECT_EQ(CountEvents(analytics, "game_start"), 2);
    EXPECT_EQ(CountEvents(analytics, "debug"), reports) << "the second start reports no change";
}

// A switch set on the command line reaches the running game: the hidden outline changes the
// drawing screen's picture. A bad one is refused before the game starts.
TEST(HeadlessRun, CaptureSwitchesComeFromTheCommandLine) {
    testing_support::TempDir dir("parlour-switch");
    // EXPECT is used because a fatal ASSERT cannot return from a lambda that yields a value. A
    // screenshot that cannot be opened comes back as an empty string.
    auto shot = [&](const std::string& extra, const std::string& name) {
        const auto file = dir.path() / name;
        EXPECT_EQ(RunParlour("--headless --frames 90 --scripted-stroke --data-dir " + dir.str() +
                             " --screenshot " + file.string() + " " + extra),
                  0);
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string plain = shot("", "plain.png");
    const std::string hidden = shot("--switch invisibleOutline=on --switch characterIndex=2", "hidden.png");
    // Two missing screenshots would compare equal in the last comparison, so the reference picture
    // must have content.
    ASSERT_FALSE(plain.empty());
    EXPECT_NE(plain, hidden);
    // Compared byte for byte: off must match the default, which also requires the scripted stroke
    // to draw the same picture on each run in this shared folder.
    EXPECT_EQ(plain, shot("--switch invisibleOutline=off", "off.png"));

    // Two kinds of bad switch: a known name with a value that is neither on nor off, then an
    // unknown name.
    EXPECT_NE(
        RunParlour("--headless --frames 1 --data-dir " + dir.str() + " --switch invisibleOutline=maybe"), 0);
    EXPECT_NE(RunParlour("--headless --frames 1 --data-dir " + dir.str() + " --switch noSuchSwitch=on"), 0);
}

// The --version run is the counterpart: it must succeed, so a program that fails on whatever it is
// given would not pass.
TEST(HeadlessRun, BadCommandLineIsRefused) {
    EXPECT_NE(RunParlour("--frames -3 --headless"), 0);
    EXPECT_NE(RunParlour("--no-such-option"), 0);
    EXPECT_EQ(RunParlour("--version"), 0);
}

}  // namespace
