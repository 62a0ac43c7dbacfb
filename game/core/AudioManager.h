#pragma once
// Switches music and sound effects on and off through the mixer's two volume parameters
// ("Music", "SFXVolume"; 0 dB audible, -80 dB muted), remembers the choice in stored settings,
// and silences everything while a rewarded ad plays. Reached as the game manager's audioManager.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioMixer;
class AudioSource;
}  // namespace engine

class AudioManager : public engine::Behaviour {
  public:
    static constexpr float kAudible = 0;
    static constexpr float kMuted = -80;

    engine::AudioMixer* masterMixer = nullptr;  // set by the scene; may be null (no audio)
    // The background music: a looping source on the mixer's Music group, with its own volume
    // (set by the scene; may be null). It plays from the start; muting is the mixer's.
    engine::Ref<engine::AudioSource> music;

    void MuteMusic();
    void UnmuteMusic();
    void MuteEffects();
    void UnmuteEffects();
    void MuteForAd();
    void UnmuteFromAd();

    // The scene's audio manager, through the game manager; null when there is none.
    static AudioManager* Current();

  protected:
    void Start() override;

  private:
    void SetParameter(const char* name, float decibels);
};
