#pragma once
// The colours of a design's mask picture and what a mask pixel means to the pen and the fill.
//
// A colour is a mask colour when its red, green and blue lie within 0.1 of one entry of
// MASK_COLORS, compared as floats in [0, 1] (byte / 255); alpha is not compared. The second entry
// also stops the flood fill. Classify() folds every test the canvas makes on one mask pixel into a
// few bits, computed with those same float tests, so per-pixel code can test a byte instead.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

class MaskColors {
  public:
    static constexpr std::array<engine::Color32, 2> MASK_COLORS{{{168, 0, 255, 255}, {186, 255, 0, 255}}};
    static constexpr float Tolerance = 0.1f;

    // Bits of Classify().
    enum : uint8_t {
        // alpha >= 251 and a mask colour: the pen leaves it alone while the protection is on.
        Protects = 1,
        // alpha >= 250 and a mask colour: counts as "in mask" for the pen's 70 % check.
        CountsInMask = 2,
        // alpha > 0.9 and within tolerance of the second entry: stops the fill unless the stroke
        // began inside a mask area.
        StopsFill = 4,
    };

    [[nodiscard]] static bool MaskContains(const engine::Color& col);
    // Red, green and blue of col within Tolerance of entry's.
    [[nodiscard]] static bool IsWithin(const engine::Color& col, engine::Color32 entry);
    [[nodiscard]] static uint8_t Classify(engine::Color32 pixel);
};
