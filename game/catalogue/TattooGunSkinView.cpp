/*
 * Switches the screen's root node on and off; without that node Show and Hide do nothing and
 * IsShown gives false.
 */
#include "game/catalogue/TattooGunSkinView.h"

void TattooGunSkinView::Show() {
    if (auto* b = bg.get()) b->SetActive(true);
}

void TattooGunSkinView::Hide() {
    if (auto* b = bg.get()) b->SetActive(false);
}

bool TattooGunSkinView::IsShown() const {
    const auto* b = bg.get();
    return b && b->ActiveInHierarchy();
}
