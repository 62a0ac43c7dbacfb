#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FrameProfile.h"

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(MusicSynth::kSampleRate);
constexpr float kBeat = 60.0f / 90.0f;  // seconds
constexpr float kBar = 4 * kBeat;
constexpr int kBars = 16;
constexpr float kSwing = 0.62f;  // where an off-beat eighth falls within its beat

// Sine by table with linear interpolation: a few million oscillator steps in all.
class Sine {
  public:
    static constexpr int kSize = 2048;
    Sine() {
        for (int i = 0; i <= kSize; ++i)
            table_[static_cast<size_t>(i)] = static_cast<float>(std::sin(6.283185307179586 * i / kSize));
    }
    [[nodiscard]] float operator()(double phase) const {
        const double x = (phase - std::floor(phase)) * kSize;
        const auto i = static_cast<size_t>(x);
        const float f = static_cast<float>(x - static_cast<double>(i));
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

  private:
    std::array<float, kSize + 1> table_{};
};

// A sine and cosine pair turned by a fixed angle each sample; renormalised now and then so the
// rounding of a long note does not change its loudness.
struct Phasor {
    explicit Phasor(float frequency)
        : dc(static_cast<float>(std::cos(6.283185307179586 * frequency / kRate))),
          ds(static_cast<float>(std::sin(6.283185307179586 * frequency / kRate))) {}
    void Step() {
        const float nc = c * dc - s * ds;
        s = c * ds + s * dc;
        c = nc;
        if (++n % 1024 == 0) {
            const float k = 1 / std::sqrt(c * c + s * s);
            c *= k;
            s *= k;
        }
    }
    float c = 1, s = 0;
    float dc, ds;
    int n = 0;
};

float Midi(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

class Score {
  public:
    Score() : out_(static_cast<size_t>(kBars * kBar * kRate), 0.0f) {}

    // An electric-piano note: a bright strike that mellows, a slow tremolo. The partials come
    // from one rotating phasor (sin 2x = 2 sin x cos x), which is far cheaper than a table.
    void Piano(float start, float frequency, float amplitude, float decay) {
        Phasor tone(frequency), tremolo(4.2f);
        float env = amplitude, bright = 1;
        const float envStep = std::exp(-1.0f / (decay * kRate)), brightStep = std::exp(-9.0f / kRate);
        AddSamples(start, decay * 2.2f, [&](float t) {
            const float s1 = tone.s, c1 = tone.c;
            const float s2 = 2 * s1 * c1, c2 = c1 * c1 - s1 * s1;
            const float s4 = 2 * s2 * c2;
            const float v = env * (1 - 0.06f * (1 + tremolo.s)) * std::min(1.0f, t / 0.006f) *
                            (s1 + 0.22f * s2 + 0.18f * bright * s4);
            tone.Step();
            tremolo.Step();
            env *= envStep;
            bright *= brightStep;
            return v;
        });
    }

    // A round plucked bass.
    void Bass(float start, float frequency, float amplitude, float length) {
        Phasor tone(frequency);
        float env = amplitude;
        const float envStep = std::exp(-1.0f / (0.9f * kRate));
        AddSamples(start, length + 0.08f, [&](float t) {
            const float release = t > length ? std::max(0.0f, 1 - (t - length) / 0.08f) : 1.0f;
            const float v = env * release * std::min(1.0f, t / 0.01f) * (tone.s + 0.3f * 2 * tone.s * tone.c);
            tone.Step();
            env *= envStep;
            return v;
        });
    }

    // A soft lead with a little vibrato that comes in late in the note.
    void Lead(float start, float frequency, float amplitude, float length) {
        AddSamples(start, length + 0.25f, [&](float t) {
            const float attack = std::min(1.0f, t / 0.04f);
            const float release = t > length ? std::max(0.0f, 1 - (t - length) / 0.25f) : 1.0f;
            const float depth = 0.004f * std::min(1.0f, t / 0.4f);
            const double phase = frequency * t + depth * frequency / 5.5f * sine_(5.5 * t);
            return amplitude * attack * release * (sine_(phase) + 0.12f * sine_(3 * phase));
        });
    }

    // A soft kick: a sine that drops in pitch.
    void Kick(float start, float amplitude) {
        double phase = 0;
        float drop = 1, env = amplitude;
        const float dropStep = std::exp(-30.0f / kRate), envStep = std::exp(-14.0f / kRate);
        AddSamples(start, 0.3f, [&](float) {
            phase += (45 + 55 * drop) / kRate;
            drop *= dropStep;
            env *= envStep;
            return env * sine_(phase);
        });
    }

    // Brushed noise, low-passed for the snare's swish, high-passed for the hat.
    void Brush(float start, float amplitude, float decay, bool bright) {
        float low = 0, env = amplitude;
        const float step = std::exp(-1.0f / (decay * kRate));
        AddSamples(start, decay * 5, [&](float) {
            const float n = Noise();
            low += 0.18f * (n - low);
            env *= step;
            return env * (bright ? n - low : low * 2.5f);
        });
    }

    std::vector<float> Finish(float peak) {
        float max = 0;
        for (float s : out_) max = std::max(max, std::abs(s));
        if (max > 0)
            for (float& s : out_) s *= peak / max;
        return std::move(out_);
    }

  private:
    template <class Sample>
    void AddSamples(float start, float seconds, Sample sample) {
        const size_t n = out_.size();
        const auto first = static_cast<size_t>(start * kRate);
        const auto count = static_cast<size_t>(seconds * kRate);
        size_t at = first % n;
        for (size_t k = 0; k < count; ++k) {
            const float t = static_cast<float>(k) / kRate;
            // The last 10 ms fade: no click where a note ends.
            const float tail = std::min(1.0f, static_cast<float>(count - k) / (0.01f * kRate));
            out_[at] += tail * sample(t);
            if (++at == n) at = 0;
        }
    }

    float Noise() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xffffff) / 8388607.5f - 1.0f;
    }

    Sine sine_;
    std::vector<float> out_;
    uint32_t state_ = 0x2545f491u;
};

struct Bar {
    std::array<int, 4> chord;  // MIDI notes of the piano's voicing
    int root;                  // the bass's MIDI note
};

// Am9 Dm9 G13 Cmaj7 Fmaj7 Bm7b5 E7 Am7, twice; the last bar turns back to the top on E7.
constexpr std::array<Bar, 8> kProgression{{{{60, 64, 67, 71}, 45},
                                           {{60, 64, 65, 69}, 38},
                                           {{59, 62, 64, 65}, 43},
                                           {{59, 60, 64, 67}, 48},
                                           {{57, 60, 64, 65}, 41},
                                           {{57, 59, 62, 65}, 47},
                                           {{56, 59, 62, 64}, 40},
                                           {{55, 60, 64, 67}, 45}}};

struct Note {
    int bar;
    float beat, length;  // in beats
    int midi;
};

// The lead, A minor pentatonic with a passing note or two: quiet answers in the first eight
// bars, the tune in the second eight.
constexpr Note kLead[] = {
    {1, 2.6f, 0.4f, 76},  {1, 3.0f, 1.0f, 74},  {3, 2.6f, 0.4f, 74},  {3, 3.0f, 1.0f, 72},
    {5, 2.6f, 0.4f, 74},  {5, 3.0f, 1.0f, 69},  {7, 2.0f, 2.0f, 71},  {8, 0.0f, 1.5f, 76},
    {8, 1.6f, 0.4f, 79},  {8, 2.0f, 1.0f, 76},  {8, 3.0f, 1.0f, 74},  {9, 0.0f, 2.0f, 72},
    {9, 2.6f, 1.4f, 69},  {10, 0.0f, 1.5f, 74}, {10, 1.6f, 0.4f, 76}, {10, 2.0f, 2.0f, 79},
    {11, 0.0f, 3.0f, 76}, {11, 3.0f, 1.0f, 74}, {12, 0.0f, 1.5f, 77}, {12, 1.6f, 0.4f, 76},
    {12, 2.0f, 1.0f, 74}, {12, 3.0f, 1.0f, 72}, {13, 0.0f, 3.5f, 74}, {14, 0.0f, 1.0f, 71},
    {14, 1.0f, 1.0f, 72}, {14, 2.0f, 2.0f, 68}, {15, 0.0f, 2.0f, 71}, {15, 2.0f, 2.0f, 68},
};

}  // namespace

std::shared_ptr<AudioClip> MusicSynth::BackgroundLoop() {
    static const std::shared_ptr<AudioClip> clip = [] {
        FrameProfile::Scope synth(ProfilePhase::Audio);
        Score score;
        for (int bar = 0; bar < kBars; ++bar) {
            const Bar& b = bar == kBars - 1 ? kProgression[6] : kProgression[static_cast<size_t>(bar % 8)];
            const float t0 = static_cast<float>(bar) * kBar;
            // The piano on one and on the swung "and" of two.
            for (float hit : {0.0f, 1 + kSwing}) {
                const float amplitude = hit == 0 ? 0.075f : 0.05f;
                for (size_t i = 0; i < b.chord.size(); ++i)
                    score.Piano(t0 + hit * kBeat + 0.008f * static_cast<float>(i), Midi(b.chord[i]),
                                amplitude, hit == 0 ? 0.7f : 0.45f);
            }
            score.Bass(t0, Midi(b.root), 0.34f, 1.4f * kBeat);
            score.Bass(t0 + (1 + kSwing) * kBeat, Midi(b.root + 7), 0.22f, 0.35f * kBeat);
            score.Bass(t0 + 2 * kBeat, Midi(b.root + 12), 0.26f, 0.9f * kBeat);
            score.Bass(t0 + (3 + kSwing) * kBeat, Midi(b.root - 5), 0.2f, 0.3f * kBeat);
            score.Kick(t0, 0.5f);
            score.Kick(t0 + 2.5f * kBeat, 0.28f);
            score.Brush(t0 + kBeat, 0.16f, 0.07f, false);
            score.Brush(t0 + 3 * kBeat, 0.16f, 0.07f, false);
            for (int beat = 0; beat < 4; ++beat) {
                score.Brush(t0 + static_cast<float>(beat) * kBeat, 0.05f, 0.02f, true);
                score.Brush(t0 + (static_cast<float>(beat) + kSwing) * kBeat, 0.035f, 0.02f, true);
            }
        }
        for (const Note& n : kLead)
            score.Lead(static_cast<float>(n.bar) * kBar + n.beat * kBeat, Midi(n.midi), 0.085f,
                       n.length * kBeat);
        return AudioClip::Create("Music", score.Finish(0.5f), kSampleRate);
    }();
    return clip;
}

}  // namespace engine
