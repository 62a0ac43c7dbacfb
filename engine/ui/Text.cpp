#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

float Text::FittedFontSize(UiPainter& painter, float boxWidth, float scale, float boxHeight) const {
    const float base = fontSize * scale;
    const float size = textScale > 1 ? Enlarged(painter, boxWidth, boxHeight, base) : base;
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

float Text::Enlarged(UiPainter& painter, float boxWidth, float boxHeight, float base) const {
    if (text.empty() || boxWidth <= 0) return base;
    // Whether the label at `size` stays inside its box; the width only counts for a single line
    // (a wrapped one breaks its lines at the box's width).
    auto fits = [&](float size) {
        const Vector2 m = wrap ? painter.MeasureWrappedText(text, size, bold, boxWidth)
                               : painter.MeasureText(text, size, bold);
        return (wrap || m.x <= boxWidth) && (boxHeight <= 0 || m.y <= boxHeight);
    };
    const float wanted = base * textScale;
    if (fits(wanted)) return wanted;
    // Halving between the base size and the wanted one: a few measures per label.
    float lo = base, hi = wanted;
    for (int i = 0; i < 6; ++i) {
        const float mid = 0.5f * (lo + hi);
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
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
    draw.fontSize = FittedFontSize(painter, at.rect.width, at.scale, at.rect.height);
    draw.bold = bold;
    draw.color = c;
    draw.align = alignment;
    draw.valign = verticalAlignment;
    draw.wrap = wrap;
    draw.warp = glyphWarp;
    painter.DrawText(draw);
}

}  // namespace engine::ui
