#pragma once
// Draws a sprite as a flat quad in the world, in its object's local x-y plane with the sprite's
// pivot at the object's origin, tinted by `color`. The renderer draws all of them back to
// front: lower sortingOrder first, then by depth (the quad's farthest corner from the camera
// first). There is no depth buffer: quads that cut through each other need a sortingOrder.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Behaviour {
  public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<Sprite> sprite;  // null draws nothing
    Color color = Color::White();
    int32_t sortingOrder = 0;
    bool flipX = false;  // mirrored about the pivot
    bool flipY = false;
    Vector2 size{0, 0};  // drawn size in local units; an axis at zero or less uses the sprite's own size

    [[nodiscard]] Vector2 DrawnSize() const;
    // The quad in local space: bottom-left, bottom-right, top-right, top-left of the picture
    // (before flipping), z 0. All zero without a sprite.
    [[nodiscard]] std::array<Vector3, 4> LocalCorners() const;

    // Every live sprite renderer, in creation order (enabled or not).
    [[nodiscard]] static const std::vector<SpriteRenderer*>& All();
};

}  // namespace engine
