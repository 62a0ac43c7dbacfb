// The fast run against the literal per-pixel rules: every counter after every frame, bit for bit,
// over random designs and drawings whose colours and alphas sit on the matching boundaries.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/game/drawing/CheckerTestSupport.h"

namespace {

using namespace checker_test;

struct Size {
    int32_t w, h;
};

// Walks both runs frame by frame and compares everything they expose.
template <class FastRun>
void ExpectSameRun(const Texture2D& design, const Texture2D& drawing, bool checkAll, FastRun& fast,
                   const std::string& label) {
    reference::LiteralCompletitionRun literal(design, drawing, checkAll);
    ASSERT_EQ(fast.BlockCount(), literal.BlockCount()) << label;
    for (int32_t frame = 0; frame <= 40; ++frame) {
        ASSERT_EQ(fast.Done(), literal.Done()) << label << " frame " << frame;
        ASSERT_EQ(fast.PixelCount(), literal.PixelCount()) << label << " frame " << frame;
        ASSERT_EQ(fast.FinishedCount(), literal.FinishedCount()) << label << " frame " << frame;
        ASSERT_EQ(FloatBits(fast.CorrectPoints()), FloatBits(literal.CorrectPoints()))
            << label << " frame " << frame << ": " << fast.CorrectPoints() << " vs "
            << literal.CorrectPoints();
        ASSERT_EQ(FloatBits(fast.PointsCount()), FloatBits(literal.PointsCount()))
            << label << " frame " << frame;
        if (literal.Done()) break;
        fast.StepFrame();
        literal.StepFrame();
    }
    ASSERT_TRUE(literal.Done()) << label;
    EXPECT_EQ(FloatBits(fast.Score()), FloatBits(literal.Score()))
        << label << ": " << fast.Score() << " vs " << literal.Score();
}

TEST(CheckerEquivalence, RandomDesignsAndDrawingsMatchTheLiteralRulesFrameByFrame) {
    // Sizes that are not multiples of 64 (partial blocks whose design pixels are still neighbours),
    // one whole block, and pictures without a whole block.
    const Size sizes[] = {{130, 70}, {64, 64},  {70, 130}, {192, 67}, {128, 128},
                          {66, 66},  {63, 200}, {200, 63}, {1, 1}};
    engine::RandomGenerator rng(20240611);
    int32_t cases = 0;
    for (const Size& s : sizes) {
        const int32_t reps = s.w * s.h <= 130 * 70 ? 12 : 4;
        for (int32_t rep = 0; rep < reps; ++rep) {
            const Texture2D design = RandomDesign(rng, s.w, s.h);
            const Texture2D drawing = RandomDrawing(rng, design, s.w, s.h);
            for (bool checkAll : {true, false}) {
                const std::string label = std::to_string(s.w) + "x" + std::to_string(s.h) + " rep " +
                                          std::to_string(rep) + (checkAll ? " checkAll" : " precision");
                CompletitionRun fast(design, drawing, checkAll);
                ExpectSameRun(design, drawing, checkAll, fast, label);
                // The float replay, which Auto keeps for pictures past 2^23 opaque pixels, on the same input.
                CompletitionRun replay(design, drawing, checkAll, CompletitionRun::Accumulation::FloatReplay);
                ExpectSameRun(design, drawing, checkAll, replay, label + " replay");
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 2 * (12 * 5 + 4 * 4));
}

TEST(CheckerEquivalence, EveryColourOnTheToleranceBoundaryAgainstEveryPaletteColour) {
    // One design pixel per palette colour; drawn pixels over it take every channel offset in
    // -27 .. +27 on one channel at a time, in three alphas.
    for (int32_t k = 0; k < CheckerPalette::kColorCount; ++k) {
        Texture2D design(64, 64);
        FillRect(design, 0, 0, 64, 64, Ink(k));
        Texture2D drawing(64, 64);
        const Color32 p = Ink(k);
        int32_t i = 0;
        for (int32_t channel = 0; channel < 3; ++channel) {
            for (int32_t o = -27; o <= 27; ++o) {
                for (uint8_t a : {uint8_t{229}, uint8_t{230}, uint8_t{231}}) {
                    Color32 c = p;
                    uint8_t& ch = channel == 0 ? c.r : (channel == 1 ? c.g : c.b);
                    ch = static_cast<uint8_t>(std::clamp(ch + o, 0, 255));
                    c.a = a;
                    drawing.SetPixel32(i % 64, 3 + i / 64, c);
                    ++i;
                }
            }
        }
        CompletitionRun fast(design, drawing, false);
        ExpectSameRun(design, drawing, false, fast, "palette " + std::to_string(k));
    }
}

TEST(CheckerEquivalence, TexturesOfDifferentSizesAreReadByTheirOwnWidths) {
    engine::RandomGenerator rng(7);
    const Texture2D design = RandomDesign(rng, 130, 70);
    engine::Log::SetEchoAll(false);  // the three error lines are expected
    int32_t errors = 0;
    const auto id = engine::Log::Subscribe([&](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) ++errors;
    });
    for (const Size s : {Size{100, 90}, Size{200, 64}, Size{0, 0}}) {
        const Texture2D drawing = RandomDrawing(rng, design, s.w, s.h);
        CompletitionRun fast(design, drawing, true);
        ExpectSameRun(design, drawing, true, fast, std::to_string(s.w) + "x" + std::to_string(s.h));
    }
    engine::Log::Unsubscribe(id);
    engine::Log::SetEchoAll(true);
    EXPECT_EQ(errors, 3) << "one error line per run";
}

// Past 2^23 opaque pixels the routines' float sums round, and only a replay in their order gives
// the same bits. The literal run needs about 300 MB and seconds here, so this runs by hand:
//   game_tests --gtest_also_run_disabled_tests --gtest_filter='*HugePicture*'
TEST(CheckerEquivalence, DISABLED_HugePictureReplaysTheRoundedFloatSums) {
    const int32_t side = 46 * 64;  // 8.67 M examined pixels
    Texture2D design(side, side), drawing(side, side);
    for (Color32& c : design.Pixels()) c = Ink(2);
    drawing.SetPixels32(design.Pixels());
    for (int32_t x = 0; x < side; x += 3) drawing.SetPixel32(x, side / 2, Ink(1));  // late -0.5 steps
    CompletitionRun fast(design, drawing, true);
    ExpectSameRun(design, drawing, true, fast, "huge");
    const double exact = (side * (side - 3.0) - (side + 2) / 3) - 0.5 * (3.0 * side + (side + 2) / 3);
    EXPECT_NE(static_cast<float>(exact), fast.CorrectPoints()) << "the sums should have rounded";
}

}  // namespace
