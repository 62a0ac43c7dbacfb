// Sliders and toggles: values, whole numbers, dragging, the fill and handle they drive.
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Toggle.h"

namespace ui_test {
namespace {

using engine::ui::RectTransform;
using engine::ui::Slider;

// The slider spans x 100 to 300, so each 2 units of pointer travel are 1 % of its range. values
// collects every notification in order, which lets the tests tell a silent change from an
// announced one.
class SliderTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Object& canvas = MakeCanvas();
        Object& root = MakeImage(canvas, "slider", {100, 100, 200, 20}).gameObject();
        slider = &root.AddComponent<Slider>();
        Object& fillArea = engine::Runtime::Get().CreateObject("fill area", &root);
        RectTransform::Of(fillArea).Stretch();
        fill = &MakeImage(fillArea, "fill", {0, 0, 0, 0});
        slider->fillRect = &fill->rectTransform();
        // With no size of its own the fill covers exactly the span between its anchors, so moving
        // an anchor is enough to show the value.
        RectTransform::Of(fill->gameObject()).sizeDelta = {0, 0};
        Object& handleArea = engine::Runtime::Get().CreateObject("handle area", &root);
        RectTransform::Of(handleArea).Stretch();
        handle = &MakeImage(handleArea, "handle", {0, 0, 20, 0}).rectTransform();
        // A centred pivot keeps the middle of the 20-wide handle on the value's position, with 10
        // on either side.
        handle->pivot = {0.5f, 0.5f};
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    engine::ui::Image* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressJumpsAndDragFollowsWithinTheRange) {
    // A press alone sets the value, without any movement: (150 - 100) / 200 = 0.25.
    Down({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Move({250, 112});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Move({400, 300});  // beyond the end, and off the slider: still dragging
    Up({400, 300});
    // The release happens where the last move ended, so it adds no fourth event.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));

    slider->SetValue(0.4f);
    // The fill ends at 40 % of 200, which is 80 wide. The handle's centre is at 180, so its left
    // edge is 170.
    ExpectRect(fill->rectTransform().worldRect(), {100, 100, 80, 20}, "fill to the value");
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.4f);
    EXPECT_NEAR(handle->worldRect().x, 100 + 80 - 10, 1e-3f);
}

TEST_F(SliderTest, WholeNumbersRoundAndTheRangeClamps) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Drops whatever the range setup may have reported, so the list below holds only the changes
    // made from here on.
    values.clear();
    Down({163, 110});  // 31.5 % of the way
    Up({163, 110});
    // 31.5 % of a range of 0 to 10 is 3.15, which rounds to 3.
    EXPECT_EQ(slider->value(), 3);
    slider->SetValue(7.6f);
    EXPECT_EQ(slider->value(), 8);
    slider->SetMaxValue(5);  // the value follows the new maximum, and says so
    EXPECT_EQ(slider->value(), 5);
    slider->SetValue(5.2f);  // rounds to the same value: no event
    EXPECT_EQ(values, (std::vector<float>{3, 8, 5}));
    // The value changes from 5 to 1, yet the list must still have three entries.
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider->interactable = false;
    // On an active slider this path would give 0.25 and then 0.75, so an untouched 0 shows that
    // both press and drag were ignored.
    Drag({150, 110}, {250, 110});
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(values.empty());
}

TEST_F(SliderTest, AFilledImageShowsTheValueAsItsFillAmount) {
    // A filled image shows the value through its fill amount instead of its anchors, so the type
    // is chosen before the slider is changed.
    fill->type = engine::ui::Image::Type::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    slider->SetValue(12.5f);
    // (12.5 - 10) / (20 - 10) = 0.25. The right anchor stays at the full width, otherwise the
    // image would be cut down twice.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(fill->rectTransform().anchorMax.x, 1);
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    Object& canvas = MakeCanvas();
    Object& root = MakeImage(canvas, "toggle", {0, 0, 100, 100}).gameObject();
    auto& toggle = root.AddComponent<engine::ui::Toggle>();
    auto& check = MakeImage(root, "check", {10, 10, 80, 80});
    toggle.graphic = &check;
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // A new toggle starts switched on, so the first tap turns it off. The point also lies on the
    // checkmark, a child image, and the click still has to reach the toggle.
    Tap({50, 50});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    Tap({50, 50});
    EXPECT_TRUE(check.enabled());
    // Changes the state silently, so the tap below would turn the toggle back on and add a third
    // entry if interactable were ignored.
    toggle.SetIsOnWithoutNotify(false);
    toggle.interactable = false;
    Tap({50, 50});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace ui_test
