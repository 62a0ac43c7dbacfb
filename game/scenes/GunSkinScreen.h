#pragma once
// The gun-skin screen: its layout table (the widgets of TattooGunSkinView) under the game's UI
// root, the entry template of its icon strip and the controller, wired. The controller's Init
// is the game manager's to call.
//
// Layout (reference 540 x 960): a charcoal card over the dimmed parlour; on top the balance, the
// title and the close button, then the picked skin's name; in the middle its picture turning on
// a neon-rimmed stand; below the scrolling strip of skin icons and the one action that fits the
// skin: use (pink), buy (gold, with the price), watch ads (teal, with the video badge and what
// is left) or the locked sign of gift and offer skins.
namespace engine {
class Object;
}

class TattooGunSkinController;

// Builds the screen under `uiRoot` (an object under a Canvas, filling it), hidden, with one
// strip entry per skin of `skinCount`.
TattooGunSkinController& BuildGunSkinScreen(engine::Object& uiRoot, int skinCount);
