// The animated flood fill on small fixtures: the growing circle, the finishing commit, a release
// mid-way, the mask band, the reference colour, the diagonal leak of the scanline rules, a seed off
// the canvas, and whole fills on design-like masks compared round by round with the literal rules.
#include "game/drawing/FloodFill.h"

#include <gtest/gtest.h>

#include "game/drawing/DrawableInk.h"
#include "tests/game/drawing/InkPair.h"
#include "tests/support/LogCapture.h"

namespace ink_test {
namespace {

constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kBandColour{186, 255, 0, 255};
constexpr Color32 kAreaColour{168, 0, 255, 255};
const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

class FloodFillTest : public testing::Test {
  protected:
    PenSettingsGuard pen_;
};

int CountColour(const Texture2D& t, Color32 c) {
    int n = 0;
    for (const Color32& p : t.Pixels()) n += p == c;
    return n;
}

int PixelsWithinRadius(int r) {
    int n = 0;
    for (int y = -r; y <= r; ++y) {
        for (int x = -r; x <= r; ++x) n += x * x + y * y <= r * r;
    }
    return n;
}

TEST_F(FloodFillTest, CircleGrowsByThreeAndCommitsOnceItReachesTheWidth) {
    InkPair pair(32, 32, nullptr);
    ASSERT_TRUE(pair.BothSame([](auto& c) { return c.Fill().Start(16, 16, kRed); }));
    EXPECT_EQ(pair.fast().Fill().Radius(), 5);
    for (int radius = 5; radius < 32; radius += 3) {
        pair.SetContext("radius " + std::to_string(radius));
        ASSERT_TRUE(pair.BothSame([](auto& c) { return c.Fill().Round(); }));
        ASSERT_TRUE(pair.Same());
        // While the circle lies inside the canvas, the fill is exactly the disc.
        if (radius <= 15) {
            EXPECT_EQ(CountColour(pair.fastLayer2(), {255, 0, 0, 255}), PixelsWithinRadius(radius));
        }
        EXPECT_EQ(CountColour(pair.fastLayer1(), {255, 0, 0, 255}), 0);
    }
    EXPECT_EQ(pair.fast().Fill().Radius(), 32);
    // The round at radius 32 = W finishes: layer1 takes layer2.
    EXPECT_FALSE(pair.BothSame([](auto& c) { return c.Fill().Round(); }));
    ASSERT_TRUE(pair.Same());
    EXPECT_TRUE(pair.fast().Fill().Finished());
    EXPECT_EQ(CountColour(pair.fastLayer1(), {255, 0, 0, 255}), 32 * 32);
    EXPECT_EQ(pair.fast().cur_colors()[0], (Color32{255, 0, 0, 255}));
    EXPECT_FALSE(pair.BothSame([](auto& c) { return c.Fill().Round(); }));
}

TEST_F(FloodFillTest, ReleaseKeepsThePartialCircle) {
    InkPair pair(64, 64, nullptr);
    DrawableInk::Pen_Width = 20;
    pair.Both([](auto& c) {
        c.StartFillAt(Vector2(30.0f, 30.0f), kRed);
        c.Fill().Round();
        c.Fill().Round();
        c.ReleaseFill();
    });
    ASSERT_TRUE(pair.Same());
    EXPECT_FALSE(pair.fast().Fill().Running());
    EXPECT_EQ(CountColour(pair.fastLayer1(), {255, 0, 0, 255}), PixelsWithinRadius(8));
    EXPECT_EQ(CountColour(pair.fastLayer2(), kClear), 64 * 64);
    EXPECT_EQ(pair.fast().cur_colors()[30 * 64 + 30], kClear);
    // A stopped fill takes no more rounds.
    EXPECT_FALSE(pair.BothSame([](auto& c) { return c.Fill().Round(); }));
}

// A vertical band of the second mask colour at x 20..23.
Texture2D BandMask() {
    Texture2D mask(48, 32);
    FillRect(mask, 20, 0, 24, 32, kBandColour);
    return mask;
}

TEST_F(FloodFillTest, SecondMaskColourStopsTheFillUnlessTheStrokeBeganInAMaskArea) {
    const Texture2D mask = BandMask();
    for (const bool startedInMask : {false, true}) {
        InkPair pair(48, 32, &mask);
        pair.Both([&](auto& c) {
            c.firstClick = false;
            c.startedScriv = startedInMask;
            c.Fill().Start(10, 16, kRed);
            c.Fill().SetRadius(47);
            c.Fill().Round();
        });
        pair.SetContext(startedInMask ? "started in a mask area" : "started outside");
        ASSERT_TRUE(pair.Same());
        EXPECT_EQ(pair.fastLayer2().GetPixel32(19, 16).a, 255);
        EXPECT_EQ(pair.fastLayer2().GetPixel32(21, 16).a, startedInMask ? 255 : 0);
        EXPECT_EQ(pair.fastLayer2().GetPixel32(30, 16).a, startedInMask ? 255 : 0);
    }
}

TEST_F(FloodFillTest, FirstFillOfAStrokeTakesItsMaskStateFromTheSeed) {
    // Seed outside the mask areas: startedScriv cleared, so the band holds.
    const Texture2D mask = BandMask();
    InkPair pair(48, 32, &mask);
    pair.Both([](auto& c) {
        c.Fill().Start(10, 16, kRed);
        c.Fill().SetRadius(47);
        c.Fill().Round();
    });
    ASSERT_TRUE(pair.Same());
    EXPECT_FALSE(pair.fast().firstClick);
    EXPECT_FALSE(pair.fast().startedScriv);
    EXPECT_EQ(pair.fastLayer2().GetPixel32(30, 16).a, 0);
}

TEST_F(FloodFillTest, ReferenceColourIsLayer2WithLayer1sOpaqueInkCopiedIn) {
    // Committed ink in layer1: a blue disc. The fill started on it spreads over the disc only.
    Texture2D layer1(48, 48);
    FillDisc(layer1, 24, 24, 10, {0, 0, 255, 255});
    InkPair pair(layer1, Texture2D(48, 48), nullptr);
    DrawableInk::Pen_Width = 5;
    pair.Both([](auto& c) {
        c.StartFillAt(Vector2(24.0f, 24.0f), kRed);
        for (int i = 0; i < 10; ++i) c.Fill().Round();
    });
    ASSERT_TRUE(pair.Same());
    EXPECT_EQ(pair.fast().Fill().ReferenceColour(), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(pair.fastLayer2().GetPixel32(24, 16), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pair.fastLayer2().GetPixel32(24, 40), kClear);
}

TEST_F(FloodFillTest, BlockedQueuedPixelsLeakTheFillDiagonally) {
    // A diagonal line of the second mask colour splits the canvas; a 4-connected fill from below it
    // could not cross, but a queued pixel on the line still scans left from its neighbour.
    Texture2D mask(40, 40);
    for (int i = 0; i < 40; ++i) mask.SetPixel32(i, i, kBandColour);
    InkPair pair(40, 40, &mask);
    pair.Both([](auto& c) {
        c.firstClick = false;
        c.startedScriv = false;
        c.Fill().Start(30, 6, kRed);
        c.Fill().SetRadius(39);
        c.Fill().Round();
    });
    ASSERT_TRUE(pair.Same());
    const Texture2D& layer2 = pair.fastLayer2();
    EXPECT_EQ(layer2.GetPixel32(20, 2).a, 255);
    EXPECT_EQ(layer2.GetPixel32(10, 10), kClear);  // the line itself is not filled
    // Across the line.
    EXPECT_EQ(layer2.GetPixel32(3, 10).a, 255);
    EXPECT_EQ(layer2.GetPixel32(5, 30).a, 255);
}

TEST_F(FloodFillTest, SeedOnABandPixelFillsTheRunLeftOfIt) {
    // A stroke that began outside the mask areas seeds a fill on the band: the seed itself is
    // blocked, but as a queued point it still scans left from the pixel before it.
    const Texture2D mask = BandMask();
    InkPair pair(48, 32, &mask);
    pair.Both([](auto& c) {
        c.firstClick = false;
        c.startedScriv = false;
        c.Fill().Start(20, 16, kRed);
        c.Fill().SetRadius(40);
        c.Fill().Round();
    });
    ASSERT_TRUE(pair.Same());
    EXPECT_EQ(pair.fastLayer2().GetPixel32(19, 16).a, 255);
    EXPECT_EQ(pair.fastLayer2().GetPixel32(5, 16).a, 255);
    EXPECT_EQ(pair.fastLayer2().GetPixel32(20, 16), kClear);
    EXPECT_EQ(pair.fastLayer2().GetPixel32(30, 16), kClear);
}

TEST_F(FloodFillTest, SeedOutsideTheCanvasDoesNothingButOneDebugLine) {
    InkPair pair(32, 32, nullptr);
    testing_support::LogCapture log;
    EXPECT_FALSE(pair.BothSame([](auto& c) { return c.Fill().Start(32, 5, kRed); }));
    EXPECT_FALSE(pair.BothSame([](auto& c) { return c.Fill().Round(); }));
    ASSERT_TRUE(pair.Same());
    EXPECT_TRUE(pair.fast().firstClick);
    int fastLines = 0;
    for (const auto& line : log.lines()) fastLines += line.type == engine::LogType::Log;
    EXPECT_EQ(fastLines, 2);  // one from each canvas
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(FloodFillTest, FillOfTheSeedsOwnColourTakesNothing) {
    Texture2D layer2(32, 32);
    FillRect(layer2, 0, 0, 32, 32, {255, 0, 0, 255});
    InkPair pair(Texture2D(32, 32), layer2, nullptr);
    pair.Both([](auto& c) {
        c.Fill().Start(16, 16, kRed);
        c.Fill().Round();
    });
    ASSERT_TRUE(pair.Same());
    EXPECT_EQ(CountColour(pair.fastLayer2(), {255, 0, 0, 255}), 32 * 32);
}

// A design-like mask: colour areas in the first colour inside a band of the second colour, the
// outline left unmasked between them.
Texture2D DesignMask(int size) {
    Texture2D mask(size, size, "design");
    const int c = size / 2;
    FillDisc(mask, c, c, size * 3 / 8 + 4, kBandColour);
    FillDisc(mask, c, c, size * 3 / 8, {0, 0, 0, 0});
    FillDisc(mask, c, c, size * 3 / 8 - 3, kAreaColour);
    FillRect(mask, c - 2, 0, c + 2, size, {0, 0, 0, 0});  // an outline stroke through the middle
    FillDisc(mask, c / 2, c, size / 10, kBandColour);     // a hole of the second colour in the area
    return mask;
}

TEST_F(FloodFillTest, WholeFillsOnDesignMasksMatchTheLiteralRulesEveryRound) {
    const int size = kSlowBuild ? 96 : 192;
    const Texture2D mask = DesignMask(size);
    struct Seed {
        int x, y;
        bool startedInMask;
    };
    for (const Seed s :
         {Seed{size / 2 + size / 5, size / 2, true}, Seed{3, 3, false}, Seed{size / 2 + 1, 5, false}}) {
        InkPair pair(size, size, &mask);
        pair.Both([&](auto& c) {
            c.firstClick = false;
            c.startedScriv = s.startedInMask;
        });
        ASSERT_TRUE(pair.BothSame([&](auto& c) { return c.Fill().Start(s.x, s.y, kRed); }));
        for (int round = 0;; ++round) {
            pair.SetContext("seed (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ") round " +
                            std::to_string(round));
            const bool more = pair.BothSame([](auto& c) { return c.Fill().Round(); });
            ASSERT_TRUE(pair.Same());
            if (!more) break;
        }
        EXPECT_TRUE(pair.fast().Fill().Finished());
    }
}

}  // namespace
}  // namespace ink_test
