// Sound and feel preferences: the stored state, the mixer, and what an ad does to them.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Settings.h"
#include "game/core/AudioManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Vibrations.h"
#include "game/sdk/Haptics.h"
#include "tests/support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// Checks that the stored sound and vibration preferences, the mixer levels and the recorded haptic
// pulses agree. Tests change a preference through AudioManager, Vibrations or an event, then read
// the effect back from the mixer, the settings or the list of pulses. On the mixer 0 dB is audible
// and -80 dB is silent. An ad changes the mixer but leaves the stored preferences alone, which is
// how its end can bring back the player's own choice. Haptics keeps its record in static state, so
// tests clear it before counting.
float Db(const char* parameter) {
    // Starts at a level that no test expects, so a parameter the mixer does not fill in fails the
    // comparison instead of passing as 0.
    float value = 99;
    engine::AudioMixer::Default().GetFloat(parameter, value);
    return value;
}

TEST(AudioManagerTest, FreshInstallIsAudibleAndStoredValuesAreNormalised) {
    GameHarness game;
    game.Start();
    EXPECT_EQ(Db("Music"), 0);
    EXPECT_EQ(Db("SFXVolume"), 0);
    EXPECT_TRUE(Vibrations::CanVibrate());
    // Any stored number other than 0 and 1 needs normalising: 5 counts as on and is rewritten as 1
    // at the restart, while 0 stays off and gives -80 dB.
    engine::Settings::SetInt(SettingsKeys::MusicVolume, 5);
    engine::Settings::SetInt(SettingsKeys::EffectsVolume, 0);
    game.Restart();
    EXPECT_EQ(game.GetInt(SettingsKeys::MusicVolume), 1);
    EXPECT_EQ(Db("Music"), 0);
    EXPECT_EQ(Db("SFXVolume"), -80);
}

TEST(AudioManagerTest, AnAdMutesBothAndItsEndRestoresOnlyWhatThePlayerHadOn) {
    GameHarness game;
    game.Start();
    AudioManager& audio = *AudioManager::Current();
    // Music is switched off before the ad so that the two channels differ. Afterwards effects
    // return to 0 dB and music stays at -80.
    audio.MuteMusic();
    audio.MuteForAd();
    EXPECT_EQ(Db("SFXVolume"), -80);
    EXPECT_EQ(game.GetInt(SettingsKeys::EffectsVolume), 1) << "the ad leaves the preferences alone";
    audio.UnmuteFromAd();
    EXPECT_EQ(Db("SFXVolume"), 0);
    EXPECT_EQ(Db("Music"), -80);
    GameEvents::Publish(GameEvents::MuteEffect{});
    EXPECT_EQ(game.GetInt(SettingsKeys::EffectsVolume), 0);
}

TEST(VibrationsTest, EveryPresetIsSilentWithHapticsOff) {
    GameHarness game;
    game.Start();
    // Drops any pulses played during start-up, so the size of 2 below counts just the two calls
    // that follow.
    Haptics::Clear();
    Vibrations::MediumVibration();
    Vibrations::SuccessVibration();
    EXPECT_EQ(Haptics::Played().size(), 2u);
    Vibrations::SetCanVibrate(false);
    EXPECT_EQ(game.GetInt(SettingsKeys::Vibration), 0);
    for (auto play : {Vibrations::LightVibration, Vibrations::MediumVibration, Vibrations::HeavyVibration,
                      Vibrations::SelectionVibration, Vibrations::SuccessVibration,
                      Vibrations::FailureVibration, Vibrations::WarningVibration})
        play();
    EXPECT_EQ(Haptics::Played().size(), 2u);
}

// Every pulse is counted, but only the newest are listed: a long run must not keep them all.
TEST(VibrationsTest, ALongRunCountsEveryPulseAndListsOnlyTheNewest) {
    Haptics::Reset();
    // Odd steps play LightImpact and even ones Success, so 100000 steps give 50000 of each.
    for (int i = 0; i < 100000; ++i)
        Haptics::Play(i % 2 ? Haptics::Preset::LightImpact : Haptics::Preset::Success);
    Haptics::Play(Haptics::Preset::Warning);
    EXPECT_EQ(Haptics::Count(Haptics::Preset::LightImpact), 50000);
    EXPECT_EQ(Haptics::Count(Haptics::Preset::Warning), 1);
    // The counts are exact but the list only has to stay between 256 and 512 entries, which leaves
    // open when older pulses are dropped.
    ASSERT_GE(Haptics::Played().size(), 256u);
    EXPECT_LE(Haptics::Played().size(), 512u);
    EXPECT_EQ(Haptics::Played().back(), Haptics::Preset::Warning);
    Haptics::Clear();
    EXPECT_EQ(Haptics::Count(Haptics::Preset::LightImpact), 0);
    Haptics::Reset();
}

// The background music plays from the start, loops on the Music group under its own volume, and
// is silenced by the music switch and by an ad, but never by the effects switch.
TEST(AudioManagerTest, MusicPlaysAndFollowsTheMusicSwitchAndAds) {
    GameHarness game;
    game.Start();
    AudioManager& audio = *AudioManager::Current();
    ASSERT_TRUE(audio.music);
    const engine::AudioSource& music = *audio.music;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop);
    // The starting gain is kept as the reference, so the later checks prove an exact return
    // without fixing the music's volume as a number.
    const float audible = music.EffectiveGain();
    EXPECT_GT(audible, 0);
    EXPECT_LT(audible, 1) << "below the effects";

    // Effects stay muted for the rest of the test, so the music's later return also shows that it
    // does not depend on them.
    audio.MuteEffects();
    EXPECT_EQ(music.EffectiveGain(), audible);
    audio.MuteMusic();
    EXPECT_EQ(music.EffectiveGain(), 0);
    audio.UnmuteMusic();
    audio.MuteForAd();
    EXPECT_EQ(music.EffectiveGain(), 0);
    audio.UnmuteFromAd();
    EXPECT_EQ(music.EffectiveGain(), audible);

    // Still going after a whole loop.
    game.StepSeconds(music.clip->length() + 1);
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
