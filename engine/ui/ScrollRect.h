#pragma once
// A scroll list: the pointer drags `content` inside `viewport` (by default the scroll rect's own
// rectangle), along the enabled axes. The content is held so it always covers the viewport; a
// content smaller than the viewport stays put, placed by its pivot. After a drag the content
// glides on and slows down (inertia). Everything below the scroll rect is clipped to the
// viewport, for painting and for the pointer alike.
//
// Buttons inside the list still click on a tap; once a press moves past the drag threshold the
// list takes it over and the button's press is cancelled.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    ScrollRect() : UiBehaviour(UiRole::ScrollRect) {}

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    // Raised in LateUpdate when normalizedPosition changed during the frame.
    Event<Vector2> onValueChanged;

    // 0 = left / bottom end of the content in view, 1 = right / top end. A content that fits in
    // the viewport reads 0 on that axis.
    [[nodiscard]] Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    [[nodiscard]] Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    [[nodiscard]] bool dragging() const { return dragging_; }

    [[nodiscard]] const RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

  protected:
    void LateUpdate() override;

  private:
    struct Extents {
        Vector2 viewMin, viewMax, contentMin, contentMax;
    };
    // Content and viewport in the viewport's own space; false without content or viewport.
    [[nodiscard]] bool Measure(Extents& out) const;
    // How far (viewport space) the content must move to cover the viewport again.
    [[nodiscard]] Vector2 ClampOffset() const;
    // Moves the content by a viewport-space offset, on the enabled axes only when `masked`.
    void MoveContentBy(Vector2 viewOffset, bool masked);
    [[nodiscard]] bool AxisEnabled(int axis) const { return axis == 0 ? horizontal : vertical; }

    bool dragging_ = false;
    Vector2 pointerStartLocal_{0, 0};
    Vector2 contentStartPosition_{0, 0};
    Vector2 velocity_{0, 0};
    Vector2 prevContentPosition_{0, 0};
    Vector2 prevNormalized_{0, 0};
    bool hasPrevNormalized_ = false;
};

}  // namespace engine::ui
