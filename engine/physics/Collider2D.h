#pragma once
// Base of the 2D colliders. A 2D collider is a shape in its object's local x-y plane; point
// queries (physics::OverlapPoint) project the object's transform onto the world x-y plane, so z
// and rotations out of that plane only flatten the shape. It takes part in queries while it is
// enabled and its object is active, on its object's layer.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Behaviour {
  public:
    ~Collider2D() override;

    Vector2 offset{0, 0};  // of the shape's centre, in local units

    // Whether the world point (x, y) lies inside or on the shape.
    [[nodiscard]] bool OverlapPoint(Vector2 worldPoint) const;
    // Whether the local point lies inside or on the shape (offset included).
    [[nodiscard]] virtual bool ContainsLocal(Vector2 localPoint) const = 0;

    // Every live 2D collider, in creation order (enabled or not).
    [[nodiscard]] static const std::vector<Collider2D*>& All();

  protected:
    Collider2D();
};

}  // namespace engine
