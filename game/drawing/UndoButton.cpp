/*
 * Ties a UI button to the current canvas: taps go to its Undo, and every frame the button follows
 * CanUndo.
 */
#include "game/drawing/UndoButton.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/drawing/Drawable.h"

void UndoButton::Awake() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick.AddListener([] {
            // Looked up at each tap, so the listener holds no canvas pointer that could go stale.
            if (Drawable* canvas = Drawable::Instance.get()) canvas->Undo();
        });
}

void UndoButton::Update() {
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (!button) return;
    const Drawable* canvas = Drawable::Instance.get();
    const bool can = canvas && canvas->CanUndo();
    if (button->interactable != can) button->interactable = can;
}
