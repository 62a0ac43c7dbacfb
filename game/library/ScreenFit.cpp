/*
 * Turns the display's size and safe area into scales, anchors and offsets for interface
 * rectangles. The free functions do the geometry on plain numbers, and the behaviours' Fit and
 * Scale methods read the display and write the result to a rectangle or transform. Screen pixels
 * run down from the top while layout coordinates run up, so top and bottom swap on the way through
 * the letterbox. ScreenEdges::Fit is the one step that carries state between runs: it remembers
 * what it last added so that it can measure the rectangle without it.
 */
#include "game/library/ScreenFit.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace VeskLibrary {

AspectRatio ResolutionManager::AspectRatioOf(int width, int height) {
    // A height of zero or less gives 2, which ends in the landscape branch as _19_5x9.
    const float r = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 2.0f;
    if (r > 1) {
        if (r >= 2) return AspectRatio::_19_5x9;
        if (r >= 1.7f) return AspectRatio::_16x9;
        return AspectRatio::_4x3;
    }
    // Portrait and square screens: 1080x2400 gives 0.45 and _19_5x9, 1080x1920 gives 0.5625 and
    // _16x9, and a square gives 1 and _4x3.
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
    // The first matching entry wins, and with no match the scale stays as it was. Entries for
    // _5x3, _16x10 and _3x2 can match only through forcedRatio.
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
    // On a 1000x2000 screen, an area with y 100 and height 1860 leaves bottom = 40, so the
    // vertical anchors are 0.02 and 0.95.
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
    // A point in a bar falls outside the layout and is clamped to its edge. With a 1000x2000
    // layout centred on a 1000x2200 screen, a top inset of 60 lies inside the 100-pixel bar and
    // leaves the top anchor at 1.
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
    // Only the anchors are written; the rectangle's offsets are not touched here.
    target->anchorMin = anchors.min;
    target->anchorMax = anchors.max;
}

engine::UiRect ScreenInLayout(int screenWidth, int screenHeight, float layoutWidth, float layoutHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || layoutWidth <= 0 || layoutHeight <= 0)
        return {0, 0, layoutWidth, layoutHeight};
    const engine::Letterbox box =
        engine::Letterbox::Fit(screenWidth, screenHeight, layoutWidth, layoutHeight);
    const engine::Vector2 topLeft = box.ToReference({0, 0});
    const engine::Vector2 bottomRight =
        box.ToReference({static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
    // The origin is the bottom left corner, hence bottomRight.y. A 1000x2000 layout on a 1000x2200
    // screen gives 0, -100, 1000, 2200.
    return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

SideReach ReachToScreen(engine::UiRect rect, engine::UiRect usable, engine::UiRect screen) {
    // Half a pixel: a side laid out on the edge may come out a rounding error short of it.
    constexpr float kOnEdge = 0.5f;
    // The floor of zero keeps a side that is already past the screen's edge from being pulled back
    // in.
    auto reach = [](bool onEdge, float by) { return onEdge ? std::max(0.0f, by) : 0.0f; };
    const float right = rect.x + rect.width, top = rect.y + rect.height;
    return {reach(rect.x <= usable.x + kOnEdge, rect.x - screen.x),
            reach(rect.y <= usable.y + kOnEdge, rect.y - screen.y),
            reach(right >= usable.x + usable.width - kOnEdge, screen.x + screen.width - right),
            reach(top >= usable.y + usable.height - kOnEdge, screen.y + screen.height - top)};
}

void ScreenEdges::Fit() {
    auto* target = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!target) {
        engine::Log::Warning("ScreenEdges on '" + gameObject().name() + "' has no rectangle to fit");
        return;
    }
    constexpr float kWidth = engine::ui::Canvas::kReferenceWidth,
                    kHeight = engine::ui::Canvas::kReferenceHeight;
    const int w = engine::Display::width(), h = engine::Display::height();
    const engine::UiRect screen = ScreenInLayout(w, h, kWidth, kHeight);
    const AnchorPair safe = LayoutSafeAnchors(engine::Display::safeArea(), w, h, kWidth, kHeight);
    // Anchors are fractions of the layout; ReachToScreen compares layout pixels.
    const engine::UiRect usable{safe.min.x * kWidth, safe.min.y * kHeight, (safe.max.x - safe.min.x) * kWidth,
                                (safe.max.y - safe.min.y) * kHeight};
    // The rectangle as laid out, without what the last fit added; layout pixels per own unit.
    const engine::UiRect now = target->worldRect();
    const engine::Vector2 own = target->size();
    // Returns before the divisions below. reach_ is kept, because the offsets still contain it and
    // a later fit must take it off.
    if (own.x <= 0 || own.y <= 0 || now.width <= 0 || now.height <= 0) return;  // nothing to carry on
    const float sx = now.width / own.x, sy = now.height / own.y;
    // reach_ is in own units, so it is scaled up before being taken off. Without this step the
    // extended sides would be measured as already at the screen's edge, and the reach would drop
    // to zero on the next run.
    const engine::UiRect laidOut{now.x + reach_.left * sx, now.y + reach_.bottom * sy,
                                 now.width - (reach_.left + reach_.right) * sx,
                                 now.height - (reach_.bottom + reach_.top) * sy};
    SideReach next = ReachToScreen(laidOut, usable, screen);
    // Back to own units, which the offsets use: at a scale of 2, a reach of 100 layout pixels is
    // stored as 50.
    next.left /= sx;
    next.right /= sx;
    next.bottom /= sy;
    next.top /= sy;
    if (next == reach_) return;
    // Only the change since the last fit is applied, so offsets set elsewhere survive. A left
    // reach going from 40 to 50 moves the minimum by -10; the maximum moves the opposite way to
    // grow outwards.
    target->SetOffsetMin(target->offsetMin() -
                         engine::Vector2(next.left - reach_.left, next.bottom - reach_.bottom));
    target->SetOffsetMax(target->offsetMax() +
                         engine::Vector2(next.right - reach_.right, next.top - reach_.top));
    // Stored only after both offsets have used the old value for their difference.
    reach_ = next;
}

}  // namespace VeskLibrary
