// Scroll lists: dragging with clamping, taps on entries, inertia, normalized positions.
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/EventSystem.h"

namespace ui_test {
namespace {

using engine::ui::RectTransform;
using engine::ui::ScrollRect;

// A 200 x 200 viewport at the canvas origin over a 200 x 600 content hung from its top edge.
class ScrollTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Object& canvas = MakeCanvas();
        Object& list = MakeImage(canvas, "list", {0, 0, 200, 200}).gameObject();
        scroll = &list.AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        Object& contentObject = engine::Runtime::Get().CreateObject("content", &list);
        content = &RectTransform::Of(contentObject);
        content->Place({0, 1}, {0, 0}, {200, 600});
        scroll->content = content;
        entry = &MakeButton(contentObject, "entry", {0, 500, 200, 100}, &clicks);  // in view at the top
        hidden =
            &MakeButton(contentObject, "hidden", {0, 0, 200, 100}, &hiddenClicks);  // scrolled out of view
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    engine::ui::Button* entry = nullptr;
    engine::ui::Button* hidden = nullptr;
    int clicks = 0, hiddenClicks = 0;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsBounds) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top end in view
    Drag({100, 50}, {130, 150});                               // 100 up, 30 sideways on a vertical-only list
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
    Drag({100, 20}, {100, 190}, 8);
    Drag({100, 20}, {100, 190}, 8);
    Drag({100, 20}, {100, 190}, 8);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400) << "the bottom end stops at the viewport's bottom";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    Drag({100, 190}, {100, -500}, 8);  // far past the top end, and off the list
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
}

TEST_F(ScrollTest, TapsClickEntriesButADragDoesNot) {
    Tap({100, 150});
    EXPECT_EQ(clicks, 1);
    Drag({100, 150}, {100, 100});  // 50 down: the list takes the press over
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);  // and the top end stays put
    // A small wobble under the drag threshold is still a tap.
    Down({100, 150});
    Move({104, 155});
    Up({104, 155});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollTest, ContentOutsideTheViewportCannotBeHit) {
    // "hidden" spans canvas y −400..−300 now: below the viewport, where a pointer cannot be
    // anyway; move it so it sits right of the viewport but still inside the canvas.
    RectTransform::Of(hidden->gameObject()).anchoredPosition = {220, 500};
    Tap({300, 150});
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_EQ(engine::ui::EventSystem::RaycastAt({300, 150}), nullptr);
}

TEST_F(ScrollTest, InertiaGlidesOnAndStopsAtTheEnd) {
    scroll->inertia = true;
    Down({100, 20});
    for (int i = 1; i <= 4; ++i) Move({100, 20.0f + 20 * i});
    Up({100, 100});
    const float released = content->anchoredPosition.y;
    backend.Steps(5);
    EXPECT_GT(content->anchoredPosition.y, released);
    backend.Steps(600);
    EXPECT_EQ(scroll->velocity(), engine::Vector2(0, 0));
    EXPECT_LE(content->anchoredPosition.y, 400);
}

TEST_F(ScrollTest, AContentSmallerThanTheViewportStaysPut) {
    content->sizeDelta = {200, 150};
    Drag({100, 20}, {100, 120});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

}  // namespace
}  // namespace ui_test
