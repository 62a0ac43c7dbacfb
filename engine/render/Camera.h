#pragma once
// A camera component: looks down its object's forward axis (+z), x to the right and y up, from
// its object's world position and rotation (so a camera under a rig object moves with the rig).
// Perspective with a vertical field of view, or orthographic with a half-height. It draws the
// world's SpriteRenderers on the layers of its culling mask, onto the screen (the reference
// layout, 540 x 960) or into its target texture.
//
// Screen points are pixels of the camera's target, origin bottom-left, y up; their z is the
// distance in front of the camera along its forward axis, in world units.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags {
    SolidColor,  // fill with backgroundColor first
    Nothing,     // draw over what earlier cameras drew
};

// A camera's projection frozen at one moment: what the renderer and the conversions use.
struct CameraView {
    Vector3 position{0, 0, 0};
    glm::mat3 toView{1.0f};    // world direction -> camera axes (the inverse of the rotation)
    glm::mat3 fromView{1.0f};  // camera axes -> world direction
    bool orthographic = false;
    float tanHalfFov = 0.577f;  // perspective: tan(fieldOfView / 2)
    float orthographicSize = 5;
    float aspect = 0.5625f;
    float nearClip = 0.3f, farClip = 1000;
    float width = 540, height = 960;  // target pixels

    [[nodiscard]] Vector3 WorldToView(const Vector3& world) const { return toView * (world - position); }
    [[nodiscard]] Vector3 ViewToWorld(const Vector3& view) const { return position + fromView * view; }
    // View-space point to screen pixels (z kept). Perspective needs z > 0.
    [[nodiscard]] Vector3 ViewToScreen(const Vector3& view) const;
    [[nodiscard]] Vector3 ScreenToView(const Vector3& screen) const;
};

class Camera : public Behaviour {
  public:
    Camera();
    ~Camera() override;

    bool orthographic = false;
    float fieldOfView = 60;      // degrees, vertical
    float orthographicSize = 5;  // world units from the centre to the top edge
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.09f, 0.075f, 0.1f, 1};
    int32_t cullingMask = kAllLayers;
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
    // On the screen: draws on past the reference layout's area to the window's edges (same scale,
    // same place), so a window of another shape shows more of the world instead of bars. Off: the
    // camera keeps to the layout's area, as the UI does.
    bool fillsScreen = false;

    [[nodiscard]] int32_t pixelWidth() const;
    [[nodiscard]] int32_t pixelHeight() const;
    [[nodiscard]] float aspect() const;
    [[nodiscard]] CameraView view() const;

    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Viewport points are screen points divided by the target size: (0, 0) bottom-left, (1, 1) top-right.
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // The ray from the near plane through the screen point (z ignored).
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& screen) const;
    [[nodiscard]] Ray ViewportPointToRay(const Vector3& viewport) const;

    // Renders this camera once, now, into its target texture (the renderer does the work; with
    // no renderer installed, as in a headless run without screenshots, nothing happens).
    void Render();

    // The enabled camera tagged "MainCamera" that was created first, else the first enabled
    // camera of all; null when there is none.
    [[nodiscard]] static Camera* main();
    // Every live camera in creation order, enabled or not.
    [[nodiscard]] static const std::vector<Camera*>& allCameras();

    // The renderer installs the function Render() calls (empty: none).
    using RenderHook = std::function<void(Camera&)>;
    static void SetRenderHook(RenderHook hook);
};

}  // namespace engine
