#pragma once
// An on/off switch: a click flips isOn and raises onValueChanged with the new value. The
// checkmark `graphic` is enabled exactly while the toggle is on.
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& event) override;
    void UpdateVisualState() override;

  private:
    void ShowGraphic();

    bool isOn_ = true;
};

}  // namespace engine::ui
