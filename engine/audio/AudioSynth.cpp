#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr float kRate = static_cast<float>(AudioSynth::kSampleRate);

// A sine table with linear interpolation: the music alone is a few million oscillator steps.
class SineTable {
  public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(std::sin(kTau * i / kSize));
    }
    // phase in cycles (any real number).
    [[nodiscard]] float operator()(double phase) const {
        const double x = (phase - std::floor(phase)) * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

  private:
    std::array<float, kSize + 1> table_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// A small deterministic noise source (xorshift), in [-1, 1].
class Noise {
  public:
    float operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xffffff) / 8388607.5f - 1.0f;
    }

  private:
    uint32_t state_ = 0x9e3779b9u;
};

int64_t Frames(float seconds) {
    return static_cast<int64_t>(static_cast<size_t>(seconds * kRate));
}
std::vector<float> Buffer(float seconds) {
    return std::vector<float>(static_cast<size_t>(Frames(seconds)), 0.0f);
}

// Adds a struck bell or chime: inharmonic partials with their own decays, a few ms of attack.
void AddBell(std::vector<float>& out, float start, float frequency, float amplitude, float decay,
             std::initializer_list<std::pair<float, float>> partials) {
    const size_t first = static_cast<size_t>(start * kRate);
    const SineTable& sine = Sine();
    for (size_t i = first; i < out.size(); ++i) {
        const float t = static_cast<float>(i - first) / kRate;
        const float attack = std::min(1.0f, t / 0.004f);
        float v = 0;
        int k = 0;
        for (const auto& [ratio, gain] : partials) {
            // Higher partials fade faster, which is what makes metal sound like metal.
            v += gain * sine(frequency * ratio * t) * std::exp(-t * (1.0f + 0.6f * k) / decay);
            ++k;
        }
        out[i] += amplitude * attack * v;
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float max = 0;
    for (float s : samples) max = std::max(max, std::abs(s));
    if (max <= 0) return;
    const float k = peak / max;
    for (float& s : samples) s *= k;
}

// A short fade at both ends so one-shots never click.
void FadeEnds(std::vector<float>& samples, float seconds = 0.003f) {
    const size_t n = std::min(samples.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

float Midi(int note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

}  // namespace

std::shared_ptr<AudioClip> AudioSynth::GunBuzzLoop() {
    // 120 Hz motor hum with its harmonics, chopped at 30 Hz like a coil machine's armature.
    // Every component makes whole cycles in 0.5 s, so the loop joins without a seam.
    std::vector<float> s = Buffer(0.5f);
    const SineTable& sine = Sine();
    Noise noise;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        float v = 0;
        for (int k = 1; k <= 9; ++k) v += sine(120.0 * k * t) / static_cast<float>(k);
        const float chop = 0.6f + 0.4f * sine(30.0 * t);
        s[i] = v * chop + 0.08f * noise() * chop;
    }
    Normalize(s, 0.45f);
    return AudioClip::Create("GunBuzz", std::move(s), kSampleRate);
}

std::shared_ptr<AudioClip> AudioSynth::StarReveal() {
    // The struck bells (this one, the arpeggio, the door bell) are the costliest sounds to make, so
    // they are made the first time they are played.
    return AudioClip::CreateLazy(
        "StarReveal", Frames(0.9f),
        [] {
            std::vector<float> s = Buffer(0.9f);
            AddBell(s, 0.0f, Midi(88), 1.0f, 0.35f, {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.0f, 0.15f}});  // E6
            AddBell(s, 0.06f, Midi(95), 0.7f, 0.30f, {{1.0f, 1.0f}, {2.0f, 0.3f}});                 // B6
            FadeEnds(s);
            Normalize(s, 0.7f);
            return s;
        },
        kSampleRate);
}

std::shared_ptr<AudioClip> AudioSynth::PerfectReveal() {
    return AudioClip::CreateLazy(
        "PerfectReveal", Frames(1.6f),
        [] {
            std::vector<float> s = Buffer(1.6f);
            const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
            for (int i = 0; i < 4; ++i)
                AddBell(s, 0.09f * i, Midi(notes[i]), i == 3 ? 1.0f : 0.75f, i == 3 ? 0.55f : 0.3f,
                        {{1.0f, 1.0f}, {2.0f, 0.4f}, {3.0f, 0.2f}, {4.2f, 0.08f}});
            FadeEnds(s);
            Normalize(s, 0.75f);
            return s;
        },
        kSampleRate);
}

std::shared_ptr<AudioClip> AudioSynth::MoneyTick() {
    std::vector<float> s = Buffer(0.07f);
    AddBell(s, 0.0f, 2093.0f, 1.0f, 0.018f, {{1.0f, 1.0f}, {1.48f, 0.6f}, {2.37f, 0.3f}});
    FadeEnds(s, 0.002f);
    Normalize(s, 0.5f);
    return AudioClip::Create("MoneyTick", std::move(s), kSampleRate);
}

std::shared_ptr<AudioClip> AudioSynth::DoorBell() {
    return AudioClip::CreateLazy(
        "DoorBell", Frames(1.5f),
        [] {
            // A small brass shop bell: partials of a real bell (1, 2.76, 5.40, 8.93), struck twice.
            std::vector<float> s = Buffer(1.5f);
            const auto partials = {std::pair{1.0f, 1.0f}, std::pair{2.76f, 0.45f}, std::pair{5.40f, 0.2f},
                                   std::pair{8.93f, 0.08f}};
            AddBell(s, 0.0f, 1318.5f, 1.0f, 0.45f, partials);
            AddBell(s, 0.16f, 1318.5f, 0.7f, 0.45f, partials);
            FadeEnds(s);
            Normalize(s, 0.6f);
            return s;
        },
        kSampleRate);
}

std::shared_ptr<AudioClip> AudioSynth::ButtonClick() {
    std::vector<float> s = Buffer(0.04f);
    const SineTable& sine = Sine();
    Noise noise;
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float frequency = 1100.0f - 9000.0f * t;  // a quick downward blip
        phase += frequency / kRate;
        s[i] = (0.8f * sine(phase) + 0.25f * noise() * std::exp(-t / 0.002f)) * std::exp(-t / 0.008f);
    }
    FadeEnds(s, 0.001f);
    Normalize(s, 0.45f);
    return AudioClip::Create("ButtonClick", std::move(s), kSampleRate);
}

std::shared_ptr<AudioClip> AudioSynth::MusicLoop() {
    // Four bars at 120 bpm, one chord per bar: C, Am, F, G. A soft pad, a round bass and a
    // plucked arpeggio in eighths. Tails that run past the end wrap to the start, so the loop
    // joins seamlessly.
    constexpr float kBar = 2.0f;
    std::vector<float> s = Buffer(4 * kBar);
    const size_t n = s.size();
    const SineTable& sine = Sine();
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int bass[4] = {36, 33, 29, 31};
    auto add = [&](float start, float duration, float frequency, float amplitude, float attack, float release,
                   bool pluck) {
        const size_t first = static_cast<size_t>(start * kRate);
        const size_t count = static_cast<size_t>((duration + release) * kRate);
        for (size_t k = 0; k < count; ++k) {
            const float t = static_cast<float>(k) / kRate;
            float env;
            if (pluck) {
                env = std::min(1.0f, t / 0.005f) * std::exp(-t / 0.18f);
            } else {
                env = std::min(1.0f, t / attack);
                if (t > duration) env *= std::max(0.0f, 1.0f - (t - duration) / release);
            }
            const float left = static_cast<float>(count - k) / kRate;
            env *= std::min(1.0f, left / 0.01f);  // the last 10 ms fade out: no click where a note ends
            const double phase = frequency * t;
            const float v = sine(phase) + 0.3f * sine(2 * phase) + (pluck ? 0.15f * sine(3 * phase) : 0.0f);
            s[(first + k) % n] += amplitude * env * v;
        }
    };
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = bar * kBar;
        for (int note : chords[bar]) add(t0, kBar - 0.1f, Midi(note), 0.11f, 0.25f, 0.6f, false);
        add(t0, kBar * 0.45f, Midi(bass[bar]), 0.28f, 0.02f, 0.3f, false);
        add(t0 + kBar * 0.5f, kBar * 0.4f, Midi(bass[bar] + 7), 0.18f, 0.02f, 0.3f, false);
        const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            const int note = chords[bar][arp[e]] + 12;
            add(t0 + e * kBar / 8, 0.8f, Midi(note), e % 2 == 0 ? 0.12f : 0.08f, 0.005f, 0.0f, true);
        }
    }
    Normalize(s, 0.5f);
    return AudioClip::Create("Music", std::move(s), kSampleRate);
}

SynthesizedSounds AudioSynth::CreateAll() {
    SynthesizedSounds sounds;
    sounds.gunBuzz = GunBuzzLoop();
    sounds.starReveal = StarReveal();
    sounds.perfectReveal = PerfectReveal();
    sounds.moneyTick = MoneyTick();
    sounds.doorBell = DoorBell();
    sounds.buttonClick = ButtonClick();
    sounds.music = MusicLoop();
    return sounds;
}

}  // namespace engine
