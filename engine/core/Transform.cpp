/*
 * Converts between local and world space by recursing up the parent chain. Nothing is cached, so a
 * change to a parent shows in the next read, and each world setter solves for the local value
 * under the current parent.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Matrix4x4 Transform::LocalMatrix() const {
    // Builds translate * rotate * scale, so a point is scaled first, then rotated, then moved.
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    // Needs a non-zero scale on every axis up the chain, as the matrix has no inverse otherwise.
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    // World is parent * local, so local is inverse(parent) * world; the order matters.
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies per axis and ignores rotation, so it is only approximate when a rotated child
    // sits under a non-uniform scale.
    return p ? p->lossyScale() * localScale : localScale;
}

Vector3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(EulerDegrees(degrees));
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation = EulerDegrees(degrees);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Quaternion EulerDegrees(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    // The rightmost factor acts first: with x = 90 and y = 90, forward (0, 0, 1) turns to (0, -1,
    // 0) about x, and y leaves it there.
    return qy * qx * qz;
}

}  // namespace engine
