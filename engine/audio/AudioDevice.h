#pragma once
// What plays sound: the SDL mixer in the window and offscreen builds (SdlAudioDevice), nothing
// in headless runs and tests. Sources keep their own play state either way, so game logic
// does not depend on whether a device exists. Free of SDL types so game code never sees them.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class AudioDevice {
  public:
    using Voice = uint64_t;  // 0 names no voice

    virtual ~AudioDevice() = default;

    // Starts the clip at a linear gain in [0, 1] (mixer and source volume folded in).
    // Returns 0 when it cannot play.
    virtual Voice Play(const AudioClip& clip, float pitch, bool loop, float gain) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetGain(Voice voice, float gain) = 0;
    [[nodiscard]] virtual bool IsPlaying(Voice voice) = 0;
    // The clip is going away: drop any copy of it (and stop what plays it).
    virtual void ForgetClip(uint64_t clipId) = 0;

    // The installed device; null: every source plays silently.
    [[nodiscard]] static AudioDevice* Current();
    // Replaces the device (null: none). The old one is destroyed, which stops its voices and
    // closes it; the app installs null before it exits.
    static void Install(std::unique_ptr<AudioDevice> device);

  protected:
    // Voice ids are unique across devices, so a voice of a replaced device never names a new one.
    [[nodiscard]] static Voice NewVoiceId();
};

}  // namespace engine
