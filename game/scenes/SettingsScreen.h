#pragma once
// The settings screen: a card over the dimmed parlour, opened by the home screen's gear. On top the
// title and close; then the three round preference buttons (vibration, music, sound), each with
// its caption and a red slash while it is off; the left-handed switch; the teal privacy-choices
// button (only where the detailed consent flow applies); and, once the hidden debug taps were
// made, a row that brings the debug overlay back.
namespace engine {
class Object;
}

class GameManager;
class MainOverlayController;
class SettingsViewController;

// Builds the screen under `uiRoot` (an object under a Canvas, filling it), hidden, and wires the
// home screen's gear to open it. The gear stays within reach while the shop onboarding keeps the
// rest of the home screen's top band blocked: the player can always turn the sound down.
// The debug panel (DebugPanel) comes with it, fed by the game manager's log text.
SettingsViewController& BuildSettingsScreen(engine::Object& uiRoot, MainOverlayController& home,
                                            GameManager& manager);
