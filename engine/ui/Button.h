#pragma once
// A button: onClick runs when a press and its release land on it (or on its children) while it
// is active and interactable. Code can run the click as if tapped with onClick.Invoke().
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace engine::ui
