#pragma once
// A 2D affine map from a widget's own space to canvas space: p' = origin + axisX * p.x + axisY * p.y.
// Widgets are laid out with these so that an object's scale and rotation carry down its subtree.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

struct Affine2 {
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};
    Vector2 origin{0, 0};

    [[nodiscard]] Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
    [[nodiscard]] Vector2 ApplyVector(Vector2 v) const { return axisX * v.x + axisY * v.y; }
    // this after `inner`: first inner, then this.
    [[nodiscard]] Affine2 operator*(const Affine2& inner) const {
        return {ApplyVector(inner.axisX), ApplyVector(inner.axisY), Apply(inner.origin)};
    }
    // False (and `out` untouched) when the map squashes space, e.g. a scale of zero.
    [[nodiscard]] bool Invert(Affine2& out) const {
        const float det = axisX.x * axisY.y - axisY.x * axisX.y;
        if (std::fabs(det) < 1e-12f) return false;
        const float inv = 1.0f / det;
        const Vector2 ix{axisY.y * inv, -axisX.y * inv};
        const Vector2 iy{-axisY.x * inv, axisX.x * inv};
        out.axisX = ix;
        out.axisY = iy;
        out.origin = -(ix * origin.x + iy * origin.y);
        return true;
    }
};

// Axis-aligned bounds of a local rectangle mapped by `m`.
inline UiRect MappedBounds(const Affine2& m, Vector2 min, Vector2 size) {
    const Vector2 a = m.Apply(min);
    const Vector2 b = m.Apply(min + Vector2(size.x, 0));
    const Vector2 c = m.Apply(min + size);
    const Vector2 d = m.Apply(min + Vector2(0, size.y));
    const Vector2 lo = glm::min(glm::min(a, b), glm::min(c, d));
    const Vector2 hi = glm::max(glm::max(a, b), glm::max(c, d));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

inline UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
    const float x1 = std::fmin(a.x + a.width, b.x + b.width), y1 = std::fmin(a.y + a.height, b.y + b.height);
    return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
}

}  // namespace engine::ui
