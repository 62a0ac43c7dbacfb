#pragma once
// The layout of a UI object inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0 = left/bottom, 1 = right/top). With both
// anchors at one point the object has a fixed size (`sizeDelta`) and sits at `anchoredPosition`
// from that point; with anchors apart it stretches with the parent and `sizeDelta` is how much
// larger than the anchored area it is. `pivot` is the point of the object's own rectangle that
// `anchoredPosition` places, and the centre of its scale and rotation. All in reference-layout
// pixels (the canvas is 540 x 960, origin bottom-left, y up).
//
// The object's Transform still counts: localScale and localRotation apply around the pivot and
// carry down to the children (a pulsing button scales its label too); localPosition (x, y) is an
// extra offset on top of the layout, normally zero. An object without a RectTransform inside a
// UI tree takes its parent's rectangle unchanged.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiPainter.h"

namespace engine {
class Object;
}

namespace engine::ui {

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Bottom, Top };

    RectTransform() { AddKind(kRectTransformKind); }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(Object& object);

    // Distance of the lower-left corner from the lower-left anchor, and of the upper-right corner
    // from the upper-right anchor. Setting one keeps the other corner where it is.
    [[nodiscard]] Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    [[nodiscard]] Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Builder shorthands. Stretch: fill the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors and pivot at one point of the parent (e.g. (0.5, 0) bottom centre), a fixed size.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both anchors to one edge of the parent, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in the object's own space: x, y = −pivot × size (so the pivot is at 0, 0).
    // Scale and rotation are not applied.
    [[nodiscard]] UiRect rect() const;
    [[nodiscard]] Vector2 size() const;
    // Canvas-space corners with scale and rotation applied: bottom-left, top-left, top-right,
    // bottom-right.
    [[nodiscard]] std::array<Vector2, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the corners.
    [[nodiscard]] UiRect worldRect() const;
    [[nodiscard]] Vector2 WorldPivot() const;
    // Canvas point to this object's own space; false when its scale is zero on an axis.
    [[nodiscard]] bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screen) const;
};

}  // namespace engine::ui
