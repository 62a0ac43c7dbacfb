/*
 * Stores a sound's samples and format, with the samples either passed in or produced by a callback
 * on the first data() call. Both factories go through the constructor, which replaces bad format
 * values before other code divides by them. Destroying a clip tells the installed device, if there
 * is one, to forget it by id.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
uint64_t nextClipId = 1;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int32_t frequency, int32_t channels)
    : name_(std::move(name)),
      data_(std::move(samples)),
      frequency_(frequency),
      channels_(channels),
      id_(nextClipId++) {
    if (frequency_ < 1) {
        Log::Assert("AudioClip '" + name_ + "': frequency " + std::to_string(frequency) +
                    " Hz is not positive; using 44100");
        frequency_ = 44100;
    }
    if (channels_ < 1 || channels_ > 2) {
        Log::Assert("AudioClip '" + name_ + "': " + std::to_string(channels) +
                    " channels; only 1 or 2 are supported, using 1");
        channels_ = 1;
    }
    // Integer division rounds down to whole frames, so 5 stereo samples become 4. It must follow
    // the channel check, as zero channels would divide by zero.
    data_.resize(data_.size() / channels_ * channels_);
}

AudioClip::~AudioClip() {
    if (AudioDevice* device = AudioDevice::Current()) device->ForgetClip(id_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int32_t frequency,
                                             int32_t channels) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), frequency, channels);
}

std::shared_ptr<AudioClip> AudioClip::CreateLazy(std::string name, int64_t frames,
                                                 std::function<std::vector<float>()> make,
                                                 int32_t frequency) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<float>{}, frequency, 1);
    clip->lazyFrames_ = std::max<int64_t>(0, frames);
    clip->make_ = std::move(make);
    return clip;
}

std::span<const float> AudioClip::data() const {
    if (make_) {
        data_ = make_();
        data_.resize(static_cast<size_t>(lazyFrames_), 0.0f);
        // With make_ empty, samples() counts data_ instead of lazyFrames_; the resize above keeps
        // the two equal.
        make_ = nullptr;
    }
    return data_;
}

}  // namespace engine
