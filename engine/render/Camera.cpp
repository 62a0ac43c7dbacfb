/*
 * Keeps a list of live cameras and converts points between world, camera axes, target pixels and
 * viewport fractions. Each conversion takes a fresh CameraView from view(), so it follows the
 * transform, lens and target as they are at that call. World points go through WorldToView and
 * then ViewToScreen; the way back runs ScreenToView and then ViewToWorld. Drawing itself is left
 * to the installed hook, which Render() calls with the camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/ReferenceLayout.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a camera constructed during static
// initialisation still finds a ready list.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}

Camera::RenderHook& Hook() {
    static Camera::RenderHook hook;
    return hook;
}

}  // namespace

Vector3 CameraView::ViewToScreen(const Vector3& v) const {
    float nx, ny;  // normalised device coordinates, -1..1 across the target
    if (orthographic) {
        nx = v.x / (orthographicSize * aspect);
        ny = v.y / orthographicSize;
    } else {
        // Half the visible height at this depth. With tanHalfFov 0.577 and z = 10 it is 5.77, so y
        // = 5.77 gives ny = 1 and lands on the top edge, 960 on the default target. A z of 0 would
        // divide by zero.
        const float h = v.z * tanHalfFov;
        nx = v.x / (h * aspect);
        ny = v.y / h;
    }
    return {(nx + 1) * 0.5f * width, (ny + 1) * 0.5f * height, v.z};
}

Vector3 CameraView::ScreenToView(const Vector3& s) const {
    const float nx = s.x / width * 2 - 1;
    const float ny = s.y / height * 2 - 1;
    if (orthographic) return {nx * orthographicSize * aspect, ny * orthographicSize, s.z};
    const float h = s.z * tanHalfFov;
    return {nx * h * aspect, ny * h, s.z};
}

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    // std::erase keeps the order of the rest, which main() relies on for "created first". Creating
    // or destroying a camera changes the very vector allCameras() hands out, so don't do either
    // while looping over it.
    std::erase(Registry(), this);
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Only remembered, not returned: a tagged camera may still follow later in the list.
        if (!first) first = c;
    }
    return first;
}

void Camera::SetRenderHook(RenderHook hook) {
    Hook() = std::move(hook);
}

void Camera::Render() {
    if (Hook()) Hook()(*this);
}

int32_t Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : kReferenceWidth;
}
int32_t Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : kReferenceHeight;
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    // mat3_cast expects a unit quaternion. Normalising also keeps the matrix a pure rotation,
    // which is what lets the transpose below serve as its inverse.
    v.fromView = glm::mat3_cast(glm::normalize(transform().rotation()));
    v.toView = glm::transpose(v.fromView);
    v.orthographic = orthographic;
    // The clamp keeps the tangent above 0, which ViewToScreen divides by, and short of 180
    // degrees, where it runs to infinity. The default 60 degrees gives tan(30) = 0.577.
    v.tanHalfFov = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    v.orthographicSize = orthographicSize;
    v.aspect = aspect();
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.width = static_cast<float>(pixelWidth());
    v.height = static_cast<float>(pixelHeight());
    return v;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const CameraView v = view();
    return v.ViewToScreen(v.WorldToView(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const CameraView v = view();
    return v.ViewToWorld(v.ScreenToView(screen));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 s = WorldToScreenPoint(world);
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ScreenToWorldPoint({viewport.x * static_cast<float>(pixelWidth()),
                               viewport.y * static_cast<float>(pixelHeight()), viewport.z});
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const CameraView v = view();
    const Vector3 nearPoint = v.ScreenToView({screen.x, screen.y, v.nearClip});
    // The direction from a point at distance 1, so a near plane at 0 still gives a direction.
    const Vector3 direction = v.orthographic ? Vector3(0, 0, 1) : v.ScreenToView({screen.x, screen.y, 1});
    // The perspective direction is not unit length here: the screen centre gives (0, 0, 1), the
    // middle of the top edge at 60 degrees (0, 0.577, 1).
    return Ray(v.ViewToWorld(nearPoint), v.fromView * direction);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    return ScreenPointToRay(
        {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), 0});
}

}  // namespace engine
