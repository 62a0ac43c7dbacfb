/*
 * Picks random points in a box and measures the world box of what an object and its descendants
 * draw. The measuring passes each sprite renderer through the enabled, layer and component
 * filters, then grows one box by the corners of those that remain.
 */
#include "game/library/BoundsExt.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"

namespace VeskLibrary {

engine::Vector3 BoundsExt::GetRandomPointInside(const engine::Bounds& b) {
    const engine::Vector3 e = b.extents;
    // Separate statements fix the order of the draws; as constructor arguments their order would
    // be unspecified, and a seeded run could give other points.
    const float x = engine::Random::Range(-e.x, e.x);
    const float y = engine::Random::Range(-e.y, e.y);
    const float z = engine::Random::Range(-e.z, e.z);
    return b.center + engine::Vector3(x, y, z);
}

engine::Bounds BoundsExt::GetBounds(const engine::Object& object, int32_t layerMask,
                                    std::span<const ComponentType> ignoreWithComponents) {
    engine::Bounds box;
    for (const engine::SpriteRenderer* renderer : object.GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!renderer->enabled() || !renderer->sprite) continue;
        const engine::Object& owner = renderer->gameObject();
        // -1 has every bit set, so without the first test it would leave out all layers instead of
        // none.
        if (layerMask != -1 && engine::LayerMask::Contains(layerMask, owner.layer)) continue;
        const bool ignored =
            std::any_of(ignoreWithComponents.begin(), ignoreWithComponents.end(),
                        [&](const ComponentType& t) { return t.carriedBy && t.carriedBy(owner); });
        if (ignored) continue;
        const engine::Transform& t = owner.transform();
        for (const engine::Vector3& corner : renderer->LocalCorners())
            box.Encapsulate(t.TransformPoint(corner));
    }
    return box;
}

engine::Bounds BoundsExt::GetBounds(const engine::Transform& transform, int32_t layerMask,
                                    std::span<const ComponentType> ignoreWithComponents) {
    return GetBounds(transform.gameObject(), layerMask, ignoreWithComponents);
}

}  // namespace VeskLibrary
