#include "game/drawing/PixelRows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using engine::Color32;
using Path = PixelRows::Path;

bool Same(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The commit's one-pixel rule, written out on its own.
void CommitByRule(Color32* dst, Color32* src, int32_t count, uint8_t opaqueMin, uint8_t tintMin,
                  Color32 clean) {
    for (int32_t i = 0; i < count; ++i) {
        if (src[i].a >= opaqueMin) {
            dst[i] = src[i];
        } else if (src[i].a >= tintMin) {
            dst[i] = Color32{0, 0, 0, src[i].a};
        }
        src[i] = clean;
    }
}

struct Thresholds {
    uint8_t opaqueMin, tintMin;
    Color32 clean;
};

// Alphas near the thresholds and at the ends matter most; clean pixels let the wide path skip blocks.
Color32 RandomPixel(std::mt19937& rng, const Thresholds& t) {
    const int kind = static_cast<int>(rng() % 8);
    const uint8_t near[] = {0,           255,
                            t.opaqueMin, static_cast<uint8_t>(t.opaqueMin - 1),
                            t.tintMin,   static_cast<uint8_t>(t.tintMin - 1)};
    if (kind == 0) return t.clean;
    const uint8_t a = kind < 4 ? near[rng() % 6] : static_cast<uint8_t>(rng());
    return Color32{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), a};
}

// Every path the processor runs, on random rows of every length up to a few blocks and at every
// misalignment, gives exactly the rule's pixels in both layers. Runs of one value (empty, clean or
// opaque blocks) come from a second pass with long runs.
TEST(PixelRows, EveryCommitPathMatchesTheRuleBitForBit) {
    const Thresholds cases[] = {
        {230, 52, Color32{0, 0, 0, 0}},         // the game's thresholds, cleared to transparent
        {230, 52, Color32{255, 255, 255, 60}},  // a clean colour that itself tints
        {0, 0, Color32{1, 2, 3, 4}},            // everything opaque
        {255, 255, Color32{0, 0, 0, 0}},        // only full alpha counts
        {100, 200, Color32{9, 9, 9, 9}},        // tint above opaque: opaque wins
    };
    std::mt19937 rng(19);
    int pathsRun = 0;
    for (const Path path : {Path::Plain, Path::Sse2, Path::Avx2}) {
        if (!PixelRows::Runs(path)) continue;
        ++pathsRun;
        for (const Thresholds& t : cases) {
            for (int runs = 0; runs < 2; ++runs) {
                for (int32_t count = 0; count <= 41; ++count) {
                    for (int32_t offset = 0; offset < 8; ++offset) {
                        std::vector<Color32> dst(count + 16), src(count + 16);
                        Color32 run = RandomPixel(rng, t);
                        for (size_t i = 0; i < dst.size(); ++i) {
                            if (runs == 0 || rng() % 16 == 0) run = RandomPixel(rng, t);
                            src[i] = run;
                            dst[i] = RandomPixel(rng, t);
                        }
                        std::vector<Color32> wantDst = dst, wantSrc = src;
                        CommitByRule(wantDst.data() + offset, wantSrc.data() + offset, count, t.opaqueMin,
                                     t.tintMin, t.clean);
                        PixelRows::CommitWith(path, dst.data() + offset, src.data() + offset, count,
                                              t.opaqueMin, t.tintMin, t.clean);
                        for (size_t i = 0; i < dst.size(); ++i) {
                            ASSERT_TRUE(Same(dst[i], wantDst[i]) && Same(src[i], wantSrc[i]))
                                << "path " << static_cast<int>(path) << " thresholds " << int(t.opaqueMin)
                                << "/" << int(t.tintMin) << " count " << count << " offset " << offset
                                << " pixel " << i;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GE(pathsRun, 1);
}

// The dispatched commit over whole random 512 x 512 layers, as the canvas runs it row by row.
TEST(PixelRows, CommitOfRandomLayersMatchesTheRule) {
    constexpr int32_t kSide = 512;
    std::mt19937 rng(7);
    const Thresholds t{230, 52, Color32{0, 0, 0, 0}};
    std::vector<Color32> layer1(kSide * kSide), layer2(kSide * kSide);
    for (auto& p : layer1) p = RandomPixel(rng, t);
    for (auto& p : layer2) p = RandomPixel(rng, t);
    std::vector<Color32> want1 = layer1, want2 = layer2;
    for (int32_t y = 0; y < kSide; ++y) {
        const int32_t x0 = static_cast<int32_t>(rng() % 64), x1 = kSide - static_cast<int32_t>(rng() % 64);
        CommitByRule(want1.data() + y * kSide + x0, want2.data() + y * kSide + x0, x1 - x0, t.opaqueMin,
                     t.tintMin, t.clean);
        PixelRows::Commit(layer1.data() + y * kSide + x0, layer2.data() + y * kSide + x0, x1 - x0,
                          t.opaqueMin, t.tintMin, t.clean);
    }
    for (size_t i = 0; i < layer1.size(); ++i) {
        ASSERT_TRUE(Same(layer1[i], want1[i]) && Same(layer2[i], want2[i])) << "pixel " << i;
    }
}

}  // namespace
