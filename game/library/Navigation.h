#pragma once
// Questions about the navigation mesh: whether an agent stands on an area, and random points on
// an area, anywhere or near a point. The random draws come from the engine's shared generator.
//
// An area name that no area carries has an empty mask: no point is on it, so the checks answer
// false and the try forms fail.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace VeskLibrary {

class Navigation {
  public:
    Navigation() = delete;

    static constexpr std::string_view kDefaultArea = "Walkable";
    static constexpr int32_t kDefaultSafeCount = 30;
    // How far from a drawn point the nearest point of the area may lie.
    static constexpr float kSampleDistance = 10.0f;

    // True when a point of the area lies within the agent's radius of its position.
    [[nodiscard]] static bool IsOnValidPosition(const engine::NavMeshAgent& agent,
                                                std::string_view areaName = kDefaultArea);

    // Up to safeCount times: a random point in the box around the whole mesh, then the nearest
    // point of the area within kSampleDistance of it. The first found is `position` (true); when
    // every draw fails, or the mesh is empty, or safeCount is 0 or less, `position` is zero
    // (false).
    [[nodiscard]] static bool TryGetValidPointInNavMesh(engine::Vector3& position,
                                                        std::string_view areaName = kDefaultArea,
                                                        int32_t safeCount = kDefaultSafeCount);
    [[nodiscard]] static engine::Vector3 GetValidPointInNavMesh(std::string_view areaName = kDefaultArea,
                                                                int32_t safeCount = kDefaultSafeCount);

    // As TryGetValidPointInNavMesh, the draws taken inside the ball of radius dist around origin
    // (a negative dist is taken as its size). "Reachable" is the library's old name: the point is
    // on the area, not checked to be joined to origin by a path.
    [[nodiscard]] static bool TryGetRandomReachablePointInRadius(const engine::Vector3& origin, float dist,
                                                                 engine::Vector3& position,
                                                                 std::string_view areaName = kDefaultArea,
                                                                 int32_t safeCount = kDefaultSafeCount);
    [[nodiscard]] static engine::Vector3 GetRandomReachablePointInRadius(
        const engine::Vector3& origin, float dist, std::string_view areaName = kDefaultArea,
        int32_t safeCount = kDefaultSafeCount);

    // The mask of the named area: its bit, or 0 for an unknown name.
    [[nodiscard]] static int32_t AreaMask(std::string_view areaName);
};

}  // namespace VeskLibrary
