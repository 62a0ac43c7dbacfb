#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

// A plain pointer, never destroyed by static destruction: clips that die at exit may still ask
// for the device. The app closes the device with Install(nullptr) before it returns.
AudioDevice*& Installed() {
    static AudioDevice* device = nullptr;
    return device;
}

}  // namespace

AudioDevice::Voice AudioDevice::NewVoiceId() {
    static Voice next = 0;
    return ++next;
}

AudioDevice* AudioDevice::Current() {
    return Installed();
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    AudioDevice* old = Installed();
    Installed() = nullptr;  // the old device closes before the new one opens
    delete old;
    Installed() = device.release();
}

}  // namespace engine
