#pragma once
// The tip jar's lucky dial (TipDialController): a card over the tip jar with the dial picture, its
// swinging needle and the stop button, wired to the tip jar it opens with. Build after the
// day's-end pop-ups, so it draws over them; hidden.
namespace engine {
class Object;
}

class DayCompletedViewController;
class TipDialController;

TipDialController& BuildTipDialScreen(engine::Object& uiRoot, DayCompletedViewController& tipJar);
