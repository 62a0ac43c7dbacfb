/*
 * Turns group volumes in decibels into the linear gain that sources play at. Groups form a tree
 * through parent pointers, and the constructor puts Master first in groups_, where master() looks
 * for it. SetFloat changes a group through its exposed name, then has playing sources recompute
 * their gain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    // Gains multiply up the tree: a group at -20 dB under a Master at -20 dB gives 0.1 * 0.1 =
    // 0.01. One silent ancestor makes the result 0.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= AudioMixer::DecibelsToGain(g->volumeDb_);
    return gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    // Each group is its own allocation, so references and parent pointers to it stay valid when
    // the vector grows.
    groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name), parent ? parent : &master()));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string parameter, AudioMixerGroup& group) {
    // Exposing a name again points it at the new group instead of adding a duplicate.
    for (Parameter& p : parameters_)
        if (p.name == parameter) {
            p.group = &group;
            return;
        }
    parameters_.push_back({std::move(parameter), &group});
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (Parameter& p : parameters_) {
        if (p.name != parameter) continue;
        // NaN is caught first because std::clamp would let it through.
        p.group->volumeDb_ = std::isnan(decibels) ? kSilentDb : std::clamp(decibels, kSilentDb, kMaxDb);
        AudioSource::RefreshGains();
        return true;
    }
    Log::Error("AudioMixer '" + name_ + "': no exposed parameter '" + std::string(parameter) + "'");
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const Parameter& p : parameters_)
        if (p.name == parameter) {
            decibels = p.group->volumeDb_;
            return true;
        }
    return false;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated test also sends NaN to 0.
    if (!(decibels > kSilentDb)) return 0;
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

AudioMixer& AudioMixer::Default() {
    static AudioMixer* mixer = [] {
        auto* m = new AudioMixer("Default");  // never destroyed: sources may outlive static destruction order
        m->ExposeParameter("Music", m->AddGroup("Music"));
        m->ExposeParameter("SFXVolume", m->AddGroup("SFX"));
        return m;
    }();
    return *mixer;
}

void AudioMixer::ResetDefault() {
    AudioMixer& m = Default();
    for (auto& g : m.groups_) g->volumeDb_ = 0;
    AudioSource::RefreshGains();
}

}  // namespace engine
