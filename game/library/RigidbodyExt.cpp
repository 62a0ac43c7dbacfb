/*
 * Solves free fall for the starting velocity instead of applying a force.
 */
#include "game/library/RigidbodyExt.h"

namespace VeskLibrary {

void RigidbodyExt::ImpulseToLandOn(engine::Rigidbody& body, const engine::Vector3& target, float period) {
    body.isKinematic = false;
    body.drag = 0;
    body.useGravity = true;
    if (!(period > 0)) {
        body.velocity = engine::Vector3(0);
        return;
    }
    const engine::Vector3 p = body.position();
    const float g = engine::physics::gravity().y;
    const float t = period;
    // With g = -10, t = 2 and a target 10 across at equal height: 5 across, 10 up.
    body.velocity = {(target.x - p.x) / t, (target.y - p.y - 0.5f * g * t * t) / t, (target.z - p.z) / t};
}

}  // namespace VeskLibrary
