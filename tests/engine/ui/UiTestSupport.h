/*
 * Gives UI tests a tree to build, a pointer to move and a painter to inspect. The fixture creates
 * objects in the engine's shared runtime, so it resets the engine before and after each test.
 * Pointer helpers hand one event to the headless backend and then step a frame, so input and
 * layout are processed before the test reads a result. Painting is separate: a test asks the
 * recording painter for a frame, and the canvases call back into it, leaving a list of draw and
 * clip calls in order.
 */
#pragma once
// A recording painter and a fixture that builds small UI trees and drives them through the
// headless backend's scripted pointer, the way the game and the bot do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTree.h"

namespace ui_test {

using engine::Object;
using engine::UiRect;
using engine::Vector2;

// kind tells which of the other members carries data; the rest keep their default values, and a
// PopClip uses none of them.
struct PaintCall {
    enum class Kind { Image, Text, PushClip, PopClip } kind;
    engine::ImageDraw image;
    engine::TextDraw text;
    UiRect clip;
};

class RecordingPainter : public engine::UiPainter {
  public:
    // Draws and clip changes share one list, so a test can see which draws fall between a push and
    // its pop.
    std::vector<PaintCall> calls;

    void DrawImage(const engine::ImageDraw& d) override {
        calls.push_back({PaintCall::Kind::Image, d, {}, {}});
    }
    void DrawText(const engine::TextDraw& d) override { calls.push_back({PaintCall::Kind::Text, {}, d, {}}); }
    // Needs no font: each byte of the string is half the font size wide and bold makes no
    // difference. "abcd" at size 20 measures 40 x 20.
    Vector2 MeasureText(const std::string& text, float fontSize, bool) override {
        return {static_cast<float>(text.size()) * fontSize * 0.5f, fontSize};
    }
    void PushClip(const UiRect& r) override { calls.push_back({PaintCall::Kind::PushClip, {}, {}, r}); }
    void PopClip() override { calls.push_back({PaintCall::Kind::PopClip, {}, {}, {}}); }

    // Paints one frame into a fresh record.
    void Frame() {
        // Without this a second frame would be appended to the first and every count would be too
        // high.
        calls.clear();
        engine::ui::PaintAllCanvases(*this);
    }
    // Returns copies in paint order, which stay valid after the next Frame, but their place among
    // the clip calls is lost.
    [[nodiscard]] std::vector<engine::ImageDraw> Images() const {
        std::vector<engine::ImageDraw> out;
        for (const auto& c : calls)
            if (c.kind == PaintCall::Kind::Image) out.push_back(c.image);
        return out;
    }
    [[nodiscard]] std::vector<engine::TextDraw> Texts() const {
        std::vector<engine::TextDraw> out;
        for (const auto& c : calls)
            if (c.kind == PaintCall::Kind::Text) out.push_back(c.text);
        return out;
    }
};

// Uses EXPECT rather than ASSERT, so all four sides are reported when a rectangle is off. The
// tolerance of 0.001 absorbs float rounding.
inline void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class UiTest : public ::testing::Test {
  protected:
    // The runtime is reached through a global accessor, so objects would otherwise carry over
    // between tests. A fixture that overrides SetUp has to call this one before it builds its
    // tree.
    void SetUp() override { engine::ResetEngine(); }
    void TearDown() override { engine::ResetEngine(); }

    Object& MakeCanvas(int sortOrder = 0, const std::string& name = "Canvas") {
        Object& o = engine::Runtime::Get().CreateObject(name);
        // Called for its effect alone: it gives the object a rectangle before the canvas is added.
        engine::ui::RectTransform::Of(o);
        o.AddComponent<engine::ui::Canvas>().sortOrder = sortOrder;
        return o;
    }
    // An object whose rectangle is `r` in its parent's space (anchored bottom-left).
    Object& MakeRect(Object& parent, const std::string& name, UiRect r) {
        Object& o = engine::Runtime::Get().CreateObject(name, &parent);
        // Anchor and pivot are both the lower-left corner, so r.x and r.y are plain offsets from
        // the parent's, and a later change of size leaves that corner in place.
        engine::ui::RectTransform::Of(o).Place({0, 0}, {r.x, r.y}, {r.width, r.height});
        return o;
    }
    engine::ui::Image& MakeImage(Object& parent, const std::string& name, UiRect r,
                                 engine::Color color = engine::Color::White()) {
        auto& image = MakeRect(parent, name, r).AddComponent<engine::ui::Image>();
        image.color = color;
        return image;
    }
    // A button with its own image; `clicks` counts its onClick.
    engine::ui::Button& MakeButton(Object& parent, const std::string& name, UiRect r, int* clicks = nullptr,
                                   engine::Color color = engine::Color::White()) {
        Object& o = MakeImage(parent, name, r, color).gameObject();
        auto& button = o.AddComponent<engine::ui::Button>();
        // The pointer is copied into the listener, so the counter must live as long as the button
        // can be clicked. With null no listener is added.
        if (clicks) button.onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Each pointer helper steps one frame, so successive events are seen separately; a Tap takes
    // two frames.
    void Down(Vector2 p) {
        backend.PointerDown(p);
        backend.Step();
    }
    void Move(Vector2 p) {
        backend.PointerMove(p);
        backend.Step();
    }
    void Up(Vector2 p) {
        backend.PointerUp(p);
        backend.Step();
    }
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
    // Press at `from`, move there in `steps` frames, release at `to`.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Down(from);
        // The cast keeps the division from being done in integers, which would hold the pointer at
        // the start until the last step. From (100, 50) to (130, 150) in four steps it visits
        // (107.5, 75), (115, 100), (122.5, 125) and (130, 150).
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }

    // The test framework constructs a new fixture for each test, so pointer state and recorded
    // calls start fresh.
    engine::HeadlessBackend backend;
    // The fixture does not connect it to the backend: stepping frames records nothing here until a
    // test calls Frame.
    RecordingPainter painter;
};

}  // namespace ui_test
