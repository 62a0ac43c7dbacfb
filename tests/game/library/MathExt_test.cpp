// Float comparisons: the tolerance edge, NaN, and ranges given the wrong way round.
#include "game/library/MathExt.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using VeskLibrary::MathExt;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathExtTest, IsAboutEqualToComparesWithinTheTolerance) {
    struct Case {
        float a, val, tolerance;
        bool expected;
    };
    const Case cases[] = {
        {1, 1.00005f, 0.0001f, true},  // inside the default tolerance
        {1, 1.001f, 0.0001f, false},   // outside it
        {1, 0.99995f, 0.0001f, true},  // either side
        {2, 2.5f, 0.5f, true},         // the edge itself counts
        {0, 0, 0, true},               // zero tolerance: exact only
        {0, 1e-7f, 0, false},          //
        {kNaN, kNaN, 1, false},        // NaN equals nothing
        {1, kNaN, 1, false},           //
        {1, 1, -1, false},             // a negative tolerance admits nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathExt::IsAboutEqualTo(c.a, c.val, c.tolerance), c.expected)
            << c.a << " vs " << c.val << " within " << c.tolerance;
    EXPECT_TRUE(MathExt::IsAboutEqualTo(1, 1.00005f));
    EXPECT_FALSE(MathExt::IsAboutEqualTo(1, 1.001f));
}

TEST(MathExtTest, IsInRangeIncludesBothEnds) {
    struct Case {
        float val, min, max;
        bool expected;
    };
    const Case cases[] = {
        {0, 0, 1, true},        {1, 0, 1, true},       {0.5f, 0, 1, true},
        {-0.001f, 0, 1, false}, {1.001f, 0, 1, false}, {0.5f, 1, 0, false},  // min above max holds nothing
        {3, 3, 3, true},        {kNaN, 0, 1, false},   {0.5f, kNaN, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathExt::IsInRange(c.val, c.min, c.max), c.expected)
            << c.val << " in [" << c.min << ", " << c.max << "]";
}

TEST(MathExtTest, IsInRangeExclusiveAlwaysAnswersFalse) {
    EXPECT_FALSE(MathExt::IsInRangeExclusive(0.5f, 0, 1));
    EXPECT_FALSE(MathExt::IsInRangeExclusive(0, -1, 1));
}

}  // namespace
