#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Whether p lies on the segment a-b, within a small tolerance scaled to the segment.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float cross = ab.x * ap.y - ab.y * ap.x;
    const float len2 = glm::dot(ab, ab);
    if (std::abs(cross) > 1e-5f * std::max(1.0f, len2)) return false;
    const float t = glm::dot(ap, ab);
    return t >= 0 && t <= len2;
}

}  // namespace

bool PolygonCollider2D::ContainsLocal(Vector2 localPoint) const {
    const size_t n = points.size();
    if (n < 3) return false;
    const Vector2 p = localPoint - offset;
    // Even-odd rule with a horizontal ray; points on an edge count as inside.
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = points[i], b = points[j];
        if (OnSegment(p, a, b)) return true;
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace engine
