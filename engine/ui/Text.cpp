#include "engine/ui/Text.h"

namespace engine::ui {

void Text::Paint(UiPainter& painter, const GraphicPlacement& at) {
    if (text.empty()) return;
    const Color c = PaintColor(at.alpha);
    if (c.a <= 0) return;
    // Reused so that a steady label does not allocate: assigning into the old string's
    // capacity copies bytes only.
    static TextDraw draw;
    draw.rect = at.rect;
    draw.text = text;
    draw.fontSize = fontSize * at.scale;
    draw.bold = bold;
    draw.color = c;
    draw.align = alignment;
    draw.valign = verticalAlignment;
    draw.wrap = wrap;
    painter.DrawText(draw);
}

}  // namespace engine::ui
