#pragma once
// The store screen: its layout table (the widgets of StoreUpgradeView) under the game's UI root,
// the entry template of its variant list and the controller, wired. The controller's Init is the
// game manager's to call (before the upgrades manager's).
//
// Layout (reference 540 x 960) over the shop world: on top a card with the shop's badge, its name
// on a ribbon in the shop's colour and what its furniture earns; the previous and next shop at the
// sides; back home in the lower left; a locked shop's card with its price. The section panel
// fills the lower third: back, the section's name, the strip of variant icons and the one action
// that fits the picked variant: buy (gold, with the price), watch an ad (teal, video badge) or use
// (pink). While the store onboarding runs, clear blockers keep everything but the next step out
// of reach and a hand points at it.
namespace engine {
class Object;
}

class StoreUpgradeController;

// Builds the screen under `uiRoot` (the screens' common root, which already holds the home
// screen and its store button), hidden.
StoreUpgradeController& BuildStoreScreen(engine::Object& uiRoot);
