/*
 * Shared base of the layout groups: optionally fits the group to its content, then has the
 * subclass place the children. Subclasses supply RequiredSize and LayoutChildren, and use the
 * helpers here for alignment and placement.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {

void LayoutGroup::ApplyLayout() {
    // Fitting may change sizeDelta, so it precedes reading the group's own size.
    FitOwnSize(ParentNodeOf(gameObject()).size);
    LayoutChildren(NodeOf(gameObject()).size);
}

void LayoutGroup::FitOwnSize(Vector2 parentSize) {
    if (!fitContent) return;
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Vector2 current = parentSize * (rect->anchorMax - rect->anchorMin) + rect->sizeDelta;
    const Vector2 required = RequiredSize(current);
    // A negative entry skips its axis. Required 320 in a parent of 500 with anchors 0 to 0.5 gives
    // sizeDelta 320 - 250 = 70.
    for (int a = 0; a < 2; ++a)
        if (required[a] >= 0)
            rect->sizeDelta[a] = required[a] - parentSize[a] * (rect->anchorMax[a] - rect->anchorMin[a]);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    // Value 5 is column 2, row 1: factor 1 on x, 0.5 on y.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required, Vector2 ownSize) const {
    const float withPadding = required + (axis == 0 ? padding.horizontal() : padding.vertical());
    // Negative when the content overflows; centred content then sticks out on both sides.
    const float surplus = ownSize[axis] - withPadding;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

bool LayoutGroup::TakesPart(const Object& child) {
    return child.activeSelf() && child.GetComponent<RectTransform>() != nullptr;
}

int LayoutGroup::ActiveChildCount() const {
    int n = 0;
    for (const auto& child : gameObject().children()) n += TakesPart(*child) ? 1 : 0;
    return n;
}

}  // namespace engine::ui
