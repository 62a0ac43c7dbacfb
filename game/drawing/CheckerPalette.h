#pragma once
// The ink palette that drawings are scored in, and the colour tolerance test shared by the
// completion checker and the canvas's mask test.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

struct CheckerPalette {
    // Neighbourhood half-width used when matching a drawn pixel: offsets -3 .. +2 on both axes.
    static constexpr int32_t detectionRange = 3;
    // Per-channel tolerance on [0, 1] components. On bytes this is a difference of at most 25
    // (25/255 = 0.098, 26/255 = 0.102), so no rounding ever sits on the boundary.
    static constexpr float matchRange = 0.1f;
    static constexpr int32_t kColorCount = 12;

    // The twelve ink colours, in the colour selector's order. The selector's own yellow is
    // (254, 223, 0): within matchRange of entry 4.
    static constexpr std::array<engine::Color32, kColorCount> availableColors = {{
        {0, 0, 0, 255},
        {0, 90, 255, 255},
        {255, 0, 0, 255},
        {130, 0, 243, 255},
        {255, 242, 0, 255},
        {174, 174, 174, 255},
        {1, 242, 0, 255},
        {252, 252, 252, 255},
        {3, 233, 197, 255},
        {253, 130, 0, 255},
        {255, 78, 189, 255},
        {159, 75, 21, 255},
    }};

    // |r1 - r2| <= range, |g1 - g2| <= range and |b1 - b2| <= range, in float; alpha is ignored.
    [[nodiscard]] static bool IsColorEqual(const engine::Color& col1, const engine::Color& col2, float range);

    // Byte-level lookup tables derived from IsColorEqual, for code that classifies whole
    // textures. Bit k of a channel mask is set when a colour whose channel has that byte value
    // passes IsColorEqual's test for that channel against availableColors[k]; a colour is
    // within matchRange of entry k exactly when bit k survives the AND of its three masks.
    struct MatchTables {
        std::array<uint16_t, 256> red{}, green{}, blue{};
        // Alpha tests on byte / 255 in float: "above 0.9" (a drawn pixel that counts, a design
        // pixel that counts towards coverage) and "not below 0.9" (a design pixel that can be
        // matched). Both come out as byte >= 230; they are kept apart so nothing rests on that.
        std::array<bool, 256> alphaAbove{}, alphaNotBelow{};
    };
    [[nodiscard]] static const MatchTables& Tables();
};
