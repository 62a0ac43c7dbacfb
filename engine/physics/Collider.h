#pragma once
// Base of the 3D colliders: shapes in their object's local space that ray casts
// (physics::Raycast) test while the collider is enabled and its object active, on its object's
// layer.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // valid while the collider lives (use it within the frame)
    Vector3 point{0, 0, 0};        // world space
    Vector3 normal{0, 0, 0};       // world space, unit, facing the ray's origin
    float distance = 0;            // world units from the ray's origin
};

class Collider : public Behaviour {
  public:
    ~Collider() override;

    // Where the ray first enters the shape within maxDistance. A ray that starts inside the
    // shape does not hit it (as usual for ray casts against solid shapes).
    [[nodiscard]] virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;

    // Every live 3D collider, in creation order (enabled or not).
    [[nodiscard]] static const std::vector<Collider*>& All();

  protected:
    Collider();
};

}  // namespace engine
