/*
 * Opens and closes the settings screen, switching canvas drawing off as it opens and back on as
 * soon as closing begins; Update sends the Escape key down the same Hide path.
 */
#include "game/core/SettingsView.h"

#include "engine/input/Input.h"
#include "game/drawing/Drawable.h"

namespace {

void SetCanDraw(bool canDraw) {
    if (Drawable* canvas = Drawable::Instance.get()) canvas->Can_Draw = canDraw;
}

}  // namespace

void SettingsView::Show() {
    SetCanDraw(false);
    if (auto* transitions = viewTransitionEvents.get()) transitions->PlayIntro();
    if (auto* root = bg.get()) root->SetActive(true);
}

void SettingsView::Hide() {
    SetCanDraw(true);
    if (auto* transitions = viewTransitionEvents.get()) {
        transitions->PlayOutro();
    } else if (auto* root = bg.get()) {
        // With no transitions bound, no outro runs to hide the root, so it is deactivated
        // directly.
        root->SetActive(false);
    }
}

bool SettingsView::IsShown() const {
    const auto* root = bg.get();
    return root && root->ActiveInHierarchy();
}

void SettingsView::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
}
