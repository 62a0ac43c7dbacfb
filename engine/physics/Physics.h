#pragma once
// Point and ray queries over the colliders of every loaded scene. Plain math over the live
// colliders: no simulation, no broad phase (scenes hold tens of colliders, not thousands).
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"

namespace engine::physics {

// The top-most 2D collider containing the world point: the one whose object lies nearest the
// viewer (lowest world z); among equals, the one created first. Null when none does.
[[nodiscard]] Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = kAllLayers);
// Every 2D collider containing the point, top-most first.
[[nodiscard]] std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask = kAllLayers);

// Every 3D collider the ray enters within maxDistance, nearest first (equal distances in
// creation order).
[[nodiscard]] std::vector<RaycastHit> Raycast(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int32_t layerMask = kAllLayers);

}  // namespace engine::physics
