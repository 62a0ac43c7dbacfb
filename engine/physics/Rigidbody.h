#pragma once
// A body that the physics step moves: each frame every enabled, dynamic (not kinematic) body on
// an active object falls under gravity (when useGravity), loses speed to drag and moves by its
// velocity. Kinematic bodies are left where code puts them. Bodies do not collide: the game's
// colliders are for ray casts and point tests only.
//
// The step runs in the early phase of the frame (before Start and Update) on the scaled frame
// time, so a time scale of 0 holds every body still. It is installed while at least one body is
// enabled, so a scene without bodies pays nothing for it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody : public Behaviour {
  public:
    Vector3 velocity{0, 0, 0};  // world units per second
    float drag = 0;             // per second; 0 keeps the velocity (apart from gravity)
    bool useGravity = true;
    bool isKinematic = false;

    [[nodiscard]] Vector3 position() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

namespace physics {

// Downwards, -9.81 on y, unless set.
[[nodiscard]] Vector3 gravity();
void SetGravity(const Vector3& g);
void ResetGravity();

// Advances every moving body by `seconds`. Within a step the acceleration is constant, so the
// position follows the exact ballistic curve: a body thrown to land somewhere after T seconds
// lands there whatever the frame length (drag 0).
void Simulate(float seconds);

}  // namespace physics
}  // namespace engine
