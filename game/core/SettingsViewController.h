#pragma once
// Drives the settings screen: the haptics, music and sound preferences (through Vibrations and
// the audio manager) with their "off" marks, the stored left-handed and battery-saver switches, the
// privacy-consent button shown only where the ad-mediation SDK asks for the detailed consent flow, and the
// debug row that the hidden debug taps reveal for the rest of the run.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/sdk/SdkEvent.h"

class SettingsView;

class SettingsViewController : public engine::Behaviour {
  public:
    engine::Ref<SettingsView> settingsView;
    // The settings row's debug button: brings the debug overlay back (set by the scene).
    std::function<void()> openDebugPanel;

    // Shows each "off" mark exactly while its preference is off.
    void RefreshMarks();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowConsentButton();
    void ConsentButton();

    SdkEvent<>::Id initializedSubscription_ = 0;
};
