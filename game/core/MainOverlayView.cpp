/*
 * Switches `bg` on or off, and does nothing while it is unbound.
 */
#include "game/core/MainOverlayView.h"

void MainOverlayView::Show() {
    if (bg) bg->SetActive(true);
}

void MainOverlayView::Hide() {
    if (bg) bg->SetActive(false);
}
