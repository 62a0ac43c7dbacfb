// The palette and tolerance facts that the fast checker leans on, established by computation.
#include "game/drawing/CheckerPalette.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::Color;

float Byte(int32_t v) {
    return static_cast<float>(v) / 255.0f;
}

// Every byte pair is tried because the divisions by 255 round differently from pair to pair, and a
// difference of exactly 25 must not slip over the limit: 10 and 35 match, 10 and 36 do not.
TEST(CheckerPalette, WithinRangeIsAByteDifferenceOfAtMost25OnEveryChannel) {
    for (int32_t a = 0; a < 256; ++a) {
        for (int32_t b = 0; b < 256; ++b) {
            const bool near = std::abs(a - b) <= 25;
            ASSERT_EQ(
                CheckerPalette::IsColorEqual({Byte(a), 0, 0}, {Byte(b), 0, 0}, CheckerPalette::matchRange),
                near)
                << a << " vs " << b;
            ASSERT_EQ(
                CheckerPalette::IsColorEqual({0, 0, Byte(a)}, {0, 0, Byte(b)}, CheckerPalette::matchRange),
                near)
                << a << " vs " << b;
        }
    }
    // A range of zero still accepts equal channels, so the limit itself counts as near.
    EXPECT_TRUE(CheckerPalette::IsColorEqual({0.2f, 0.4f, 0.6f, 0.0f}, {0.2f, 0.4f, 0.6f, 1.0f}, 0.0f))
        << "alpha is ignored";
    // Green alone differs here, by 0.1 against a range of 0.05; the loops above vary only red and
    // blue.
    EXPECT_FALSE(CheckerPalette::IsColorEqual({0.2f, 0.4f, 0.6f}, {0.2f, 0.5f, 0.6f}, 0.05f));
}

TEST(CheckerPalette, NoColourIsWithinRangeOfTwoPaletteColours) {
    // Channels are tested independently, so a colour near both entries exists exactly when every
    // channel has some byte near both.
    const CheckerPalette::MatchTables& t = CheckerPalette::Tables();
    for (int32_t k1 = 0; k1 < CheckerPalette::kColorCount; ++k1) {
        for (int32_t k2 = k1 + 1; k2 < CheckerPalette::kColorCount; ++k2) {
            // Bit k of a mask stands for palette colour k: for k1 = 1 and k2 = 3, both is 10, and
            // a byte is near both colours only if its mask has the two bits set.
            const uint16_t both = static_cast<uint16_t>((1u << k1) | (1u << k2));
            auto shared = [&](const std::array<uint16_t, 256>& channel) {
                for (uint16_t mask : channel) {
                    if ((mask & both) == both) return true;
                }
                return false;
            };
            // One channel without a shared byte is enough to keep the pair apart.
            EXPECT_FALSE(shared(t.red) && shared(t.green) && shared(t.blue)) << k1 << " and " << k2;
        }
    }
}

TEST(CheckerPalette, TablesAgreeWithTheColourTestAndAlphaThresholdsSitAt230) {
    const CheckerPalette::MatchTables& t = CheckerPalette::Tables();
    for (int32_t k = 0; k < CheckerPalette::kColorCount; ++k) {
        const engine::Color32 p = CheckerPalette::availableColors[k];
        for (int32_t v = 0; v < 256; ++v) {
            // The window is cut off at the ends of the byte range: a palette value of 10 would set
            // its bit for 0 to 35.
            EXPECT_EQ((t.red[v] >> k) & 1, std::abs(v - p.r) <= 25 ? 1 : 0) << k << " red " << v;
            EXPECT_EQ((t.green[v] >> k) & 1, std::abs(v - p.g) <= 25 ? 1 : 0) << k << " green " << v;
            EXPECT_EQ((t.blue[v] >> k) & 1, std::abs(v - p.b) <= 25 ? 1 : 0) << k << " blue " << v;
        }
    }
    // Both tables switch between 229 and 230, so they agree on every byte.
    for (int32_t v = 0; v < 256; ++v) {
        EXPECT_EQ(t.alphaAbove[v], v >= 230) << v;
        EXPECT_EQ(t.alphaNotBelow[v], v >= 230) << v;
    }
}

}  // namespace
