#pragma once
// Base of the widgets the player presses (Button, Toggle, Slider). It follows the pointer (down,
// inside) and shows its state on its target graphic (by default the Graphic on its own object):
//   normal;  pressed: darker and 2 px down while held inside;  disabled: grey at 50 % alpha.
// The look is applied once per frame just before painting, so changing `interactable` or a
// canvas group shows in the same frame.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.85f, 0.85f, 0.85f, 0.5f};
    bool greyWhenDisabled = true;
    Vector2 pressedOffset{0, -2};
};

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // null: the Graphic on this object, found when first needed

    // Its own flag and every enabled canvas group above it (up to one that ignores its parents).
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool isPointerDown() const { return pointerDown_; }
    [[nodiscard]] bool isPointerInside() const { return pointerInside_; }
    [[nodiscard]] State currentState() const;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

    // Puts the look for the current state on the target graphic; widgets also refresh what they
    // drive here (a slider's fill and handle). Run for every enabled selectable before painting.
    virtual void UpdateVisualState();

    // Enabled selectables on active objects, in the order they were enabled.
    [[nodiscard]] static const std::vector<Selectable*>& AllSelectables();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Graphic* ResolveTargetGraphic();

    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine::ui
