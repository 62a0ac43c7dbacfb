// The bot's drawing plans: what it reads from a design's plan, and what it refuses.
#include "game/bot/BotPlan.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LogCapture.h"

namespace {

// Covers the kinds of entry a plan holds. Two polylines go in and one stroke comes out, as the one
// with no points is dropped.
TEST(BotPlan, ReadsStrokesFillsAndDetailsInOrder) {
    const auto plan = BotPlan::Parse(R"({"name": "Heart_01", "gunWidthSelection": 1,
        "strokes": [{"color": 0, "points": [[10, 20], [30, 40]]}, {"color": 0, "points": []}],
        "fills": [{"seed": [100, 120], "color": 2, "radius": 87, "pixels": 9000}],
        "details": [{"color": 7, "points": [[5, 6]]}]})",
                                     "test");
    // Stops here on failure, since the lines below dereference the plan.
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->name, "Heart_01");
    EXPECT_EQ(plan->gunWidthSelection, 1);
    ASSERT_EQ(plan->strokes.size(), 1u) << "a polyline without points is no stroke";
    EXPECT_EQ(plan->strokes[0].points[1], engine::Vector2(30, 40));
    ASSERT_EQ(plan->fills.size(), 1u);
    EXPECT_EQ(plan->fills[0].seed, engine::Vector2(100, 120));
    EXPECT_EQ(plan->fills[0].radius, 87);
    ASSERT_EQ(plan->details.size(), 1u);
    EXPECT_EQ(plan->details[0].color, 7);
}

TEST(BotPlan, AMalformedPlanIsOneErrorLineAndNoPlan) {
    // The number cases are picked to slip through a plain cast: 4294967296 is 2^32 and would wrap
    // to colour 0 in 32 bits, 1.5 would be cut to pen 1, 1e48 is beyond a float's largest value of
    // about 3.4e38, and -9e18 fits 64 bits but not 32.
    const char* cases[] = {
        "not json",
        "[1, 2]",
        R"({"strokes": [], "fills": []})",                          // no pen
        R"({"gunWidthSelection": 0, "fills": []})",                 // no strokes
        R"({"gunWidthSelection": 3, "strokes": [], "fills": []})",  // no such pen
        R"({"gunWidthSelection": 0, "strokes": [{"color": 12, "points": [[1, 1]]}], "fills": []})",
        R"({"gunWidthSelection": 0, "strokes": [{"color": -1, "points": [[1, 1]]}], "fills": []})",
        R"({"gunWidthSelection": 0, "strokes": [{"color": 0, "points": [[1]]}], "fills": []})",
        R"({"gunWidthSelection": 0, "strokes": [], "fills": [{"seed": "here", "color": 1, "radius": 5}]})",
        // Numbers that do not fit what they are read into, rather than being cast.
        R"({"gunWidthSelection": 1e48, "strokes": [], "fills": []})",
        R"({"gunWidthSelection": 1.5, "strokes": [], "fills": []})",
        R"({"gunWidthSelection": 0, "strokes": [{"color": 4294967296, "points": [[1, 1]]}], "fills": []})",
        R"({"gunWidthSelection": 0, "strokes": [{"color": 1e48, "points": [[1, 1]]}], "fills": []})",
        R"({"gunWidthSelection": 0, "strokes": [{"color": 0, "points": [[1e48, 1]]}], "fills": []})",
        R"({"gunWidthSelection": 0, "strokes": [], "fills": [{"seed": [1, 1], "color": 1, "radius": 1e48}]})",
        R"({"gunWidthSelection": 0, "strokes": [], "fills": [{"seed": [1, 1], "color": 1, "radius": -9e18}]})",
    };
    for (const char* text : cases) {
        // A fresh capture for every text, so the counts belong to that text alone.
        testing_support::LogCapture log;
        EXPECT_FALSE(BotPlan::Parse(text, "Tattoos/Page01/Bad_bot")) << text;
        EXPECT_EQ(log.ErrorCount(), 1) << text << "\n" << log.Dump();
        // The one error line must carry the name passed to Parse, or nobody could tell which plan
        // is broken.
        EXPECT_EQ(log.CountContaining("Tattoos/Page01/Bad_bot"), 1) << text;
    }
}

}  // namespace
