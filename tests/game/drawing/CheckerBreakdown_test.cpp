// The breakdown a final run keeps: per-pixel classes and counts that are the score's own
// counters, on a hand-made fixture and on random pictures near the matching boundaries.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/drawing/CompletitionRun.h"
#include "tests/game/drawing/CheckerTestSupport.h"

namespace {

using namespace checker_test;
using Breakdown = CompletitionRun::Breakdown;

constexpr uint8_t kBlue = 1, kRed = 2;

CompletitionRun FinishedRun(
    const Texture2D& design, const Texture2D& drawing,
    CompletitionRun::Accumulation accumulation = CompletitionRun::Accumulation::Auto) {
    CompletitionRun run(design, drawing, true, accumulation, CompletitionRun::Detail::Breakdown);
    while (!run.Done()) run.StepFrame();
    return run;
}

TEST(CheckerBreakdown, SortsEveryPixelOfAFixture) {
    // A 40 x 20 red design at (10, 10). The drawing covers its left half in red, paints a blue
    // patch on its right half and leaves a red dab far off the design.
    Texture2D design(64, 64), drawing(64, 64);
    FillRect(design, 10, 10, 40, 20, Ink(kRed));
    FillRect(drawing, 10, 10, 20, 20, Ink(kRed));
    FillRect(drawing, 40, 10, 10, 10, Ink(kBlue));
    FillRect(drawing, 56, 50, 4, 4, Ink(kRed));
    const CompletitionRun run = FinishedRun(design, drawing);
    const Breakdown& b = run.GetBreakdown();
    ASSERT_EQ(b.width, 64);
    ASSERT_EQ(b.height, 64);
    EXPECT_EQ(b.At(15, 15), Breakdown::Matched);
    EXPECT_EQ(b.At(45, 15), Breakdown::Spilled);  // the wrong colour on the design
    EXPECT_EQ(b.At(57, 51), Breakdown::Spilled);  // off the design
    EXPECT_EQ(b.At(45, 25), Breakdown::Missed);
    EXPECT_EQ(b.At(5, 5), Breakdown::Nothing);
    EXPECT_EQ(b.designPixels, 800);
    EXPECT_EQ(b.inkPixels, 400 + 100 + 16);
    EXPECT_EQ(b.matchedPixels, 400);
    EXPECT_EQ(b.SpilledPixels(), 116);
    EXPECT_EQ(b.missedPixels, 400);  // the blue patch's 100 included
    EXPECT_FLOAT_EQ(b.Percent(b.matchedPixels), 50);
    EXPECT_EQ(b.inkDesignPixels[kRed], 800);
    EXPECT_EQ(b.inkMatchedPixels[kRed], 400);
    EXPECT_EQ(b.inkMatchedPixels[kBlue], 0);
    // The score is the breakdown's figures: covered less half the spill.
    EXPECT_EQ(run.Score(), ExpectedScore(400 - 0.5 * 116, 800));
}

// Whatever the pictures, the breakdown's counts are the counters the score is made of, in both
// ways of summing, and keeping it changes no score.
TEST(CheckerBreakdown, CountsAreTheScoresOwnCounters) {
    engine::RandomGenerator rng(4242);
    for (int32_t i = 0; i < 60; ++i) {
        const int32_t w = rng.Range(64, 200), h = rng.Range(64, 200);
        const Texture2D design = RandomDesign(rng, w, h);
        const Texture2D drawing = RandomDrawing(rng, design, w, h);
        for (auto accumulation :
             {CompletitionRun::Accumulation::Auto, CompletitionRun::Accumulation::FloatReplay}) {
            const CompletitionRun run = FinishedRun(design, drawing, accumulation);
            const Breakdown& b = run.GetBreakdown();
            EXPECT_EQ(run.CorrectPoints(), static_cast<float>(b.matchedPixels - 0.5 * b.SpilledPixels()))
                << i;
            EXPECT_EQ(run.PointsCount(), static_cast<float>(b.designPixels)) << i;
            std::array<int64_t, 4> tally{};
            for (uint8_t c : b.classes) ++tally[c];
            EXPECT_EQ(tally[Breakdown::Matched], b.matchedPixels) << i;
            EXPECT_EQ(tally[Breakdown::Matched] + tally[Breakdown::Spilled], b.inkPixels) << i;
            EXPECT_LE(tally[Breakdown::Missed], b.missedPixels) << i;  // spilled ink may lie on missed design
            int64_t byInk = 0;
            for (int64_t n : b.inkMatchedPixels) byInk += n;
            EXPECT_EQ(byInk, b.matchedPixels) << i;

            CompletitionRun plain(design, drawing, true, accumulation);
            while (!plain.Done()) plain.StepFrame();
            const float a = plain.Score(), k = run.Score();
            EXPECT_TRUE(a == k || (std::isnan(a) && std::isnan(k))) << i << ": " << a << " vs " << k;
            EXPECT_EQ(plain.GetBreakdown().width, 0);
        }
    }
}

}  // namespace
