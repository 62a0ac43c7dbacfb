/*
 * Answers nearest-point and path queries over the polygons of the enabled surfaces. Surfaces add
 * themselves to a static list in OnEnable and leave it in OnDisable; each query turns that list
 * into world-space triangles, so moved objects and edited polygons count at once. CalculatePath
 * snaps both ends to the mesh, searches triangle to triangle across shared edges, turns the
 * corridor found into portals and pulls a line taut through them. Left, right and turning are
 * judged on x and z alone, while distances use all three axes.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <limits>
#include <queue>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

constexpr float kSharedCornerDistance = 1e-4f;

// Holds bare pointers, so a surface has to leave through OnDisable before it is destroyed.
std::vector<NavMeshSurface*>& Surfaces() {
    static std::vector<NavMeshSurface*> all;
    return all;
}

std::array<std::string, NavMesh::kAreaCount> BuiltInAreaNames() {
    std::array<std::string, NavMesh::kAreaCount> names;
    names[0] = "Walkable";
    names[1] = "Not Walkable";
    names[2] = "Jump";
    return names;
}

std::array<std::string, NavMesh::kAreaCount>& AreaNames() {
    static std::array<std::string, NavMesh::kAreaCount> names = BuiltInAreaNames();
    return names;
}

bool InMask(int32_t mask, int32_t area) {
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined. Mask -1 has each bit set and so admits all areas.
    return area >= 0 && area < NavMesh::kAreaCount && (static_cast<uint32_t>(mask) >> area) & 1u;
}

struct Triangle {
    std::array<Vector3, 3> v;
    int32_t area = 0;

    [[nodiscard]] Vector3 Centroid() const { return (v[0] + v[1] + v[2]) / 3.0f; }
};

// Every triangle of the live surfaces, in world space, surface by surface, polygon by polygon.
std::vector<Triangle> WorldTriangles() {
    std::vector<Triangle> out;
    for (const NavMeshSurface* surface : Surfaces()) {
        const Matrix4x4 toWorld = surface->transform().LocalToWorldMatrix();
        auto world = [&](const Vector3& p) { return Vector3(toWorld * Vector4(p, 1)); };
        for (const NavMeshPolygon& polygon : surface->polygons) {
            if (polygon.vertices.size() < 3 || polygon.area < 0 || polygon.area >= NavMesh::kAreaCount)
                continue;
            const Vector3 first = world(polygon.vertices[0]);
            // A polygon of corners 0 to 3 gives (0,1,2) and (0,2,3), a split that relies on the
            // shape being convex.
            for (size_t i = 1; i + 1 < polygon.vertices.size(); ++i)
                out.push_back(
                    {{first, world(polygon.vertices[i]), world(polygon.vertices[i + 1])}, polygon.area});
        }
    }
    return out;
}

// The point of triangle abc nearest to p (by the triangle's Voronoi regions).
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    // The signs of these products tell which region p lies over; corners and edges are tested
    // first, and what is left is the face.
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc weigh the corners. For a (0,0,0), b (1,0,0), c (0,0,1) and p (0.25,2,0.25)
    // they are 0.5, 0.25 and 0.25, which gives (0.25,0,0.25), straight below p.
    const float denom = va + vb + vc;
    if (!(denom != 0)) return a;  // degenerate (zero-area) triangle
    return a + ab * (vb / denom) + ac * (vc / denom);
}

struct Nearest {
    size_t triangle = 0;
    NavMeshHit hit;
};

std::optional<Nearest> NearestOn(const std::vector<Triangle>& triangles, const Vector3& source,
                                 float maxDistance, int32_t areaMask) {
    std::optional<Nearest> best;
    for (size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        if (!InMask(areaMask, t.area)) continue;
        const Vector3 point = ClosestPointOnTriangle(source, t.v[0], t.v[1], t.v[2]);
        const float distance = glm::distance(point, source);
        // Written as a negation so that a NaN distance is skipped too; distance > maxDistance
        // would let it pass.
        if (!(distance <= maxDistance)) continue;
        // Strictly less, so on a tie the triangle listed first stays.
        if (!best || distance < best->hit.distance) best = Nearest{i, {point, distance, t.area}};
    }
    return best;
}

bool SameCorner(const Vector3& a, const Vector3& b) {
    return glm::distance(a, b) <= kSharedCornerDistance;
}

// The edge that triangles a and b share, if any.
std::optional<std::array<Vector3, 2>> SharedEdge(const Triangle& a, const Triangle& b) {
    std::array<Vector3, 2> shared;
    int found = 0;
    for (const Vector3& p : a.v) {
        const bool inB =
            std::any_of(b.v.begin(), b.v.end(), [&](const Vector3& q) { return SameCorner(p, q); });
        if (inB) {
            if (found == 2) return std::nullopt;  // the same triangle twice
            shared[found++] = p;
        }
    }
    // Touching at a single corner doesn't connect two triangles.
    if (found != 2) return std::nullopt;
    return shared;
}

// Cross product of the top-down (x, z) projections: positive when v lies counter-clockwise of u.
float Cross(const Vector3& u, const Vector3& v) {
    return u.x * v.z - u.z * v.x;
}

struct Portal {
    Vector3 left, right;
};

// Pulls the corridor of portals taut (the funnel algorithm) in the top-down projection.
std::vector<Vector3> StringPull(const std::vector<Portal>& portals) {
    std::vector<Vector3> path{portals.front().left};
    // A corner reached again through the next portal (portals share corners) is not a new turn.
    auto turn = [&](const Vector3& corner) {
        if (!SameCorner(path.back(), corner)) path.push_back(corner);
    };
    // The funnel is the wedge from apex through left and right. Each index remembers the portal
    // its corner came from, so the scan can restart there once that corner becomes the apex.
    Vector3 apex = portals.front().left, left = apex, right = apex;
    size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    auto same2d = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.z == b.z; };
    for (size_t i = 1; i < portals.size(); ++i) {
        const Portal& p = portals[i];
        // Right side: tighten when the new corner turns inwards; past the left side, the left
        // corner is a turn of the path.
        if (Cross(right - apex, p.right - apex) >= 0) {
            // While a side still sits on the apex the wedge has no width, so the new corner is
            // taken without the crossing test.
            if (same2d(apex, right) || Cross(left - apex, p.right - apex) < 0) {
                right = p.right;
                rightIndex = i;
            } else {
                turn(left);
                apex = left;
                apexIndex = leftIndex;
                right = left = apex;
                rightIndex = leftIndex = apexIndex;
                // The loop's ++i moves on to the portal after the new apex; portals already passed
                // are scanned again from there, since the wedge was narrowed from the old apex.
                i = apexIndex;
                continue;
            }
        }
        if (Cross(left - apex, p.left - apex) <= 0) {
            if (same2d(apex, left) || Cross(right - apex, p.left - apex) > 0) {
                left = p.left;
                leftIndex = i;
            } else {
                turn(right);
                apex = right;
                apexIndex = rightIndex;
                right = left = apex;
                rightIndex = leftIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    turn(portals.back().left);
    return path;
}

}  // namespace

const std::vector<NavMeshSurface*>& NavMeshSurface::Enabled() {
    return Surfaces();
}

void NavMeshSurface::OnEnable() {
    Surfaces().push_back(this);
}

void NavMeshSurface::OnDisable() {
    std::erase(Surfaces(), this);
}

Vector3 NavMeshAgent::position() const {
    return transform().position();
}

int32_t NavMesh::GetAreaFromName(std::string_view name) {
    const auto& names = AreaNames();
    // The lowest area wins when two carry the same name, and an empty name matches nothing, as
    // unnamed areas are stored empty.
    for (int32_t i = 0; i < kAreaCount; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

void NavMesh::SetAreaName(int32_t area, std::string name) {
    if (area < 0 || area >= kAreaCount) {
        Log::Assert("NavMesh::SetAreaName: area " + std::to_string(area) + " is outside 0..31");
        return;
    }
    AreaNames()[area] = std::move(name);
}

void NavMesh::ResetAreaNames() {
    AreaNames() = BuiltInAreaNames();
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavMeshTriangulation out;
    for (const Triangle& t : WorldTriangles()) {
        for (const Vector3& v : t.v) {
            // Corners are not shared between triangles, so the indices simply run 0, 1, 2 and on.
            out.indices.push_back(static_cast<int32_t>(out.vertices.size()));
            out.vertices.push_back(v);
        }
        out.areas.push_back(t.area);
    }
    return out;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& source, float maxDistance,
                                                  int32_t areaMask) {
    auto nearest = NearestOn(WorldTriangles(), source, maxDistance, areaMask);
    if (!nearest) return std::nullopt;
    return nearest->hit;
}

std::optional<std::vector<Vector3>> NavMesh::CalculatePath(const Vector3& start, const Vector3& end,
                                                           int32_t areaMask, float snapDistance) {
    // Built once for the whole query: from, to and the corridor are indices into this one list.
    const std::vector<Triangle> triangles = WorldTriangles();
    const auto from = NearestOn(triangles, start, snapDistance, areaMask);
    const auto to = NearestOn(triangles, end, snapDistance, areaMask);
    if (!from || !to) return std::nullopt;
    if (from->triangle == to->triangle) {
        std::vector<Vector3> path{from->hit.position};
        if (!SameCorner(from->hit.position, to->hit.position)) path.push_back(to->hit.position);
        return path;
    }

    // A* over triangles of the mask, between centres; the target's centre is the goal.
    const size_t n = triangles.size();
    const Vector3 goal = triangles[to->triangle].Centroid();
    constexpr float kUnreached = std::numeric_limits<float>::infinity();
    std::vector<float> cost(n, kUnreached);
    // n stands for no predecessor. The start keeps it, since no route improves on its cost of 0,
    // and that ends the walk back below.
    std::vector<size_t> cameFrom(n, n);
    struct Entry {
        float estimate;  // cost so far plus the straight distance to the goal
        float cost;
        size_t triangle;
        bool operator>(const Entry& other) const { return estimate > other.estimate; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[from->triangle] = 0;
    open.push({glm::distance(triangles[from->triangle].Centroid(), goal), 0, from->triangle});
    while (!open.empty()) {
        const Entry entry = open.top();
        open.pop();
        const size_t current = entry.triangle;
        // The straight distance never exceeds the length of a centre-to-centre route, so the
        // goal's cost is final once it is taken from the queue.
        if (current == to->triangle) break;
        if (entry.cost > cost[current]) continue;  // superseded by a cheaper way in
        const Vector3 centre = triangles[current].Centroid();
        // Neighbours are found by comparing corners with the other triangles, so one expansion
        // costs up to n edge tests.
        for (size_t next = 0; next < n; ++next) {
            if (next == current || !InMask(areaMask, triangles[next].area)) continue;
            if (!SharedEdge(triangles[current], triangles[next])) continue;
            const Vector3 nextCentre = triangles[next].Centroid();
            const float g = cost[current] + glm::distance(centre, nextCentre);
            if (g >= cost[next]) continue;
            cost[next] = g;
            cameFrom[next] = current;
            open.push({g + glm::distance(nextCentre, goal), g, next});
        }
    }
    if (cost[to->triangle] == kUnreached) return std::nullopt;

    std::vector<size_t> corridor;
    for (size_t t = to->triangle; t != n; t = cameFrom[t]) corridor.push_back(t);
    std::reverse(corridor.begin(), corridor.end());

    // The two ends are portals of zero width, so the funnel opens at the start and closes on the
    // end.
    std::vector<Portal> portals{{from->hit.position, from->hit.position}};
    for (size_t i = 0; i + 1 < corridor.size(); ++i) {
        // The search linked these two through the same call with the same argument order, so the
        // optional holds a value.
        const auto edge = *SharedEdge(triangles[corridor[i]], triangles[corridor[i + 1]]);
        // Seen from the centre's side, crossing the edge: with the centre counter-clockwise of
        // edge[0] -> edge[1], edge[1] is on the left.
        const Vector3 centre = triangles[corridor[i]].Centroid();
        // For edge (0,0) to (1,0) in x and z with the centre at (0.5,-1) the product is -1:
        // walking towards +z, edge[0] is on the left.
        if (Cross(edge[1] - edge[0], centre - edge[0]) > 0)
            portals.push_back({edge[1], edge[0]});
        else
            portals.push_back({edge[0], edge[1]});
    }
    portals.push_back({to->hit.position, to->hit.position});
    return StringPull(portals);
}

}  // namespace engine
