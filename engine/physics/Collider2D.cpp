#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {
namespace {

std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> all;
    return all;
}

}  // namespace

Collider2D::Collider2D() {
    Registry().push_back(this);
}

Collider2D::~Collider2D() {
    std::erase(Registry(), this);
}

const std::vector<Collider2D*>& Collider2D::All() {
    return Registry();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // The x-y part of the local-to-world matrix (glm is column-major: m[column][row]).
    const Matrix4x4 m = transform().LocalToWorldMatrix();
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;  // flattened to a line: nothing to hit
    const float px = worldPoint.x - m[3][0], py = worldPoint.y - m[3][1];
    const Vector2 local{(d * px - b * py) / det, (a * py - c * px) / det};
    return ContainsLocal(local);
}

}  // namespace engine
