/*
 * Builds the map from an object's own space to canvas space. NodeOf climbs through ParentNodeOf
 * until it meets a canvas or runs out of parents, and ChildNode then composes one step per level
 * on the way back down. Each node it builds from a rect has the pivot at own (0, 0), so rotation
 * and scale act about the pivot.
 */
#include "engine/ui/UiNode.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool UiNode::Contains(Vector2 canvasPoint) const {
    Affine2 inverse;
    // A frame with no inverse, such as one with a zero scale, contains no point.
    if (!frame.Invert(inverse)) return false;
    const Vector2 p = inverse.Apply(canvasPoint);
    return p.x >= min.x && p.x <= min.x + size.x && p.y >= min.y && p.y <= min.y + size.y;
}

UiNode RootNode() {
    UiNode node;
    node.size = {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    return node;
}

UiNode CanvasNode(const Canvas& canvas, const RectTransform* rect) {
    UiNode node;
    node.size = canvas.referenceResolution;
    const Vector2 pivot = rect ? rect->pivot : Vector2(0.5f, 0.5f);
    node.min = -pivot * node.size;
    // The origin cancels min, so the lower-left corner lands on canvas (0, 0) whatever the pivot:
    // at pivot 0.5 and 540 x 960, min is (-270, -480) and the origin (270, 480).
    node.frame.origin = pivot * node.size;
    return node;
}

UiNode ChildNode(const UiNode& parent, const RectTransform& rect, const Transform& transform) {
    UiNode node;
    const Vector2 span = rect.anchorMax - rect.anchorMin;
    // Anchors from 0 to 1 with a sizeDelta of -20 in a 540-wide parent give 520; equal anchors
    // leave the size to sizeDelta alone.
    node.size = parent.size * span + rect.sizeDelta;
    node.min = -rect.pivot * node.size;
    const Vector2 anchorPoint = rect.anchorMin + span * rect.pivot;
    const Vector2 pivotInParent = parent.min + parent.size * anchorPoint + rect.anchoredPosition +
                                  Vector2(transform.localPosition.x, transform.localPosition.y);
    Affine2 local;
    local.origin = pivotInParent;
    const Quaternion& q = transform.localRotation;
    const Vector3& s = transform.localScale;
    if (q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        local.axisX = {s.x, 0};
        local.axisY = {0, s.y};
    } else {
        // Rotations about x or y foreshorten (a card flip); about z they turn the widget.
        const glm::mat3 m = glm::mat3_cast(q);
        local.axisX = Vector2(m[0].x, m[0].y) * s.x;
        local.axisY = Vector2(m[1].x, m[1].y) * s.y;
    }
    node.frame = parent.frame * local;
    return node;
}

UiNode ParentNodeOf(const Object& object) {
    const Object* parent = object.parent();
    return parent ? NodeOf(*parent) : RootNode();
}

UiNode NodeOf(const Object& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (const auto* canvas = object.GetComponent<Canvas>()) return CanvasNode(*canvas, rect);
    const UiNode parent = ParentNodeOf(object);
    return rect ? ChildNode(parent, *rect, object.transform()) : parent;
}

}  // namespace engine::ui
