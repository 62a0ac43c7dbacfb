#pragma once
// Where a UI object is: its map to canvas space and its own rectangle. The tree walk computes
// these top-down; the standalone queries (RectTransform::worldRect and friends) walk up.
#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;
class RectTransform;

struct UiNode {
    Affine2 frame;      // own space → canvas space; the pivot is at own (0, 0)
    Vector2 min{0, 0};  // own rectangle's lower-left corner, own space
    Vector2 size{0, 0};

    [[nodiscard]] UiRect localRect() const { return {min.x, min.y, size.x, size.y}; }
    [[nodiscard]] UiRect bounds() const { return MappedBounds(frame, min, size); }
    [[nodiscard]] bool Contains(Vector2 canvasPoint) const;
};

// The space above every canvas: the reference layout, 540 x 960 from (0, 0).
UiNode RootNode();
// A canvas covers its reference resolution; its own anchors and position are ignored.
UiNode CanvasNode(const Canvas& canvas, const RectTransform* rect);
UiNode ChildNode(const UiNode& parent, const RectTransform& rect, const Transform& transform);
// The rectangle an object's layout is measured against (its nearest laid-out ancestor).
UiNode ParentNodeOf(const Object& object);
UiNode NodeOf(const Object& object);

}  // namespace engine::ui
