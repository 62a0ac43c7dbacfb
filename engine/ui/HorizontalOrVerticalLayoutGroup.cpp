/*
 * Lines children up along one axis and aligns or stretches each on the other. Axis 0 is x and 1 is
 * y, so one code path serves rows and columns. LayoutChildren takes the total length from
 * RequiredSize, then advances a running position.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {
namespace {

// A child's own size, as its anchors and sizeDelta give it inside a parent of `parentSize`.
Vector2 ChildSize(const RectTransform& rect, Vector2 parentSize) {
    // For example, a parent 200 wide, anchors 0.25 to 0.75 and sizeDelta 20 give 100 + 20 = 120.
    return parentSize * (rect.anchorMax - rect.anchorMin) + rect.sizeDelta;
}

}  // namespace

Vector2 HorizontalOrVerticalLayoutGroup::RequiredSize(Vector2 ownSize) const {
    const int main = vertical_ ? 1 : 0;
    float total = 0;
    int n = 0;
    for (const auto& child : gameObject().children()) {
        if (!TakesPart(*child)) continue;
        total += ChildSize(*child->GetComponent<RectTransform>(), ownSize)[main];
        ++n;
    }
    // Gaps lie only between children: three of 50 with spacing 10 need 170.
    if (n > 1) total += spacing * static_cast<float>(n - 1);
    total += main == 0 ? padding.horizontal() : padding.vertical();
    return main == 0 ? Vector2(total, -1) : Vector2(-1, total);
}

void HorizontalOrVerticalLayoutGroup::LayoutChildren(Vector2 ownSize) {
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    const float mainPadding = main == 0 ? padding.horizontal() : padding.vertical();
    // Padding comes off again because StartOffset adds it itself.
    const float required = RequiredSize(ownSize)[main] - mainPadding;
    float pos = StartOffset(main, required, ownSize);
    const float crossAvailable = ownSize[cross] - (cross == 0 ? padding.horizontal() : padding.vertical());
    for (const auto& child : gameObject().children()) {
        if (!TakesPart(*child)) continue;
        RectTransform& rect = *child->GetComponent<RectTransform>();
        // Taken before the calls below rewrite the rect it is computed from.
        const Vector2 size = ChildSize(rect, ownSize);
        const float crossSize = childControlCrossSize ? crossAvailable : size[cross];
        SetChildAlongAxis(rect, main, pos, size[main]);
        // A stretched child leaves no surplus, so it starts right at the padding.
        SetChildAlongAxis(rect, cross, StartOffset(cross, crossSize, ownSize), crossSize);
        pos += size[main] + spacing;
    }
}

}  // namespace engine::ui
