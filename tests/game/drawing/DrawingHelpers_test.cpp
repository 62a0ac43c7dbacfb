// The small pieces the canvas builds on: pixel rounding, mask colour classes, disc spans.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/drawing/DiscSpans.h"
#include "game/drawing/MaskColors.h"
#include "game/drawing/RoundToInt.h"

namespace {

TEST(RoundToInt, HalvesGoToEven) {
    struct Case {
        float in;
        int32_t out;
    };
    // 2.4999998 and 2.5000002 are the floats on either side of 2.5, so only the exact half takes
    // the even rule. Values beyond the int32_t range stop at its ends, and NaN gives 0. The lowest
    // value is written as a subtraction because 2147483648 does not fit an int.
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4},
                         Case{-0.5f, 0}, Case{-1.5f, -2}, Case{-2.5f, -2}, Case{2.4999998f, 2},
                         Case{2.5000002f, 3}, Case{-7.6f, -8}, Case{255.5f, 256}, Case{1e10f, 2147483647},
                         Case{-1e10f, -2147483647 - 1}, Case{std::nanf(""), 0}}) {
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
    }
}

// Steps each channel across its limit. For the first colour, alpha 251 gives both bits, 250 only
// CountsInMask and 249 none. StopsFill belongs to the second colour alone and has a lower alpha
// limit, so at 230 it is the only bit left.
TEST(MaskColors, ToleranceAndAlphaClasses) {
    using M = MaskColors;
    struct Case {
        engine::Color32 pixel;
        bool contains;  // MaskContains: colour only, alpha ignored
        uint8_t bits;
    };
    const uint8_t both = M::Protects | M::CountsInMask;
    for (const Case c : {
             Case{{168, 0, 255, 255}, true, both},
             Case{{143, 25, 230, 255}, true, both},  // 25 / 255 = 0.098: inside on every channel
             Case{{142, 0, 255, 255}, false, 0},     // 26 / 255 = 0.102: red outside
             Case{{193, 0, 255, 255}, true, both},
             Case{{194, 0, 255, 255}, false, 0},
             Case{{168, 26, 255, 255}, false, 0},
             Case{{168, 0, 229, 255}, false, 0},
             Case{{168, 0, 255, 251}, true, both},
             Case{{168, 0, 255, 250}, true, M::CountsInMask},
             Case{{168, 0, 255, 249}, true, 0},
             Case{{168, 0, 255, 0}, true, 0},
             Case{{186, 255, 0, 255}, true, both | M::StopsFill},
             Case{{161, 230, 25, 255}, true, both | M::StopsFill},
             Case{{160, 255, 0, 255}, false, 0},
             Case{{186, 229, 0, 255}, false, 0},
             Case{{186, 255, 0, 230}, true, M::StopsFill},  // 230 / 255 > 0.9
             Case{{186, 255, 0, 229}, true, 0},
         }) {
        const std::string name = std::to_string(c.pixel.r) + "," + std::to_string(c.pixel.g) + "," +
                                 std::to_string(c.pixel.b) + "," + std::to_string(c.pixel.a);
        EXPECT_EQ(M::Classify(c.pixel), c.bits) << name;
        // Colour alone decides this result, so it can be true while Classify gives 0, as for
        // 168,0,255 with alpha 0.
        EXPECT_EQ(M::MaskContains(engine::ToColor(c.pixel)), c.contains) << name;
    }
}

TEST(DiscSpans, HalfWidthsMatchThePerPixelTests) {
    for (int r : {0, 1, 2, 5, 10, 20, 21, 25, 300}) {
        // One entry for each row from 0 to r, plus row r + 1 just past the disc.
        std::vector<int32_t> stamp(static_cast<size_t>(r) + 2), fill(static_cast<size_t>(r) + 2);
        DiscSpans::StampHalfWidths(r, stamp);
        DiscSpans::FillHalfWidths(r, fill);
        for (int dy = 0; dy <= r + 1; ++dy) {
            // -1 stands for a row the disc does not reach, which keeps it apart from a half width
            // of 0, a single pixel. As dx rises, the last hit overwrites the earlier ones and
            // leaves the widest.
            int wantStamp = -1, wantFill = -1;
            for (int dx = 0; dx <= r + 1; ++dx) {
                if (DiscSpans::OnStampDisc(dx, dy, r)) wantStamp = dx;
                if (!DiscSpans::BeyondFillRadius(dx, dy, r)) wantFill = dx;
            }
            EXPECT_EQ(stamp[dy], wantStamp) << r << " " << dy;
            EXPECT_EQ(fill[dy], wantFill) << r << " " << dy;
            EXPECT_EQ(DiscSpans::StampHalfWidth(r, dy), wantStamp) << r << " " << dy;
        }
    }
    for (int dx = 0; dx < 40; ++dx) {
        for (int dy = 0; dy < 40; ++dy) {
            // The radius must be the smallest that reaches the offset: r covers it and r - 1 does
            // not.
            const int r = DiscSpans::FillRadiusToReach(dx, dy);
            EXPECT_FALSE(DiscSpans::BeyondFillRadius(dx, dy, r));
            // A radius of 0 has no smaller one to compare with.
            if (r > 0) {
                EXPECT_TRUE(DiscSpans::BeyondFillRadius(dx, dy, r - 1));
            }
        }
    }
}

}  // namespace
