#pragma once
// Applies the stored accessibility choices when the game scene starts, and lets the settings
// screen change them: each change is stored at once and shown on every screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AccessibilityView;

class AccessibilitySettingsController : public engine::Behaviour {
  public:
    engine::Ref<AccessibilityView> view;

    // Shows the stored choices on the view.
    void Refresh();

  protected:
    void Awake() override;
    void Start() override;
};
