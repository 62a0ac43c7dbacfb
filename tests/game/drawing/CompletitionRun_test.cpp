// Scores, frames and overlapping runs of the completion checker, checked against hand-counted
// totals for the fast run (both ways of summing) and the literal reference alike.
#include "game/drawing/CompletitionRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "tests/game/drawing/CheckerTestSupport.h"

namespace {

using namespace checker_test;

// Runs one set of expectations against three ways of scoring a drawing, each wrapped in a type
// that supplies Make. The score table paints a design and a drawing per case and compares the
// result with totals counted by hand: a matched drawn pixel earns 1, an unmatched one costs 0.5,
// and the sum is divided by a pixel count. Further tests step runs frame by frame to pin the
// matching window, the pace of the work and the independence of runs that overlap. The last test
// covers the text made from a score and needs no run.
template <class Impl>
class CompletitionRunTest : public ::testing::Test {};
using Implementations = ::testing::Types<Fast, FastReplay, Literal>;
TYPED_TEST_SUITE(CompletitionRunTest, Implementations);

// Indices into the checker's palette, passed to Ink; they are not colour values themselves.
constexpr uint8_t kBlack = 0, kBlue = 1, kRed = 2, kYellow = 4;

// One row of the table. The picture size matters because whole 64 x 64 blocks alone are examined:
// 130 x 70 holds two of them, 63 x 128 none.
struct ScoreCase {
    const char* name;
    int32_t w, h;
    // Chooses the divisor: true divides by the opaque design pixels, false by the drawn ones, in
    // both cases counted inside whole blocks.
    bool checkAll;
    // Receives two fully transparent textures, design first. Whatever it leaves unpainted is
    // neither design nor ink.
    std::function<void(Texture2D& design, Texture2D& drawing)> paint;
    // Kept as a sum such as 200 - 20 so that matches and penalties can be read apart. A
    // pointsCount of 0 is legal and yields an infinity or NaN.
    double correctPoints, pointsCount;  // the totals the rules give
};

// A 20 x 10 red design block at (20, 20): 200 pixels, clear of the bottom rows and the borders.
void RedBlock(Texture2D& t) {
    FillRect(t, 20, 20, 20, 10, Ink(kRed));
}

const ScoreCase kScoreCases[] = {
    {"blank drawing scores 0", 64, 64, true, [](Texture2D& d, Texture2D&) { RedBlock(d); }, 0, 200},
    {"perfect copy scores 100", 128, 128, true,
     [](Texture2D& d, Texture2D& w) {
         RedBlock(d);
         // Spans x 60 to 89 and so crosses the block edge at x 64; a pixel must not lose its match
         // because its neighbours belong to the next block.
         FillRect(d, 60, 70, 30, 30, Ink(kBlue));
         FillRect(d, 58, 68, 34, 2, Ink(kBlack));
         RedBlock(w);
         FillRect(w, 60, 70, 30, 30, Ink(kBlue));
         FillRect(w, 58, 68, 34, 2, Ink(kBlack));
     },
     200 + 900 + 68, 200 + 900 + 68},
    {"ink far from the design costs half a point", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         RedBlock(d);
         RedBlock(w);
         // 40 pixels at least 11 columns away from the red block, beyond the reach of the matching
         // window: 200 - 40 * 0.5 = 180, a score of 90.
         FillRect(w, 50, 50, 10, 4, Ink(kRed));
     },
     200 - 20, 200},
    {"ink of another palette colour on the design costs half a point", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         RedBlock(d);
         FillRect(w, 20, 20, 20, 10, Ink(kBlue));
     },
     -100, 200},
    {"much stray ink scores below 0", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         FillRect(d, 10, 10, 4, 4, Ink(kRed));
         // 900 stray pixels cost 450 against 16 design pixels, so the score is -2812.5; it is not
         // clamped at 0.
         FillRect(w, 30, 30, 30, 30, Ink(kRed));
     },
     -450, 16},
    {"a colour near no palette entry never matches, even itself", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         FillRect(d, 20, 20, 20, 10, Color32{60, 180, 60, 255});
         FillRect(w, 20, 20, 20, 10, Color32{60, 180, 60, 255});
     },
     -100, 200},
    {"each channel 25 off the palette still matches", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         FillRect(d, 20, 20, 20, 10, Color32{230, 25, 25, 255});
         FillRect(w, 20, 20, 20, 10, Color32{255, 0, 0, 255});
     },
     200, 200},
    {"26 off on one channel does not", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         RedBlock(d);
         FillRect(w, 20, 20, 20, 10, Color32{255, 26, 0, 255});
     },
     -100, 200},
    {"design and drawing each 25 off on opposite sides match through the palette", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         // Green 217 and 255 are 38 apart, too far for a direct comparison at tolerance 25. They
         // match because each is near the same palette green of 242: 25 below it and 13 above.
         FillRect(d, 20, 20, 20, 10, Color32{255, 242 - 25, 25, 255});
         FillRect(w, 20, 20, 20, 10, Color32{230, 255, 0, 255});
     },
     200, 200},
    {"the selector's yellow matches the palette's", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         FillRect(d, 20, 20, 20, 10, Ink(kYellow));
         FillRect(w, 20, 20, 20, 10, Color32{254, 223, 0, 255});
     },
     200, 200},
    {"drawn alpha 229 is not ink, 230 is", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         RedBlock(d);
         // These 100 pixels neither match nor cost anything. If they counted as stray ink, the
         // total would be 50 instead of 100.
         FillRect(w, 20, 20, 20, 5, Ink(kRed, 229));
         FillRect(w, 20, 25, 20, 5, Ink(kRed, 230));
     },
     100, 200},
    {"design alpha 229 neither counts nor matches", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         FillRect(d, 20, 20, 20, 10, Ink(kRed, 229));
         FillRect(d, 20, 40, 10, 10, Ink(kRed, 230));
         // Lies over design pixels too faint to count, so its 200 pixels cost 100 and cancel the
         // 100 matches below. The 10 empty rows between the two areas keep one from matching the
         // other.
         FillRect(w, 20, 20, 20, 10, Ink(kRed));
         FillRect(w, 20, 40, 10, 10, Ink(kRed));
     },
     100 - 100, 100},
    {"checkAll false divides by the drawn pixels", 64, 64, false,
     [](Texture2D& d, Texture2D& w) {
         RedBlock(d);
         FillRect(w, 20, 20, 10, 10, Ink(kRed));
         // 20 stray pixels lower the points by 10 and also raise the divisor from 100 to 120,
         // giving 90 / 120, a score of 75.
         FillRect(w, 50, 50, 10, 2, Ink(kRed));
     },
     100 - 10, 120},
    {"drawn pixels in the three bottom rows never match", 64, 64, true,
     [](Texture2D& d, Texture2D& w) {
         FillRect(d, 10, 0, 10, 6, Ink(kRed));
         // Rows 0 to 2 hold 30 pixels that cost 15, rows 3 to 5 hold 30 that match: 15 / 60, a
         // score of 25.
         FillRect(w, 10, 0, 10, 6, Ink(kRed));
     },
     30 - 15, 60},
    {"pixels of partial blocks are not examined but their design still matches", 130, 70, true,
     [](Texture2D& d, Texture2D& w) {
         RedBlock(d);
         FillRect(d, 128, 10, 2, 60, Ink(kRed));  // partial column of blocks: never counted
         FillRect(d, 10, 64, 100, 6, Ink(kRed));  // partial row of blocks
         FillRect(w, 126, 10, 4, 10, Ink(kRed));  // x 126, 127 examined and matched by x 128, 129
         FillRect(w, 10, 62, 10, 8, Ink(kRed));   // y 62, 63 examined and matched by y 64, 65
     },
     20 + 20, 200},
    {"ink matched only by partial-block design pixels gives plus infinity", 130, 70, true,
     [](Texture2D& d, Texture2D& w) {
         FillRect(d, 128, 10, 2, 10, Ink(kRed));
         // Ink at x 127 is examined and finds the design at x 128, which lies in a partial block
         // and is not counted: 10 points over 0.
         FillRect(w, 127, 10, 1, 10, Ink(kRed));
     },
     10, 0},
    {"no opaque design pixel and some ink gives minus infinity", 64, 64, true,
     [](Texture2D&, Texture2D& w) { FillRect(w, 10, 10, 2, 2, Ink(kRed)); }, -2, 0},
    {"no design and no ink gives not a number", 64, 64, true, [](Texture2D&, Texture2D&) {}, 0, 0},
    {"a picture narrower than 64 gives not a number", 63, 128, true,
     [](Texture2D& d, Texture2D& w) {
         FillRect(d, 10, 10, 20, 20, Ink(kRed));
         FillRect(w, 10, 10, 20, 20, Ink(kRed));
     },
     0, 0},
    {"a picture lower than 64 gives not a number", 128, 63, false,
     [](Texture2D& d, Texture2D& w) { FillRect(w, 10, 10, 20, 20, Ink(kRed)); }, 0, 0},
};

TYPED_TEST(CompletitionRunTest, ScoresFollowTheRules) {
    for (const ScoreCase& c : kScoreCases) {
        Texture2D design(c.w, c.h), drawing(c.w, c.h);
        c.paint(design, drawing);
        const float score = ScoreOf<TypeParam>(design, drawing, c.checkAll);
        const float expected = ExpectedScore(c.correctPoints, c.pointsCount);
        // NaN differs from itself, so EXPECT_EQ could never pass for it. The infinities do compare
        // equal and take the exact branch.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(score)) << c.name << ": " << score;
        } else {
            EXPECT_EQ(score, expected) << c.name;
        }
    }
}

TYPED_TEST(CompletitionRunTest, MatchesWithinOffsetsMinusThreeToPlusTwoOfTheDrawnPixel) {
    // One design pixel at (32, 32); one drawn pixel moved around it. The drawn pixel looks at
    // design pixels 3 left/below to 2 right/above of itself, so it may sit up to 2 left/below or
    // 3 right/above the design pixel.
    Texture2D design(64, 64);
    design.SetPixel32(32, 32, Ink(kRed));
    for (int32_t dy = -4; dy <= 4; ++dy) {
        for (int32_t dx = -4; dx <= 4; ++dx) {
            Texture2D drawing(64, 64);
            drawing.SetPixel32(32 + dx, 32 + dy, Ink(kRed));
            const bool inside = dx >= -2 && dx <= 3 && dy >= -2 && dy <= 3;
            // With checkAll false the divisor is the single drawn pixel, so a match gives 1 / 1
            // and a miss -0.5 / 1. At dx 3 the window covers x 32 to 37 and still holds the design
            // pixel; at dx -3 it covers 26 to 31 and just misses it.
            EXPECT_EQ(ScoreOf<TypeParam>(design, drawing, false), inside ? 100.0f : -50.0f)
                << "offset " << dx << ", " << dy;
        }
    }
}

TYPED_TEST(CompletitionRunTest, RunsThirtyThreeBlockFramesAndEndsInTheNext) {
    Texture2D design(130, 200), drawing(130, 200);  // 2 x 3 whole blocks
    FillRect(design, 0, 0, 130, 200, Ink(kRed));
    FillRect(drawing, 0, 0, 130, 200, Ink(kRed));
    auto run = TypeParam::Make(design, drawing, true);
    ASSERT_EQ(run->BlockCount(), 6);
    EXPECT_EQ(run->PixelCount(), 0);
    for (int32_t frame = 1; frame <= 34; ++frame) {
        ASSERT_FALSE(run->Done()) << "frame " << frame;
        run->StepFrame();
        // One column of each block in the first frame, then two per frame: 1, 3, 5, up to 63 in
        // frame 32. Frame 33 has one column left, hence the cap at 64.
        const int32_t columns = frame == 1 ? 1 : std::min(2 * frame - 1, 64);
        EXPECT_EQ(run->PixelCount(), 6 * 64 * columns) << "frame " << frame;
        EXPECT_EQ(run->FinishedCount(), frame >= 33 ? 6 : 0) << "frame " << frame;
    }
    EXPECT_TRUE(run->Done());
    EXPECT_EQ(run->PixelCount(), 6 * 4096);
    // The three bottom rows of the 128 examined columns are 384 pixels that lose their point and
    // cost half of one more: 24576 - 576 = 24000, a score of 97.65625.
    EXPECT_EQ(run->Score(), ExpectedScore(6 * 4096 - 1.5 * 128 * 3, 6 * 4096));
    run->StepFrame();  // a finished run stays as it is
    EXPECT_EQ(run->PixelCount(), 6 * 4096);
}

TYPED_TEST(CompletitionRunTest, WithoutWholeBlocksTheRunEndsInItsStartFrame) {
    Texture2D design(40, 300), drawing(40, 300);
    auto run = TypeParam::Make(design, drawing, true);
    EXPECT_FALSE(run->Done());
    run->StepFrame();
    EXPECT_TRUE(run->Done());
    EXPECT_EQ(run->PixelCount(), 0);
    EXPECT_TRUE(std::isnan(run->Score()));
}

TYPED_TEST(CompletitionRunTest, OverlappingRunsKeepTheirOwnCountersAndPictures) {
    Texture2D design(128, 128), drawing(128, 128);
    FillRect(design, 10, 10, 100, 100, Ink(kBlue));
    FillRect(drawing, 10, 10, 50, 100, Ink(kBlue));
    const float half = ScoreOf<TypeParam>(design, drawing, true);
    // 5000 of 10000 design pixels are drawn and none is stray.
    ASSERT_EQ(half, 50.0f);

    auto coverage = TypeParam::Make(design, drawing, true);
    for (int32_t f = 0; f < 10; ++f) coverage->StepFrame();
    // The player draws on; a precision run starts on the newer picture while the first goes on.
    FillRect(drawing, 60, 10, 50, 100, Ink(kBlue));
    // 25 pixels that start 11 columns and rows beyond the design, so they are stray for the second
    // run and would disturb the first if it read the live picture.
    FillRect(drawing, 120, 120, 5, 5, Ink(kBlue));
    auto precision = TypeParam::Make(design, drawing, false);
    const int32_t pixelsBefore = coverage->PixelCount();
    // The older run finishes ten frames sooner and keeps being stepped, which a finished run has
    // to tolerate.
    while (!coverage->Done() || !precision->Done()) {
        coverage->StepFrame();
        precision->StepFrame();
        if (!precision->Done()) {
            EXPECT_GT(coverage->PixelCount(), pixelsBefore);
        }
    }
    EXPECT_EQ(coverage->Score(), half);  // the picture as it was when the run began
    // The drawing now covers all 10000 design pixels, and the 25 stray ones cost 12.5 while adding
    // 25 to the divisor.
    EXPECT_EQ(precision->Score(), ExpectedScore(10000 - 12.5, 10025));
    EXPECT_EQ(precision->PixelCount(), 4 * 4096);
}

TEST(CompletitionRun, PercentageTextRoundsUp) {
    const std::pair<float, const char*> cases[] = {
        {72.1f, "73"},
        {72.0f, "72"},
        {100.0f, "100"},
        {99.99f, "100"},
        {0.0f, "0"},
        {0.2f, "1"},
        {-0.5f, "0"},
        {-12.5f, "-12"},
        {150.5f, "151"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {-std::numeric_limits<float>::infinity(), "0"},
    };
    // Rounding goes towards plus infinity, so -12.5 becomes -12 and -0.5 becomes a plain 0 without
    // a sign. NaN and minus infinity, the scores of pictures with nothing to divide by, also read
    // 0.
    for (const auto& [score, text] : cases) EXPECT_EQ(CompletitionRun::PercentageText(score), text) << score;
}

}  // namespace
