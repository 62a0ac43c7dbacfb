#pragma once
// A button's operation that opens the ad-mediation SDK's debugger screen (a debug-panel tool).
#include "engine/core/Component.h"

class MediationDebugger : public engine::Behaviour {
  public:
    void ShowMediationDebugger();
};
