#pragma once
// The pause dialog of the drawing screen and the quit question of the home screen: their layout
// tables (the widgets of PauseView and QuitView) under the game's UI root, and the controller
// that opens them on the back key, wired.
//
// Layout (reference 540 x 960): centred cards over a dimmed backdrop. The pause card has a title
// over the pink "resume", a charcoal "start this one again" and a plain "back to the parlour";
// the quit card a question over a pink "close" and a plain "no". Each card springs in.
namespace engine {
class Object;
}

class PauseController;

// Builds both dialogs under `uiRoot`, hidden, over the screens built before them. `drawRoot` is
// the drawing screen's root, whose top bar holds the pause button.
PauseController& BuildPauseScreens(engine::Object& uiRoot, engine::Object& drawRoot);
