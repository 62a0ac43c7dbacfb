/*
 * Turns the stored music and effects choices into mixer levels. The four mute and unmute methods
 * write the setting and the mixer parameter together, so the two agree. The pair for ads differs:
 * it silences the mixer alone and later restores it from the settings.
 */
#include "game/core/AudioManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Settings.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"

using engine::Settings;

AudioManager* AudioManager::Current() {
    GameManager* manager = GameManager::Instance.get();
    return manager ? manager->audioManager.get() : nullptr;
}

// The handlers are added before the stored state is applied. A missing setting counts as on.
void AudioManager::Start() {
    GameEvents::Subscribe<GameEvents::MuteEffect>([this](const GameEvents::MuteEffect&) { MuteEffects(); });
    GameEvents::Subscribe<GameEvents::UnmuteEffect>(
        [this](const GameEvents::UnmuteEffect&) { UnmuteEffects(); });
    // The mixer starts in the stored state, and the stored values are normalised to 0 or 1.
    if (Settings::GetInt(SettingsKeys::MusicVolume, 1) != 0) {
        UnmuteMusic();
    } else {
        MuteMusic();
    }
    if (Settings::GetInt(SettingsKeys::EffectsVolume, 1) != 0) {
        UnmuteEffects();
    } else {
        MuteEffects();
    }
    // The source plays even when music is muted, so unmuting only has to raise the mixer level.
    if (auto* source = music.get(); source && !source->isPlaying()) source->Play();
}

void AudioManager::SetParameter(const char* name, float decibels) {
    if (masterMixer) masterMixer->SetFloat(name, decibels);
}

void AudioManager::MuteMusic() {
    Settings::SetInt(SettingsKeys::MusicVolume, 0);
    SetParameter("Music", kMuted);
}

void AudioManager::UnmuteMusic() {
    Settings::SetInt(SettingsKeys::MusicVolume, 1);
    SetParameter("Music", kAudible);
}

void AudioManager::MuteEffects() {
    Settings::SetInt(SettingsKeys::EffectsVolume, 0);
    SetParameter("SFXVolume", kMuted);
}

void AudioManager::UnmuteEffects() {
    Settings::SetInt(SettingsKeys::EffectsVolume, 1);
    SetParameter("SFXVolume", kAudible);
}

// Leaves the settings alone, because they are what UnmuteFromAd reads to find the player's choice.
void AudioManager::MuteForAd() {
    SetParameter("Music", kMuted);
    SetParameter("SFXVolume", kMuted);
}

// With effects on and music off, only SFXVolume goes back to 0 dB and Music stays at -80.
// Comparing with exactly 1 works because Start has already rewritten other non-zero values as 1.
void AudioManager::UnmuteFromAd() {
    if (Settings::GetInt(SettingsKeys::EffectsVolume, 1) == 1) UnmuteEffects();
    if (Settings::GetInt(SettingsKeys::MusicVolume, 1) == 1) UnmuteMusic();
}
