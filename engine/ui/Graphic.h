#pragma once
// Something the UI paints: the base of Image and Text. It is hit by the pointer when
// raycastTarget is set (whatever its alpha: an invisible image is how a tap area is made).
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

class RectTransform;

// The look a Selectable puts on its target graphic for its state. `tint` multiplies the
// graphic's colour; its alpha and `offset` (canvas pixels) apply to the graphic's object and
// everything below it, so a button's label fades and moves with the button.
struct TransitionLook {
    Color tint = Color::White();
    bool grey = false;  // draw the colour as its grey (disabled look)
    Vector2 offset{0, 0};
};

// Where the tree walk puts a graphic this frame.
struct GraphicPlacement {
    UiRect rect;                // canvas space, scale applied, before rotation
    float rotationDegrees = 0;  // around the rect's centre
    bool mirrored = false;      // flipped left to right (about the rect's centre) before the turn
    float scale = 1;            // vertical scale of the object (text sizes follow it)
    float alpha = 1;            // canvas groups and transition alpha above and at this object
};

class Graphic : public UiBehaviour {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    [[nodiscard]] RectTransform& rectTransform() const;

    void SetTransitionLook(const TransitionLook& look) { look_ = look; }
    [[nodiscard]] const TransitionLook& transitionLook() const { return look_; }

    // Called by the tree walk, back to front.
    virtual void Paint(UiPainter& painter, const GraphicPlacement& at) = 0;

  protected:
    Graphic() : UiBehaviour(UiRole::Graphic) {}
    // `color` with the transition tint and grey applied and `alpha` multiplied in.
    [[nodiscard]] Color PaintColor(float alpha) const;

  private:
    TransitionLook look_;
};

}  // namespace engine::ui
