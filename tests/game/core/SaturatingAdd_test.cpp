/*
 * Checks that SaturatingAdd gives the plain sum when it fits and otherwise the nearest limit, for
 * 32-bit and 64-bit integers.
 */
#include "game/core/SaturatingAdd.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(SaturatingAddTest, StopsAtTheLimitsInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t a, b, sum;
    };
    // Opposite signs cannot overflow, so kMin + kMax must give exactly -1.
    const Case cases[] = {{1, 2, 3},        {kMax - 1, 1, kMax}, {kMax, 1, kMax},     {kMax, kMax, kMax},
                          {kMin, -1, kMin}, {kMin, kMax, -1},    {kMax, -1, kMax - 1}};
    for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingAdd<int64_t>(std::numeric_limits<int64_t>::max(), 5),
              std::numeric_limits<int64_t>::max());
}

}  // namespace
