/*
 * Switches the score breakdown's root on and off; Escape hides it straight from Update, without
 * going through the controller's Close.
 */
#include "game/rewards/ScoreBreakdownView.h"

#include "engine/input/Input.h"

void ScoreBreakdownView::Show() {
    if (auto* b = bg.get()) b->SetActive(true);
}

void ScoreBreakdownView::Hide() {
    if (auto* b = bg.get()) b->SetActive(false);
}

bool ScoreBreakdownView::IsShown() const {
    const auto* b = bg.get();
    return b && b->ActiveInHierarchy();
}

void ScoreBreakdownView::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
}
