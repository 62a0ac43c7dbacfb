#pragma once
// A half-line in world space: origin plus distance times a unit direction.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length; the constructor normalises

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(glm::normalize(direction_)) {}

    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
