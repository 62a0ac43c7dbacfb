/*
 * Plays the book's intro and outro through its transition events, and lets Escape close the book
 * while it is shown.
 */
#include "game/catalogue/TattooBookView.h"

#include "engine/input/Input.h"

void TattooBookView::Show() {
    if (auto* transitions = viewTransitionEvents.get()) transitions->PlayIntro();
}

void TattooBookView::Hide() {
    if (auto* transitions = viewTransitionEvents.get()) transitions->PlayOutro();
}

bool TattooBookView::IsShown() const {
    // A missing bg counts as not shown.
    const auto* b = bg.get();
    return b && b->ActiveInHierarchy();
}

void TattooBookView::Update() {
    if (IsShown() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
}
