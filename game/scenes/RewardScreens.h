#pragma once
// The day's-end pop-ups and the special offer: the tip jar (DayCompletedView), the gift box
// (GiftBoxView) and the special offer (SpecialOfferView), each a layout table under the game's UI
// root with its controller, wired. The controllers' Init is the game manager's to call.
//
// Layout (reference 540 x 960): centred cards over the dimmed parlour in the VIP pop-up's style,
// the jar, the gift or the skin straddling the card's top edge, a title and a line of text, what
// is offered on an inset plate, the teal rewarded-ad button with its video badge and a plain
// "no, thanks" that shows up after the delay. Cards spring in when they open; the ad button
// breathes while the player decides. The gift box's granted card shows the skin with a close.
//
// Pictures come from the generated interface art (tip jar, gift box, coin, cash, video badge) and
// the gun-skin icons.
namespace engine {
class Object;
}

class DayCompletedViewController;
class GiftBoxViewController;
class SpecialOfferViewController;

// Build inside the scene's build after the home and drawing screens and before the result screen,
// which fades out over them as they open; hidden.
DayCompletedViewController& BuildDayCompletedScreen(engine::Object& uiRoot);
GiftBoxViewController& BuildGiftBoxScreen(engine::Object& uiRoot);
SpecialOfferViewController& BuildSpecialOfferScreen(engine::Object& uiRoot);
