/*
 * Each handler runs the base button's handling first, then updates the remembered press. Release
 * and leaving share ForgetPress, so one press followed by both raises onPointerExit once.
 */
#include "game/library/PointerListener.h"

namespace VeskLibrary {

void PointerListener::OnPointerDown(engine::ui::PointerEventData& event) {
    Button::OnPointerDown(event);
    if (IsInteractable()) {
        onPointerDown.Invoke();
        clicked = true;
    } else {
        clicked = false;
        onPointerExit.Invoke();
    }
}

void PointerListener::OnPointerUp(engine::ui::PointerEventData& event) {
    Button::OnPointerUp(event);
    ForgetPress();
}

void PointerListener::OnPointerExit(engine::ui::PointerEventData& event) {
    Button::OnPointerExit(event);
    ForgetPress();
}

void PointerListener::ForgetPress() {
    if (!clicked) return;
    // Cleared before raising, so a listener already sees no press.
    clicked = false;
    onPointerExit.Invoke();
}

}  // namespace VeskLibrary
