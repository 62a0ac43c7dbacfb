#pragma once
// Background music, synthesized at start-up like the other sounds: a slow, swung loop of sixteen
// bars (about 43 s at 90 beats a minute) for electric piano, round bass, a soft lead and brushed
// drums, in A minor. Tails that run past the end wrap to the start, so the loop joins without a
// seam. Mono at 22050 Hz (the device converts it), the same samples on every run.
#include <memory>

namespace engine {

class AudioClip;

class MusicSynth {
  public:
    static constexpr int32_t kSampleRate = 22050;

    // Made once per process and shared: the clip never changes.
    [[nodiscard]] static std::shared_ptr<AudioClip> BackgroundLoop();
};

}  // namespace engine
