// The canvas ink's rules on small fixtures: borders, mask protection and the 70 % check, the commit's
// alpha thresholds, what cur_colors holds after a commit, the release steps, bad textures, upload
// marking. Each case runs on the fast ink and the literal reference and checks both.
#include "game/drawing/DrawableInk.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "tests/game/drawing/InkPair.h"
#include "tests/support/LogCapture.h"

namespace ink_test {
namespace {

// Alpha 0 with zero colour. Expectations against it compare all four channels, so leftover colour
// under a zero alpha fails as well.
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kAreaColour{168, 0, 255, 255};
constexpr Color32 kBandColour{186, 255, 0, 255};

class DrawableInkTest : public testing::Test {
  protected:
    // Pen_Width and Pen_Colour are static members of DrawableInk, so a value set in one test would
    // outlive it. The guard is built and destroyed with each test's fixture.
    PenSettingsGuard pen_;
};

TEST_F(DrawableInkTest, PenNeverInksTheBorderRowsAndColumns) {
    InkPair pair(32, 24, nullptr);
    // The farthest corner is 20 pixels from the centre (16, 12), so radius 40 reaches the whole
    // canvas and only the border rule can leave a pixel clear.
    DrawableInk::Pen_Width = 40;  // one disc over the whole canvas
    pair.Both([](auto& c) { c.PenBrushAtPixel(Vector2(16.0f, 12.0f)); });
    // Once the two inks are known to agree, the exact expectations below need to read only the
    // fast one.
    ASSERT_TRUE(pair.Same());
    const Texture2D& layer2 = pair.fastLayer2();
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The border is uneven: two columns and rows are kept clear at the low end but one at
            // the high end. On 32 x 24 that leaves x 2 to 30 and y 2 to 22.
            const bool inked = x >= 2 && x < 31 && y >= 2 && y < 23;
            EXPECT_EQ(layer2.GetPixel32(x, y).a, inked ? 255 : 0) << x << ", " << y;
        }
    }
}

TEST_F(DrawableInkTest, DiscRadiusZeroIsOnePixelAndCentresTruncateTowardsZero) {
    InkPair pair(16, 16, nullptr);
    DrawableInk::Pen_Width = 0;
    // Truncation gives (5, 7). Rounding to nearest would give (6, 7), so the x value tells the two
    // apart.
    pair.Both([](auto& c) { c.PenBrushAtPixel(Vector2(5.9f, 7.2f)); });
    ASSERT_TRUE(pair.Same());
    int inked = 0;
    for (const Color32& p : pair.fastLayer2().Pixels()) inked += p.a != 0;
    EXPECT_EQ(inked, 1);
    EXPECT_EQ(pair.fastLayer2().GetPixel32(5, 7).a, 255);
}

TEST_F(DrawableInkTest, SegmentsInEveryDirectionMatchTheDiscsOfTheLiteralRules) {
    // Fractional ends, thin pens and short to long segments, with and without the protection.
    Texture2D mask(64, 64);
    // The mask covers rows 0 to 31 only, so the random segments fall on masked pixels, on free
    // ones and across the edge between them.
    FillRect(mask, 0, 0, 64, 32, kAreaColour);
    InkPair pair(64, 64, &mask);
    (void)pair.BothSame([](auto& c) { return c.CheckMask(Vector2(10.0f, 10.0f), 1); });
    // The fixed seed repeats the same segments on every run, so the segment number in a failure
    // message can be reproduced.
    engine::RandomGenerator rng(7);
    for (int i = 0; i < 3000; ++i) {
        // Ends lie up to 8 pixels beyond each side of the 64-pixel canvas, which brings in
        // segments that are partly or wholly outside it.
        const Vector2 a(rng.Range(-8.0f, 72.0f), rng.Range(-8.0f, 72.0f));
        // Some segments move at most 2 pixels on each axis, which covers ends that share a pixel
        // or lie in neighbouring ones.
        const Vector2 b = rng.Range(0, 4) == 0
                              ? Vector2(a.x + rng.Range(-2.0f, 2.0f), a.y + rng.Range(-2.0f, 2.0f))
                              : Vector2(rng.Range(-8.0f, 72.0f), rng.Range(-8.0f, 72.0f));
        const int radius = rng.Range(0, 5);
        const bool protect = rng.Range(0, 2) == 0;
        // Red changes with every segment, so the comparison also shows which of two overlapping
        // segments was written last, not just which pixels are inked.
        const Color colour = engine::ToColor(Color32{static_cast<uint8_t>(i % 256), 7, 9, 255});
        pair.Both([&](auto& c) {
            // The flags are set directly because ColourBetween is called without PenBrushAtPixel,
            // whose mask check would otherwise settle them. Both true lifts the protection, both
            // false applies it.
            c.allowScriv = c.startedScriv = !protect;
            c.ColourBetween(a, b, radius, colour);
        });
        // Ink piles up between comparisons, so a mismatch reported at segment 199 may come from
        // any segment since 100. The last index, 2999, is also a comparison, so no segment goes
        // unchecked.
        if (i % 100 == 99) {
            pair.SetContext("segment " + std::to_string(i));
            ASSERT_TRUE(pair.Same());
        }
    }
}

TEST_F(DrawableInkTest, SegmentsJoinTheStrokeAndAPauseBreaksIt) {
    InkPair pair(64, 16, nullptr);
    DrawableInk::Pen_Width = 1;
    pair.Both([](auto& c) {
        c.PenBrushAtPixel(Vector2(5.0f, 8.0f));
        c.PenBrushAtPixel(Vector2(30.0f, 8.0f));
        // The zero vector stands for "no previous point": the next call stamps a lone disc instead
        // of joining it to (30, 8).
        c.previous_drag_position = Vector2(0.0f, 0.0f);  // the rhythm's pause
        c.PenBrushAtPixel(Vector2(50.0f, 8.0f));
    });
    ASSERT_TRUE(pair.Same());
    const Texture2D& layer2 = pair.fastLayer2();
    for (int x = 5; x <= 30; ++x) EXPECT_EQ(layer2.GetPixel32(x, 8).a, 255) << x;
    // The joined part ends at x = 31 and the last disc starts at x = 49, so x = 40 is inked only
    // if the pause failed to break the stroke.
    EXPECT_EQ(layer2.GetPixel32(40, 8).a, 0);
    EXPECT_EQ(layer2.GetPixel32(50, 8).a, 255);
    EXPECT_EQ(pair.fast().previous_drag_position, Vector2(50.0f, 8.0f));
}

// Radius-5 disc centred at (20, 20): 81 pixels, none on the border.
std::vector<std::pair<int, int>> DiscPixels(int cx, int cy, int r) {
    // Pixels are listed row by row from the lowest y. The mask test relies on that fixed order
    // when it paints the first onMask entries.
    std::vector<std::pair<int, int>> out;
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) out.emplace_back(x, y);
        }
    }
    return out;
}

TEST_F(DrawableInkTest, MaskCheckNeedsSeventyPercentOfTheDiscOnMaskColours) {
    const auto disc = DiscPixels(20, 20, 5);
    // The fractions in the cases below are worked out for 81 pixels, so a disc of another size
    // must stop the test here.
    ASSERT_EQ(disc.size(), 81u);
    struct Case {
        int onMask;
        uint8_t alpha;
        // The expected result of CheckMask, which is true when too little of the disc lies on the
        // mask, not when enough of it does.
        bool outside;
    };
    // 56 / 81 = 0.691 and 57 / 81 = 0.704; alpha 250 counts, 249 does not.
    for (const Case c : {Case{0, 255, true}, Case{56, 255, true}, Case{57, 255, false}, Case{81, 255, false},
                         Case{81, 250, false}, Case{81, 249, true}}) {
        Texture2D mask(40, 40);
        for (int i = 0; i < c.onMask; ++i)
            mask.SetPixel32(disc[i].first, disc[i].second, {168, 0, 255, c.alpha});
        InkPair pair(40, 40, &mask);
        pair.SetContext(std::to_string(c.onMask) + " on mask, alpha " + std::to_string(c.alpha));
        EXPECT_EQ(pair.BothSame([](auto& ink) { return ink.CheckMask(Vector2(20.0f, 20.0f), 5); }),
                  c.outside);
    }
}

// Protection and the mask check use different alpha limits: alpha 250 is enough to count as mask
// in CheckMask, but a pixel is protected only from 251 up.
TEST_F(DrawableInkTest, OutlineStrokesLeaveProtectedMaskPixelsAlone) {
    // A mask area with a strip of alpha 251 (protected) and a strip of alpha 250 (not protected).
    Texture2D mask(48, 32);
    FillRect(mask, 20, 0, 24, 32, {168, 0, 255, 251});
    FillRect(mask, 24, 0, 28, 32, {186, 255, 0, 250});
    InkPair pair(48, 32, &mask);
    // With radius 3 the first disc covers x 7 to 13, well short of the strip at x = 20, so the
    // stroke counts as begun outside.
    DrawableInk::Pen_Width = 3;
    // The stroke begins outside the mask areas and crosses both strips.
    pair.Both([](auto& c) {
        c.PenBrushAtPixel(Vector2(10.0f, 16.0f));
        c.PenBrushAtPixel(Vector2(40.0f, 16.0f));
    });
    ASSERT_TRUE(pair.Same());
    // The flag is decided at the start of the stroke and stays false while crossing the strips, so
    // the protection holds for the whole segment.
    EXPECT_FALSE(pair.fast().startedScriv);
    const Texture2D& layer2 = pair.fastLayer2();
    EXPECT_EQ(layer2.GetPixel32(15, 16).a, 255);
    EXPECT_EQ(layer2.GetPixel32(22, 16).a, 0);    // alpha 251: protected
    EXPECT_EQ(layer2.GetPixel32(26, 16).a, 255);  // alpha 250: inked
    EXPECT_EQ(layer2.GetPixel32(35, 16).a, 255);
}

TEST_F(DrawableInkTest, StrokesThatBeginInsideAMaskAreaInkOverIt) {
    Texture2D mask(48, 32);
    FillRect(mask, 10, 0, 30, 32, kAreaColour);
    InkPair pair(48, 32, &mask);
    DrawableInk::Pen_Width = 3;
    pair.Both([](auto& c) {
        c.PenBrushAtPixel(Vector2(20.0f, 16.0f));  // wholly inside: the protection is lifted
        c.PenBrushAtPixel(Vector2(40.0f, 16.0f));
    });
    ASSERT_TRUE(pair.Same());
    // The two flags differ in lifetime: startedScriv remembers how the stroke began, while
    // allowScriv follows the latest call. The second segment still inks the mask pixels from x =
    // 20 to 29, so startedScriv alone is enough to lift the protection.
    EXPECT_TRUE(pair.fast().startedScriv);
    EXPECT_FALSE(pair.fast().allowScriv);  // the last call was outside
    for (int x = 20; x <= 40; ++x) EXPECT_EQ(pair.fastLayer2().GetPixel32(x, 16).a, 255) << x;
}

TEST_F(DrawableInkTest, CommitByAlpha) {
    // alpha / 255 > 0.9 commits the pixel, > 0.2 commits (0, 0, 0, alpha), else nothing. The byte
    // thresholds are 230 and 52: 51 / 255 is exactly 0.2f.
    ASSERT_FALSE(51 / 255.0f > 0.2f);
    ASSERT_TRUE(52 / 255.0f > 0.2f);
    ASSERT_FALSE(229 / 255.0f > 0.9f);
    ASSERT_TRUE(230 / 255.0f > 0.9f);
    struct Case {
        uint8_t alpha;
        Color32 committed;
    };
    // Opaque and neither black nor the pen's colour, so the three outcomes can be told apart: full
    // colour, black at the pen's alpha, or layer1 left as it was.
    const Color32 before{9, 9, 9, 255};
    for (const Case c :
         {Case{255, {200, 100, 50, 255}}, Case{230, {200, 100, 50, 230}}, Case{229, {0, 0, 0, 229}},
          Case{60, {0, 0, 0, 60}}, Case{52, {0, 0, 0, 52}}, Case{51, before}, Case{0, before}}) {
        Texture2D layer1(16, 16);
        FillRect(layer1, 0, 0, 16, 16, before);
        InkPair pair(layer1, Texture2D(16, 16), nullptr);
        // The expected values carry the pen's own alpha, so the commit replaces the layer1 pixel
        // and does not blend with it: alpha 230 over an opaque pixel gives 230, not 255.
        DrawableInk::Pen_Colour = engine::ToColor(Color32{200, 100, 50, c.alpha});
        DrawableInk::Pen_Width = 2;
        pair.Both([](auto& ink) {
            ink.PenBrushAtPixel(Vector2(8.0f, 8.0f));
            ink.ApplyLayer2();
        });
        pair.SetContext("alpha " + std::to_string(c.alpha));
        ASSERT_TRUE(pair.Same());
        // The cast makes the message print a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(pair.fastLayer1().GetPixel32(8, 8), c.committed) << int(c.alpha);
        // Layer2 is emptied in every case. Ink at alpha 51 is therefore dropped: it does not reach
        // layer1 and does not wait for a later commit.
        EXPECT_EQ(pair.fastLayer2().GetPixel32(8, 8), kClear);
    }
}

TEST_F(DrawableInkTest, EraseColourCommitsAsBlackAtItsAlpha) {
    InkPair pair(16, 16, nullptr);
    // 60 / 255 is about 0.235, between the limits 0.2 and 0.9, so the commit keeps the alpha and
    // discards the white.
    DrawableInk::Pen_Colour = Color(255.0f, 255.0f, 255.0f, 60 / 255.0f);
    pair.Both([](auto& c) {
        c.PenBrushAtPixel(Vector2(8.0f, 8.0f));
        c.ApplyLayer2();
    });
    ASSERT_TRUE(pair.Same());
    EXPECT_EQ(pair.fastLayer1().GetPixel32(8, 8), (Color32{0, 0, 0, 60}));
}

TEST_F(DrawableInkTest, ReleaseAfterACommitRestoresTheStrokeInLayer2) {
    // The commit does not refresh cur_colors, so the release dot brings the committed stroke back
    // into layer2 along with the dot.
    InkPair pair(64, 32, nullptr);
    DrawableInk::Pen_Width = 2;
    pair.Both([](auto& c) {
        c.PenBrushAtPixel(Vector2(10.0f, 16.0f));
        c.PenBrushAtPixel(Vector2(30.0f, 16.0f));
        c.ApplyLayer2();
    });
    ASSERT_TRUE(pair.Same());
    EXPECT_EQ(pair.fastLayer2().GetPixel32(10, 16), kClear);
    // The array is indexed as y * width + x. It still holds the stroke that the commit has just
    // cleared from layer2.
    EXPECT_EQ(pair.fast().cur_colors()[16 * 64 + 10].a, 255);
    pair.Both([](auto& c) {
        c.StampReleaseDot(Vector2(30.0f, 16.0f));
        c.EndStroke();
    });
    ASSERT_TRUE(pair.Same());
    EXPECT_EQ(pair.fastLayer2().GetPixel32(10, 16).a, 255);  // the stroke, back in layer2
    // A pen of radius 2 reaches only y = 18 here, so ink at y = 19 can come from the release dot
    // alone.
    EXPECT_EQ(pair.fastLayer2().GetPixel32(30, 19).a, 255);  // the dot has radius Pen_Width + 1
    EXPECT_EQ(pair.fastLayer1().GetPixel32(10, 16).a, 255);
    EXPECT_TRUE(pair.fast().firstClick);
    // Back at the "no previous point" value, so the next stroke is not joined to this one.
    EXPECT_EQ(pair.fast().previous_drag_position, Vector2(0.0f, 0.0f));
}

TEST_F(DrawableInkTest, CopyLayer1BringsOpaqueCommittedInkIntoLayer2) {
    Texture2D layer1(16, 16), layer2(16, 16);
    layer1.SetPixel32(3, 3, {10, 20, 30, 230});  // opaque enough
    layer1.SetPixel32(4, 3, {10, 20, 30, 229});  // not
    layer1.SetPixel32(5, 3, {10, 20, 30, 255});
    layer2.SetPixel32(5, 3, {1, 2, 3, 229});  // layer2 below 0.9: replaced
    layer1.SetPixel32(6, 3, {10, 20, 30, 255});
    layer2.SetPixel32(6, 3, {1, 2, 3, 230});  // layer2 opaque: kept
    InkPair pair(layer1, layer2, nullptr);
    pair.Both([](auto& c) { c.CopyLayer1(); });
    ASSERT_TRUE(pair.Same());
    const Texture2D& out = pair.fastLayer2();
    EXPECT_EQ(out.GetPixel32(3, 3), (Color32{10, 20, 30, 230}));
    EXPECT_EQ(out.GetPixel32(4, 3), kClear);
    EXPECT_EQ(out.GetPixel32(5, 3), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(out.GetPixel32(6, 3), (Color32{1, 2, 3, 230}));
    // Unlike the commit, CopyLayer1 brings cur_colors up to date with layer2.
    EXPECT_EQ(pair.fast().cur_colors()[3 * 16 + 3], (Color32{10, 20, 30, 230}));
}

TEST_F(DrawableInkTest, ResetClearsBothLayersAndStartsAFreshStroke) {
    Texture2D layer1(16, 16), layer2(16, 16);
    FillRect(layer1, 0, 0, 16, 16, {1, 2, 3, 255});
    FillRect(layer2, 4, 4, 9, 9, {4, 5, 6, 255});
    // The last argument is the colour a reset writes. Its blue at alpha 0 differs from plain
    // zeroed pixels, so a reset that merely zeroed the layers would fail.
    InkPair pair(layer1, layer2, nullptr, Color(0.0f, 0.0f, 1.0f, 0.0f));
    pair.Both([](auto& c) {
        // Both flags are first set to the opposite of what a reset leaves, so the checks at the
        // end can't pass on their initial values.
        c.firstClick = false;
        c.startedScriv = false;
        c.ResetCanvas();
    });
    ASSERT_TRUE(pair.Same());
    for (const Color32& p : pair.fastLayer1().Pixels()) ASSERT_EQ(p, (Color32{0, 0, 255, 0}));
    for (const Color32& p : pair.fastLayer2().Pixels()) ASSERT_EQ(p, (Color32{0, 0, 255, 0}));
    EXPECT_TRUE(pair.fast().firstClick);
    EXPECT_TRUE(pair.fast().startedScriv);
}

TEST_F(DrawableInkTest, MaskOfAnotherSizeIsOneErrorAndNoProtection) {
    Texture2D mask(16, 8, "small mask");
    FillRect(mask, 0, 0, 16, 8, kAreaColour);
    testing_support::LogCapture log;
    LogEchoOff quiet;
    Texture2D layer1(16, 16), layer2(16, 16);
    // A single ink is built instead of a pair, so the error count belongs to this one object.
    DrawableInk ink(layer1, layer2, &mask);
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    EXPECT_EQ(log.CountContaining("small mask"), 1);
    // The disc covers y 1 to 7 and lies wholly on the coloured 16 x 8 mask. Reading that mask
    // would return false, so true shows that it is ignored.
    EXPECT_TRUE(ink.CheckMask(Vector2(8.0f, 4.0f), 3));  // reads as transparent
    ink.allowScriv = ink.startedScriv = false;
    ink.PenBrushAtPixel(Vector2(8.0f, 4.0f));
    EXPECT_EQ(layer2.GetPixel32(8, 4).a, 255);
    // The error is reported once at construction and is not repeated by the check or the pen.
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(DrawableInkTest, LayersOfDifferentSizesMakeAnInertCanvas) {
    testing_support::LogCapture log;
    LogEchoOff quiet;
    Texture2D layer1(16, 16), layer2(16, 12);
    DrawableInk ink(layer1, layer2);
    EXPECT_FALSE(ink.Valid());
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    // (8, 8) lies inside both layers, so it is the size mismatch and not a bounds test that keeps
    // this call from inking.
    ink.PenBrushAtPixel(Vector2(8.0f, 8.0f));
    ink.ApplyLayer2();
    EXPECT_FALSE(ink.StartFillAt(Vector2(8.0f, 8.0f), Color::Black()));
    for (const Color32& p : layer1.Pixels()) ASSERT_EQ(p, kClear);
    for (const Color32& p : layer2.Pixels()) ASSERT_EQ(p, kClear);
}

TEST_F(DrawableInkTest, LayerResizedUnderTheCanvasStopsItWithOneError) {
    testing_support::LogCapture log;
    LogEchoOff quiet;
    Texture2D layer1(16, 16), layer2(16, 16);
    DrawableInk ink(layer1, layer2);
    ink.PenBrushAtPixel(Vector2(8.0f, 8.0f));
    // The assignment changes the texture object the ink already refers to, so the ink meets the
    // new size at its next call without being told.
    layer2 = Texture2D(8, 8);
    ink.PenBrushAtPixel(Vector2(9.0f, 8.0f));
    ink.ApplyLayer2();
    EXPECT_FALSE(ink.Fill().Start(4, 4, Color::Black()));
    EXPECT_FALSE(ink.Valid());
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    // The first dab was valid but not yet committed when the size changed. ApplyLayer2 then does
    // nothing, so that dab never reaches layer1.
    for (const Color32& p : layer1.Pixels()) ASSERT_EQ(p, kClear);
}

TEST_F(DrawableInkTest, ChangedMaskIsReadAtTheNextCheck) {
    Texture2D mask(32, 32);
    InkPair pair(32, 32, &mask);
    EXPECT_TRUE(pair.BothSame([](auto& c) { return c.CheckMask(Vector2(16.0f, 16.0f), 4); }));
    // The edit comes after a first check has already read the mask, so an ink that kept its
    // earlier reading would still answer true.
    pair.EditMasks([](Texture2D& m) { FillRect(m, 0, 0, 32, 32, kBandColour); });
    EXPECT_FALSE(pair.BothSame([](auto& c) { return c.CheckMask(Vector2(16.0f, 16.0f), 4); }));
}

TEST_F(DrawableInkTest, UploadsAreMarkedOnlyWhereInkChanged) {
    InkPair pair(512, 512, nullptr);
    DrawableInk& ink = pair.fast();
    // The reset touches both layers. Taking a dirty rectangle also clears it, so the two calls
    // below discard these marks before the strokes are measured.
    ink.ResetCanvas();
    (void)pair.fastLayer1().TakeDirtyRect();
    (void)pair.fastLayer2().TakeDirtyRect();
    DrawableInk::Pen_Width = 10;
    ink.PenBrushAtPixel(Vector2(100.0f, 200.0f));
    ink.PenBrushAtPixel(Vector2(108.0f, 200.0f));
    // Radius 10 around x = 100 and x = 108 spans 90 to 118, which is 29 columns; around y = 200 it
    // spans 190 to 210, which is 21 rows.
    EXPECT_EQ(pair.fastLayer2().TakeDirtyRect(), (engine::PixelRect{90, 190, 29, 21}));
    EXPECT_TRUE(pair.fastLayer1().TakeDirtyRect().Empty());
    ink.ApplyLayer2();
    EXPECT_EQ(pair.fastLayer1().TakeDirtyRect(), (engine::PixelRect{90, 190, 29, 21}));
    // Layer2 is marked again over the same rectangle because the commit clears the ink it moves to
    // layer1.
    EXPECT_EQ(pair.fastLayer2().TakeDirtyRect(), (engine::PixelRect{90, 190, 29, 21}));
}

}  // namespace
}  // namespace ink_test
