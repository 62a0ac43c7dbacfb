#pragma once
// A value between minValue and maxValue, shown by a fill rectangle and/or a handle, and dragged
// by the pointer when interactable (a press jumps to the pointer, then it follows).
//
// The fill rectangle is stretched from the start of its parent to the value (or, when its Image
// is Filled, keeps its anchors and takes the value as its fill amount); the handle's anchors sit
// at the value. Both are laid out inside their parents, which also define the draggable area.
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    [[nodiscard]] float minValue() const { return min_; }
    [[nodiscard]] float maxValue() const { return max_; }
    [[nodiscard]] bool wholeNumbers() const { return whole_; }
    // Each re-applies the current value (clamped, rounded), raising onValueChanged if it moves.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);

    [[nodiscard]] float value() const { return value_; }
    // Clamped into [min, max] and rounded when wholeNumbers; onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at min, 1 at max (0 when min equals max).
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void UpdateVisualState() override;

  private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vector2 pointer);
    [[nodiscard]] int axis() const;
    [[nodiscard]] bool reversed() const;

    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

}  // namespace engine::ui
