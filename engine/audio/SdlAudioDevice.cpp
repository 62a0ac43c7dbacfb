#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kStartChannels = 32;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A 16-bit PCM WAV file of the clip, declared at `sampleRate`.
std::vector<uint8_t> EncodeWav(const AudioClip& clip, uint32_t sampleRate) {
    const auto data = clip.data();
    const uint32_t channels = static_cast<uint32_t>(clip.channels());
    const uint32_t dataBytes = static_cast<uint32_t>(data.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, sampleRate);
    Put32(out, sampleRate * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : data) {
        const float c = std::clamp(std::isnan(s) ? 0.0f : s, -1.0f, 1.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

int Volume(float gain) {
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("audio did not start: ") + SDL_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        const std::string why = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClip& clip, float pitch) {
    const int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
    const auto key = std::make_pair(clip.id(), hundredths);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    const uint32_t rate = static_cast<uint32_t>(
        std::max(1L, std::lround(static_cast<double>(clip.frequency()) * hundredths / 100.0)));
    const std::vector<uint8_t> wav = EncodeWav(clip, rate);
    // Mix_LoadWAV_RW converts (and copies) into the device's format; the WAV buffer can go after.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk)
        Log::Error("Audio: clip '" + clip.name() + "' could not be converted (" + Mix_GetError() + ")");
    chunks_[key] = chunk;  // a failure is kept too, so it is logged once
    return chunk;
}

int SdlAudioDevice::ChannelOf(Voice voice) const {
    if (voice == 0) return -1;
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) return static_cast<int>(ch);
    return -1;
}

AudioDevice::Voice SdlAudioDevice::Play(const AudioClip& clip, float pitch, bool loop, float gain) {
    Mix_Chunk* chunk = Chunk(clip, pitch);
    if (!chunk) return 0;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        const int more = Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2);
        channelVoice_.resize(static_cast<size_t>(more), 0);
        channel = Mix_GroupAvailable(-1);
        if (channel < 0) return 0;
    }
    // The volume goes first, so the first buffer is already at the right level.
    Mix_Volume(channel, Volume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    const Voice voice = NewVoiceId();
    channelVoice_[static_cast<size_t>(channel)] = voice;
    return voice;
}

void SdlAudioDevice::Stop(Voice voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[static_cast<size_t>(ch)] = 0;
}

void SdlAudioDevice::SetGain(Voice voice, float gain) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, Volume(gain));
}

bool SdlAudioDevice::IsPlaying(Voice voice) {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioDevice::ForgetClip(uint64_t clipId) {
    for (auto it = chunks_.lower_bound({clipId, INT32_MIN});
         it != chunks_.end() && it->first.first == clipId;) {
        // Mix_FreeChunk halts every channel still playing the chunk.
        if (it->second) Mix_FreeChunk(it->second);
        it = chunks_.erase(it);
    }
}

bool OpenSdlAudio() {
    std::string why;
    auto device = SdlAudioDevice::Open(&why);
    if (!device) {
        Log::Warning("Audio: " + why + "; the game goes on without sound");
        return false;
    }
    AudioDevice::Install(std::move(device));
    return true;
}

}  // namespace engine
