#pragma once
// An axis-aligned box in world space: a centre and half-sizes along x, y and z. The default box
// is empty at the world origin (zero size); growing it always keeps what it held.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size; never negative

    Bounds() = default;
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(glm::abs(size) * 0.5f) {}

    [[nodiscard]] Vector3 size() const { return extents * 2.0f; }
    [[nodiscard]] Vector3 min() const { return center - extents; }
    [[nodiscard]] Vector3 max() const { return center + extents; }

    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        extents = glm::abs(hi - lo) * 0.5f;
        center = (lo + hi) * 0.5f;
    }
    // Grows the box just enough to hold the point.
    void Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    // Faces included.
    [[nodiscard]] bool Contains(const Vector3& point) const {
        const Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
