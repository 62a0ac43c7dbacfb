// Curves: the spline passes through its keys, follows its tangents, and each end wraps as set.
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::AnimationCurve;
using engine::CurveKey;
using engine::CurveWrap;

// Checks curves by evaluating them at chosen times and comparing with values worked out by hand.
// The curves come from the Linear, EaseInOut and Through factories or straight from a list of
// keys, and wrapping is set afterwards on the curve's two public fields. Evaluate must give a
// usable number even for an empty curve or a time that is not finite. The last test covers Repeat
// and PingPong, the free functions that fold time into a range.
TEST(AnimationCurve, LinearAndEaseMeetTheirKeysAndDifferInBetween) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 4);
    // At 0.5 the ease is a quarter through its range: 0.25 x 0.25 x (3 - 2 x 0.25) = 0.15625 of 4,
    // so 0.625 against 1 on the line.
    struct Case {
        float t, line, ease;
    } cases[] = {{0, 0, 0}, {0.5f, 1, 0.625f}, {1, 2, 2}, {1.5f, 3, 3.375f}, {2, 4, 4}};
    for (const Case& c : cases) {
        EXPECT_NEAR(line.Evaluate(c.t), c.line, 1e-5f) << c.t;
        EXPECT_NEAR(ease.Evaluate(c.t), c.ease, 1e-5f) << c.t;
    }
    // The ease starts and stops flat.
    EXPECT_NEAR(ease.Evaluate(0.001f), 0, 1e-4f);
    EXPECT_NEAR(ease.Evaluate(1.999f), 4, 1e-4f);
}

TEST(AnimationCurve, EachEndWrapsOnItsOwn) {
    AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 10);  // range length 2
    // Inside the range the value is 5 x (t - 1). Loop at 5.5 is 4.5 past the start, which leaves
    // 0.5 after two lengths of 2, so 2.5. PingPong at 4 is 3 past the start and comes back to 1,
    // so 5. The last two rows mix the modes to show that only the side the time lies on counts.
    struct Case {
        CurveWrap pre, post;
        float t, expected;
    } cases[] = {
        {CurveWrap::Clamp, CurveWrap::Clamp, -5, 0},      {CurveWrap::Clamp, CurveWrap::Clamp, 9, 10},
        {CurveWrap::Loop, CurveWrap::Loop, 4, 5},         {CurveWrap::Loop, CurveWrap::Loop, 0, 5},
        {CurveWrap::Loop, CurveWrap::Loop, 5.5f, 2.5f},   {CurveWrap::PingPong, CurveWrap::PingPong, 4, 5},
        {CurveWrap::PingPong, CurveWrap::PingPong, 5, 0}, {CurveWrap::PingPong, CurveWrap::PingPong, 0, 5},
        {CurveWrap::Clamp, CurveWrap::PingPong, 0, 0},    {CurveWrap::PingPong, CurveWrap::Clamp, 4, 10},
    };
    for (const Case& k : cases) {
        c.preWrap = k.pre;
        c.postWrap = k.post;
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-4f)
            << "t " << k.t << " pre " << int(k.pre) << " post " << int(k.post);
    }
}

TEST(AnimationCurve, DegenerateCurvesAndTimesGiveDefinedValues) {
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    const AnimationCurve one({{2, 7, 0, 0}});
    EXPECT_EQ(one.Evaluate(-100), 7);
    EXPECT_EQ(one.Evaluate(100), 7);
    AnimationCurve looped = AnimationCurve::Linear(0, 1, 1, 2);
    looped.postWrap = CurveWrap::Loop;
    // A time that is not a number gives the first key's value. For an infinite time no particular
    // value is required, only a finite one.
    EXPECT_EQ(looped.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_TRUE(std::isfinite(looped.Evaluate(std::numeric_limits<float>::infinity())));
    // An infinite tangent steps: the left value holds up to the next key.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurve, KeysStaySortedAndAKeyAtTheSameTimeIsReplaced) {
    AnimationCurve c({{1, 10}, {0, 0}, {2, 20}});
    // AddKey returns the index of the key. Time 1 already has one, so its value turns from 10 to
    // 12 in place; 0.5 is then inserted before it, which makes four keys and not five.
    EXPECT_EQ(c.AddKey({1, 12}), 1u);
    EXPECT_EQ(c.AddKey({0.5f, 5}), 1u);
    ASSERT_EQ(c.keys().size(), 4u);
    float last = -1;
    for (const CurveKey& k : c.keys()) {
        EXPECT_GT(k.time, last);
        last = k.time;
    }
    EXPECT_EQ(c.Evaluate(1), 12);
}

TEST(AnimationCurve, ThroughPassesItsPointsSmoothly) {
    const AnimationCurve wave = AnimationCurve::Through({{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}});
    for (const CurveKey& k : wave.keys()) EXPECT_NEAR(wave.Evaluate(k.time), k.value, 1e-6f);
    // The peaks are flat (their neighbours are level), and the curve has no kink at them.
    const float e = 1e-3f;
    EXPECT_NEAR(wave.Evaluate(0.25f - e), wave.Evaluate(0.25f + e), 1e-4f);
    EXPECT_GT(wave.Evaluate(0.125f), 0.5f);
}

TEST(CurveMath, RepeatAndPingPongFoldTime) {
    EXPECT_NEAR(engine::Repeat(2.5f, 1), 0.5f, 1e-6f);
    // A plain remainder would keep the sign and give -0.25; Repeat must land inside the range.
    EXPECT_NEAR(engine::Repeat(-0.25f, 1), 0.75f, 1e-6f);
    EXPECT_EQ(engine::Repeat(3, 0), 0);
    EXPECT_NEAR(engine::PingPong(1.25f, 1), 0.75f, 1e-6f);
    EXPECT_NEAR(engine::PingPong(2.25f, 1), 0.25f, 1e-6f);
    EXPECT_NEAR(engine::PingPong(-0.25f, 1), 0.25f, 1e-6f);
    EXPECT_EQ(engine::PingPong(5, -1), 0);
}

}  // namespace
