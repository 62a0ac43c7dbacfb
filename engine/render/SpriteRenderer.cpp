/*
 * Keeps a process-wide list of live sprite renderers, filled and emptied by their constructors and
 * destructors, and works out the local quad a sprite is drawn on.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/resources/Sprite.h"

namespace engine {
namespace {

// Built on first use, so a renderer constructed during static initialisation already finds it.
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> all;
    return all;
}

}  // namespace

SpriteRenderer::SpriteRenderer() {
    Registry().push_back(this);
}

SpriteRenderer::~SpriteRenderer() {
    std::erase(Registry(), this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    return Registry();
}

Vector2 SpriteRenderer::DrawnSize() const {
    const Vector2 own = sprite ? sprite->Size() : Vector2{0, 0};
    return {size.x > 0 ? size.x : own.x, size.y > 0 ? size.y : own.y};
}

std::array<Vector3, 4> SpriteRenderer::LocalCorners() const {
    if (!sprite) return {};
    const Vector2 s = DrawnSize();
    const Vector2 pivot = sprite->pivot();
    float x0 = -pivot.x * s.x, x1 = (1 - pivot.x) * s.x;
    float y0 = -pivot.y * s.y, y1 = (1 - pivot.y) * s.y;
    // Negating instead of swapping keeps each corner tied to its picture corner: edges -1 and 3
    // become 1 and -3.
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    return {Vector3{x0, y0, 0}, Vector3{x1, y0, 0}, Vector3{x1, y1, 0}, Vector3{x0, y1, 0}};
}

}  // namespace engine
