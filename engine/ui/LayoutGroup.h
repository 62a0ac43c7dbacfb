#pragma once
// Base of the layout groups: they place their active children that have a RectTransform, in
// child order, inside their own rectangle less the padding. Layout runs during the UI walks
// (before hit-testing and before painting), top-down, so a group sees its parent's final size;
// ApplyLayout() runs it at once for code that reads child positions in the same frame.
//
// With fitContent the group also resizes itself along its flow (a grid's height, a horizontal
// group's width ...) to hold its children: what a scroll list's content needs.
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {
class Object;
}

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    [[nodiscard]] float horizontal() const { return left + right; }
    [[nodiscard]] float vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class LayoutGroup : public UiBehaviour {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;

    void ApplyLayout();

    // The tree walk's entry points: first the group's own size (with fitContent), measured
    // against its parent's size; then its children inside `ownSize`.
    void FitOwnSize(Vector2 parentSize);
    virtual void LayoutChildren(Vector2 ownSize) = 0;

  protected:
    LayoutGroup() : UiBehaviour(UiRole::LayoutGroup) {}

    // The size the children need on each axis, padding included; negative: no opinion.
    [[nodiscard]] virtual Vector2 RequiredSize(Vector2 ownSize) const = 0;
    // 0 = start (left / top), 0.5 middle, 1 end, from childAlignment.
    [[nodiscard]] float AlignmentOnAxis(int axis) const;
    // Offset from the left / top edge where content of `required` size (padding excluded) starts.
    [[nodiscard]] float StartOffset(int axis, float required, Vector2 ownSize) const;
    // Anchors the child to the left (axis 0) or top (axis 1) edge, `pos` from it, `size` long.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    [[nodiscard]] int ActiveChildCount() const;
    [[nodiscard]] static bool TakesPart(const Object& child);
};

}  // namespace engine::ui
