#pragma once
// The audio device over SDL2_mixer. Clips are handed to the mixer as in-memory WAV files, which
// it converts to the device's format; a pitch is played by declaring the WAV's sample rate
// that much higher, so the conversion itself resamples. Converted copies are kept per clip
// and pitch until the clip goes away.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the default output. Null, with the reason in `error`, when there is none.
    [[nodiscard]] static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    ~SdlAudioDevice() override;

    Voice Play(const AudioClip& clip, float pitch, bool loop, float gain) override;
    void Stop(Voice voice) override;
    void SetGain(Voice voice, float gain) override;
    [[nodiscard]] bool IsPlaying(Voice voice) override;
    void ForgetClip(uint64_t clipId) override;

    [[nodiscard]] size_t cachedChunkCount() const { return chunks_.size(); }

  private:
    SdlAudioDevice() = default;
    Mix_Chunk* Chunk(const AudioClip& clip, float pitch);
    [[nodiscard]] int ChannelOf(Voice voice) const;

    std::map<std::pair<uint64_t, int>, Mix_Chunk*> chunks_;  // (clip id, pitch in hundredths)
    std::vector<Voice> channelVoice_;                        // the voice each mixer channel last started
};

// Opens the SDL audio device and installs it. Without a device: one warning line, nothing
// installed (sources play silently), false.
bool OpenSdlAudio();

}  // namespace engine
