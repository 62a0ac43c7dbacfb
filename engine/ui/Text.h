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

    void Paint(UiPainter& painter, const GraphicPlacement& at) override;
};

}  // namespace engine::ui
