/*
 * Tests a point by squared distance from `offset`, so no square root is needed.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

bool CircleCollider2D::ContainsLocal(Vector2 p) const {
    const Vector2 d = p - offset;
    return glm::dot(d, d) <= radius * radius;
}

}  // namespace engine
