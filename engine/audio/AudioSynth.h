#pragma once
// The game's sounds, synthesized at start-up from oscillators and envelopes, so the game needs
// no sound files. Every clip is mono at 44100 Hz and the same on every run (noise comes from a
// fixed-seed generator). Loops (the gun's buzz, the music) repeat without a click.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

struct SynthesizedSounds {
    std::shared_ptr<AudioClip> gunBuzz;        // loop, 0.5 s
    std::shared_ptr<AudioClip> starReveal;     // a bright chime
    std::shared_ptr<AudioClip> perfectReveal;  // a rising four-note bell arpeggio
    std::shared_ptr<AudioClip> moneyTick;      // a short metallic tick, for counting cash
    std::shared_ptr<AudioClip> doorBell;       // a shop-door bell, two strikes
    std::shared_ptr<AudioClip> buttonClick;    // a soft click
    std::shared_ptr<AudioClip> music;          // loop, 8 s: C - Am - F - G
};

class AudioSynth {
  public:
    static constexpr int32_t kSampleRate = 44100;

    [[nodiscard]] static SynthesizedSounds CreateAll();

    [[nodiscard]] static std::shared_ptr<AudioClip> GunBuzzLoop();
    [[nodiscard]] static std::shared_ptr<AudioClip> StarReveal();
    [[nodiscard]] static std::shared_ptr<AudioClip> PerfectReveal();
    [[nodiscard]] static std::shared_ptr<AudioClip> MoneyTick();
    [[nodiscard]] static std::shared_ptr<AudioClip> DoorBell();
    [[nodiscard]] static std::shared_ptr<AudioClip> ButtonClick();
    [[nodiscard]] static std::shared_ptr<AudioClip> MusicLoop();
};

}  // namespace engine
