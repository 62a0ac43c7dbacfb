/*
 * Switches the gallery's wall and detail card; Hide turns off both, so the next Show brings up the
 * wall without an old card.
 */
#include "game/customers/GalleryView.h"

void GalleryView::Show() {
    if (auto* b = bg.get()) b->SetActive(true);
}

void GalleryView::Hide() {
    if (auto* d = detail.get()) d->SetActive(false);
    if (auto* b = bg.get()) b->SetActive(false);
}

bool GalleryView::IsShown() const {
    const auto* b = bg.get();
    return b && b->ActiveInHierarchy();
}

bool GalleryView::DetailShown() const {
    const auto* d = detail.get();
    return d && d->ActiveInHierarchy();
}
