/*
 * Keeps the haptics preference and plays presets under it. The play methods all go through
 * PlayIfOn, which reads the stored preference on each call, so a change made by SetCanVibrate
 * applies from the next pulse.
 */
#include "game/core/Vibrations.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/sdk/Haptics.h"

const bool Vibrations::IsIphone = engine::Platform::IsIphone();

bool Vibrations::CanVibrate() {
    // An absent key reads as 1, so haptics start out on.
    return engine::Settings::GetInt(VibrationString, 1) == 1;
}
void Vibrations::SetCanVibrate(bool on) {
    engine::Settings::SetInt(VibrationString, on ? 1 : 0);
}

void Vibrations::InitIphoneHaptic() {
    if (IsIphone) Haptics::InitIphoneController();
    // Runs on every platform, after the iPhone-only setup, and takes its state from the stored
    // preference.
    Haptics::SetControllerEnabled(CanVibrate());
}

namespace {
void PlayIfOn(Haptics::Preset preset) {
    if (Vibrations::CanVibrate()) Haptics::Play(preset);
}
}  // namespace

void Vibrations::LightVibration() {
    PlayIfOn(Haptics::Preset::LightImpact);
}
void Vibrations::MediumVibration() {
    PlayIfOn(Haptics::Preset::MediumImpact);
}
void Vibrations::HeavyVibration() {
    PlayIfOn(Haptics::Preset::HeavyImpact);
}
void Vibrations::SelectionVibration() {
    PlayIfOn(Haptics::Preset::Selection);
}
void Vibrations::SuccessVibration() {
    PlayIfOn(Haptics::Preset::Success);
}
void Vibrations::FailureVibration() {
    PlayIfOn(Haptics::Preset::Failure);
}
void Vibrations::WarningVibration() {
    PlayIfOn(Haptics::Preset::Warning);
}
