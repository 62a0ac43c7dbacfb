#pragma once
// A label. The text may hold the painter's rich-text tags (<color=#RRGGBB>...</color>, <b>);
// they are passed through untouched. Labels are not raycast targets unless asked, so a label on
// a button never stands between the pointer and the button's own image.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 24;  // reference-layout pixels
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    bool wrap = true;
    // A label that does not wrap and is too wide for its box is drawn smaller, down to
    // minFontSize, instead of running out of it (a counter at its largest value).
    bool shrinkToFit = true;
    float minFontSize = 10;
    // Set by a warping behaviour (a curve along the label); null draws the text flat.
    std::shared_ptr<const GlyphWarp> glyphWarp;

    // The player's text size for every label (1 .. 1.5): a label grows by it as far as its box
    // allows, never past the box and never below its own fontSize.
    static inline float textScale = 1;

    // The size the label is drawn at in a box `boxWidth` wide (and, when boxHeight > 0, that
    // high), in the painter's pixels.
    [[nodiscard]] float FittedFontSize(UiPainter& painter, float boxWidth, float scale,
                                       float boxHeight = 0) const;

    void Paint(UiPainter& painter, const GraphicPlacement& at) override;

  private:
    // The size between `base` and base * textScale that the box holds.
    [[nodiscard]] float Enlarged(UiPainter& painter, float boxWidth, float boxHeight, float base) const;
};

}  // namespace engine::ui
