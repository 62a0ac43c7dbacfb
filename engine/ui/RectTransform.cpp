/*
 * Turns layout requests into the five stored fields (anchors, pivot, position, size delta) and
 * answers geometry queries from the node computed for the object. The setters write only those
 * fields, so the position or size they give depends on the anchors and pivot in force at the call.
 * Queries go through NodeOf, whose frame maps the object's own space, with the pivot at its
 * origin, to the canvas.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {

RectTransform& RectTransform::Of(Object& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

// The pivot share of the change goes into the position so that the upper-right corner stays. With
// pivot 0.5, size 100 and position 0, moving the offset from -50 to -30 gives size 80 and position
// 10, and offsetMax is still 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = ParentNodeOf(gameObject()).size;
    // The anchored area already supplies part of the size: in a parent 540 wide with anchors 0 and
    // 1, a size of 500 stores -40.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    anchorMin[i] = anchorMax[i] = fromEnd ? 1.0f : 0.0f;
    sizeDelta[i] = size;
    // Top edge, inset 10, size 40, pivot 0.5 gives -30, which puts the upper side at -10.
    anchoredPosition[i] = fromEnd ? -inset - size * (1 - pivot[i]) : inset + size * pivot[i];
}

UiRect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::size() const {
    return NodeOf(gameObject()).size;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const UiNode node = NodeOf(gameObject());
    const Affine2& m = node.frame;
    return {m.Apply(node.min), m.Apply(node.min + Vector2(0, node.size.y)), m.Apply(node.min + node.size),
            m.Apply(node.min + Vector2(node.size.x, 0))};
}

UiRect RectTransform::worldRect() const {
    return NodeOf(gameObject()).bounds();
}

Vector2 RectTransform::WorldPivot() const {
    return NodeOf(gameObject()).frame.origin;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    Affine2 inverse;
    // A frame that cannot be inverted leaves `local` untouched.
    if (!NodeOf(gameObject()).frame.Invert(inverse)) return false;
    local = inverse.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return NodeOf(gameObject()).Contains(screen);
}

}  // namespace engine::ui
