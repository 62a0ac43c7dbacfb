#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Color Graphic::PaintColor(float alpha) const {
    Color c = color;
    if (look_.grey) {
        const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c.r = c.g = c.b = luma;
    }
    c.r *= look_.tint.r;
    c.g *= look_.tint.g;
    c.b *= look_.tint.b;
    c.a *= alpha;  // the tint's alpha is already in `alpha` (it applies to the whole subtree)
    return c;
}

}  // namespace engine::ui
