#include "game/library/ScreenFit.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace VeskLibrary {

AspectRatio ResolutionManager::AspectRatioOf(int width, int height) {
    const float r = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 2.0f;
    if (r > 1) {
        if (r >= 2) return AspectRatio::_19_5x9;
        if (r >= 1.7f) return AspectRatio::_16x9;
        return AspectRatio::_4x3;
    }
    if (r <= 0.5f) return AspectRatio::_19_5x9;
    if (r <= 0.63f) return AspectRatio::_16x9;
    return AspectRatio::_4x3;
}

AspectRatio ResolutionManager::CurrentAspectRatio() {
    return AspectRatioOf(engine::Display::width(), engine::Display::height());
}

void ResolutionScaler::Scale() {
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) {
        engine::Log::Warning("ResolutionScaler on '" + gameObject().name() + "' has no rectangle to scale");
        return;
    }
    const AspectRatio ratio = forceRatio ? forcedRatio : ResolutionManager::CurrentAspectRatio();
    for (const ScaleByAspectRatio& entry : scalesByRatio) {
        if (entry.ratio != ratio) continue;
        transform().localScale = isPortrait ? entry.portraitScale : entry.scale;
        return;
    }
}

AnchorPair SafeAnchors(engine::ScreenRect area, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // Screen pixels run down from the top; anchors run up from the bottom.
    const float bottom = static_cast<float>(screenHeight - (area.y + area.height));
    return {{static_cast<float>(area.x) / w, bottom / h},
            {static_cast<float>(area.x + area.width) / w, (bottom + static_cast<float>(area.height)) / h}};
}

AnchorPair LayoutSafeAnchors(engine::ScreenRect area, int screenWidth, int screenHeight, float layoutWidth,
                             float layoutHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || layoutWidth <= 0 || layoutHeight <= 0) return {};
    const engine::Letterbox box =
        engine::Letterbox::Fit(screenWidth, screenHeight, layoutWidth, layoutHeight);
    // Both take screen pixels (y down) to layout pixels (y up).
    const engine::Vector2 topLeft = box.ToReference({static_cast<float>(area.x), static_cast<float>(area.y)});
    const engine::Vector2 bottomRight =
        box.ToReference({static_cast<float>(area.x + area.width), static_cast<float>(area.y + area.height)});
    auto unit = [](float v, float size) { return std::clamp(v / size, 0.0f, 1.0f); };
    return {{unit(topLeft.x, layoutWidth), unit(bottomRight.y, layoutHeight)},
            {unit(bottomRight.x, layoutWidth), unit(topLeft.y, layoutHeight)}};
}

void SafeArea::Fit() {
    engine::ui::RectTransform* target = rect ? rect : gameObject().GetComponent<engine::ui::RectTransform>();
    if (!target) {
        engine::Log::Warning("SafeArea on '" + gameObject().name() + "' has no rectangle to fit");
        return;
    }
    const AnchorPair anchors =
        LayoutSafeAnchors(engine::Display::safeArea(), engine::Display::width(), engine::Display::height(),
                          engine::ui::Canvas::kReferenceWidth, engine::ui::Canvas::kReferenceHeight);
    target->anchorMin = anchors.min;
    target->anchorMax = anchors.max;
}

}  // namespace VeskLibrary
