// The real program, run headless as a player or a script would run it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

int RunParlour(const std::string& args) {
    const std::string command = std::string(PARLOUR_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Query(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    std::string out = "<none>";
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_count(stmt) > 0) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                out = text ? reinterpret_cast<const char*>(text) : "";
            }
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(handle);
    return out;
}

TEST(HeadlessRun, LeavesSettingsAndASecondRunKeepsTheBalance) {
    testing_support::TempDir dir("parlour-app");
    ASSERT_EQ(RunParlour("--headless --frames 120 --data-dir " + dir.str()), 0);
    const auto db = dir.path() / "settings.db";
    ASSERT_TRUE(std::filesystem::exists(db));
    EXPECT_EQ(Query(db, "SELECT value FROM settings WHERE key='SeasonEvent' AND type='int'"), "0");

    Query(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES('StandardCurrency', 'string', '4321')");
    ASSERT_EQ(RunParlour("--headless --frames 30 --data-dir " + dir.str()), 0);
    EXPECT_EQ(Query(db, "SELECT value FROM settings WHERE key='StandardCurrency'"), "4321");
    EXPECT_EQ(Query(db, "SELECT count(*) FROM settings WHERE key='StandardCurrency.corrupt'"), "0");
}

// Lines of analytics.jsonl whose "event" is `event`.
int CountEvents(const std::filesystem::path& file, const std::string& event) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find("\"event\":\"" + event + "\"") != std::string::npos;
    return n;
}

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

TEST(HeadlessRun, BadCommandLineIsRefused) {
    EXPECT_NE(RunParlour("--frames -3 --headless"), 0);
    EXPECT_NE(RunParlour("--no-such-option"), 0);
    EXPECT_EQ(RunParlour("--version"), 0);
}

}  // namespace
