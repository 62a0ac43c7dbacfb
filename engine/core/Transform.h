#pragma once
// Position, rotation and scale of an object, local to its parent. World values are computed
// through the parent chain on demand (hierarchies here are shallow).
#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};  // identity (w first)
    Vector3 localScale{1, 1, 1};

    [[nodiscard]] Object& gameObject() const { return owner_; }
    [[nodiscard]] Transform* parent() const;

    [[nodiscard]] Matrix4x4 LocalMatrix() const;
    [[nodiscard]] Matrix4x4 LocalToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 WorldToLocalMatrix() const;

    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& world);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    [[nodiscard]] Vector3 lossyScale() const;
    [[nodiscard]] Vector3 eulerAngles() const;  // degrees
    void SetEulerAngles(const Vector3& degrees);
    void SetLocalEulerAngles(const Vector3& degrees);

    [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& local) const;

    [[nodiscard]] Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

  private:
    Object& owner_;
};

// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
Quaternion EulerDegrees(const Vector3& degrees);

}  // namespace engine
