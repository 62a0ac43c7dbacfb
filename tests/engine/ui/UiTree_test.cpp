// Painting: order, canvas-group alpha, selectable looks, fills, clipping, and a steady frame
// that allocates nothing.
#include "engine/ui/UiTree.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/AllocationCounter.h"

namespace ui_test {
namespace {

using engine::Color;
using engine::FillMethod;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::Text;

// Red, green and blue differ here and alpha is 1, so a greyed, darkened or faded button cannot
// pass for the plain one.
const Color kPink{1.0f, 0.306f, 0.741f, 1};

// Canvases are painted by ascending sortOrder (-1, 2, 5) whatever order they were made in; "top"
// is created first on purpose. Inside a canvas the walk is depth first: an object, its children,
// then its next sibling.
TEST_F(UiTest, PaintsCanvasesBottomFirstAndParentsBeforeChildren) {
    Object& top = MakeCanvas(2, "top");
    Object& bottom = MakeCanvas(-1, "bottom");
    MakeImage(top, "t1", {0, 0, 10, 10});
    Object& b1 = MakeImage(bottom, "b1", {0, 0, 10, 10}).gameObject();
    // The one image 5 wide, so its index in the width list shows that it comes straight after b1
    // and before b2.
    MakeImage(b1, "b1child", {0, 0, 5, 5});
    MakeImage(bottom, "b2", {0, 0, 10, 10});
    // A canvas below another canvas's object is its own tree, painted at its own order.
    Object& nested = engine::Runtime::Get().CreateObject("nested", &bottom);
    // Order 5 beats both other canvases, so n1 is painted after t1 although its object hangs below
    // the canvas of order -1.
    nested.AddComponent<engine::ui::Canvas>().sortOrder = 5;
    MakeImage(nested, "n1", {0, 0, 10, 10});
    painter.Frame();
    std::vector<float> widths;
    for (const auto& d : painter.Images()) widths.push_back(d.rect.width);
    ASSERT_EQ(widths.size(), 5u);
    // b1, b1child (5 wide), b2, then t1, then the nested canvas's n1.
    EXPECT_EQ(widths, (std::vector<float>{10, 5, 10, 10, 10}));
    // t1 and n1 are both 10 wide, so the width list cannot tell them apart; this check is what
    // pins the nested canvas to the end.
    EXPECT_EQ(engine::ui::Canvas::SortedCanvases().back(), nested.GetComponent<engine::ui::Canvas>());
}

// A group's alpha multiplies everything below it, and the groups above it count too unless it
// ignores them.
TEST_F(UiTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Object& canvas = MakeCanvas();
    Object& outer = MakeRect(canvas, "outer", {0, 0, 540, 960});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    Object& inner = MakeRect(outer, "inner", {0, 0, 540, 960});
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    MakeImage(inner, "image", {0, 0, 100, 100}, {1, 1, 1, 0.8f});
    auto& label = MakeRect(inner, "label", {0, 0, 100, 100}).AddComponent<Text>();
    label.text = "12,345";

    painter.Frame();
    ASSERT_EQ(painter.Images().size(), 1u);
    // 0.5 outer x 0.5 inner x 0.8 from the image's own colour = 0.2. The label's own alpha is 1,
    // so it gets 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(painter.Images()[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(painter.Texts()[0].color.a, 0.25f);

    // Cuts the outer group out of the product: 0.5 inner x 0.8 own = 0.4. Index 0 is now the new
    // frame's image, as a frame replaces the calls recorded before it.
    innerGroup.ignoreParentGroups = true;
    painter.Frame();
    EXPECT_FLOAT_EQ(painter.Images()[0].color.a, 0.4f);

    innerGroup.alpha = 0;  // an invisible subtree is not painted at all
    painter.Frame();
    // The call list holds clip calls as well as drawing, so an empty list means the subtree was
    // skipped whole, not painted with alpha 0.
    EXPECT_TRUE(painter.calls.empty());
}

// The look is worked out from the button's state when it is painted: pointer held over it, its own
// interactable flag, and the groups above it.
TEST_F(UiTest, ButtonLooksPressedAndDisabled) {
    Object& canvas = MakeCanvas();
    auto& button = MakeButton(canvas, "start", {100, 100, 200, 80}, nullptr, kPink);
    button.gameObject().GetComponent<Image>()->cornerRadius = 16;
    auto& label = MakeRect(button.gameObject(), "label", {0, 0, 200, 80}).AddComponent<Text>();
    label.text = "START";

    backend.Step();
    painter.Frame();
    // Kept as a copy, since the pressed look is compared with it after another frame has been
    // painted.
    const engine::ImageDraw normal = painter.Images()[0];
    ExpectRect(normal.rect, {100, 100, 200, 80});
    EXPECT_EQ(normal.color, kPink);
    EXPECT_FLOAT_EQ(normal.cornerRadius, 16);

    // Held: darker and 2 px down, label with it; back when the pointer leaves while held.
    Down({150, 150});
    painter.Frame();
    const engine::ImageDraw pressed = painter.Images()[0];
    // y grows upwards, so 2 px down is 100 - 2 = 98; x and the size stay as they were.
    ExpectRect(pressed.rect, {100, 98, 200, 80});
    EXPECT_LT(pressed.color.r, normal.color.r);
    EXPECT_FLOAT_EQ(pressed.color.a, 1);
    // The label sits at the button's corner, so it shares the button's y and must follow it to 98.
    EXPECT_NEAR(painter.Texts()[0].rect.y, 98, 1e-4f);
    // Well outside the button's 100..300 by 100..180, with no release yet: leaving alone must undo
    // the pressed look.
    Move({500, 500});
    painter.Frame();
    ExpectRect(painter.Images()[0].rect, {100, 100, 200, 80});
    // Ends the press before the disabled look is examined, so the two states cannot mix.
    Up({500, 500});

    // Disabled: grey at half alpha, the label fading with it.
    button.interactable = false;
    painter.Frame();
    const engine::ImageDraw disabled = painter.Images()[0];
    // Equal channels mean grey; the pink set above has three different ones.
    EXPECT_FLOAT_EQ(disabled.color.r, disabled.color.g);
    EXPECT_FLOAT_EQ(disabled.color.g, disabled.color.b);
    EXPECT_FLOAT_EQ(disabled.color.a, 0.5f);
    EXPECT_FLOAT_EQ(painter.Texts()[0].color.a, 0.5f);
    // A non-interactable group shows the same look; restoring it restores the colour.
    button.interactable = true;
    // The group sits on the canvas, above the button, so the button's own flag stays true while it
    // looks disabled.
    auto& group = canvas.AddComponent<CanvasGroup>();
    group.interactable = false;
    painter.Frame();
    EXPECT_FLOAT_EQ(painter.Images()[0].color.a, 0.5f);
    group.interactable = true;
    painter.Frame();
    // An exact match with the starting colour: passing through the disabled look must not wear off
    // on the image.
    EXPECT_EQ(painter.Images()[0].color, kPink);
}

// A scale of 1.1 turns 200 x 100 into 220 x 110 and a font size of 30 into 33. The corner stays at
// 100, 100 because the pivot lies there.
TEST_F(UiTest, ScaleReachesPaintedRectanglesAndFontSizes) {
    Object& canvas = MakeCanvas();
    auto& done = MakeButton(canvas, "done", {100, 100, 200, 100});
    auto& label = MakeRect(done.gameObject(), "label", {0, 0, 200, 100}).AddComponent<Text>();
    label.text = "DONE";
    label.fontSize = 30;
    done.transform().localScale = {1.1f, 1.1f, 1};  // the pivot is the bottom-left corner here
    painter.Frame();
    ExpectRect(painter.Images()[0].rect, {100, 100, 220, 110});
    EXPECT_NEAR(painter.Texts()[0].fontSize, 33, 1e-4f);
    EXPECT_EQ(painter.Texts()[0].text, "DONE");
}

// A Filled image hands its fill settings to the painter unchanged; a Simple one is reported as
// having no fill, with amount 1, whatever amount was set on it.
TEST_F(UiTest, FillSettingsPassThroughToThePainter) {
    Object& canvas = MakeCanvas();
    auto& star = MakeImage(canvas, "star", {0, 0, 64, 64});
    star.type = Image::Type::Filled;
    star.fillMethod = FillMethod::Radial360;
    star.fillOrigin = 2;
    star.fillClockwise = false;
    star.SetFillAmount(0.3f);
    auto& plain = MakeImage(canvas, "plain", {0, 0, 64, 64});
    plain.SetFillAmount(0.3f);  // ignored by a Simple image

    painter.Frame();
    auto images = painter.Images();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(images[0].fillAmount, 0.3f);
    EXPECT_EQ(images[0].fillOrigin, 2);
    EXPECT_FALSE(images[0].fillClockwise);
    EXPECT_EQ(images[1].fill, FillMethod::None);
    EXPECT_FLOAT_EQ(images[1].fillAmount, 1);

    star.SetFillAmount(1.14f);  // a partly earned star above 1 is a full star
    // The amount is clamped when it is set, so 1.14 reads back as 1.
    EXPECT_FLOAT_EQ(star.fillAmount(), 1);
    star.SetFillAmount(0);
    painter.Frame();
    // The image left over is "plain", whose amount has no say in its painting.
    EXPECT_EQ(painter.Images().size(), 1u);  // an empty fill draws nothing
}

TEST_F(UiTest, ScrollListClipsItsContent) {
    Object& canvas = MakeCanvas();
    Object& list = MakeImage(canvas, "list", {20, 100, 500, 120}).gameObject();
    // The ScrollRect is on the same object as the background image, so that object's rectangle
    // becomes the clip.
    auto& scroll = list.AddComponent<engine::ui::ScrollRect>();
    Object& content = MakeRect(list, "content", {0, 0, 1000, 120});
    scroll.content = &engine::ui::RectTransform::Of(content);
    MakeImage(content, "icon", {0, 0, 100, 100});
    MakeImage(canvas, "after", {0, 0, 10, 10});

    painter.Frame();
    using K = PaintCall::Kind;
    // Background, push, icon, pop, "after": the clip pair encloses the list's children and nothing
    // else.
    ASSERT_EQ(painter.calls.size(), 5u);
    EXPECT_EQ(painter.calls[0].kind, K::Image);  // the list's own background, unclipped
    EXPECT_EQ(painter.calls[1].kind, K::PushClip);
    // The list's own 500 wide rectangle, not the content's 1000.
    ExpectRect(painter.calls[1].clip, {20, 100, 500, 120});
    EXPECT_EQ(painter.calls[2].kind, K::Image);
    EXPECT_EQ(painter.calls[3].kind, K::PopClip);
    // A sibling painted after the pop, so the list's clip does not reach it.
    EXPECT_EQ(painter.calls[4].kind, K::Image);
}

// Runs a few frames to warm up, then counts the heap allocations of one more frame of event
// processing and painting.
TEST_F(UiTest, SteadyFrameAllocatesNothing) {
    Object& canvas = MakeCanvas();
    Object& panel = MakeImage(canvas, "panel", {0, 0, 540, 400}, {0.13f, 0.11f, 0.15f, 0.92f}).gameObject();
    panel.AddComponent<CanvasGroup>();
    Object& grid = MakeRect(panel, "grid", {0, 0, 540, 400});
    auto& layout = grid.AddComponent<engine::ui::GridLayoutGroup>();
    layout.constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    for (int i = 0; i < 15; ++i) {
        auto& cell = MakeButton(grid, "cell", {0, 0, 10, 10});
        auto& label = MakeRect(cell.gameObject(), "label", {0, 0, 10, 10}).AddComponent<Text>();
        // Text this long lives on the heap, so copying a label while painting would show up in the
        // count.
        label.text = "a label longer than the small-string buffer";
    }
    // A painter that only counts, so the measurement sees the toolkit alone.
    struct CountingPainter : engine::UiPainter {
        int images = 0, texts = 0;
        void DrawImage(const engine::ImageDraw&) override { ++images; }
        void DrawText(const engine::TextDraw&) override { ++texts; }
        Vector2 MeasureText(const std::string&, float, bool) override { return {0, 0}; }
        void PushClip(const UiRect&) override {}
        void PopClip() override {}
    } counting;
    // Puts the pointer over the panel, so event processing has something to hit.
    backend.PointerMove({100, 100});
    // Lets first-time work such as layout and growing buffers allocate before the measured frame.
    for (int i = 0; i < 3; ++i) {
        backend.Step();
        engine::ui::PaintAllCanvases(counting);
    }
    counting.images = counting.texts = 0;
    // Done before the counter exists, so input bookkeeping stays out of the measurement.
    engine::Input::BeginFrame();
    const testing_support::AllocationCounter allocations;
    engine::ui::EventSystem::Process();
    engine::ui::PaintAllCanvases(counting);
    EXPECT_EQ(allocations.count(), 0);
    // The panel plus 15 cells make 16 images, with one label per cell. Without these counts a
    // frame that painted nothing would pass as well.
    EXPECT_EQ(counting.images, 16);
    EXPECT_EQ(counting.texts, 15);
}

}  // namespace
}  // namespace ui_test
