#pragma once
// Small builders for the completion checker's tests: pictures in palette colours, runs stepped to
// their end, and a random generator of designs and drawings near the matching boundaries.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/CheckerPalette.h"
#include "game/drawing/CompletitionRun.h"
#include "tests/support/reference/LiteralChecker.h"

namespace checker_test {

using engine::Color32;
using engine::Texture2D;

inline Color32 Ink(int32_t paletteIndex, uint8_t alpha = 255) {
    Color32 c = CheckerPalette::availableColors[paletteIndex];
    c.a = alpha;
    return c;
}

inline void FillRect(Texture2D& t, int32_t x0, int32_t y0, int32_t w, int32_t h, Color32 c) {
    for (int32_t y = std::max(0, y0); y < std::min(t.height(), y0 + h); ++y) {
        for (int32_t x = std::max(0, x0); x < std::min(t.width(), x0 + w); ++x) t.SetPixel32(x, y, c);
    }
}

inline uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The score the rules give for these integer totals, computed the way the run divides.
inline float ExpectedScore(double correctPoints, double pointsCount) {
    return static_cast<float>(correctPoints) / static_cast<float>(pointsCount) * 100.0f;
}

// The two implementations behind one construction call, for typed tests.
struct Fast {
    using Run = CompletitionRun;
    static std::unique_ptr<Run> Make(const Texture2D& tattoo, const Texture2D& drawImg, bool checkAll) {
        return std::make_unique<Run>(tattoo, drawImg, checkAll);
    }
};
struct FastReplay {
    using Run = CompletitionRun;
    static std::unique_ptr<Run> Make(const Texture2D& tattoo, const Texture2D& drawImg, bool checkAll) {
        return std::make_unique<Run>(tattoo, drawImg, checkAll, CompletitionRun::Accumulation::FloatReplay);
    }
};
struct Literal {
    using Run = reference::LiteralCompletitionRun;
    static std::unique_ptr<Run> Make(const Texture2D& tattoo, const Texture2D& drawImg, bool checkAll) {
        return std::make_unique<Run>(tattoo, drawImg, checkAll);
    }
};

// Steps a run until it is done (at most 40 frames) and returns its score.
template <class Run>
float StepToEnd(Run& run) {
    for (int32_t f = 0; f < 40 && !run.Done(); ++f) run.StepFrame();
    return run.Score();
}

template <class Impl>
float ScoreOf(const Texture2D& tattoo, const Texture2D& drawImg, bool checkAll) {
    auto run = Impl::Make(tattoo, drawImg, checkAll);
    return StepToEnd(*run);
}

// Colours on both sides of the matching tolerance: a palette colour with each channel moved by
// 0, +-24, +-25, +-26 or +-27 (clamped to a byte), now and then any colour at all.
inline Color32 TrickyColor(engine::RandomGenerator& rng) {
    if (rng.Range(0, 8) == 0) {
        return {static_cast<uint8_t>(rng.Range(0, 256)), static_cast<uint8_t>(rng.Range(0, 256)),
                static_cast<uint8_t>(rng.Range(0, 256)), 255};
    }
    static constexpr int32_t kOffsets[] = {0, 0, 0, 0, 24, -24, 25, -25, 26, -26, 27, -27};
    const Color32 p = CheckerPalette::availableColors[rng.Range(0, CheckerPalette::kColorCount)];
    auto move = [&](uint8_t v) {
        const int32_t o = kOffsets[rng.Range(0, static_cast<int32_t>(std::size(kOffsets)))];
        return static_cast<uint8_t>(std::clamp(v + o, 0, 255));
    };
    return {move(p.r), move(p.g), move(p.b), 255};
}

inline uint8_t TrickyAlpha(engine::RandomGenerator& rng) {
    static constexpr uint8_t kAlphas[] = {255, 255, 255, 255, 231, 230, 229, 0, 60, 250};
    return kAlphas[rng.Range(0, static_cast<int32_t>(std::size(kAlphas)))];
}

// A coordinate in -8 .. n-1, half of the time within 3 of a texture edge or of the end of the
// last whole block, where the neighbourhood is clipped.
inline int32_t EdgeBiased(engine::RandomGenerator& rng, int32_t n) {
    if (rng.Range(0, 2) == 0) return rng.Range(-8, n);
    const int32_t edges[] = {0, n, n / 64 * 64};
    return std::clamp(edges[rng.Range(0, 3)] + rng.Range(-3, 4), -8, std::max(0, n - 1));
}

// A design of rectangles, thin lines and dots in (mostly near-)palette colours on a transparent
// ground. Thin shapes make single neighbours decide a match, also across the edges of the blocks.
inline Texture2D RandomDesign(engine::RandomGenerator& rng, int32_t w, int32_t h) {
    Texture2D t(w, h, "design");
    const int32_t shapes = rng.Range(1, 16);
    for (int32_t s = 0; s < shapes && w > 0 && h > 0; ++s) {
        Color32 c = rng.Range(0, 2) == 0 ? Ink(rng.Range(0, CheckerPalette::kColorCount)) : TrickyColor(rng);
        c.a = TrickyAlpha(rng);
        const int32_t x = EdgeBiased(rng, w), y = EdgeBiased(rng, h);
        switch (rng.Range(0, 4)) {
            case 0:
                FillRect(t, x, y, rng.Range(1, 3), rng.Range(1, h + 8), c);
                break;
            case 1:
                FillRect(t, x, y, rng.Range(1, w + 8), rng.Range(1, 3), c);
                break;
            case 2:
                FillRect(t, x, y, 1, 1, c);
                break;
            default:
                FillRect(t, x, y, rng.Range(1, w / 2 + 8), rng.Range(1, h / 2 + 8), c);
                break;
        }
    }
    return t;
}

// A drawing that copies the design shifted by up to 4 pixels, with recoloured and re-alphaed
// pixels and stray ink of its own.
inline Texture2D RandomDrawing(engine::RandomGenerator& rng, const Texture2D& design, int32_t w, int32_t h) {
    Texture2D t(w, h, "drawing");
    const int32_t sx = rng.Range(-4, 5), sy = rng.Range(-4, 5);
    const int32_t noisePercent = rng.Range(0, 40);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int32_t u = x - sx, v = y - sy;
            Color32 c{};
            if (u >= 0 && v >= 0 && u < design.width() && v < design.height()) c = design.GetPixel32(u, v);
            if (rng.Range(0, 100) < noisePercent) {
                c = TrickyColor(rng);
                c.a = TrickyAlpha(rng);
            }
            t.SetPixel32(x, y, c);
        }
    }
    return t;
}

}  // namespace checker_test
