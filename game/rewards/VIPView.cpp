/*
 * Switches the pop-up's root on and off; without a root, IsShown answers false.
 */
#include "game/rewards/VIPView.h"

void VIPView::Show() {
    if (auto* root = bg.get()) root->SetActive(true);
}

void VIPView::Hide() {
    if (auto* root = bg.get()) root->SetActive(false);
}

bool VIPView::IsShown() const {
    const engine::Object* root = bg.get();
    return root && root->ActiveInHierarchy();
}
