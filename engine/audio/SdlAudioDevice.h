#pragma once
// The audio device over SDL2_mixer. Clips are converted to the device's format (SDL's converter)
// into buffers of exactly their size, which the mixer plays in place; a pitch is played by
// declaring the source's sample rate that much higher, so the conversion itself resamples.
// Converted copies are kept per clip and pitch until the clip goes away. A long clip can be made
// and converted ahead on a thread of its own (Prepare), so its first play does not wait.
#include <cstdint>
#include <functional>
#include <future>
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
    // Makes a clip (`make` runs on another thread and must be safe there) and converts it for
    // playing at pitch 1, so the first Play of it finds it ready. A Play of a clip not converted
    // yet waits for the preparations still running.
    void Prepare(std::function<std::shared_ptr<const AudioClip>()> make);
    // Bytes of converted sound held for the mixer.
    [[nodiscard]] size_t convertedBytes() const;

    // The device's output format, as the mixer opened it.
    struct Format {
        int frequency = 0;
        uint16_t format = 0;
        int channels = 0;
    };

  private:
    SdlAudioDevice() = default;
    Mix_Chunk* Chunk(const AudioClip& clip, float pitch);
    [[nodiscard]] int ChannelOf(Voice voice) const;
    struct Prepared {
        std::shared_ptr<const AudioClip> clip;  // null when making it failed
        std::vector<uint8_t> bytes;             // in the device's format; empty when conversion failed
    };
    // Takes finished preparations into the cache; with `wait`, waits for the running ones too.
    void TakePrepared(bool wait);

    Format format_;
    std::map<std::pair<uint64_t, int>, Mix_Chunk*> chunks_;  // (clip id, pitch in hundredths)
    // The samples each chunk plays in place (Mix_QuickLoad_RAW neither copies nor frees them).
    std::map<std::pair<uint64_t, int>, std::vector<uint8_t>> buffers_;
    std::vector<std::future<Prepared>> preparing_;
    std::vector<Voice> channelVoice_;  // the voice each mixer channel last started
};

// Opens the SDL audio device and installs it. Without a device: one warning line, nothing
// installed (sources play silently), false.
bool OpenSdlAudio();
// Prepare on the installed SDL device; nothing without one.
void PrepareSdlAudio(std::function<std::shared_ptr<const AudioClip>()> make);

}  // namespace engine
