/*
 * Plays clips through audio sources and checks the outcome at three levels: the play state a
 * source reports, the voices and gains that reach a device, and the samples themselves. Without a
 * device, frames stepped through the runtime decide when a sound ends. With a recording device,
 * the tests read back the gain made from source volume, mute and mixer group. The SDL tests open
 * the real device on a dummy driver, so they need no sound hardware. The installed device and the
 * default mixer are shared by the whole process, so the fixture resets the mixer around each test
 * and removes the device afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <map>

#include <SDL_mixer.h>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Time.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using render_testing::EngineTest;

// Remembers what it was asked to play, at which gain.
class RecordingDevice final : public AudioDevice {
  public:
    // A stopped voice keeps its entry with playing set to false, so a test can still inspect it
    // and count every voice ever started.
    struct VoiceState {
        std::string clip;
        float pitch, gain;
        bool loop, playing;
    };
    // Ordered by voice id. The mixer test takes the first entry as the first sound played, which
    // holds as long as NewVoiceId hands out rising ids.
    std::map<Voice, VoiceState> voices;
    int forgotten = 0;

    Voice Play(const AudioClip& clip, float pitch, bool loop, float gain) override {
        const Voice v = NewVoiceId();
        // The fields are filled by position, and gain comes before loop here although the
        // parameters arrive the other way round.
        voices[v] = {clip.name(), pitch, gain, loop, true};
        return v;
    }
    void Stop(Voice v) override {
        // The lookup comes first because indexing the map with an unknown voice would insert an
        // entry and spoil the voice counts.
        if (voices.count(v)) voices[v].playing = false;
    }
    void SetGain(Voice v, float gain) override {
        if (voices.count(v)) voices[v].gain = gain;
    }
    bool IsPlaying(Voice v) override { return voices.count(v) && voices[v].playing; }
    void ForgetClip(uint64_t) override { ++forgotten; }
};

std::shared_ptr<AudioClip> Tone(const char* name, float seconds) {
    // At 1000 samples a second, a 0.25 s tone has 250 samples, which keeps the clips small and
    // their lengths easy to compare with frame times.
    std::vector<float> s(static_cast<size_t>(seconds * 1000));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(0.3f * static_cast<float>(i));
    return AudioClip::Create(name, std::move(s), 1000);
}

class AudioTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Mixer volumes outlive a test, so a group muted by an earlier one would otherwise change
        // the gains expected here.
        AudioMixer::ResetDefault();
    }
    void TearDown() override {
        // Removes the device while the runtime is still up, so that the next test starts without
        // one unless it installs its own.
        AudioDevice::Install(nullptr);
        AudioMixer::ResetDefault();
        EngineTest::TearDown();
    }
    // With the default step, n frames advance the clock by n tenths of a second.
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Runtime::Get().Step(dt);
    }
    // The clip may be null, which gives a source that has nothing of its own to play. The group is
    // looked up by name in the default mixer.
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, const char* group) {
        auto& s = Make("Source").AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.outputAudioMixerGroup = AudioMixer::Default().FindGroup(group);
        return s;
    }
};

TEST_F(AudioTest, DecibelsMapToGain) {
    // The gain is 10^(dB/20), so -20 gives 0.1 and 6.0206 gives 2. From -80 down it is exactly 0
    // instead of the formula's 0.0001, and -79.9 checks the near side of that cut.
    const std::pair<float, float> table[] = {
        {0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f},  {-40, 0.01f}, {-79.9f, 1.0116e-4f},
        {-80, 0}, {-200, 0},        {6.0206f, 2},
    };
    for (auto [db, gain] : table)
        EXPECT_NEAR(AudioMixer::DecibelsToGain(db), gain, gain * 1e-3f + 1e-7f) << db;

    AudioMixer& mixer = AudioMixer::Default();
    // Starts at a value no group has, so a GetFloat that returned true without writing would be
    // noticed.
    float value = 123;
    EXPECT_TRUE(mixer.GetFloat("Music", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -80));
    EXPECT_TRUE(mixer.GetFloat("SFXVolume", value));
    EXPECT_EQ(value, -80);
    EXPECT_TRUE(mixer.SetFloat("Music", -500));
    EXPECT_TRUE(mixer.GetFloat("Music", value));
    EXPECT_EQ(value, AudioMixer::kSilentDb) << "clamped";

    // An unknown name fails both calls and leaves the output at 7, yet the two failures together
    // log one error.
    testing_support::LogCapture log;
    value = 7;
    EXPECT_FALSE(mixer.SetFloat("Volume", 0));
    EXPECT_FALSE(mixer.GetFloat("Volume", value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(log.ErrorCount(), 1);
}

// No device is installed here, so the stepped frames alone decide when a clip is over.
TEST_F(AudioTest, PlayStateFollowsTheClockWithoutADevice) {
    AudioSource& once = MakeSource(Tone("Once", 0.25f), "SFX");
    AudioSource& looped = MakeSource(Tone("Loop", 0.25f), "Music");
    looped.loop = true;
    EXPECT_FALSE(once.isPlaying());
    once.Play();
    looped.Play();
    EXPECT_TRUE(once.isPlaying());
    // Two frames make 0.2 s, still inside the 0.25 s clip; the third takes it past the end.
    Frames(2);
    EXPECT_TRUE(once.isPlaying());
    Frames(1);
    EXPECT_FALSE(once.isPlaying()) << "0.3 s of frames covers a 0.25 s clip";
    EXPECT_TRUE(looped.isPlaying());
    // The loop wraps round: 0.3 s played less one full pass of 0.25 s leaves 0.05 s.
    EXPECT_NEAR(looped.time(), 0.05f, 1e-4f);

    Time::timeScale = 0;  // paused for an ad: sound time still runs
    looped.pitch = 2;
    once.Play();
    // These frames cover 0.3 s of unscaled time. Had the sound followed timeScale, it would still
    // be at its start and playing.
    Frames(3);
    EXPECT_FALSE(once.isPlaying());
    Time::timeScale = 1;

    looped.Stop();
    EXPECT_FALSE(looped.isPlaying());
    looped.Play();
    looped.gameObject().SetActive(false);
    EXPECT_FALSE(looped.isPlaying()) << "deactivating stops the sound";

    // Play has nothing to start without a clip, but PlayOneShot brings its own, and its 0.15 s are
    // over within two frames.
    AudioSource& empty = MakeSource(nullptr, "SFX");
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    empty.PlayOneShot(Tone("Shot", 0.15f));
    EXPECT_TRUE(empty.isPlaying());
    Frames(2);
    EXPECT_FALSE(empty.isPlaying());
}

TEST_F(AudioTest, MixerVolumesReachPlayingVoices) {
    // The raw pointer is only for looking inside. Ownership passes to AudioDevice, so the pointer
    // is good until TearDown installs null.
    auto* device = new RecordingDevice();
    AudioDevice::Install(std::unique_ptr<AudioDevice>(device));
    AudioSource& music = MakeSource(Tone("Music", 5), "Music");
    music.loop = true;
    music.volume = 0.5f;
    AudioSource& click = MakeSource(Tone("Click", 5), "SFX");
    music.Play();
    click.pitch = 1.05f;
    click.Play();
    // Stops the test here on failure, since the two lines below step through the map and need both
    // entries.
    ASSERT_EQ(device->voices.size(), 2u);
    const auto musicVoice = device->voices.begin()->first;
    const auto clickVoice = std::next(device->voices.begin())->first;
    // The Music group is still at 0 dB, a gain of 1, so the voice gets the source's volume of 0.5
    // unchanged.
    EXPECT_FLOAT_EQ(device->voices[musicVoice].gain, 0.5f);
    EXPECT_TRUE(device->voices[musicVoice].loop);
    EXPECT_FLOAT_EQ(device->voices[clickVoice].pitch, 1.05f);

    AudioMixer::Default().SetFloat("Music", -80);  // muted for an ad
    // No frame is stepped between SetFloat and this check: a mixer change must reach voices
    // already playing at once, and only those in its group.
    EXPECT_FLOAT_EQ(device->voices[musicVoice].gain, 0.0f);
    EXPECT_FLOAT_EQ(device->voices[clickVoice].gain, 1.0f);
    AudioMixer::Default().SetFloat("Music", -6.0206f);
    // Source volume 0.5 times a group gain of about 0.5 gives 0.25.
    EXPECT_NEAR(device->voices[musicVoice].gain, 0.25f, 1e-4f);

    click.mute = true;  // a field change reaches the voice within the frame
    Frames(1, 0.01f);
    EXPECT_FLOAT_EQ(device->voices[clickVoice].gain, 0.0f);

    click.Stop();
    EXPECT_FALSE(device->voices[clickVoice].playing);
    music.Play();  // a restart stops the old voice
    EXPECT_FALSE(device->voices[musicVoice].playing);
    // The two stopped voices keep their entries, and the restart adds a third under a new id.
    EXPECT_EQ(device->voices.size(), 3u);
}

TEST_F(AudioTest, SdlDeviceOnTheDummyDriver) {
    // The final 0 keeps a driver already chosen in the environment; the dummy is only the default.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(OpenSdlAudio());
    auto* device = AudioDevice::Current();
    ASSERT_NE(device, nullptr);
    const SynthesizedSounds sounds = AudioSynth::CreateAll();
    AudioSource& buzz = MakeSource(sounds.gunBuzz, "SFX");
    buzz.loop = true;
    buzz.Play();
    EXPECT_TRUE(buzz.isPlaying());
    AudioSource& star = MakeSource(sounds.starReveal, "SFX");
    star.pitch = 1.05f;
    star.Play();
    // Goes to the device directly, without a source, to check its own voice handling: a started
    // voice is not 0, and Stop takes effect immediately.
    const auto voice = device->Play(*sounds.doorBell, 1.0f, false, 0.5f);
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    buzz.Stop();
    EXPECT_FALSE(buzz.isPlaying());
    // The star sound was never stopped, so its voice is the one that may still be playing when the
    // device goes away.
    AudioDevice::Install(nullptr);  // closing with a voice still playing is fine
}

TEST_F(AudioTest, NoDeviceMeansOneLineAndSilentPlay) {
    // An audio driver that does not exist stands in for a machine without sound.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    EXPECT_FALSE(OpenSdlAudio());
    EXPECT_EQ(log.CountContaining("without sound"), 1);
    EXPECT_EQ(AudioDevice::Current(), nullptr);
    // Put back before anything else runs, as the environment is shared with the other tests. A
    // variable that was absent is removed, since an empty value is not the same as none.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // With no device, the source still reports playing, so game code that waits for a sound
    // behaves the same on a silent machine.
    AudioSource& s = MakeSource(Tone("T", 1), "SFX");
    s.Play();
    EXPECT_TRUE(s.isPlaying());
}

// Makes the whole set twice and compares it sample by sample, so any randomness in the synthesis
// has to come out the same on every run.
TEST_F(AudioTest, SynthesizedClipsAreSoundAndRepeatable) {
    const SynthesizedSounds a = AudioSynth::CreateAll();
    const SynthesizedSounds b = AudioSynth::CreateAll();
    const std::shared_ptr<AudioClip> clips[] = {a.gunBuzz,  a.starReveal,  a.perfectReveal, a.moneyTick,
                                                a.doorBell, a.buttonClick, a.music};
    const std::shared_ptr<AudioClip> again[] = {b.gunBuzz,  b.starReveal,  b.perfectReveal, b.moneyTick,
                                                b.doorBell, b.buttonClick, b.music};
    for (size_t i = 0; i < std::size(clips); ++i) {
        const AudioClip& c = *clips[i];
        SCOPED_TRACE(c.name());
        EXPECT_GT(c.length(), 0.02f);
        float peak = 0;
        for (float s : c.data()) peak = std::max(peak, std::abs(s));
        // The two bounds keep each clip loud enough to hear and within the -1 to 1 range, beyond
        // which it would clip.
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_TRUE(
            std::equal(c.data().begin(), c.data().end(), again[i]->data().begin(), again[i]->data().end()));
    }
    EXPECT_NEAR(a.music->length(), 8.0f, 1e-3f);
    // The loops join without a jump: the step across the seam is like any other step.
    for (const auto& loop : {a.gunBuzz, a.music}) {
        const auto d = loop->data();
        float largestStep = 0;
        for (size_t i = 1; i < d.size(); ++i) largestStep = std::max(largestStep, std::abs(d[i] - d[i - 1]));
        EXPECT_LE(std::abs(d.front() - d.back()), largestStep) << loop->name();
    }
}

}  // namespace
// A lazy clip's length is known at once; its samples are made once, on the first read, cut or
// padded to the length it declared; the bells keep their length before and after they are made.
TEST_F(AudioTest, LazyClipsMakeTheirSamplesOnceWhenFirstRead) {
    int made = 0;
    struct Case {
        int64_t frames;
        size_t madeSize;
    };
    // The cases are an exact fit, five samples cut to three, and two samples padded with zeros to
    // six.
    for (const Case c : {Case{4, 4}, Case{3, 5}, Case{6, 2}}) {
        made = 0;
        auto clip = AudioClip::CreateLazy(
            "lazy", c.frames,
            [&made, size = c.madeSize] {
                ++made;
                return std::vector<float>(size, 0.5f);
            },
            100);
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / 100.0f);
        // Asking for the sample count and the length must not run the maker; only data() does.
        EXPECT_EQ(made, 0);
        const auto data = clip->data();
        ASSERT_EQ(data.size(), static_cast<size_t>(c.frames));
        for (size_t i = 0; i < data.size(); ++i) EXPECT_EQ(data[i], i < c.madeSize ? 0.5f : 0.0f);
        (void)clip->data();
        // The second data() call must reuse the stored samples, so the count stays at one.
        EXPECT_EQ(made, 1);
        EXPECT_EQ(clip->samples(), c.frames);
    }
    const auto bell = AudioSynth::DoorBell();
    const int64_t before = bell->samples();
    EXPECT_EQ(static_cast<int64_t>(bell->data().size()), before);
}

}  // namespace engine

namespace engine {
namespace {

TEST_F(AudioTest, SdlDeviceKeepsExactlyTheConvertedSamplesAndTakesPreparedClips) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Opened directly, not installed, because the test needs the SDL device's own counters for
    // converted bytes and cached chunks.
    auto device = SdlAudioDevice::Open(nullptr);
    ASSERT_TRUE(device);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    // A frame holds one sample for each channel: 16 bits in stereo, for example, make 16 / 8 * 2 =
    // 4 bytes.
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);

    // A second of mono at the device's own rate converts to exactly a second of the device's frames
    // (the converter's working room, several times that, is not kept).
    auto second =
        AudioClip::Create("Second", std::vector<float>(static_cast<size_t>(frequency), 0.25f), frequency);
    ASSERT_NE(device->Play(*second, 1.0f, false, 1.0f), 0u);
    EXPECT_EQ(device->convertedBytes(), static_cast<size_t>(frequency) * frameBytes);

    // A clip made ahead on its own thread is played from what was prepared, not converted again.
    std::shared_ptr<const AudioClip> made;
    // The maker runs on another thread and writes to made, so made must outlive it and must not be
    // read before a call that waits for the preparation.
    device->Prepare([&made, frequency] {
        auto clip = AudioClip::Create("Ahead", std::vector<float>(static_cast<size_t>(frequency / 2), -0.5f),
                                      frequency);
        made = clip;
        return std::shared_ptr<const AudioClip>(clip);
    });
    const size_t chunksBefore = device->cachedChunkCount();
    // Any miss waits for the preparation, so afterwards the clip is there.
    ASSERT_NE(device->Play(*second, 1.5f, false, 1.0f), 0u);
    ASSERT_TRUE(made);
    // One new chunk is the second clip at pitch 1.5, kept apart from its version at 1.0; the other
    // is the prepared clip.
    EXPECT_EQ(device->cachedChunkCount(), chunksBefore + 2);
    const size_t bytes = device->convertedBytes();
    ASSERT_NE(device->Play(*made, 1.0f, true, 1.0f), 0u);
    EXPECT_EQ(device->convertedBytes(), bytes) << "the prepared clip was converted a second time";
    EXPECT_EQ(device->cachedChunkCount(), chunksBefore + 2);

    // Drops the clip at both pitches, so the bytes left are those of the prepared half second
    // alone.
    device->ForgetClip(second->id());
    EXPECT_EQ(device->convertedBytes(), static_cast<size_t>(frequency / 2) * frameBytes);
}

}  // namespace
}  // namespace engine
