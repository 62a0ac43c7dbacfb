#pragma once
// The drawing screen as data (what an editor would store): the screen's widgets under the game's
// UI root, the yes/no prompt, the snapshot camera, the outline over the skin, and the controller
// with its views, all wired. Each part of the screen is a layout table (game/scenes/Layout.h) and
// the behaviour its builder adds; the views bind their widgets by path. The canvas, the skin and
// the gun are the canvas builder's; this screen only refers to them.
//
// Layout (reference 540 x 960): the top band (85-100 %) holds the reference picture in a card,
// the reset button and the customer's portrait; the middle band (37-85 %) is left open over the
// skin, with a tap area for the panels, the emoji bubble, the idle hand hint and the tutorial
// hints; the bottom band holds the tool bar (width, colour, erase by ad, vibration), the colour or
// width panel above it and the done button, which pulses once the drawing is good enough.
//
// Every picture comes from the generated art: the interface art ("UI/erase", "UI/hand",
// "UI/pen_small", "Emoji/Love_01" ...) and the screen's own glyphs ("UI/Draw/...": tool tiles,
// selection frames, the lessons' rings), drawn by tools/art/DrawGlyphs.cpp.
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Object;
class Scene;
namespace ui {
class Canvas;
}
}  // namespace engine

class CompletitionChecker;
class DrawView;
class DrawViewController;
class Drawable;
class FinishView;
class ScreenCapture;
class TutorialsController;

// What the screen refers to but does not build.
struct DrawScreenWorld {
    // The canvas. Its object is shown and hidden with the screen, its maskLayer receives each
    // design's mask (one is made when it has none and has not woken yet), its sprite is what the
    // probe and the live feedback score, and its tutorial hooks are wired to the controller.
    engine::Ref<Drawable> drawable;
    // The gun; null: the canvas's own `brush`.
    engine::Ref<engine::Object> brush;
    // The scene's completion checker (probe and live feedback runs).
    engine::Ref<CompletitionChecker> checker;
    // The camera that shows the skin; places the fill tutorial's world marker. May be null.
    engine::Ref<engine::Camera> worldCamera;
};

struct DrawScreen {
    engine::Ref<engine::Object> root;  // DrawView's bg
    engine::Ref<DrawViewController> controller;
    engine::Ref<DrawView> view;
    engine::Ref<FinishView> finishView;
    engine::Ref<ScreenCapture> screenCapture;
};

// Builds the screen under `uiRoot` (an object under a Canvas, filling it) and hides it, canvas and
// gun included: the home screen shows it when a level starts. Call inside the scene's build, so
// nothing wakes before the wiring is done. The controller's Init is the game manager's to call.
DrawScreen BuildDrawScreen(engine::Object& uiRoot, const DrawScreenWorld& world);

// The tutorials' own canvas with the press-and-hold hint, and the controller that shows it. The
// hint sits just below the skin, where the drawing screen is see-through: give the canvas a
// `sortOrder` below the game screens' canvas, so the finish prompt's backdrop covers the hint.
// Call inside the scene's build.
engine::Ref<TutorialsController> BuildTutorials(engine::Scene& scene, int sortOrder);
