// Randomised sessions on the fast ink and the literal reference: strokes of random widths and
// colours over masks whose colours sit on both sides of every threshold, fills interleaved with
// strokes, commits, resets and outside writes. After every operation both must hold the same bytes.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Random.h"
#include "tests/game/drawing/InkPair.h"
#include "tests/support/LogCapture.h"

namespace ink_test {
namespace {

// Pen colours on both sides of the commit thresholds (alpha 0.2 and 0.9), the erase colour, and
// colours that are not exactly representable in bytes.
Color RandomPenColour(engine::RandomGenerator& rng) {
    static constexpr std::array<int, 8> kAlphas = {255, 255, 230, 229, 60, 52, 51, 0};
    const int pick = rng.Range(0, 12);
    if (pick == 0) return Color(255.0f, 255.0f, 255.0f, 0.0f);  // the erase tool
    if (pick == 1) return Color(0.5f, 0.3f, 0.7f, 1.0f);
    if (pick == 2) return Color(rng.Value(), rng.Value(), rng.Value(), rng.Value());
    if (pick == 3) return Color(168 / 255.0f, 0.0f, 1.0f, 1.0f);  // a mask colour as ink
    const int a = kAlphas[static_cast<size_t>(rng.Range(0, static_cast<int>(kAlphas.size())))];
    static constexpr std::array<Color32, 5> kInks = {
        {{0, 0, 0, 0}, {220, 30, 30, 0}, {20, 60, 220, 0}, {250, 210, 40, 0}, {255, 255, 255, 0}}};
    const Color32 c = kInks[static_cast<size_t>(rng.Range(0, static_cast<int>(kInks.size())))];
    return engine::ToColor(Color32{c.r, c.g, c.b, static_cast<uint8_t>(a)});
}

int RandomPenWidth(engine::RandomGenerator& rng) {
    static constexpr std::array<int, 3> kSession = {5, 10, 20};
    if (rng.Range(0, 2) == 0) return kSession[static_cast<size_t>(rng.Range(0, 3))];
    return rng.Range(0, 26);
}

// Mask pixels on both sides of the 0.1 colour tolerance and of the alpha thresholds 230 / 250 / 251.
Color32 RandomMaskColour(engine::RandomGenerator& rng) {
    static constexpr std::array<uint8_t, 9> kAlphas = {255, 255, 251, 250, 249, 230, 229, 128, 0};
    const uint8_t a = kAlphas[static_cast<size_t>(rng.Range(0, static_cast<int>(kAlphas.size())))];
    switch (rng.Range(0, 10)) {
        case 0:
            return {168, 0, 255, a};
        case 1:
            return {186, 255, 0, a};
        case 2:
            return {143, 25, 230, a};  // just inside the first colour's tolerance
        case 3:
            return {142, 0, 255, a};  // red just outside
        case 4:
            return {193, 26, 255, a};  // green just outside
        case 5:
            return {161, 230, 25, a};  // just inside the second colour's
        case 6:
            return {211, 255, 26, a};  // blue just outside
        case 7:
            return {186, 229, 0, a};  // green just outside
        case 8:
            return {30, 30, 30, a};
        default:
            return {168, 0, 255, 255};
    }
}

Texture2D RandomMask(engine::RandomGenerator& rng, int w, int h) {
    Texture2D mask(w, h, "mask");
    const int shapes = rng.Range(2, 9);
    for (int s = 0; s < shapes; ++s) {
        const Color32 c = RandomMaskColour(rng);
        const int x = rng.Range(-10, w), y = rng.Range(-10, h);
        if (rng.Range(0, 2) == 0) {
            FillRect(mask, x, y, x + rng.Range(4, w / 2), y + rng.Range(4, h / 2), c);
        } else {
            FillDisc(mask, x, y, rng.Range(3, w / 3), c);
        }
    }
    // A ring of the second colour, as the designs draw around their contour.
    if (rng.Range(0, 2) == 0) {
        const int cx = rng.Range(0, w), cy = rng.Range(0, h), r = rng.Range(10, w / 2);
        FillDisc(mask, cx, cy, r + 3, {186, 255, 0, 255});
        FillDisc(mask, cx, cy, r, {168, 0, 255, rng.Range(0, 2) == 0 ? uint8_t{255} : uint8_t{0}});
    }
    return mask;
}

Texture2D RandomLayer(engine::RandomGenerator& rng, int w, int h) {
    Texture2D t(w, h);
    const int blots = rng.Range(0, 6);
    for (int b = 0; b < blots; ++b) {
        const Color32 c{
            static_cast<uint8_t>(rng.Range(0, 256)), static_cast<uint8_t>(rng.Range(0, 256)),
            static_cast<uint8_t>(rng.Range(0, 256)),
            std::array<uint8_t, 6>{255, 230, 229, 60, 52, 51}[static_cast<size_t>(rng.Range(0, 6))]};
        FillDisc(t, rng.Range(0, w), rng.Range(0, h), rng.Range(2, w / 4), c);
    }
    return t;
}

Vector2 RandomPoint(engine::RandomGenerator& rng, int w, int h) {
    // Mostly on the canvas, sometimes on its border rows or off it.
    switch (rng.Range(0, 10)) {
        case 0:
            return Vector2(static_cast<float>(rng.Range(-30, w + 30)),
                           static_cast<float>(rng.Range(-30, h + 30)));
        case 1:
            return Vector2(static_cast<float>(rng.Range(0, 4)), static_cast<float>(rng.Range(0, h)));
        case 2:
            return Vector2(static_cast<float>(rng.Range(0, w)), static_cast<float>(h - 1 - rng.Range(0, 3)));
        default:
            return Vector2(static_cast<float>(rng.Range(0, w)), static_cast<float>(rng.Range(0, h)));
    }
}

struct SessionOptions {
    int width = 128;
    int height = 128;
    int operations = 60;
    // Rounds a fill runs at most before the session moves on (all of them when large).
    int maxFillRounds = 12;
    // A cleared colour that the layer passes cannot skip: 0 none, 1 opaque, 2 half transparent.
    int visibleResetColour = 0;
};

// One random session; returns false at the first divergence.
bool RunSession(uint64_t seed, const SessionOptions& options) {
    engine::RandomGenerator rng(seed);
    const int w = options.width, h = options.height;
    const Texture2D mask = RandomMask(rng, w, h);
    const bool randomStart = rng.Range(0, 3) == 0;
    const Texture2D l1 = randomStart ? RandomLayer(rng, w, h) : Texture2D(w, h);
    const Texture2D l2 = randomStart ? RandomLayer(rng, w, h) : Texture2D(w, h);
    const Color reset = options.visibleResetColour == 0
                            ? Color::Clear()
                            : Color(0.2f, 0.4f, 0.6f, options.visibleResetColour == 1 ? 1.0f : 0.5f);
    InkPair pair(l1, l2, rng.Range(0, 8) == 0 ? nullptr : &mask, reset);
    const Texture2D wrongSize(w / 2, h, "small");
    // A mask of the wrong size is the only error a session makes: one line each time it is set.
    testing_support::LogCapture log;
    LogEchoOff quiet;
    int wrongMasks = 0;

    Vector2 pen = RandomPoint(rng, w, h);
    for (int op = 0; op < options.operations; ++op) {
        const int kind = rng.Range(0, 100);
        std::string what;
        if (kind < 40) {
            // A stroke: several pen calls along a random walk, with the release of the input handling.
            DrawableInk::Pen_Width = RandomPenWidth(rng);
            DrawableInk::Pen_Colour = RandomPenColour(rng);
            const int calls = rng.Range(1, 12);
            what = "stroke width " + std::to_string(DrawableInk::Pen_Width);
            for (int c = 0; c < calls; ++c) {
                if (rng.Range(0, 6) == 0) {
                    pen = RandomPoint(rng, w, h);
                } else {
                    pen = Vector2(pen.x + static_cast<float>(rng.Range(-9, 10)),
                                  pen.y + static_cast<float>(rng.Range(-9, 10)));
                }
                if (rng.Range(0, 8) == 0)
                    pair.Both([](auto& c) { c.previous_drag_position = Vector2(0.0f, 0.0f); });
                pair.SetContext(what + " call " + std::to_string(c) + " seed " + std::to_string(seed));
                pair.Both([&](auto& c) { c.PenBrushAtPixel(pen); });
                if (!pair.Same()) return false;
            }
            if (rng.Range(0, 3) != 0) {
                what += " release";
                pair.Both([&](auto& c) {
                    c.ApplyLayer2();
                    c.StampReleaseDot(pen);
                    c.EndStroke();
                });
            }
        } else if (kind < 55) {
            // A fill as the input handling starts one, then some of its rounds.
            DrawableInk::Pen_Width = rng.Range(0, 3) == 0 ? RandomPenWidth(rng) : 20;
            DrawableInk::Pen_Colour = RandomPenColour(rng);
            const Vector2 seedPoint = rng.Range(0, 10) == 0 ? RandomPoint(rng, w, h)
                                                            : Vector2(static_cast<float>(rng.Range(0, w)),
                                                                      static_cast<float>(rng.Range(0, h)));
            what = "fill at (" + std::to_string(seedPoint.x) + ", " + std::to_string(seedPoint.y) + ")";
            pair.SetContext(what + " seed " + std::to_string(seed));
            pair.Both([](auto& c) { c.StopFillAndCommit(); });
            pair.BothSame([&](auto& c) { return c.StartFillAt(seedPoint, DrawableInk::Pen_Colour); });
            if (!pair.Same()) return false;
            const int rounds = rng.Range(0, options.maxFillRounds + 1);
            for (int r = 0; r < rounds; ++r) {
                pair.SetContext(what + " round " + std::to_string(r) + " seed " + std::to_string(seed));
                pair.BothSame([](auto& c) { return c.Fill().Round(); });
                if (!pair.Same()) return false;
            }
            if (rng.Range(0, 2) == 0) {
                what += " released";
                pair.Both([&](auto& c) {
                    c.ReleaseFill();
                    c.StampReleaseDot(seedPoint);
                    c.EndStroke();
                });
            }
        } else if (kind < 62) {
            // More rounds of whatever fill runs, sometimes disturbed between rounds.
            what = "rounds";
            const int rounds = rng.Range(1, options.maxFillRounds + 1);
            for (int r = 0; r < rounds; ++r) {
                const int twist = rng.Range(0, 12);
                if (twist == 0) {
                    const Vector2 p = RandomPoint(rng, w, h);
                    pair.Both([&](auto& c) { c.PenBrushAtPixel(p); });
                }
                if (twist == 1) pair.Both([](auto& c) { c.startedScriv = !c.startedScriv; });
                if (twist == 2) {
                    const int radius = rng.Range(0, w + 4);
                    pair.Both([&](auto& c) { c.Fill().SetRadius(radius); });
                }
                if (twist == 5) {
                    // Growth by one pixel only: pixels held back by the circle wait more than a round.
                    const int radius = pair.literal().Fill().Radius() - 2;
                    pair.Both([&](auto& c) { c.Fill().SetRadius(radius); });
                }
                if (twist == 3) {
                    const Color32 c = RandomMaskColour(rng);
                    const int x = rng.Range(0, w), y = rng.Range(0, h), r2 = rng.Range(2, 20);
                    pair.EditMasks([&](Texture2D& m) { FillDisc(m, x, y, r2, c); });
                    pair.Both([&](auto& c2) {
                        (void)c2.CheckMask(Vector2(static_cast<float>(x), static_cast<float>(y)), 5);
                    });
                }
                if (twist == 4) pair.Both([](auto& c) { c.ApplyLayer2(); });
                pair.SetContext("round " + std::to_string(r) + " twist " + std::to_string(twist) + " seed " +
                                std::to_string(seed));
                pair.BothSame([](auto& c) { return c.Fill().Round(); });
                if (!pair.Same()) return false;
            }
        } else if (kind < 70) {
            what = "commit";
            pair.Both([](auto& c) { c.ApplyLayer2(); });
        } else if (kind < 74) {
            what = "copy layer1";
            pair.Both([](auto& c) { c.CopyLayer1(); });
        } else if (kind < 77) {
            what = "reset";
            pair.Both([](auto& c) { c.ResetCanvas(); });
        } else if (kind < 80) {
            what = "refresh";
            if (rng.Range(0, 2) == 0) {
                pair.Both([](auto& c) { c.RefreshCurColorsFromLayer1(); });
            } else {
                pair.Both([](auto& c) { c.RefreshCurColorsFromLayer2(); });
            }
        } else if (kind < 84) {
            what = "mask check";
            const Vector2 p = RandomPoint(rng, w, h);
            const int r = RandomPenWidth(rng);
            pair.SetContext(what + " seed " + std::to_string(seed));
            pair.BothSame([&](auto& c) { return c.CheckMask(p, r); });
        } else if (kind < 88) {
            what = "single pixels";
            const Color colour = RandomPenColour(rng);
            const int n = rng.Range(1, 6);
            for (int i = 0; i < n; ++i) {
                const int x = rng.Range(-2, w + 2), y = rng.Range(-2, h + 2);
                if (rng.Range(0, 3) == 0) pair.Both([](auto& c) { c.allowScriv = false; });
                pair.Both([&](auto& c) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(c)>, DrawableInk>) {
                        (void)c.MarkPixelToChange(x, y, colour);
                    } else {
                        (void)c.MarkPixelToChange(x, y, colour, c.cur_colors);
                    }
                });
            }
            const Vector2 p = RandomPoint(rng, w, h);
            const int r = RandomPenWidth(rng);
            pair.Both([&](auto& c) {
                if constexpr (std::is_same_v<std::decay_t<decltype(c)>, DrawableInk>) {
                    c.MarkPixelsToColour(p, r, colour);
                    c.ColourBetween(p, Vector2(p.x + 7.0f, p.y - 4.5f), r, colour);
                } else {
                    c.MarkPixelsToColour(p, r, colour, c.cur_colors);
                    c.ColourBetween(p, Vector2(p.x + 7.0f, p.y - 4.5f), r, colour);
                }
            });
            if (rng.Range(0, 2) == 0) pair.Both([](auto& c) { c.ApplyMarkedPixelChanges(); });
        } else if (kind < 92) {
            // Writes from outside the canvas, announced with Apply() as every texture writer must.
            what = "outside write";
            const Color32 c{static_cast<uint8_t>(rng.Range(0, 256)), 10, 20,
                            static_cast<uint8_t>(rng.Range(0, 256))};
            const int x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(1, 12);
            const bool first = rng.Range(0, 2) == 0;
            for (Texture2D* t : first
                                    ? std::array<Texture2D*, 2>{&pair.fastLayer1(), &pair.literalLayer1()}
                                    : std::array<Texture2D*, 2>{&pair.fastLayer2(), &pair.literalLayer2()}) {
                FillDisc(*t, x, y, r, c);
                t->Apply();
            }
        } else if (kind < 96) {
            what = "mask edit";
            const Color32 c = RandomMaskColour(rng);
            const int x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(2, 30);
            pair.EditMasks([&](Texture2D& m) { FillDisc(m, x, y, r, c); });
        } else if (kind < 98) {
            what = "mask swap";
            const int which = rng.Range(0, 3);
            // Restoring its own mask on a pair made without one sets a 0 x 0 mask: also an error.
            wrongMasks += which == 0 || (which == 2 && pair.fastMask().Empty());
            pair.Both([&](auto& c) {
                if (which == 0) c.SetMask(&wrongSize);
                if (which == 1) c.SetMask(nullptr);
            });
            if (which == 2) {
                pair.fast().SetMask(&pair.fastMask());
                pair.literal().SetMask(&pair.literalMask());
            }
        } else {
            what = "layer1 cleared";
            pair.Both([](auto& c) { c.ClearLayer1(); });
        }
        pair.SetContext(what + " (op " + std::to_string(op) + ", seed " + std::to_string(seed) + ")");
        if (!pair.Same()) return false;
    }
    EXPECT_EQ(log.ErrorCount(), wrongMasks) << log.Dump();
    return true;
}

TEST(DrawableInkEquivalence, RandomSessionsOnSmallCanvases) {
    PenSettingsGuard guard;
    const uint64_t seeds = kSlowBuild ? 16 : 48;
    for (uint64_t seed = 1; seed <= seeds; ++seed) {
        SessionOptions options;
        // Odd sizes too: the fill ends on the width, the borders differ on each side.
        if (seed % 5 == 0) options = {97, 61, 60, 12};
        if (seed % 7 == 0) options = {40, 90, 60, 40};
        // Fills that run to their end.
        if (seed % 3 == 0) options.maxFillRounds = 50;
        if (seed % 8 == 3) options.visibleResetColour = seed % 16 == 3 ? 1 : 2;
        ASSERT_TRUE(RunSession(seed, options)) << "seed " << seed;
    }
}

TEST(DrawableInkEquivalence, RandomSessionsOnFullSizeCanvases) {
    PenSettingsGuard guard;
    const uint64_t last = kSlowBuild ? 1001 : 1003;
    for (uint64_t seed = 1001; seed <= last; ++seed) {
        ASSERT_TRUE(RunSession(seed, {512, 512, kSlowBuild ? 16 : 25, 6})) << "seed " << seed;
    }
}

}  // namespace
}  // namespace ink_test
