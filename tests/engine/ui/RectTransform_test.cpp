// Layout of rectangles: anchors, pivots, offsets, and the Transform's scale and rotation.
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiNode.h"

namespace ui_test {
namespace {

using engine::ui::RectTransform;

// One row of the anchor table. position and size are fed to anchoredPosition and sizeDelta, so
// size is the final size only where both anchors coincide; across stretched anchors it is added to
// the span between them.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    UiRect expected;  // canvas space, 540 x 960
};

// Adds nothing to UiTest; a separate fixture class gives these tests their own suite name.
class RectLayoutTest : public UiTest {};

TEST_F(RectLayoutTest, AnchorsAndPivotsPlaceTheRectangle) {
    // The last case combines all the terms. The width is 540 - 20 = 520, and the pivot's reference
    // point is a quarter along the anchor span, at 135, so the left edge is 135 - 0.25 * 520 = 5.
    // Vertically the pivot is the top edge, at 960 - 5, which leaves the lower edge at 855.
    const LayoutCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {430, 890, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"centre anchor, corner pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 10},
         {20, 20},
         {280, 490, 20, 20}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"stretch, larger by sizeDelta",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         {20, 30, 500, 900}},
        {"bottom band", {0, 0}, {1, 0.375f}, {0.5f, 0}, {0, 0}, {0, 0}, {0, 0, 540, 360}},
        {"top band, pivot off centre", {0, 1}, {1, 1}, {0.25f, 1}, {0, -5}, {-20, 100}, {5, 855, 520, 100}},
    };
    Object& canvas = MakeCanvas();
    for (const LayoutCase& c : cases) {
        Object& o = engine::Runtime::Get().CreateObject(c.name, &canvas);
        // Of gives a new object its RectTransform, so it must be called before an object can take
        // part in layout with its own rectangle.
        auto& rt = RectTransform::Of(o);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        ExpectRect(rt.worldRect(), c.expected, c.name);
        // rect() is local, measured from the pivot, so its left edge is minus the pivot's share of
        // the width: -0.25 * 520 = -130 for the last case.
        EXPECT_NEAR(rt.rect().x, -c.pivot.x * c.expected.width, 1e-3f) << c.name;
    }
}

TEST_F(RectLayoutTest, ChildrenLayOutInsideTheirParent) {
    Object& canvas = MakeCanvas();
    Object& panel = engine::Runtime::Get().CreateObject("panel", &canvas);
    RectTransform::Of(panel).Stretch(20, 100, 20, 300);  // 500 x 560 from (20, 100)
    Object& child = engine::Runtime::Get().CreateObject("child", &panel);
    // Place uses its first argument for the pivot as well as the anchor: the child's lower-right
    // corner sits 10 left of and 10 above the panel's, whose right edge is at 520.
    RectTransform::Of(child).Place({1, 0}, {-10, 10}, {50, 40});
    ExpectRect(RectTransform::Of(child).worldRect(), {520 - 10 - 50, 110, 50, 40});
    // An object without a RectTransform passes its parent's rectangle through.
    Object& plain = engine::Runtime::Get().CreateObject("plain", &panel);
    // Of is never called on "plain", so "inner" has to fill the panel, the nearest ancestor with a
    // rectangle.
    Object& inner = engine::Runtime::Get().CreateObject("inner", &plain);
    RectTransform::Of(inner).Stretch();
    ExpectRect(RectTransform::Of(inner).worldRect(), {20, 100, 500, 560});
}

TEST_F(RectLayoutTest, OffsetSettersKeepTheOtherCorner) {
    Object& canvas = MakeCanvas();
    Object& o = engine::Runtime::Get().CreateObject("toast", &canvas);
    auto& rt = RectTransform::Of(o);
    rt.Stretch(0, 0, 0, 0);
    // An off-centre pivot makes the setters prove that they correct the position along with the
    // size; here sizeDelta is zero, so changing the pivot moves nothing yet.
    rt.pivot = {0.5f, 0.3f};
    // Both vertical offsets 250: the same height, 250 higher.
    rt.SetOffsetMin({rt.offsetMin().x, 250});
    // The first setter left the top at 960 and cut the height to 710; this one raises the top to
    // 1210 and restores 960.
    rt.SetOffsetMax({rt.offsetMax().x, 250});
    ExpectRect(rt.worldRect(), {0, 250, 540, 960});
    EXPECT_NEAR(rt.offsetMin().y, 250, 1e-4f);
    EXPECT_NEAR(rt.offsetMax().y, 250, 1e-4f);
    // The top stays at 1210 and the right edge at 540, so the size becomes 510 x 1210. With a
    // pivot of 0.3 the vertical position has to become 0.3 * 250 = 75 to hold that.
    rt.SetOffsetMin({30, 0});
    ExpectRect(rt.worldRect(), {30, 0, 510, 1210});
}

TEST_F(RectLayoutTest, ScaleAndRotationApplyAroundThePivotAndCarryDown) {
    Object& canvas = MakeCanvas();
    Object& button = engine::Runtime::Get().CreateObject("button", &canvas);
    RectTransform::Of(button).Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    Object& label = engine::Runtime::Get().CreateObject("label", &button);
    RectTransform::Of(label).Place({1, 1}, {0, 0}, {20, 20});  // a badge at the top-right corner
    // The label is never scaled itself. It inherits the factor, so its 20 x 20 becomes 30 x 30 and
    // it stays in the enlarged button's corner.
    button.transform().localScale = {1.5f, 1.5f, 1};
    ExpectRect(RectTransform::Of(button).worldRect(), {270 - 150, 480 - 75, 300, 150});
    ExpectRect(RectTransform::Of(label).worldRect(), {270 + 150 - 30, 480 + 75 - 30, 30, 30});

    // Scale goes back to one so that the checks below see the rotation alone.
    button.transform().localScale = {1, 1, 1};
    button.transform().localRotation = glm::angleAxis(glm::radians(90.0f), engine::Vector3(0, 0, 1));
    const auto corners = RectTransform::Of(button).GetWorldCorners();
    // Bottom-left (−100, −50) from the centre turns to (50, −100).
    EXPECT_NEAR(corners[0].x, 270 + 50, 1e-3f);
    EXPECT_NEAR(corners[0].y, 480 - 100, 1e-3f);
    // Turned by 90 degrees, the button covers x 220 to 320 and y 380 to 580. The first point is
    // inside only because of the turn, and the second was inside only before it.
    EXPECT_TRUE(RectTransform::Of(button).ContainsScreenPoint({270, 480 + 90}));
    EXPECT_FALSE(RectTransform::Of(button).ContainsScreenPoint({270 + 90, 480}));
}

TEST_F(RectLayoutTest, ParentlessRectanglesUseTheReferenceLayout) {
    Object& o = engine::Runtime::Get().CreateObject("loose");
    // There is no canvas here, so the margins are taken from 540 x 960, giving 520 x 940.
    RectTransform::Of(o).Stretch(10, 10, 10, 10);
    ExpectRect(RectTransform::Of(o).worldRect(), {10, 10, 520, 940});
}

TEST_F(RectLayoutTest, InsetFromParentEdgeMatchesTheEdge) {
    Object& canvas = MakeCanvas();
    Object& o = engine::Runtime::Get().CreateObject("o", &canvas);
    auto& rt = RectTransform::Of(o);
    // Neither pivot component is 0, 0.5 or 1, so an inset measured from the pivot instead of the
    // edge would show up.
    rt.pivot = {0.3f, 0.8f};
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
    // Each call sets one axis and must leave the other alone; the rectangle is compared only after
    // both.
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 60);
    ExpectRect(rt.worldRect(), {540 - 5 - 60, 960 - 15 - 40, 60, 40});
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 80);
    EXPECT_NEAR(rt.size().x, 80, 1e-4f);
}

}  // namespace
}  // namespace ui_test
