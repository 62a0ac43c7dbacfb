#pragma once
// Random points in a box, and the box around what an object draws.
#include <cstdint>
#include <span>

#include "engine/core/Object.h"
#include "engine/physics/Bounds.h"

namespace VeskLibrary {

// Names a component type for GetBounds to leave out: ComponentType::Of<engine::Collider>().
// A renderer is left out when its object carries a component of that type or of one derived
// from it.
struct ComponentType {
    bool (*carriedBy)(const engine::Object& object) = nullptr;

    template <class T>
    [[nodiscard]] static ComponentType Of() {
        return {[](const engine::Object& object) { return object.GetComponent<T>() != nullptr; }};
    }
};

class BoundsExt {
  public:
    BoundsExt() = delete;

    // b's centre plus, on each axis, a draw from the shared random generator between -extent and
    // +extent (both included), x first, then y, then z.
    [[nodiscard]] static engine::Vector3 GetRandomPointInside(const engine::Bounds& b);

    // The world box around the sprite renderers (the engine's world renderers) of the object and
    // its descendants that are enabled on active objects, grown from the empty box at the world
    // origin: the result always holds the origin, even when every renderer lies elsewhere, and
    // is that empty box when nothing is drawn. layerMask lists layers to leave out (-1 leaves
    // none out). A renderer without a sprite draws nothing and adds nothing. Particle systems
    // have no fixed box and are not counted.
    [[nodiscard]] static engine::Bounds GetBounds(const engine::Object& object, int32_t layerMask = -1,
                                                  std::span<const ComponentType> ignoreWithComponents = {});
    [[nodiscard]] static engine::Bounds GetBounds(const engine::Transform& transform, int32_t layerMask = -1,
                                                  std::span<const ComponentType> ignoreWithComponents = {});
};

}  // namespace VeskLibrary
