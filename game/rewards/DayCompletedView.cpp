/*
 * Switches the pop-up's root and card together; IsShown asks for the root's state in the
 * hierarchy, so an inactive parent counts as hidden.
 */
#include "game/rewards/DayCompletedView.h"

void DayCompletedView::Show() {
    if (auto* root = bg.get()) root->SetActive(true);
    if (auto* card = bg2.get()) card->SetActive(true);
}

void DayCompletedView::Hide() {
    if (auto* root = bg.get()) root->SetActive(false);
    if (auto* card = bg2.get()) card->SetActive(false);
}

bool DayCompletedView::IsShown() const {
    const engine::Object* root = bg.get();
    return root && root->ActiveInHierarchy();
}
