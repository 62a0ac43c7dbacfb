#pragma once
// A sound held in memory as float samples in [-1, 1], interleaved when it has several
// channels. The game's clips are synthesized in code at start-up (AudioSynth); nothing reads
// sound files.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    // A frequency below 1 or a channel count outside 1..2 is a logged misuse and replaced
    // (44100 Hz, mono); samples that do not fill a last frame are dropped.
    AudioClip(std::string name, std::vector<float> samples, int32_t frequency = 44100, int32_t channels = 1);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                                           int32_t frequency = 44100, int32_t channels = 1);

    // A mono clip of `frames` samples made by `make` the first time they are read (data()), so a
    // sound nobody plays costs nothing; its length is known before. What make returns is cut or
    // padded with silence to `frames`.
    [[nodiscard]] static std::shared_ptr<AudioClip> CreateLazy(std::string name, int64_t frames,
                                                               std::function<std::vector<float>()> make,
                                                               int32_t frequency = 44100);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int32_t frequency() const { return frequency_; }
    [[nodiscard]] int32_t channels() const { return channels_; }
    [[nodiscard]] int64_t samples() const {
        return make_ ? lazyFrames_ : static_cast<int64_t>(data_.size()) / channels_;
    }  // per channel
    [[nodiscard]] float length() const {
        return static_cast<float>(samples()) / static_cast<float>(frequency_);
    }  // seconds
    [[nodiscard]] std::span<const float> data() const;
    // Unique for the life of the process; devices key their converted copies by it.
    [[nodiscard]] uint64_t id() const { return id_; }

  private:
    std::string name_;
    mutable std::vector<float> data_;
    mutable std::function<std::vector<float>()> make_;  // set until a lazy clip's samples exist
    int64_t lazyFrames_ = 0;
    int32_t frequency_;
    int32_t channels_;
    uint64_t id_;
};

}  // namespace engine
