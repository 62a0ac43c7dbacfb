#pragma once
// Haptic pulses for the player's feel preference: each play operation does nothing while haptics
// are off ("Vibration" = 0), else plays one preset of the haptics library.
#include <string_view>

#include "game/core/SettingsKeys.h"

class Vibrations {
  public:
    static constexpr std::string_view VibrationString = SettingsKeys::Vibration;
    static const bool IsIphone;

    [[nodiscard]] static bool CanVibrate();
    static void SetCanVibrate(bool on);
    static void InitIphoneHaptic();

    static void LightVibration();
    static void MediumVibration();
    static void HeavyVibration();
    static void SelectionVibration();
    static void SuccessVibration();
    static void FailureVibration();
    static void WarningVibration();
};
