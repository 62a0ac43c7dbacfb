#pragma once
// A button that also reports the press itself, for areas that react on touch-down rather than
// on a click (the drawing screen's cancel area).
//
// On a press: when interactable (its own flag and its canvas groups) it raises onPointerDown and
// remembers the press; when not, it forgets any press and raises onPointerExit. When the pointer
// then leaves it or is released, a remembered press is forgotten and onPointerExit raised; with
// no press remembered, leaving or releasing raises nothing. The button's own handling (pressed
// look, onClick) runs first in every case.
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"

namespace VeskLibrary {

class PointerListener : public engine::ui::Button {
  public:
    engine::ui::Event<> onPointerDown;
    engine::ui::Event<> onPointerExit;
    bool clicked = false;  // a press is remembered

    void OnPointerDown(engine::ui::PointerEventData& event) override;
    void OnPointerUp(engine::ui::PointerEventData& event) override;
    void OnPointerExit(engine::ui::PointerEventData& event) override;

  private:
    void ForgetPress();
};

}  // namespace VeskLibrary
