#pragma once
// Throwing a body so that it lands on a point.
#include "engine/physics/Rigidbody.h"

namespace VeskLibrary {

class RigidbodyExt {
  public:
    RigidbodyExt() = delete;

    // Makes the body dynamic, without drag and under gravity, and gives it the velocity with
    // which free fall under the engine's gravity g brings it from its position p to `target`
    // after `period` seconds: ((target - p) - g T^2 / 2) / T on the vertical, (target - p) / T
    // across. Only gravity's vertical part is allowed for, as the engine's gravity points straight
    // down unless a test tilts it. A period that is not positive (or NaN) has no such velocity: the body is
    // still made dynamic, but its velocity is set to zero, so it simply falls rather than fly off at an
    // infinite speed.
    static void ImpulseToLandOn(engine::Rigidbody& body, const engine::Vector3& target, float period);
};

}  // namespace VeskLibrary
