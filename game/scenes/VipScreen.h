#pragma once
// The VIP pop-up: its layout table (the widgets of VIPView) under the game's UI root, and the
// controller, wired. The controller's Init is the game manager's to call.
//
// Layout (reference 540 x 960): a centred card over the dimmed parlour, the VIP crown straddling
// its top edge, the title and a line of text, the VIP's pay with a coin on an inset plate, the
// teal "take the job" button with the video badge and a plain "no, thanks" below it. The card
// springs in each time the pop-up opens; the take button breathes slowly while it waits.
//
// Pictures come from the generated interface art (crown, coin, video badge).
namespace engine {
class Object;
}

class VIPViewController;

// Builds the pop-up under `uiRoot` (an object under a Canvas, filling it), hidden. Call inside
// the scene's build after the home, drawing and result screens, so it is drawn above them.
VIPViewController& BuildVipScreen(engine::Object& uiRoot);
