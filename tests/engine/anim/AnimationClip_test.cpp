// Keyframe sampling, clip time and the clip builder's normalisation.
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

using engine::AnimationClip;
using engine::Interpolation;
using engine::Vector3;
using engine::Vector4;

// Checks clips made through the builder by asking their tracks, and the clip itself, for values at
// chosen times. A builder chains its track, event, length and loop calls and hands over a shared
// clip on Build, with the tracks in the order they were added. Tracks are sampled directly from a
// time, so no frame loop or animator takes part. The first test walks a table of SampleCase rows,
// and the others state their expected values inline.
struct SampleCase {
    Interpolation interpolation;
    float time;
    Vector3 expected;
};

TEST(AnimationClipTest, SamplesKeysByInterpolation) {
    const SampleCase cases[] = {
        {Interpolation::Linear, -1.0f, {0, 0, 0}},  // before the first key: the first value
        {Interpolation::Linear, 0.5f, {5, 0, 0}},
        {Interpolation::Linear, 1.0f, {10, 0, 0}},  // exactly on a key
        {Interpolation::Linear, 1.5f, {10, 10, 0}},
        {Interpolation::Linear, 3.0f, {10, 20, 0}},  // after the last key: the last value
        {Interpolation::Step, 0.99f, {0, 0, 0}},
        {Interpolation::Step, 1.0f, {10, 0, 0}},
        {Interpolation::Step, 1.5f, {10, 0, 0}},
        {Interpolation::Step, 2.0f, {10, 20, 0}},
        {Interpolation::Smooth, 0.25f, {1.5625f, 0, 0}},  // 10 x smoothstep(0.25)
        {Interpolation::Smooth, 0.5f, {5, 0, 0}},
        {Interpolation::Smooth, 1.75f, {10, 20 * 0.84375f, 0}},
    };
    // Each row builds its own clip because the interpolation is given along with the keys. Smooth
    // at 1.75 lies 0.75 into the segment where y goes from 0 to 20: 0.75 x 0.75 x (3 - 2 x 0.75) =
    // 0.84375 of it, so 16.875.
    for (const SampleCase& c : cases) {
        // Keys given out of order: the builder sorts them.
        auto clip = AnimationClip::Builder("c")
                        .Position("", {{2, {10, 20, 0}}, {0, {0, 0, 0}}, {1, {10, 0, 0}}}, c.interpolation)
                        .Build();
        const Vector4 v = clip->tracks()[0].Sample(c.time);
        SCOPED_TRACE(testing::Message()
                     << "interpolation " << static_cast<int>(c.interpolation) << " at " << c.time);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    }
}

TEST(AnimationClipTest, RotationKeysInterpolateAsAnglesAndSteppedTracksNeverBlend) {
    auto clip = AnimationClip::Builder("spin")
                    .Rotation("", {{0, {0, 0, 0}}, {1, {0, 0, 720}}})
                    .Active("Child", {{0, true}, {0.5f, false}})
                    .Build();
    // A quarter of 720 degrees is 180. Blending orientations would see no motion at all, since 720
    // degrees is the same pose as 0.
    EXPECT_NEAR(clip->tracks()[0].Sample(0.25f).z, 180.0f, 1e-3f);  // two full turns, not zero
    EXPECT_NEAR(clip->tracks()[0].Sample(0.75f).z, 540.0f, 1e-3f);
    // A flag is sampled as 1 or 0 in x. The old flag holds until just before the next key, and the
    // key's own time already gives the new one.
    EXPECT_EQ(clip->tracks()[1].Sample(0.49f).x, 1.0f);
    EXPECT_EQ(clip->tracks()[1].Sample(0.5f).x, 0.0f);
}

TEST(AnimationClipTest, LengthAndClipTimeFollowKeysEventsAndLooping) {
    auto keyed = AnimationClip::Builder("k").Alpha("", {{0, 0.0f}, {1.5f, 1.0f}}).Event(2.0f, 1).Build();
    EXPECT_FLOAT_EQ(keyed->length(), 2.0f);  // the latest of keys and events
    EXPECT_FALSE(keyed->isLooping());
    EXPECT_FLOAT_EQ(keyed->ClipTime(5), 2.0f);  // clamped

    // Length reaches past the last key at 1, so time wraps at 2: 5 gives 1, and 4 gives the start
    // of the clip, not its end.
    auto looped = AnimationClip::Builder("l").Alpha("", {{0, 0.0f}, {1, 1.0f}}).Length(2).Loop().Build();
    EXPECT_FLOAT_EQ(looped->length(), 2.0f);
    EXPECT_TRUE(looped->isLooping());
    EXPECT_FLOAT_EQ(looped->ClipTime(5), 1.0f);
    EXPECT_FLOAT_EQ(looped->ClipTime(4), 0.0f);

    // A looping clip of no length cannot wrap.
    auto empty = AnimationClip::Builder("e").Loop().Build();
    EXPECT_FALSE(empty->isLooping());
    EXPECT_FLOAT_EQ(empty->ClipTime(3), 0.0f);
}

TEST(AnimationClipTest, BuilderDropsEmptyTracksWithAnErrorAndSortsEvents) {
    testing_support::LogCapture log;
    auto clip = AnimationClip::Builder("c")
                    .Position("Arm", {})
                    .Scale("", {{0, {1, 1, 1}}})
                    .Event(0.8f, 2)
                    .Event(-1.0f, 0)  // negative times count as 0
                    .Event(0.8f, 3)
                    .Build();
    // Only the empty track counts as an error; the negative event time is corrected without one.
    EXPECT_EQ(log.ErrorCount(), 1) << log.Dump();
    EXPECT_EQ(log.CountContaining("'Arm'"), 1);
    ASSERT_EQ(clip->tracks().size(), 1u);
    ASSERT_EQ(clip->events().size(), 3u);
    EXPECT_EQ(clip->events()[0].intParameter, 0);
    EXPECT_FLOAT_EQ(clip->events()[0].time, 0.0f);
    EXPECT_EQ(clip->events()[1].intParameter, 2);  // same time: the order they were added in
    EXPECT_EQ(clip->events()[2].intParameter, 3);
}

}  // namespace
