/*
 * Keeps the pointer flags of a pressable widget, derives its state from them and from the canvas
 * groups above, and pushes the matching look to a graphic. Pointer events only set flags; the look
 * follows when UpdateVisualState runs. Enabling and disabling maintain the shared registry behind
 * AllSelectables.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {
namespace {

// Never destroyed: the runtime may tear down selectables during static destruction.
std::vector<Selectable*>& Registry() {
    static auto* all = new std::vector<Selectable*>;
    return *all;
}

}  // namespace

// This is the live list: enabling or disabling a selectable while iterating over it invalidates
// the iterators.
const std::vector<Selectable*>& Selectable::AllSelectables() {
    return Registry();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Object* o = &gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            const auto* ui = AsUiBehaviour(c.get());
            if (!ui || ui->role() != UiRole::CanvasGroup) continue;
            const auto* group = static_cast<const CanvasGroup*>(ui);
            if (!group->enabled()) continue;
            // The nearest group decides first: one that blocks ends the search, and one that
            // ignores its parents hides any blocking group further up.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A held press that slides off shows Normal and turns Pressed again on return.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData& event) {
    pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData& event) {
    pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData& event) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData& event) {
    pointerInside_ = false;
}

Graphic* Selectable::ResolveTargetGraphic() {
    if (Graphic* g = targetGraphic.get()) return g;
    Graphic* own = gameObject().GetComponent<Graphic>();
    // Only a found graphic is remembered, so one added later is still picked up.
    if (own) targetGraphic = own;
    return own;
}

void Selectable::UpdateVisualState() {
    Graphic* g = ResolveTargetGraphic();
    if (!g) return;
    if (transition == Transition::None) {
        // An empty look clears the tint left from before the transition was switched off.
        g->SetTransitionLook({});
        return;
    }
    switch (currentState()) {
        case State::Normal:
            g->SetTransitionLook({colors.normalColor, false, {0, 0}});
            break;
        case State::Pressed:
            g->SetTransitionLook({colors.pressedColor, false, colors.pressedOffset});
            break;
        case State::Disabled:
            g->SetTransitionLook({colors.disabledColor, colors.greyWhenDisabled, {0, 0}});
            break;
    }
}

void Selectable::OnEnable() {
    Registry().push_back(this);
}

void Selectable::OnDisable() {
    std::erase(Registry(), this);
    // Stale flags would show the widget as pressed when it is enabled again. The look is reset
    // here because the per-frame refresh covers only enabled selectables.
    pointerDown_ = pointerInside_ = false;
    if (Graphic* g = targetGraphic.get()) g->SetTransitionLook({});
}

}  // namespace engine::ui
