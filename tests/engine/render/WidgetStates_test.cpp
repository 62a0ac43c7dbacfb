// The house widgets as the renderer draws them: normal, pressed and disabled buttons and images
// with fill amounts. The picture is saved for a look (widgets.png) when PARLOUR_RENDER_TEST_OUT
// names a folder.
#include <gtest/gtest.h>

#include "engine/headless/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/UiKit.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;

// The sum runs from 0 to 765 and leaves alpha out. The channels are added as int, so it cannot
// wrap.
int Brightness(Color32 c) {
    return c.r + c.g + c.b;
}

class WidgetStatesTest : public engine::render_testing::EngineTest {};

TEST_F(WidgetStatesTest, PressedIsDarkerDisabledIsGreyAndFillsCoverTheirShare) {
    auto renderer = engine::Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    engine::Object& canvas = engine::CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::Object& screen = uikit::Fill(canvas, "Screen");
    uikit::Panel(uikit::Node(screen, "Card", {0.5f, 0.5f}, {0, 0}, {500, 900}));

    // y is the button's bottom edge and x is centred, so on the 540-wide picture each button
    // covers x from 110 to 430 and y up to y + 96. The samples and the press below count on this.
    auto button = [&](const char* name, float y) -> engine::ui::Button& {
        return uikit::TextButton(uikit::Node(screen, name, {0.5f, 0}, {0, y}, {320, 96}), name, uikit::kPink,
                                 32);
    };
    engine::ui::Button& normal = button("Normal", 760);
    engine::ui::Button& pressed = button("Pressed", 640);
    engine::ui::Button& disabled = button("Disabled", 520);
    // Has to be set before the frame is rendered, since the grey look is read from that picture.
    disabled.interactable = false;
    (void)normal;

    const engine::FillMethod methods[] = {engine::FillMethod::Horizontal, engine::FillMethod::Vertical,
                                          engine::FillMethod::Radial360};
    engine::ui::Image* horizontal = nullptr;
    for (int i = 0; i < 3; ++i) {
        // The squares are centred at x = 120, 270 and 420, each 120 wide with its bottom edge at
        // 260.
        engine::Object& node = uikit::Node(screen, "Fill", {0.5f, 0}, {-150.0f + i * 150, 260}, {120, 120});
        auto& back = node.AddComponent<engine::ui::Image>();
        back.color = uikit::kPanelSolid;
        engine::Object& fillNode = uikit::Fill(node, "Amount");
        auto& fill = fillNode.AddComponent<engine::ui::Image>();
        fill.color = i == 2 ? uikit::kTeal : uikit::kGold;
        fill.type = engine::ui::Image::Type::Filled;
        fill.fillMethod = methods[i];
        // The amounts are 0.3, 0.6 and 0.9, one for each fill method.
        fill.SetFillAmount(0.3f + 0.3f * i);
        if (i == 0) horizontal = &fill;
    }
    ASSERT_TRUE(horizontal);

    // Hold the pointer down on the middle button: its pressed look.
    engine::HeadlessBackend backend;
    const engine::Vector2 onPressed{270, 640 + 48};
    // Feeding only hands the event in; the Step after it delivers the press to the button. Both
    // must come before RenderFrame, or the picture shows the button unpressed.
    engine::Input::FeedPointerButton(0, true, onPressed);
    backend.Step();
    EXPECT_TRUE(pressed.isPointerDown());
    renderer->RenderFrame();
    const engine::Texture2D frame = renderer->ReadPixels();
    engine::render_testing::SaveForLook(frame, "widgets");

    // All three samples take the same spot on their button, 30 pixels in from the left edge and 20
    // up from the bottom, so only the state differs.
    const Color32 normalFace = frame.GetPixel32(270 - 130, 760 + 20);
    const Color32 pressedFace = frame.GetPixel32(270 - 130, 640 + 20);
    const Color32 disabledFace = frame.GetPixel32(270 - 130, 520 + 20);
    EXPECT_LT(Brightness(pressedFace), Brightness(normalFace)) << "pressed reads darker";
    // The gap between the strongest and weakest channel is 0 for pure grey and grows with colour:
    // (230, 60, 120) gives 170.
    const auto spread = [](Color32 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    EXPECT_LT(spread(disabledFace), spread(normalFace) / 2) << "disabled reads grey";

    // The horizontal fill at 0.3 covers the left of its square, not the right.
    const Color32 leftOfFill = frame.GetPixel32(120 - 60 + 15, 260 + 60);
    // The first square covers x from 60 to 180, and 0.3 of 120 is 36, so gold ends at 96. The
    // samples at 75 and 165 lie clearly on either side.
    const Color32 rightOfFill = frame.GetPixel32(120 + 60 - 15, 260 + 60);
    EXPECT_GT(leftOfFill.r, 200) << "gold";
    EXPECT_LT(rightOfFill.r, 100) << "the panel shows through";
    // Input is fed through static functions, so the button is released and stepped here rather
    // than left held after the test.
    engine::Input::FeedPointerButton(0, false, onPressed);
    backend.Step();
}

}  // namespace
