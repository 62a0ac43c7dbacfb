#pragma once
// The gallery screen: its layout table (the widgets of GalleryView) under the game's UI root, the
// template of a polaroid on its wall and the controller, wired, with the home screen's gallery
// button opening it. The controller's Init is done here, once the view is bound.
//
// Layout (reference 540 x 960): a charcoal card over the dimmed parlour; on top the title, the
// count and close; below, the wall: two columns of polaroids (cream frames, slightly askew, each
// with the photo on skin, the design, the customer, three stars and the date) scrolling up and
// down. A polaroid opens as a second card: the picture large in its frame with the customer, the
// stars and the date, the replay's line, replay (teal) and export (pink), and the folder field.
namespace engine {
class Object;
}

class GalleryController;
class MainOverlayView;

// Builds the screen under `uiRoot` (an object under a Canvas, filling it), hidden; `home`'s
// gallery button opens it.
GalleryController& BuildGalleryScreen(engine::Object& uiRoot, MainOverlayView* home);
