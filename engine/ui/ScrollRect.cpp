/*
 * Moves a content rectangle under a viewport by changing only the content's anchoredPosition.
 * Measure brings both rectangles into viewport space, ClampOffset derives the correction from
 * them, and MoveContentBy converts a viewport offset to the content's parent space. Drag events
 * place the content directly, while LateUpdate estimates the speed during a drag, runs the glide
 * after it and raises onValueChanged. A drag counts only between a successful OnBeginDrag and
 * OnEndDrag.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {

const RectTransform* ScrollRect::viewRect() const {
    if (const RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Extents& out) const {
    const RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v) return false;
    const UiNode view = NodeOf(v->gameObject());
    Affine2 toView;
    if (!view.frame.Invert(toView)) return false;
    const UiNode cn = NodeOf(c->gameObject());
    const UiRect b = MappedBounds(toView * cn.frame, cn.min, cn.size);
    out.viewMin = view.min;
    out.viewMax = view.min + view.size;
    out.contentMin = {b.x, b.y};
    out.contentMax = {b.x + b.width, b.y + b.height};
    // A content smaller than the view is treated as the view's size, spread around its pivot,
    // so it rests where its pivot puts it.
    for (int a = 0; a < 2; ++a) {
        // For a view of 400 and a content of 300 with pivot 1, the excess of 100 all goes below,
        // so the content's top edge lines up with the view's top. After this step the content
        // extent is at least the view's, which ClampOffset and the range computations rely on.
        const float excess = (out.viewMax[a] - out.viewMin[a]) - (out.contentMax[a] - out.contentMin[a]);
        if (excess > 0) {
            out.contentMin[a] -= excess * c->pivot[a];
            out.contentMax[a] += excess * (1 - c->pivot[a]);
        }
    }
    return true;
}

Vector2 ScrollRect::ClampOffset() const {
    Extents e;
    if (!Measure(e)) return {0, 0};
    Vector2 offset{0, 0};
    for (int a = 0; a < 2; ++a) {
        if (!AxisEnabled(a)) continue;
        // With the view's end at 400 and the content's at 380 the offset is +20. Closing a gap at
        // one end cannot open one at the other, because the measured content is never shorter than
        // the view.
        if (e.contentMax[a] < e.viewMax[a]) {
            offset[a] = e.viewMax[a] - e.contentMax[a];
        } else if (e.contentMin[a] > e.viewMin[a]) {
            offset[a] = e.viewMin[a] - e.contentMin[a];
        }
    }
    return offset;
}

void ScrollRect::MoveContentBy(Vector2 viewOffset, bool masked) {
    RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v) return;
    if (masked) {
        if (!horizontal) viewOffset.x = 0;
        if (!vertical) viewOffset.y = 0;
    }
    if (viewOffset == Vector2(0, 0)) return;
    // Viewport space → canvas → the content's parent space, where anchoredPosition lives.
    const Vector2 canvasOffset = NodeOf(v->gameObject()).frame.ApplyVector(viewOffset);
    Affine2 toParent;
    if (!ParentNodeOf(c->gameObject()).frame.Invert(toParent)) return;
    // An offset is a difference between points, so it is mapped as a vector, without the frames'
    // translation.
    c->anchoredPosition += toParent.ApplyVector(canvasOffset);
}

Vector2 ScrollRect::normalizedPosition() const {
    Extents e;
    Vector2 out{0, 0};
    if (!Measure(e)) return out;
    for (int a = 0; a < 2; ++a) {
        const float range = (e.contentMax[a] - e.contentMin[a]) - (e.viewMax[a] - e.viewMin[a]);
        // A view from 0 to 400 over a content from -150 to 850 has a range of 600 and reads 150 /
        // 600 = 0.25. The small threshold avoids dividing by a range that is only rounding noise.
        if (range > 0.0001f) out[a] = (e.viewMin[a] - e.contentMin[a]) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Extents e;
    if (!Measure(e)) return;
    Vector2 offset{0, 0};
    for (int a = 0; a < 2; ++a) {
        const float range = (e.contentMax[a] - e.contentMin[a]) - (e.viewMax[a] - e.viewMin[a]);
        if (range <= 0) continue;
        // fmax and fmin return the other argument when one is NaN, so a NaN position counts as 0.
        const float t = std::fmin(std::fmax(position[a], 0.0f), 1.0f);
        offset[a] = (e.viewMin[a] - t * range) - e.contentMin[a];
    }
    // Unmasked, so code can scroll an axis that the pointer may not drag. The glide is dropped, or
    // it would carry the content away from the position just set.
    MoveContentBy(offset, false);
    velocity_ = {0, 0};
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    // The other axis is read back and passed through, so it stays in place as long as it was
    // within bounds.
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
    // A press stops a gliding list at once, even when no drag follows.
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    const RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c || !isActiveAndEnabled()) return;
    // From where the press began, not where the drag threshold was passed: the content stays
    // under the finger.
    if (!v->ScreenPointToLocalPoint(event.pressPosition, pointerStartLocal_)) return;
    contentStartPosition_ = c->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!dragging_ || !v || !c || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!v->ScreenPointToLocalPoint(event.position, local)) return;
    // Back to where the drag began, then by the whole pointer movement, then held in bounds.
    const Vector2 start = contentStartPosition_;
    // Starting over from the stored position on each event keeps errors from adding up, and a
    // pointer that went past an end picks the content up again at the same spot when it returns.
    // Disabled axes are not reset, so other code may move them meanwhile.
    if (horizontal) c->anchoredPosition.x = start.x;
    if (vertical) c->anchoredPosition.y = start.y;
    MoveContentBy(local - pointerStartLocal_, true);
    MoveContentBy(ClampOffset(), true);
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
    // velocity_ is kept: LateUpdate glides on with it.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // The UI keeps moving while the game is paused (time scale 0 under a rewarded ad).
    const float dt = Time::unscaledDeltaTime;
    if (!dragging_ && dt > 0) {
        if (inertia && velocity_ != Vector2(0, 0)) {
            // velocity_ is in anchoredPosition units per second, so it is added without
            // conversion.
            c->anchoredPosition += velocity_ * dt;
            const Vector2 offset = ClampOffset();
            for (int a = 0; a < 2; ++a) {
                // Hitting an end stops the glide on that axis.
                if (offset[a] != 0) velocity_[a] = 0;
                // The power makes the slowdown independent of the frame rate: at 60 frames per
                // second each frame keeps about 0.967 of the speed, and 60 of them keep 0.135.
                // Decay alone would never reach zero, hence the cut-off below 1 unit per second.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
            }
            MoveContentBy(offset, true);
        } else {
            velocity_ = {0, 0};
            // Also runs at rest, so a content or viewport that changed size is brought back into
            // bounds.
            MoveContentBy(ClampOffset(), true);
        }
    }
    if (dragging_ && inertia && dt > 0) {
        const Vector2 moved = (c->anchoredPosition - prevContentPosition_) / dt;
        // Blends in a sixth of the measured speed per frame at 60 frames per second, and all of it
        // from 0.1 s upwards. One uneven frame hardly affects the glide, and holding still before
        // release lets the speed fade.
        velocity_ += (moved - velocity_) * std::fmin(1.0f, dt * 10);
    }
    // Recorded on frames without a drag too, so the first drag frame does not measure older
    // movement as speed.
    prevContentPosition_ = c->anchoredPosition;
    const Vector2 now = normalizedPosition();
    if (!hasPrevNormalized_ || now != prevNormalized_) {
        // The first pass only records the starting position; listeners hear of changes after it.
        const bool first = !hasPrevNormalized_;
        hasPrevNormalized_ = true;
        prevNormalized_ = now;
        if (!first) onValueChanged.Invoke(now);
    }
}

}  // namespace engine::ui
