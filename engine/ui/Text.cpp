#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

float Text::FittedFontSize(UiPainter& painter, float boxWidth, float scale) const {
    const float size = fontSize * scale;
    if (!shrinkToFit || wrap || boxWidth <= 0 || text.empty()) return size;
    const float width = painter.MeasureText(text, size, bold).x;
    if (width <= boxWidth) return size;
    // Glyph widths round per size, so the proportional size can still be a pixel too wide:
    // step down until it fits or reaches the floor.
    const float floor = minFontSize * scale;
    float fitted = std::max(floor, size * boxWidth / width);
    while (fitted > floor && painter.MeasureText(text, fitted, bold).x > boxWidth)
        fitted = std::max(floor, fitted - 0.5f * scale);
    return fitted;
}

void Text::Paint(UiPainter& painter, const GraphicPlacement& at) {
    if (text.empty()) return;
    const Color c = PaintColor(at.alpha);
    if (c.a <= 0) return;
    // Reused so that a steady label does not allocate: assigning into the old string's
    // capacity copies bytes only.
    static TextDraw draw;
    draw.rect = at.rect;
    draw.text = text;
    draw.fontSize = FittedFontSize(painter, at.rect.width, at.scale);
    draw.bold = bold;
    draw.color = c;
    draw.align = alignment;
    draw.valign = verticalAlignment;
    draw.wrap = wrap;
    draw.warp = glyphWarp;
    painter.DrawText(draw);
}

}  // namespace engine::ui
