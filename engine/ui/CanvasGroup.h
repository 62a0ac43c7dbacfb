#pragma once
// Settings for an object and everything below it: alpha multiplies down the tree; interactable
// false makes every selectable below non-interactable; blocksRaycasts false lets the pointer pass
// through every graphic below (an alpha-0 group still blocks unless this is cleared, as pop-ups
// expect when they hide groups). ignoreParentGroups starts afresh from this group. A disabled
// group has no effect.
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasGroup : public UiBehaviour {
  public:
    CanvasGroup() : UiBehaviour(UiRole::CanvasGroup) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
