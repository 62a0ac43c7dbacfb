/*
 * Answers point and ray queries by testing each registered collider in turn, after a filter on
 * active state and layer. The registries are walked directly, so nothing called inside these loops
 * may create or destroy a collider.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine::physics {
namespace {

bool Takes(const Behaviour& collider, int32_t layerMask) {
    return collider.isActiveAndEnabled() && LayerMask::Contains(layerMask, collider.gameObject().layer);
}

}  // namespace

std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : Collider2D::All())
        if (Takes(*c, layerMask) && c->OverlapPoint(point)) hits.push_back(c);
    // Stable: equal depths keep creation order.
    std::stable_sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    return hits;
}

Collider2D* OverlapPoint(Vector2 point, int32_t layerMask) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : Collider2D::All()) {
        if (!Takes(*c, layerMask) || !c->OverlapPoint(point)) continue;
        const float z = c->transform().position().z;
        // The strict comparison keeps the earlier collider on a tie, so the result matches the
        // first entry of OverlapPointAll without building or sorting a list.
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

std::vector<RaycastHit> Raycast(const Ray& ray, float maxDistance, int32_t layerMask) {
    std::vector<RaycastHit> hits;
    for (Collider* c : Collider::All()) {
        if (!Takes(*c, layerMask)) continue;
        // A collider adds at most one hit, where the ray enters it, even if the ray also leaves
        // through another face.
        if (auto hit = c->Raycast(ray, maxDistance)) hits.push_back(*hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine::physics
