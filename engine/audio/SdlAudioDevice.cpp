/*
 * Turns float samples into 16-bit ones, then into the device's format, and wraps the resulting
 * bytes in a mixer chunk cached under clip id and pitch. Playing takes a cached chunk, finds a
 * free mixer channel and notes a new voice id in that channel's entry; stopping, gain and status
 * calls search those entries to get from voice back to channel. Work done ahead on other threads
 * returns through futures, and the cache is filled only by the thread that collects them. A chunk
 * points into its buffer, so the two maps must change together.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Only the starting number: Play doubles it when every channel is busy.
constexpr int kStartChannels = 32;

// The clip's samples, declared at `sampleRate`, in the device's format; empty when SDL cannot
// convert them (the reason is in SDL_GetError). Safe on any thread: it touches only its arguments.
std::vector<uint8_t> Convert(const AudioClip& clip, int sampleRate, const SdlAudioDevice::Format& device) {
    const auto data = clip.data();
    std::vector<int16_t> source(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        const float s = data[i];
        // NaN becomes silence first, since clamp would let it through and rounding it to an
        // integer has no defined result. Full scale is symmetric: 1.0 gives 32767 and -1.0 gives
        // -32767.
        const float c = std::clamp(std::isnan(s) ? 0.0f : s, -1.0f, 1.0f);
        source[i] = static_cast<int16_t>(std::lround(c * 32767.0f));
    }
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), sampleRate,
                                        device.format, static_cast<Uint8>(device.channels), device.frequency);
    if (built < 0) return {};
    const size_t sourceBytes = source.size() * sizeof(int16_t);
    if (built == 0) {  // already the device's format
        std::vector<uint8_t> out(sourceBytes);
        std::memcpy(out.data(), source.data(), sourceBytes);
        return out;
    }
    // SDL converts in place in a buffer len_mult times the source, larger than the result.
    std::vector<uint8_t> work(sourceBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), source.data(), sourceBytes);
    // Swapping with an empty vector really frees the memory, where clear() would keep it, so a
    // long clip's source is not held during the conversion.
    std::vector<int16_t>().swap(source);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(sourceBytes);
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    return {work.begin(), work.begin() + cvt.len_cvt};  // exactly the result's size
}

// A gain of 0.5 gives 64 of the mixer's 128, and gains above 1 stay at 128. The lower bound
// matters too: Mix_Volume takes a negative value as a question and sets nothing.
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
        // The reason is copied before SDL is shut down, which could change the error text.
        const std::string why = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    int channels = 0;
    // The device may have opened with another rate or channel count than was asked for, and
    // conversions must match the real one.
    Mix_QuerySpec(&device->format_.frequency, &device->format_.format, &channels);
    device->format_.channels = channels;
    // One entry per mixer channel, indexed by channel number; 0 means no voice.
    device->channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), 0);
    return device;
}

// The order matters: channels stop before their chunks are freed, chunks go before the buffers
// they point into, and the mixer closes only after that.
SdlAudioDevice::~SdlAudioDevice() {
    for (auto& job : preparing_) job.wait();  // their threads read nothing of ours, but finish first
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    buffers_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Prepare(std::function<std::shared_ptr<const AudioClip>()> make) {
    // The format is captured by value, so the thread never reads the device object.
    preparing_.push_back(std::async(std::launch::async, [make = std::move(make), format = format_] {
        Prepared out;
        out.clip = make();
        if (out.clip) out.bytes = Convert(*out.clip, out.clip->frequency(), format);
        return out;
    }));
}

void SdlAudioDevice::TakePrepared(bool wait) {
    for (auto it = preparing_.begin(); it != preparing_.end();) {
        if (!wait && it->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Prepared done = it->get();
        it = preparing_.erase(it);
        if (!done.clip || done.bytes.empty()) continue;  // the first Play converts it and says why
        // 100 is pitch 1 in hundredths, the same key Chunk works out for a pitch of 1.0.
        const auto key = std::make_pair(done.clip->id(), 100);
        // An existing entry wins: replacing its buffer would free samples that its chunk may be
        // playing.
        if (chunks_.contains(key)) continue;
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(done.bytes.data(), static_cast<Uint32>(done.bytes.size()));
        if (!chunk) continue;
        buffers_[key] = std::move(done.bytes);  // the vector's storage moves with it, unchanged
        chunks_[key] = chunk;
    }
}

size_t SdlAudioDevice::convertedBytes() const {
    size_t bytes = 0;
    for (const auto& [key, buffer] : buffers_) bytes += buffer.size();
    return bytes;
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClip& clip, float pitch) {
    // Pitches that round to the same hundredth share one chunk: 1.004 is stored under 100, 1.006
    // under 101.
    const int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
    const auto key = std::make_pair(clip.id(), hundredths);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    if (!preparing_.empty()) {
        // It may be one being made: wait rather than convert it a second time.
        TakePrepared(true);
        if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    }
    // Starts after the cache lookups, so neither hits nor the wait for preparations count as
    // conversions.
    FrameProfile::Scope convert(ProfilePhase::Audio);
    // A 22050 Hz clip at pitch 1.5 is declared as 33075 Hz and so lasts two thirds as long. The
    // minimum of 1 keeps a zero or negative pitch from giving an impossible rate.
    const int rate = static_cast<int>(
        std::max(1L, std::lround(static_cast<double>(clip.frequency()) * hundredths / 100.0)));
    std::vector<uint8_t> bytes = Convert(clip, rate, format_);
    Mix_Chunk* chunk =
        bytes.empty() ? nullptr : Mix_QuickLoad_RAW(bytes.data(), static_cast<Uint32>(bytes.size()));
    if (!chunk) {
        Log::Error("Audio: clip '" + clip.name() + "' could not be converted (" + SDL_GetError() + ")");
    } else {
        buffers_[key] = std::move(bytes);
    }
    chunks_[key] = chunk;  // a failure is kept too, so it is logged once
    return chunk;
}

// Voice 0 is refused first because idle channels hold 0 and would match it.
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
    // Overwriting the entry retires the voice that used this channel before: its id no longer
    // finds a channel, so a late Stop cannot cut off the new sound.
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
    // A voice that ended by itself keeps its entry until the channel is reused, so the mixer has
    // to be asked as well.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioDevice::ForgetClip(uint64_t clipId) {
    // Keys sort by clip id, then pitch, so the lowest possible pitch leads to the clip's first
    // entry and the rest follow it directly.
    for (auto it = chunks_.lower_bound({clipId, INT32_MIN});
         it != chunks_.end() && it->first.first == clipId;) {
        // Mix_FreeChunk halts every channel still playing the chunk, so its samples can go after.
        if (it->second) Mix_FreeChunk(it->second);
        // The key is read from the chunk's entry, so this comes before that entry is erased.
        buffers_.erase(it->first);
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

void PrepareSdlAudio(std::function<std::shared_ptr<const AudioClip>()> make) {
    // The cast gives null both without a device and with one of another kind; `make` is then
    // dropped without being run.
    if (auto* device = dynamic_cast<SdlAudioDevice*>(AudioDevice::Current()))
        device->Prepare(std::move(make));
}

}  // namespace engine
