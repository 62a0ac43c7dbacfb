#pragma once
// A box in its object's local space: centre and full size along the local axes, so the world
// box turns and scales with the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    [[nodiscard]] std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
};

}  // namespace engine
