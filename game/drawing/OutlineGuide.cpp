/*
 * Picks an ink and an opacity for outline lines on a given skin, and recolours the outline picture
 * to match. For tries both inks through AlphaFor, which raises the opacity until the blended line
 * stands out enough from the skin. Recoloured applies the ink alone; the opacity is left to the
 * caller.
 */
#include "game/drawing/OutlineGuide.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"

namespace OutlineGuide {

namespace {

float Linear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The lowest opacity, in steps of 1 %, at which `ink` reaches the target on `skin`; above 1 when
// even full opacity does not.
float AlphaFor(const engine::Color& ink, const engine::Color& skin) {
    // Rounded because 0.22f lies just below 0.22 and truncation could start at 21; counting in
    // integers makes the last step exactly 1.
    for (int step = static_cast<int>(std::lround(kFaintestAlpha * 100)); step <= 100; ++step) {
        const float alpha = static_cast<float>(step) / 100.0f;
        if (Contrast(Over(ink, alpha, skin), skin) >= kTargetContrast) return alpha;
    }
    return 2;
}

}  // namespace

float Luminance(const engine::Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Contrast(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The 0.05 terms keep the divisor above zero and cap the ratio: white on black gives 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color Over(const engine::Color& ink, float alpha, const engine::Color& skin) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    return {ink.r * alpha + skin.r * (1 - alpha), ink.g * alpha + skin.g * (1 - alpha),
            ink.b * alpha + skin.b * (1 - alpha), 1};
}

Guide For(const engine::Color& skin) {
    const float dark = AlphaFor(kDarkInk, skin);
    const float light = AlphaFor(kLightInk, skin);
    // The 2 that AlphaFor returns for failure loses to any opacity that works, and a tie goes to
    // the dark ink.
    if (dark <= 1 || light <= 1) return dark <= light ? Guide{kDarkInk, dark} : Guide{kLightInk, light};
    const bool darkBetter = Contrast(kDarkInk, skin) >= Contrast(kLightInk, skin);
    return {darkBetter ? kDarkInk : kLightInk, 1};
}

std::shared_ptr<engine::Sprite> Recoloured(const engine::Sprite& outline, const engine::Color& ink) {
    const std::shared_ptr<engine::Texture2D>& source = outline.texture();
    if (!source || source->Empty()) return nullptr;
    auto copy = std::make_shared<engine::Texture2D>(source->width(), source->height(), source->name());
    const engine::Color32 k = engine::ToColor32(ink);
    std::span<const engine::Color32> from = std::as_const(*source).Pixels();
    std::span<engine::Color32> to = copy->Pixels();
    // Transparent pixels take the ink too, so filtering at a line's edge mixes in no other colour.
    for (size_t i = 0; i < from.size(); ++i) to[i] = {k.r, k.g, k.b, from[i].a};
    copy->Apply();
    // Rect, pivot and scale carry over, so the copy lines up with the original.
    return engine::Sprite::Create(copy, outline.rect(), outline.pivot(), outline.pixelsPerUnit(),
                                  outline.Name());
}

}  // namespace OutlineGuide
