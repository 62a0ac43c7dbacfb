/*
 * Computes distances, unit directions and rings of points on top of glm. Both DirectionTo
 * overloads share one template, which turns degenerate input into a zero vector instead of NaN.
 */
#include "game/library/Vector.h"

#include <cmath>

namespace VeskLibrary {
namespace {

constexpr float kCoincident = 1e-5f;
constexpr float kDegToRad = 0.017453292f;

template <class V>
V Direction(V origin, V target) {
    const V d = target - origin;
    const float length = glm::length(d);
    // NaN fails the comparison and so gives zero. An infinite length, from infinite input or
    // overflow, does too, since dividing by it could yield NaN.
    if (!(length >= kCoincident) || !std::isfinite(length)) return V(0);
    return d / length;
}

}  // namespace

float Vector::DistanceTo(Vector2 v, Vector2 target) {
    return glm::distance(v, target);
}

float Vector::DistanceTo(Vector3 v, Vector3 target) {
    return glm::distance(v, target);
}

float Vector::DistSqr(Vector2 v, Vector2 target) {
    // Skips the square root, so compare the result with a squared range: (0,0) to (3,4) gives 25,
    // not 5.
    const Vector2 d = target - v;
    return glm::dot(d, d);
}

float Vector::DistSqr(Vector3 v, Vector3 target) {
    const Vector3 d = target - v;
    return glm::dot(d, d);
}

Vector::Vector2 Vector::DirectionTo(Vector2 origin, Vector2 target) {
    return Direction(origin, target);
}

Vector::Vector3 Vector::DirectionTo(Vector3 origin, Vector3 target) {
    return Direction(origin, target);
}

std::vector<Vector::Vector3> Vector::CirclePointsList(int32_t segments, float radius, float offsetAngle) {
    std::vector<Vector3> points;
    if (segments <= 0) return points;
    points.reserve(static_cast<size_t>(segments));
    // Four segments give a step of 90, so from offset 0 the angles are 0, 90, 180 and 270; the
    // first point is not repeated to close the ring.
    const float step = 360.0f / static_cast<float>(segments);
    float angle = offsetAngle;
    for (int32_t i = 0; i < segments; ++i) {
        const float rad = angle * kDegToRad;
        points.emplace_back(std::sin(rad) * radius, 0.0f, std::cos(rad) * radius);
        angle += step;
    }
    return points;
}

std::vector<Vector::Vector3> Vector::CirclePointsArray(int32_t segments, float radius, float offsetAngle) {
    return CirclePointsList(segments, radius, offsetAngle);
}

}  // namespace VeskLibrary
