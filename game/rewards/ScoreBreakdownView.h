#pragma once
// The score breakdown's widgets: the drawing with its overlay, the figures in words, the legend,
// the design's inks with their symbols and share matched, and the ways back. It only holds and
// shows them; ScoreBreakdownController fills them. Paths are those of the screen's layout
// (game/scenes/BreakdownScreen.cpp). It lives on the screen's "Screen" node, so it hears the back
// key only while the screen is open.
#include <array>

#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ScoreBreakdownView : public engine::View {
  public:
    static constexpr int kInkSlots = 6;
    static constexpr float kInkSpacing = 72;  // between the slots' centres
    // Where slot `i` of `count` shown sits: the shown ones centred in their row.
    [[nodiscard]] static constexpr float SlotX(int i, int count) {
        return (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kInkSpacing;
    }

    engine::Bound<engine::Object> bg{this, ""};
    engine::Bound<engine::ui::Image> drawing{this, "Card/Canvas/Drawing"};
    engine::Bound<engine::ui::Image> overlay{this, "Card/Canvas/Overlay"};
    engine::Bound<engine::ui::Text> figures{this, "Card/Figures"};
    engine::Bound<engine::ui::Text> explanation{this, "Card/Explanation"};
    engine::Bound<engine::ui::Button> closeBtn{this, "Card/Close"};
    engine::Bound<engine::ui::Button> backBtn{this, "Card/Back"};
    // One slot per ink of the design (the rest hidden): its swatch, symbol and share matched.
    struct InkSlot {
        InkSlot(View* view, const char* node, const char* swatchPath, const char* symbolPath,
                const char* sharePath)
            : slot(view, node), swatch(view, swatchPath), symbol(view, symbolPath), share(view, sharePath) {}
        engine::Bound<engine::Object> slot;
        engine::Bound<engine::ui::Image> swatch;
        engine::Bound<engine::ui::Image> symbol;
        engine::Bound<engine::ui::Text> share;
    };
    std::array<InkSlot, kInkSlots> inks{{{this, "Card/Inks/Ink0", "Card/Inks/Ink0/Rim/Swatch",
                                          "Card/Inks/Ink0/Rim/Swatch/Symbol", "Card/Inks/Ink0/Share"},
                                         {this, "Card/Inks/Ink1", "Card/Inks/Ink1/Rim/Swatch",
                                          "Card/Inks/Ink1/Rim/Swatch/Symbol", "Card/Inks/Ink1/Share"},
                                         {this, "Card/Inks/Ink2", "Card/Inks/Ink2/Rim/Swatch",
                                          "Card/Inks/Ink2/Rim/Swatch/Symbol", "Card/Inks/Ink2/Share"},
                                         {this, "Card/Inks/Ink3", "Card/Inks/Ink3/Rim/Swatch",
                                          "Card/Inks/Ink3/Rim/Swatch/Symbol", "Card/Inks/Ink3/Share"},
                                         {this, "Card/Inks/Ink4", "Card/Inks/Ink4/Rim/Swatch",
                                          "Card/Inks/Ink4/Rim/Swatch/Symbol", "Card/Inks/Ink4/Share"},
                                         {this, "Card/Inks/Ink5", "Card/Inks/Ink5/Rim/Swatch",
                                          "Card/Inks/Ink5/Rim/Swatch/Symbol", "Card/Inks/Ink5/Share"}}};

    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const;

  protected:
    void Update() override;
};
