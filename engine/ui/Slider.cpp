/*
 * Holds a number in a range and mirrors it in the anchors of a fill and a handle. Every value
 * change goes through Set, which limits and rounds it, updates the visuals and then notifies.
 * Pointer input arrives through UpdateDrag, which turns a position on the track into a fraction
 * from 0 to 1 and takes the same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Slider::SetMinValue(float min) {
    min_ = min;
    Set(value_, true);
    // Set returns early when the value stays the same, yet its place in the range may have moved:
    // value 5 with the maximum going from 10 to 20 drops from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // Also works for a reversed range: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::Set(float value, bool notify) {
    // The range may be given in either order (min above max), as an editor allows.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::round(v);
    // NaN passes through clamp and never equals value_, so it has to be replaced before the
    // comparison.
    if (std::isnan(v)) v = min_;
    if (v == value_) return;
    // Stored before the event, so a listener reads the new value, and one that sets the same value
    // again ends at the check above.
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Both anchors are reset first so that a change of direction leaves no old limit on the
        // other side or axis.
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        auto* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->SetFillAmount(t);
        } else if (reversed()) {
            // At 0.3 the fill covers 0.7 to 1 of its parent.
            fill->anchorMin[a] = 1 - t;
        } else {
            fill->anchorMax[a] = t;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        handle->anchorMin[a] = handle->anchorMax[a] = reversed() ? 1 - t : t;
    }
}

void Slider::UpdateVisualState() {
    Selectable::UpdateVisualState();
    // Repeated with each visual refresh, so direct writes to direction, fillRect or handleRect
    // show without a setter call.
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(event.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(event.position);
}

void Slider::UpdateDrag(Vector2 pointer) {
    // The handle's or the fill's parent is the track; without either, the slider itself.
    const RectTransform* track = nullptr;
    // The handle's parent is tried first; the fill's counts only if that gave no track.
    for (const RectTransform* part : {handleRect.get(), fillRect.get()}) {
        if (!part || track) continue;
        if (const Object* parent = part->gameObject().parent()) track = parent->GetComponent<RectTransform>();
    }
    if (!track) track = gameObject().GetComponent<RectTransform>();
    if (!track) return;
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(pointer, local)) return;
    const UiRect r = track->rect();
    const int a = axis();
    const float length = a == 0 ? r.width : r.height;
    if (length <= 0) return;
    // The rectangle starts at minus pivot times size, so its start is subtracted: on a track 200
    // wide with pivot 0.5, local x 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float t = std::clamp(((a == 0 ? local.x - r.x : local.y - r.y)) / length, 0.0f, 1.0f);
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace engine::ui
