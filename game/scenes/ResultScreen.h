#pragma once
// The result screen in the house look (what an editor would store): the widgets of
// CompleteToastView under the game's UI root, its sounds and effects, and the controller, all
// wired. The controller's Init is the game manager's to call.
//
// Layout (reference 540 x 960): the headline and the stars at the top; the design and the drawing
// side by side in the middle, filling while the drawing is evaluated; the progress towards the
// next book page below them; then the star ad button and continue, later the cash window with
// the cash ad, continue and redo. The panel is laid out in the result window's own units
// (1123.7 wide, 974 to 2000 tall) on a layer scaled 0.6, so the window's sizes from the result
// rules fill the portrait screen.
//
// Closing: the continue and redo buttons also play the view's outro (a short fade), which makes
// the screen ignore further taps and deactivates bg 0.6 s later; so bg is inactive whenever no
// result is shown. The cash effects sit outside bg, so they finish over the home screen.
//
// The geometry and look are layout tables (game/scenes/Layout.h); the pictures are generated art
// (UI/Result/... from tools/art/ResultGlyphs.cpp, and UI/cash); the sounds are the synthesized
// chime, bell arpeggio and money tick.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

class CompleteToastController;
class CompletitionChecker;
class MainOverlayView;
class ReturningCustomers;

// What the screen refers to but does not build; every part may be set on the controller later.
struct ResultScreenWorld {
    // The scene's completion checker: its progress fills the two pictures.
    engine::Ref<CompletitionChecker> checker;
    // The home screen, whose cash counter Continue counts up.
    engine::Ref<MainOverlayView> homeView;
    // The drawing canvas's picture (shown beside the design and saved on Continue). May be null;
    // the view's drawImg can be given it later.
    std::shared_ptr<engine::Sprite> drawing;
    // The game manager's returning customers. May be null.
    ReturningCustomers* returningCustomers = nullptr;
    // Where paid cash flies to: the home screen's cash counter, in reference pixels.
    engine::Vector2 cashTarget{390, 910};
};

// Builds the screen under `uiRoot` (an object under a Canvas, filling it), hidden. Call inside
// the scene's build, after the screens it must cover, so it is drawn above them.
CompleteToastController& BuildResultScreen(engine::Object& uiRoot, const ResultScreenWorld& world = {});
