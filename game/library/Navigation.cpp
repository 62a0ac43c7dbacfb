/*
 * Tests positions against the navigation mesh and finds random points on it. Both random searches
 * go through Sample: each supplies only a way to draw a candidate, and Sample snaps it to the
 * named area or tries again. The Get forms call the try forms and drop the result, so a failure
 * reads as the zero vector; use a try form where that must be told from a real point at the
 * origin.
 */
#include "game/library/Navigation.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Bounds.h"
#include "game/library/BoundsExt.h"

namespace VeskLibrary {
namespace {

// Uniform in the unit ball, by rejection from the cube around it (about half the draws are kept).
engine::Vector3 RandomInsideUnitSphere() {
    for (;;) {
        const float x = engine::Random::Range(-1.0f, 1.0f);
        const float y = engine::Random::Range(-1.0f, 1.0f);
        const float z = engine::Random::Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

// The mask is looked up once, before the loop, while draw runs anew for each attempt, so a hit on
// the third attempt has used three candidates.
template <class Draw>
bool Sample(engine::Vector3& position, std::string_view areaName, int32_t safeCount, Draw draw) {
    const int32_t mask = Navigation::AreaMask(areaName);
    for (int32_t i = 0; i < safeCount; ++i) {
        if (auto hit = engine::NavMesh::SamplePosition(draw(), Navigation::kSampleDistance, mask)) {
            position = hit->position;
            return true;
        }
    }
    position = engine::Vector3(0);
    return false;
}

}  // namespace

int32_t Navigation::AreaMask(std::string_view areaName) {
    const int32_t area = engine::NavMesh::GetAreaFromName(areaName);
    if (area < 0) return 0;
    // Area 3 gives 1 << 3 = 8. The shift is unsigned so that area 31 can reach the top bit without
    // signed overflow.
    return static_cast<int32_t>(1u << area);
}

bool Navigation::IsOnValidPosition(const engine::NavMeshAgent& agent, std::string_view areaName) {
    // The agent's own radius is the search distance here, not kSampleDistance, so a wider agent
    // passes further from the area.
    return engine::NavMesh::SamplePosition(agent.position(), agent.radius, AreaMask(areaName)).has_value();
}

bool Navigation::TryGetValidPointInNavMesh(engine::Vector3& position, std::string_view areaName,
                                           int32_t safeCount) {
    // The triangulation is fetched and all its vertices are walked on every call, so the cost
    // grows with the mesh.
    const engine::NavMeshTriangulation mesh = engine::NavMesh::CalculateTriangulation();
    if (mesh.vertices.empty()) {
        position = engine::Vector3(0);
        return false;
    }
    // Grown from the first vertex, not from the origin, so the draws stay over the mesh.
    engine::Bounds box(mesh.vertices.front(), engine::Vector3(0));
    for (const engine::Vector3& v : mesh.vertices) box.Encapsulate(v);
    return Sample(position, areaName, safeCount, [&] { return BoundsExt::GetRandomPointInside(box); });
}

engine::Vector3 Navigation::GetValidPointInNavMesh(std::string_view areaName, int32_t safeCount) {
    engine::Vector3 position;
    (void)TryGetValidPointInNavMesh(position, areaName, safeCount);
    return position;
}

bool Navigation::TryGetRandomReachablePointInRadius(const engine::Vector3& origin, float dist,
                                                    engine::Vector3& position, std::string_view areaName,
                                                    int32_t safeCount) {
    const float radius = std::fabs(dist);
    // The radius bounds the draw, not the result: with dist 5, snapping by up to 10 can put the
    // point 15 away from origin.
    return Sample(position, areaName, safeCount, [&] { return origin + RandomInsideUnitSphere() * radius; });
}

engine::Vector3 Navigation::GetRandomReachablePointInRadius(const engine::Vector3& origin, float dist,
                                                            std::string_view areaName, int32_t safeCount) {
    engine::Vector3 position;
    (void)TryGetRandomReachablePointInRadius(origin, dist, position, areaName, safeCount);
    return position;
}

}  // namespace VeskLibrary
