/*
 * Tests colours against the two mask entries, either directly on floats or, for whole pixels,
 * through tables that hold the same float tests worked out for all 256 byte values.
 */
#include "game/drawing/MaskColors.h"

#include <cmath>

namespace {

bool ChannelWithin(float value, uint8_t entry) {
    return std::fabs(value - entry / 255.0f) <= MaskColors::Tolerance;
}

// Per channel value: bit e set when the byte is within tolerance of MASK_COLORS[e] on that channel.
struct ChannelTables {
    std::array<uint8_t, 256> r{}, g{}, b{};
    std::array<bool, 256> fillAlpha{};

    ChannelTables() {
        for (int v = 0; v < 256; ++v) {
            const float f = v / 255.0f;
            for (int e = 0; e < 2; ++e) {
                const auto& entry = MaskColors::MASK_COLORS[e];
                const uint8_t bit = static_cast<uint8_t>(1u << e);
                // A tolerance of 0.1 is 25.5 byte steps, so red 143 to 193 matches entry 0 and 161
                // to 211 entry 1; red 170 sets both bits.
                if (ChannelWithin(f, entry.r)) r[v] |= bit;
                if (ChannelWithin(f, entry.g)) g[v] |= bit;
                if (ChannelWithin(f, entry.b)) b[v] |= bit;
            }
            // True from byte 230 upwards.
            fillAlpha[v] = f > 0.9f;
        }
    }
};

const ChannelTables& Tables() {
    static const ChannelTables tables;
    return tables;
}

}  // namespace

bool MaskColors::IsWithin(const engine::Color& col, engine::Color32 entry) {
    return ChannelWithin(col.r, entry.r) && ChannelWithin(col.g, entry.g) && ChannelWithin(col.b, entry.b);
}

bool MaskColors::MaskContains(const engine::Color& col) {
    return IsWithin(col, MASK_COLORS[0]) || IsWithin(col, MASK_COLORS[1]);
}

uint8_t MaskColors::Classify(engine::Color32 pixel) {
    const ChannelTables& t = Tables();
    // The AND demands one entry that fits all three channels: (170, 255, 255) gives 3 & 2 & 1 = 0,
    // no mask colour.
    const uint8_t entries = t.r[pixel.r] & t.g[pixel.g] & t.b[pixel.b];
    uint8_t bits = 0;
    if (entries != 0) {
        // Alpha 250 sets CountsInMask without Protects, and (186, 255, 0) at alpha 240 yields
        // StopsFill alone.
        if (pixel.a >= 251) bits |= Protects;
        if (pixel.a >= 250) bits |= CountsInMask;
    }
    if ((entries & 2) != 0 && t.fillAlpha[pixel.a]) bits |= StopsFill;
    return bits;
}
