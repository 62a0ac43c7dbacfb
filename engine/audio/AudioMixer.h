#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels, and named
// parameters that expose group volumes to code. A source sends its sound to one group; what
// it plays at is its own volume times the linear gain of its group and every parent.
//
// The default mixer (AudioMixer::Default()) has the groups "Music" and "SFX" under "Master",
// exposed as the parameters "Music" and "SFXVolume". 0 dB is full volume; -80 dB and below is
// silence.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerGroup {
  public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent) : name_(std::move(name)), parent_(parent) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] AudioMixerGroup* parent() const { return parent_; }
    [[nodiscard]] float volumeDb() const { return volumeDb_; }
    // Linear gain of this group and all its parents.
    [[nodiscard]] float EffectiveGain() const;

  private:
    friend class AudioMixer;
    std::string name_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0;
};

class AudioMixer {
  public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    explicit AudioMixer(std::string name = "Mixer");
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] AudioMixerGroup& master() { return *groups_.front(); }
    // A new group under `parent` (null: Master). Groups live as long as the mixer.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    [[nodiscard]] AudioMixerGroup* FindGroup(std::string_view name) const;
    // Makes the group's volume settable as `parameter`.
    void ExposeParameter(std::string parameter, AudioMixerGroup& group);

    // Sets an exposed volume in dB, clamped to [-80, 20]. False, with one error line, for a
    // name that is not exposed.
    bool SetFloat(std::string_view parameter, float decibels);
    // False (value untouched) for a name that is not exposed.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // 10^(dB / 20); 0 at -80 dB and below.
    [[nodiscard]] static float DecibelsToGain(float decibels);

    [[nodiscard]] static AudioMixer& Default();
    // Every volume of the default mixer back to 0 dB (its groups stay: sources point at them).
    static void ResetDefault();

  private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

}  // namespace engine
