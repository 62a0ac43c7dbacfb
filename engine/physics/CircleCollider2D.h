#pragma once
// A circle in its object's local space (an ellipse in the world under non-uniform scale).
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;  // local units

    [[nodiscard]] bool ContainsLocal(Vector2 localPoint) const override;
};

}  // namespace engine
