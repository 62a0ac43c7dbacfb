/*
 * Tests a point against a rectangle centred on `offset`; a negative size counts as its magnitude.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    const Vector2 d = p - offset;
    return std::abs(d.x) <= std::abs(size.x) * 0.5f && std::abs(d.y) <= std::abs(size.y) * 0.5f;
}

}  // namespace engine
