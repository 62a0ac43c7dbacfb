#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>

namespace engine {

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const Matrix4x4 toWorld = transform().LocalToWorldMatrix();
    const Matrix4x4 toLocal = glm::inverse(toWorld);
    // The map is affine, so the ray's parameter stays its world distance in local space.
    const Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1.0f));
    const Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0.0f));
    const Vector3 half = glm::abs(size) * 0.5f;
    const Vector3 lo = center - half, hi = center + half;

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        float sign = -1;  // entering through the low face: the normal points down the axis
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return std::nullopt;
    }
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return std::nullopt;

    Vector3 localNormal{0, 0, 0};
    localNormal[enterAxis] = enterSign;
    // Normals go through the inverse transpose so they stay perpendicular under scale.
    const Vector3 worldNormal = glm::transpose(glm::mat3(toLocal)) * localNormal;
    RaycastHit hit;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = glm::normalize(worldNormal);
    return hit;
}

}  // namespace engine
