#pragma once
// The settings screen's widgets: close, the three preference buttons with their "off" marks, the
// left-handed and battery-saver switches, the privacy-consent button and the debug row that the hidden debug
// taps reveal. It lives on the screen's root, so it only hears the back key while the screen is open. Paths
// are those of the screen's layout (game/scenes/SettingsScreen.cpp).
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/library/ViewTransitionEvents.h"

class SettingsView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, ""};
    engine::Bound<VeskLibrary::ViewTransitionEvents> viewTransitionEvents{this, ""};
    engine::Bound<engine::ui::Button> closeBtn{this, "Card/Close"};
    engine::Bound<engine::ui::Button> gdprBtn{this, "Card/Privacy"};
    engine::Bound<engine::ui::Button> vibrationBtn{this, "Card/Vibration"};
    engine::Bound<engine::ui::Button> musicBtn{this, "Card/Music"};
    engine::Bound<engine::ui::Button> soundBtn{this, "Card/Sound"};
    // Shown while the preference is off.
    engine::Bound<engine::Object> vibrationOff{this, "Card/Vibration/Off"};
    engine::Bound<engine::Object> musicOff{this, "Card/Music/Off"};
    engine::Bound<engine::Object> soundOff{this, "Card/Sound/Off"};
    engine::Bound<engine::ui::Toggle> leftHandControl{this, "Card/LeftHand/Switch"};
    engine::Bound<engine::ui::Toggle> batterySaver{this, "Card/BatterySaver/Switch"};
    engine::Bound<engine::Object> debugPanel{this, "Card/DebugPanel"};
    // Brings the debug overlay back after it was closed.
    engine::Bound<engine::ui::Button> debugBtn{this, "Card/DebugPanel/Open"};

    // Stops drawing on the canvas (if there is one), plays the intro and shows the screen.
    void Show();
    // Allows drawing again and plays the outro, which hides the screen.
    void Hide();
    // True while the screen is up (the outro of a closing screen still counts).
    [[nodiscard]] bool IsShown() const;

  protected:
    void Update() override;
};
