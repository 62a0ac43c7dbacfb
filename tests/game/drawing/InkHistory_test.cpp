// Undo on the ink: random touches (strokes with commits and release dots, fills, the lesson's
// cleared attempt, outside writes) through the real ink calls, then k steps undone, must leave
// every buffer and record exactly as a second canvas that replayed only the touches before them;
// and both canvases must go on to draw the same afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Random.h"
#include "game/drawing/DrawableInk.h"
#include "tests/game/drawing/InkPair.h"

namespace ink_test {
namespace {

constexpr int kSize = 96;

Texture2D MakeMask() {
    Texture2D mask(kSize, kSize, "mask");
    FillRect(mask, 20, 20, 70, 60, {168, 0, 255, 255});
    FillRect(mask, 10, 65, 50, 85, {186, 255, 0, 255});
    mask.Apply();
    return mask;
}

struct Canvas {
    Texture2D layer1{kSize, kSize, "layer1"};
    Texture2D layer2{kSize, kSize, "layer2"};
    Texture2D mask = MakeMask();
    DrawableInk ink{layer1, layer2, &mask};
};

Vector2 RandomPixel(engine::RandomGenerator& rng) {
    return {static_cast<float>(rng.Range(-4, kSize + 4)), static_cast<float>(rng.Range(-4, kSize + 4))};
}

// One touch as the drawing screen runs it, all of it drawn from `seed`.
void Touch(DrawableInk& ink, Texture2D& layer1, uint32_t seed) {
    engine::RandomGenerator rng(seed);
    static constexpr std::array<Color32, 5> kInks = {
        {{20, 20, 20, 255}, {220, 30, 30, 255}, {20, 60, 220, 120}, {250, 210, 40, 40}, {255, 255, 255, 0}}};
    DrawableInk::Pen_Colour = engine::ToColor(kInks[static_cast<size_t>(rng.Range(0, 5))]);
    DrawableInk::Pen_Width = std::array{5, 10, 20, 1}[static_cast<size_t>(rng.Range(0, 4))];
    ink.MarkUndoPoint();
    const int kind = rng.Range(0, 10);
    if (kind < 6) {
        const int points = rng.Range(1, 8);
        for (int i = 0; i < points; ++i) {
            if (rng.Range(0, 5) == 0) ink.StopFillAndCommit(), ink.ApplyLayer2();
            ink.PenBrushAtPixel(RandomPixel(rng));
        }
        ink.ApplyLayer2();
        ink.StampReleaseDot(RandomPixel(rng));
    } else if (kind < 9) {
        ink.PenBrushAtPixel(RandomPixel(rng));
        if (ink.StartFillAt(RandomPixel(rng), DrawableInk::Pen_Colour)) {
            const int rounds = rng.Range(1, 40);
            for (int i = 0; i < rounds && ink.Fill().Round(); ++i) {
            }
        }
        if (rng.Range(0, 2) == 0)
            ink.ReleaseFill();
        else
            ink.StopFillAndCommit();
    } else if (rng.Range(0, 2) == 0) {
        ink.ClearLayer1();
    } else {
        // A write from outside the ink, noticed through the texture's version.
        layer1.Pixels()[static_cast<size_t>(rng.Range(0, kSize * kSize))] = {9, 9, 9, 255};
        layer1.Apply();
    }
    ink.EndStroke();
    ink.ApplyLayer2();  // the idle frame after the release
}

void ExpectSameRecord(const RowSpans& a, const RowSpans& b, const char* what) {
    EXPECT_EQ(a.RowBegin(), b.RowBegin()) << what;
    EXPECT_EQ(a.RowEnd(), b.RowEnd()) << what;
    EXPECT_EQ(a.Bounds(), b.Bounds()) << what;
    for (int y = 0; y < kSize; ++y) {
        if (a.X0(y) < a.X1(y) || b.X0(y) < b.X1(y)) {
            ASSERT_EQ(a.X0(y), b.X0(y)) << what << " row " << y;
            ASSERT_EQ(a.X1(y), b.X1(y)) << what << " row " << y;
        }
    }
}

void ExpectSameCanvas(Canvas& a, Canvas& b) {
    // Both sync outside writes first, as every entry point does.
    a.ink.RefreshCurColorsFromLayer2();
    b.ink.RefreshCurColorsFromLayer2();
    ASSERT_TRUE(std::ranges::equal(a.layer1.Pixels(), b.layer1.Pixels())) << "layer1";
    ASSERT_TRUE(std::ranges::equal(a.layer2.Pixels(), b.layer2.Pixels())) << "layer2";
    ASSERT_TRUE(std::ranges::equal(a.ink.cur_colors(), b.ink.cur_colors())) << "pen buffer";
    ExpectSameRecord(a.ink.Layer1Record(), b.ink.Layer1Record(), "layer1 record");
    ExpectSameRecord(a.ink.Layer2Record(), b.ink.Layer2Record(), "layer2 record");
    ExpectSameRecord(a.ink.PenBufferRecord(), b.ink.PenBufferRecord(), "pen buffer record");
    EXPECT_EQ(a.ink.firstClick, b.ink.firstClick);
    EXPECT_EQ(a.ink.startedScriv, b.ink.startedScriv);
}

class InkHistoryTest : public ::testing::Test {
  protected:
    PenSettingsGuard pen_;
};

TEST_F(InkHistoryTest, UndoingKStepsEqualsReplayingTheFirstNMinusK) {
    const int sessions = kSlowBuild ? 6 : 40;
    for (int session = 0; session < sessions; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        engine::RandomGenerator rng(1000 + session);
        const int n = rng.Range(5, 26);
        std::vector<uint32_t> seeds(static_cast<size_t>(n));
        for (uint32_t& s : seeds) s = rng.NextUInt();

        Canvas drawn;
        // stepsAt[i]: steps kept when touch i begins (the last entry: after every touch).
        std::vector<size_t> stepsAt;
        for (uint32_t s : seeds) {
            drawn.ink.MarkUndoPoint();
            stepsAt.push_back(drawn.ink.History().Steps());
            Touch(drawn.ink, drawn.layer1, s);
        }
        drawn.ink.MarkUndoPoint();
        stepsAt.push_back(drawn.ink.History().Steps());
        const size_t total = stepsAt.back();
        ASSERT_GE(total, 1u);

        const size_t k =
            session % 4 == 0 ? total : static_cast<size_t>(rng.Range(1, static_cast<int>(total) + 1));
        for (size_t i = 0; i < k; ++i) ASSERT_TRUE(drawn.ink.Undo());
        // Touches that changed nothing make no step: replay up to the last touch with the count left.
        size_t replayed = 0;
        for (size_t i = 0; i < stepsAt.size(); ++i)
            if (stepsAt[i] == total - k) replayed = i;
        Canvas replay;
        for (size_t i = 0; i < replayed; ++i) Touch(replay.ink, replay.layer1, seeds[i]);
        ExpectSameCanvas(drawn, replay);
        if (k == total) EXPECT_FALSE(drawn.ink.Undo());

        for (int more = 0; more < 4; ++more) {
            const uint32_t s = rng.NextUInt();
            Touch(drawn.ink, drawn.layer1, s);
            Touch(replay.ink, replay.layer1, s);
        }
        ExpectSameCanvas(drawn, replay);
    }
}

TEST_F(InkHistoryTest, KeepsAtLeastTwentyWholeCanvasFillsAndForgetsOnReset) {
    Texture2D layer1(512, 512), layer2(512, 512);
    DrawableInk ink(layer1, layer2, nullptr);
    EXPECT_FALSE(ink.CanUndo());
    DrawableInk::Pen_Width = 20;
    for (int i = 0; i < 24; ++i) {
        ink.MarkUndoPoint();
        const Color32 c{static_cast<uint8_t>(10 * i), 40, 200, 255};
        ASSERT_TRUE(ink.StartFillAt({256, 256}, engine::ToColor(c)));
        while (ink.Fill().Round()) {
        }
        ink.ReleaseFill();
        ink.EndStroke();
    }
    EXPECT_TRUE(ink.CanUndo());
    ink.MarkUndoPoint();
    EXPECT_EQ(ink.History().Steps(), 24u);
    EXPECT_LE(ink.History().Bytes(), InkHistory::kMaxBytes);
    for (int i = 0; i < 24; ++i) ASSERT_TRUE(ink.Undo());
    EXPECT_TRUE(std::ranges::all_of(layer1.Pixels(), [](Color32 p) { return p.a == 0; }));

    ink.MarkUndoPoint();
    ink.PenBrushAtPixel({100, 100});
    ink.ResetCanvas();
    EXPECT_FALSE(ink.CanUndo());
    EXPECT_FALSE(ink.Undo());
}

}  // namespace
}  // namespace ink_test
