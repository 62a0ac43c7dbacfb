/*
 * Holds the colour tolerance test and turns it into per-byte lookup tables. BuildTables runs the
 * real float comparison for each palette entry and byte value, so table lookups agree with
 * IsColorEqual. Tables builds them on first use and hands out the same instance afterwards.
 */
#include "game/drawing/CheckerPalette.h"

#include <cmath>

bool CheckerPalette::IsColorEqual(const engine::Color& col1, const engine::Color& col2, float range) {
    return std::fabs(col1.r - col2.r) <= range && std::fabs(col1.g - col2.g) <= range &&
           std::fabs(col1.b - col2.b) <= range;
}

namespace {

CheckerPalette::MatchTables BuildTables() {
    CheckerPalette::MatchTables t;
    for (int32_t k = 0; k < CheckerPalette::kColorCount; ++k) {
        const engine::Color p = engine::ToColor(CheckerPalette::availableColors[k]);
        // One bit per palette entry; the twelve entries fit in 16 bits.
        const auto bit = static_cast<uint16_t>(1u << k);
        for (int32_t v = 0; v < 256; ++v) {
            const float c = static_cast<float>(v) / 255.0f;  // as ToColor converts a byte
            // Only one channel differs from the palette colour, so IsColorEqual reduces to
            // exactly that channel's comparison.
            if (CheckerPalette::IsColorEqual({c, p.g, p.b}, p, CheckerPalette::matchRange)) t.red[v] |= bit;
            // For the grey entry 5 (174), green bytes 149 to 199 get bit 5, being at most 25 away.
            if (CheckerPalette::IsColorEqual({p.r, c, p.b}, p, CheckerPalette::matchRange)) t.green[v] |= bit;
            if (CheckerPalette::IsColorEqual({p.r, p.g, c}, p, CheckerPalette::matchRange)) t.blue[v] |= bit;
        }
    }
    for (int32_t v = 0; v < 256; ++v) {
        const float a = static_cast<float>(v) / 255.0f;
        t.alphaAbove[v] = a > 0.9f;
        t.alphaNotBelow[v] = !(a < 0.9f);
    }
    return t;
}

}  // namespace

const CheckerPalette::MatchTables& CheckerPalette::Tables() {
    // A function-local static is initialised once, even when threads call together.
    static const MatchTables tables = BuildTables();
    return tables;
}
