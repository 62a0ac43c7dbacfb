/*
 * Keeps each source's play state on the engine clock and passes it on to the audio device when one
 * is installed. Play and PlayOneShot start voices and keep their ids, while Update advances the
 * time and ends finished sounds by its own count, without asking the device. Registry lists the
 * live sources so that RefreshGains can reach them after a mixer change.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> all;
    return all;
}

}  // namespace

AudioSource::AudioSource() {
    Registry().push_back(this);
}

AudioSource::~AudioSource() {
    Stop();
    std::erase(Registry(), this);
}

float AudioSource::ClampedPitch() const {
    // NaN becomes 1 before the clamp, and the lower bound keeps the division in PlayOneShot away
    // from zero.
    return std::clamp(std::isnan(pitch) ? 1.0f : pitch, 0.05f, 3.0f);
}

float AudioSource::EffectiveGain() const {
    if (mute) return 0;
    const AudioMixerGroup& group =
        outputAudioMixerGroup ? *outputAudioMixerGroup : AudioMixer::Default().master();
    return std::clamp(volume, 0.0f, 1.0f) * group.EffectiveGain();
}

void AudioSource::Play() {
    if (!clip) return;
    AudioDevice* device = AudioDevice::Current();
    if (device && voice_) device->Stop(voice_);
    // An empty clip leaves the source stopped with voice 0.
    playing_ = clip->length() > 0;
    time_ = 0;
    appliedGain_ = EffectiveGain();
    voice_ = device && playing_ ? device->Play(*clip, ClampedPitch(), loop, appliedGain_) : 0;
}

void AudioSource::Stop() {
    AudioDevice* device = AudioDevice::Current();
    if (device) {
        if (voice_) device->Stop(voice_);
        for (const OneShot& s : oneShots_)
            if (s.voice) device->Stop(s.voice);
    }
    // Clearing the ids lets OnDisable, OnDestroy and the destructor each call Stop without
    // stopping a voice twice.
    voice_ = 0;
    playing_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || oneShot->length() <= 0) return;
    AudioDevice* device = AudioDevice::Current();
    const float gain = std::clamp(EffectiveGain() * std::max(0.0f, volumeScale), 0.0f, 1.0f);
    const AudioDevice::Voice voice = device ? device->Play(*oneShot, ClampedPitch(), false, gain) : 0;
    // The time left is in real seconds: a 2 s clip at pitch 0.5 lasts 4 s. It is recorded even
    // with voice 0, so isPlaying() holds without a device.
    oneShots_.push_back({voice, oneShot->length() / ClampedPitch()});
}

void AudioSource::ApplyGain() {
    const float gain = EffectiveGain();
    if (gain == appliedGain_) return;
    appliedGain_ = gain;
    if (AudioDevice* device = AudioDevice::Current(); device && voice_) device->SetGain(voice_, gain);
}

void AudioSource::RefreshGains() {
    for (AudioSource* s : Registry())
        if (s->playing_) s->ApplyGain();
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    const float dt = Time::unscaledDeltaTime;
    if (playing_ && clip) {
        time_ += dt * ClampedPitch();
        const float length = clip->length();
        if (loop) {
            // The remainder carries the overshoot into the next pass: 2.1 s into a 2 s loop
            // continues at 0.1 s.
            time_ = std::fmod(time_, length);
        } else if (time_ >= length) {
            playing_ = false;
            time_ = 0;
            voice_ = 0;  // the device's voice has ended by itself
        }
        if (playing_) ApplyGain();
    }
    for (OneShot& s : oneShots_) s.remaining -= dt;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0; });
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
