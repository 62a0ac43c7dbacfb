#pragma once
// A sound emitter on an object: plays its clip, once or looping, at a volume and pitch, into a
// mixer group. Its play state follows the engine's unscaled clock (a clip of 2 s at pitch 1
// stops being isPlaying after 2 s of frames), with or without an audio device, so headless runs
// and windowed runs see the same state. Disabling the source or deactivating its object stops it.
//
// Volume and mute changes reach a playing voice within the frame; a pitch change applies from
// the next Play.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Behaviour {
  public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float pitch = 1;   // playback speed; clamped to [0.05, 3]
    float volume = 1;  // 0..1
    bool mute = false;
    bool playOnAwake = false;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;  // null: the default mixer's Master

    // Starts the clip from the beginning (restarting it if it plays). Nothing without a clip.
    void Play();
    void Stop();  // also ends one-shots
    // Plays another clip once over whatever plays, at volume * volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

    [[nodiscard]] bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    // Seconds into the clip (wrapping for a loop).
    [[nodiscard]] float time() const { return time_; }
    // What the device plays this source at: volume, mute and the mixer groups together.
    [[nodiscard]] float EffectiveGain() const;

    // Re-applies every playing source's gain (the mixer calls it when a volume changes).
    static void RefreshGains();

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct OneShot {
        AudioDevice::Voice voice;
        float remaining;  // seconds
    };
    void ApplyGain();
    [[nodiscard]] float ClampedPitch() const;

    bool playing_ = false;
    float time_ = 0;
    float appliedGain_ = -1;
    AudioDevice::Voice voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
