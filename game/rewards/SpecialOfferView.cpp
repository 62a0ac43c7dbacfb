/*
 * Switches the special offer's root and card together; it counts as shown only while the root is
 * active in the hierarchy.
 */
#include "game/rewards/SpecialOfferView.h"

void SpecialOfferView::Show() {
    if (auto* root = bg.get()) root->SetActive(true);
    if (auto* card = bg2.get()) card->SetActive(true);
}

void SpecialOfferView::Hide() {
    if (auto* root = bg.get()) root->SetActive(false);
    if (auto* card = bg2.get()) card->SetActive(false);
}

bool SpecialOfferView::IsShown() const {
    const engine::Object* root = bg.get();
    return root && root->ActiveInHierarchy();
}
