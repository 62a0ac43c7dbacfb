#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    // NaN reads as empty rather than poisoning the painter.
    fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    const PixelRect& r = sprite->rect();
    rectTransform().sizeDelta = {static_cast<float>(r.width), static_cast<float>(r.height)};
}

void Image::Paint(UiPainter& painter, const GraphicPlacement& at) {
    const Color c = PaintColor(at.alpha);
    if (c.a <= 0 || at.rect.width <= 0 || at.rect.height <= 0) return;
    const bool filled = type == Type::Filled && fillMethod != FillMethod::None;
    if (filled && fillAmount_ <= 0) return;
    // One reused record: assigning the shared_ptr only moves a reference count.
    static ImageDraw draw;
    draw.rect = at.rect;
    draw.sprite = sprite;
    draw.color = c;
    draw.cornerRadius = cornerRadius * at.scale;
    draw.fill = filled ? fillMethod : FillMethod::None;
    draw.fillAmount = filled ? fillAmount_ : 1.0f;
    draw.fillClockwise = fillClockwise;
    draw.fillOrigin = fillOrigin;
    draw.preserveAspect = preserveAspect;
    draw.rotationDegrees = at.rotationDegrees;
    draw.mirrored = at.mirrored;
    painter.DrawImage(draw);
    draw.sprite.reset();  // the record must not keep a sprite alive between frames
}

}  // namespace engine::ui
