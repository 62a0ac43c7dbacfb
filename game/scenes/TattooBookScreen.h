#pragma once
// The tattoo book: its layout table (the widgets of TattooBookView) under the game's UI root, the
// template of its page cells (TattooGridButton) and the controller, wired. The controller starts
// with the scene (it subscribes and marks the designs not yet played in its Start).
//
// Layout (reference 540 x 960): a charcoal card over the dimmed parlour; on top the title, close,
// and the two page tabs (regular, seasonal); in the middle the page's 15 cells, 3 columns by 5
// rows, under a lock panel with the star price and the unlock-by-video button while the page is
// closed; at the foot previous, "n / m" and next.
namespace engine {
class Object;
}

class TattooBookController;

// Builds the book under `uiRoot` (an object under a Canvas, filling it), hidden.
TattooBookController& BuildTattooBookScreen(engine::Object& uiRoot);
