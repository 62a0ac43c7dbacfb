// The background loop: long enough not to nag, the same on every call, loud enough to hear
// without clipping, and joined at the seam without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicSynth.h"

namespace engine {
namespace {

TEST(MusicSynthTest, TheBackgroundLoopIsLongSharedAndSeamless) {
    const auto clip = MusicSynth::BackgroundLoop();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, MusicSynth::BackgroundLoop()) << "made once";
    EXPECT_GT(clip->length(), 40.0f);
    const auto d = clip->data();
    float peak = 0, largestStep = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        peak = std::max(peak, std::abs(d[i]));
        if (i > 0) largestStep = std::max(largestStep, std::abs(d[i] - d[i - 1]));
    }
    EXPECT_NEAR(peak, 0.5f, 1e-3f);
    EXPECT_LE(std::abs(d.front() - d.back()), largestStep);
    // No stretch of silence: every second of the loop has something playing.
    const auto perSecond = static_cast<size_t>(clip->frequency());
    for (size_t s = 0; s + perSecond <= d.size(); s += perSecond) {
        float loudest = 0;
        for (size_t i = s; i < s + perSecond; ++i) loudest = std::max(loudest, std::abs(d[i]));
        EXPECT_GT(loudest, 0.05f) << "second " << s / perSecond;
    }
}

}  // namespace
}  // namespace engine
