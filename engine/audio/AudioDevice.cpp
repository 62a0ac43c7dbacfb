#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

}  // namespace

AudioDevice::Voice AudioDevice::NewVoiceId() {
    static Voice next = 0;
    return ++next;
}

AudioDevice* AudioDevice::Current() { return Installed().get(); }

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    Installed().reset();  // the old device closes before the new one opens
    Installed() = std::move(device);
}

}  // namespace engine
