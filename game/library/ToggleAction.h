#pragma once
// Two event lists raised alternately: on, off, on, ...
#include "engine/core/Component.h"
#include "engine/ui/Event.h"

namespace VeskLibrary {

class ToggleAction : public engine::Behaviour {
  public:
    bool toggleOn = false;
    engine::ui::Event<> onEvents;
    engine::ui::Event<> offEvents;

    void CallNextToggleableAction() {
        (toggleOn ? onEvents : offEvents).Invoke();
        toggleOn = !toggleOn;
    }
    // `nextState` is the state the next call leaves: false makes that call raise the on events.
    void SetNextState(bool nextState) { toggleOn = !nextState; }
    // Raises the off events only when the next call would raise them.
    void CallOffActionIfOn() {
        if (toggleOn) return;
        offEvents.Invoke();
        toggleOn = true;
    }
};

}  // namespace VeskLibrary
