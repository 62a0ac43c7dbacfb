#pragma once
// The outline guide over the customer's skin: which ink and how opaque, so the lines read on every
// skin tone. A dark guide on light skin, a light one on dark skin, each only as opaque as it must
// be to reach the contrast floor (the guide is a hint, not ink: fainter reads better while the
// player draws over it).
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace OutlineGuide {

// The guide's lines against the bare skin beside them, as a contrast ratio (1 to 21).
inline constexpr float kMinContrast = 3.0f;
// What the guide aims for: a little over the floor, for the close-up's own light and shade.
inline constexpr float kTargetContrast = 3.3f;
// The faintest guide, the one light skin had before the tone was taken into account.
inline constexpr float kFaintestAlpha = 0.22f;

inline constexpr engine::Color kDarkInk{0x2a / 255.0f, 0x1e / 255.0f, 0x2e / 255.0f, 1};
inline constexpr engine::Color kLightInk{0xf6 / 255.0f, 0xef / 255.0f, 0xe3 / 255.0f, 1};

struct Guide {
    engine::Color ink = kDarkInk;  // opaque
    float alpha = kFaintestAlpha;
};

// Relative luminance of an sRGB colour (alpha ignored), 0 to 1.
[[nodiscard]] float Luminance(const engine::Color& c);
// Contrast ratio of two opaque colours, 1 to 21, either order.
[[nodiscard]] float Contrast(const engine::Color& a, const engine::Color& b);
// `ink` at `alpha` over opaque `skin`, blended as the renderer blends (in sRGB).
[[nodiscard]] engine::Color Over(const engine::Color& ink, float alpha, const engine::Color& skin);
// The guide for an opaque skin tone: the ink that reaches kTargetContrast at the lower opacity
// (never under kFaintestAlpha); when neither can, the one that comes closest, fully opaque.
[[nodiscard]] Guide For(const engine::Color& skin);

// A copy of an outline picture with every pixel's colour set to `ink` and its alpha kept, so a
// white tint shows the lines in that ink. Null for a picture without pixels.
[[nodiscard]] std::shared_ptr<engine::Sprite> Recoloured(const engine::Sprite& outline,
                                                         const engine::Color& ink);

}  // namespace OutlineGuide
