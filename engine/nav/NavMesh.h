#pragma once
// The navigation mesh: the walkable polygons of every enabled NavMeshSurface on an active
// object, each polygon on one of 32 areas, with nearest-point and path queries over them.
//
// Polygons are convex and planar (a surface author's promise, not checked); each is split into
// a fan of triangles. Triangles sharing an edge (both corners within 1e-4 units) are connected
// for paths. Queries build their triangles afresh from the live surfaces: meshes here are a few
// dozen polygons, not a streamed world, so there is no cache to keep in step.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct NavMeshPolygon {
    std::vector<Vector3> vertices;  // in the surface's local space; fewer than 3 adds nothing
    int32_t area = 0;               // 0..31; other values add nothing
};

// Holds polygons while enabled and its object active.
class NavMeshSurface : public Behaviour {
  public:
    std::vector<NavMeshPolygon> polygons;

    // Every surface that contributes to the mesh now, in the order they were enabled.
    [[nodiscard]] static const std::vector<NavMeshSurface*>& Enabled();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Something that walks the mesh: a position (its object's) and a radius. It does not steer.
class NavMeshAgent : public Behaviour {
  public:
    float radius = 0.5f;

    [[nodiscard]] Vector3 position() const;
};

struct NavMeshHit {
    Vector3 position{0, 0, 0};  // on the mesh, world space
    float distance = 0;         // from the query point
    int32_t area = 0;
};

// The mesh as world triangles: three indices into vertices per triangle, one area per triangle.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int32_t> indices;
    std::vector<int32_t> areas;
};

class NavMesh {
  public:
    NavMesh() = delete;

    static constexpr int32_t kAllAreas = -1;
    static constexpr int32_t kAreaCount = 32;

    // Areas 0, 1 and 2 are "Walkable", "Not Walkable" and "Jump"; -1 for a name no area carries.
    [[nodiscard]] static int32_t GetAreaFromName(std::string_view name);
    // Names an area (0..31); out of range is a logged misuse.
    static void SetAreaName(int32_t area, std::string name);
    static void ResetAreaNames();

    [[nodiscard]] static NavMeshTriangulation CalculateTriangulation();

    // The nearest mesh point on an area of `areaMask` no farther than maxDistance from source
    // (distance <= maxDistance); none when there is no such point (a NaN source finds none).
    [[nodiscard]] static std::optional<NavMeshHit> SamplePosition(const Vector3& source, float maxDistance,
                                                                  int32_t areaMask);

    // The corners of the shortest path over connected triangles of `areaMask` from start to end,
    // both first moved to their nearest mesh point within snapDistance: the moved start first,
    // the moved end last, turns in between. None when either end is off the mesh or no connected
    // route exists. The route is chosen between triangle centres and then pulled taut, so in
    // meshes of very uneven triangles it may be a little longer than the true shortest path.
    [[nodiscard]] static std::optional<std::vector<Vector3>> CalculatePath(const Vector3& start,
                                                                           const Vector3& end,
                                                                           int32_t areaMask,
                                                                           float snapDistance = 1.0f);
};

}  // namespace engine
