#pragma once
// Component-wise edits, conversions, distances and directions of 2- and 3-vectors, and points on
// a horizontal circle. Every operation returns a new vector; none changes its argument.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace VeskLibrary {

class Vector {
  public:
    Vector() = delete;

    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    [[nodiscard]] static Vector3 ToVector3XY(Vector2 v) { return {v.x, v.y, 0}; }
    [[nodiscard]] static Vector3 ToVector3XZ(Vector2 v) { return {v.x, 0, v.y}; }
    [[nodiscard]] static Vector3 ToVector3YZ(Vector3 v) { return {0, v.x, v.y}; }
    [[nodiscard]] static Vector2 ToVector2XY(Vector3 v) { return {v.x, v.y}; }
    [[nodiscard]] static Vector2 ToVector2XZ(Vector3 v) { return {v.x, v.z}; }
    [[nodiscard]] static Vector2 ToVector2YZ(Vector3 v) { return {v.y, v.z}; }

    [[nodiscard]] static float DistanceTo(Vector2 v, Vector2 target);
    [[nodiscard]] static float DistanceTo(Vector3 v, Vector3 target);
    [[nodiscard]] static float DistSqr(Vector2 v, Vector2 target);
    [[nodiscard]] static float DistSqr(Vector3 v, Vector3 target);

    [[nodiscard]] static Vector2 AddToX(Vector2 v, float val) { return {v.x + val, v.y}; }
    [[nodiscard]] static Vector2 AddToY(Vector2 v, float val) { return {v.x, v.y + val}; }
    [[nodiscard]] static Vector3 AddToX(Vector3 v, float val) { return {v.x + val, v.y, v.z}; }
    [[nodiscard]] static Vector3 AddToY(Vector3 v, float val) { return {v.x, v.y + val, v.z}; }
    [[nodiscard]] static Vector3 AddToZ(Vector3 v, float val) { return {v.x, v.y, v.z + val}; }

    [[nodiscard]] static Vector2 SubFromX(Vector2 v, float val) { return {v.x - val, v.y}; }
    [[nodiscard]] static Vector2 SubFromY(Vector2 v, float val) { return {v.x, v.y - val}; }
    [[nodiscard]] static Vector3 SubFromX(Vector3 v, float val) { return {v.x - val, v.y, v.z}; }
    [[nodiscard]] static Vector3 SubFromY(Vector3 v, float val) { return {v.x, v.y - val, v.z}; }
    [[nodiscard]] static Vector3 SubFromZ(Vector3 v, float val) { return {v.x, v.y, v.z - val}; }

    [[nodiscard]] static Vector2 ScaleX(Vector2 v, float val) { return {v.x * val, v.y}; }
    [[nodiscard]] static Vector2 ScaleY(Vector2 v, float val) { return {v.x, v.y * val}; }
    [[nodiscard]] static Vector3 ScaleX(Vector3 v, float val) { return {v.x * val, v.y, v.z}; }
    [[nodiscard]] static Vector3 ScaleY(Vector3 v, float val) { return {v.x, v.y * val, v.z}; }
    [[nodiscard]] static Vector3 ScaleZ(Vector3 v, float val) { return {v.x, v.y, v.z * val}; }

    [[nodiscard]] static Vector2 WithX(Vector2 v, float val) { return {val, v.y}; }
    [[nodiscard]] static Vector2 WithY(Vector2 v, float val) { return {v.x, val}; }
    [[nodiscard]] static Vector3 WithX(Vector3 v, float val) { return {val, v.y, v.z}; }
    [[nodiscard]] static Vector3 WithY(Vector3 v, float val) { return {v.x, val, v.z}; }
    [[nodiscard]] static Vector3 WithZ(Vector3 v, float val) { return {v.x, v.y, val}; }

    // The unit vector from origin towards target; zero when the two are closer than 1e-5 (no
    // direction worth the name, and normalising would divide by zero) or either holds a NaN.
    [[nodiscard]] static Vector2 DirectionTo(Vector2 origin, Vector2 target);
    [[nodiscard]] static Vector3 DirectionTo(Vector3 origin, Vector3 target);

    // `segments` points on the horizontal circle of `radius` around the origin: starting at
    // offsetAngle degrees, each (sin a * radius, 0, cos a * radius), the angle advancing by
    // 360 / segments (summed as a float, so a long ring drifts by rounding exactly as it always
    // has). The first point at offset 0 is (0, 0, radius). Zero or negative segments give none.
    [[nodiscard]] static std::vector<Vector3> CirclePointsList(int32_t segments, float radius,
                                                               float offsetAngle = 0);
    // The same points; the engine has one kind of growable array, so both forms return it.
    [[nodiscard]] static std::vector<Vector3> CirclePointsArray(int32_t segments, float radius,
                                                                float offsetAngle = 0);
};

}  // namespace VeskLibrary
