/*
 * Fills and queries the static string table, with a log capture counting what each step reports.
 * The table outlives a single test, so both tests reset it before and after.
 */
#include "game/publisher/TarvoLocalization.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

TEST(TarvoLocalizationTest, LooksUpKeysAndShowsAMissingKeyLoggingItOnce) {
    TarvoLocalization::Reset();
    ASSERT_TRUE(TarvoLocalization::ParseStringsFile(R"({"FINISH": "Finish?", "RESET": "Start over?"})"));
    EXPECT_EQ(TarvoLocalization::Get("FINISH"), "Finish?");
    testing_support::LogCapture log;
    EXPECT_EQ(TarvoLocalization::Get("NOPE"), "NOPE");
    EXPECT_EQ(TarvoLocalization::Get("NOPE"), "NOPE");
    EXPECT_EQ(log.CountContaining("NOPE"), 1);
    TarvoLocalization::Reset();
}

TEST(TarvoLocalizationTest, MalformedFilesKeepWhatIsValid) {
    TarvoLocalization::Reset();
    testing_support::LogCapture log;
    EXPECT_FALSE(TarvoLocalization::ParseStringsFile("[1, 2]"));
    EXPECT_FALSE(TarvoLocalization::ParseStringsFile("{\"A\": \"x\""));
    EXPECT_EQ(log.ErrorCount(), 2);
    // The number under B is skipped with one more error, so the total goes from 2 to 3, yet the
    // parse succeeds and A is kept.
    EXPECT_TRUE(TarvoLocalization::ParseStringsFile(R"({"A": "x", "B": 3})"));
    EXPECT_EQ(TarvoLocalization::Count(), 1u);
    EXPECT_EQ(log.ErrorCount(), 3);
    TarvoLocalization::Reset();
}

}  // namespace
