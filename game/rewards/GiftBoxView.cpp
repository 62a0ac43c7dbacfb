/*
 * Switches the gift box's root and cards on and off; Show leaves the granted card alone, so Hide
 * must clear it before the next opening.
 */
#include "game/rewards/GiftBoxView.h"

void GiftBoxView::Show() {
    if (auto* root = bg.get()) root->SetActive(true);
    if (auto* card = bg2.get()) card->SetActive(true);
}

void GiftBoxView::Hide() {
    if (auto* root = bg.get()) root->SetActive(false);
    if (auto* card = bg2.get()) card->SetActive(false);
    if (auto* reward = rewardBg.get()) reward->SetActive(false);
}

bool GiftBoxView::IsShown() const {
    const engine::Object* root = bg.get();
    return root && root->ActiveInHierarchy();
}
