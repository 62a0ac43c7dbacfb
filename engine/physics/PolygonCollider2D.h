#pragma once
// A simple polygon (convex or not) in its object's local space, given by its corners in order.
// Fewer than three points enclose nothing.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    std::vector<Vector2> points;  // local units, before the offset

    [[nodiscard]] bool ContainsLocal(Vector2 localPoint) const override;
};

}  // namespace engine
