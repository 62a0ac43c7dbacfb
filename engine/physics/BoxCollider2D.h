#pragma once
// An axis-aligned rectangle in its object's local space.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1, 1};  // local units, full width and height

    [[nodiscard]] bool ContainsLocal(Vector2 localPoint) const override;
};

}  // namespace engine
