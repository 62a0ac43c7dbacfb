// Nearest points and paths over a small L-shaped floor with a separate "Jump" island:
//
//   z 4 +     +--+
//       |     |C |
//     2 +--+--+--+          +--+
//       |A |B |             |J | (area 2, x 10..12)
//     0 +--+--+             +--+
//       0  2  4  x
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "tests/support/AssertListener.h"

namespace {

using engine::NavMesh;
using engine::NavMeshPolygon;
using engine::NavMeshSurface;
using engine::Runtime;
using engine::Vector3;

// The tests lay squares on one NavMeshSurface and ask NavMesh's static functions for nearest
// points, triangles and paths, comparing the answers with points worked out by hand. The surface
// is found through the runtime while it is enabled and is never passed in, so the fixture resets
// both the runtime and the area names around each test. Queries choose areas by a bit mask, while
// polygons carry the plain area number.
constexpr int32_t kWalkable = 1 << 0;
// Bit n of a mask stands for area n, so area 2 is 1 << 2 = 4.
constexpr int32_t kJump = 1 << 2;

// Corners run round the edge in order, starting at the lowest x and z. Height is 0 here and comes
// from the surface's transform. Square(10, 0, 2, 2) covers x 10..12 and z 0..2 in area 2.
NavMeshPolygon Square(float x, float z, float side, int32_t area = 0) {
    return {{{x, 0, z}, {x + side, 0, z}, {x + side, 0, z + side}, {x, 0, z + side}}, area};
}

class NavMeshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::Get().Reset();
        // Names set by one test would otherwise stay for the next, since they belong to NavMesh as
        // a whole and not to a surface.
        NavMesh::ResetAreaNames();
        floor = &Runtime::Get().CreateObject("floor").AddComponent<NavMeshSurface>();
        floor->polygons = {Square(0, 0, 2), Square(2, 0, 2), Square(2, 2, 2), Square(10, 0, 2, 2)};
    }
    void TearDown() override {
        Runtime::Get().Reset();
        NavMesh::ResetAreaNames();
    }
    NavMeshSurface* floor = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(NavMeshTest, AreaNames) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
    EXPECT_EQ(NavMesh::GetAreaFromName(""), -1);  // unnamed areas are not found by an empty name
    NavMesh::SetAreaName(7, "Lava");
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), 7);
    {
        // 32 is the first number without a bit in a 32-bit mask. The block ends the declaration
        // here, so it cannot take an assert raised further down.
        testing_support::ExpectAsserts expect("outside 0..31");
        NavMesh::SetAreaName(32, "Nowhere");
    }
    NavMesh::ResetAreaNames();
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointOfTheMask) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector3 source;
        float maxDistance;
        int32_t mask;
        bool found;
        Vector3 position;
        float distance;
    };
    // The limit is inclusive: distance 1 passes with a limit of 1. In the notch, (1, 0, 3) is 1
    // away from A's edge at (1, 0, 2) and just as far from C's at (2, 0, 3); the row expects A,
    // the earlier polygon, so a search that let a later equal distance win would fail it.
    const Case cases[] = {
        {"above the floor", {1, 1, 1}, 2, kWalkable, true, {1, 0, 1}, 1},
        {"at exactly the limit", {1, 1, 1}, 1, kWalkable, true, {1, 0, 1}, 1},
        {"beyond the limit", {1, 1, 1}, 0.5f, kWalkable, false, {}, 0},
        {"beside the edge", {-1, 0, 1}, 2, kWalkable, true, {0, 0, 1}, 1},
        {"in the notch of the L", {1, 0, 3}, 2, kWalkable, true, {1, 0, 2}, 1},
        {"another area only", {1, 0, 1}, 20, kJump, true, {10, 0, 1}, 9},
        {"every area", {9, 0, 1}, 20, NavMesh::kAllAreas, true, {10, 0, 1}, 1},
        {"an empty mask", {1, 0, 1}, 20, 0, false, {}, 0},
        {"a NaN source", {kNaN, 0, 1}, 20, kWalkable, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = NavMesh::SamplePosition(c.source, c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        ExpectNear(hit->position, c.position);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    }
}

TEST_F(NavMeshTest, SurfacesCountInWorldSpaceWhileEnabled) {
    floor->transform().SetPosition({0, 5, 0});
    // With the floor raised to 5 the point is 1 below it. Were the transform ignored, the floor
    // would be 4 away and out of the reach of 2.
    auto hit = NavMesh::SamplePosition({1, 4, 1}, 2, kWalkable);
    ASSERT_TRUE(hit);
    ExpectNear(hit->position, {1, 5, 1});

    const auto mesh = NavMesh::CalculateTriangulation();
    EXPECT_EQ(mesh.areas.size(), 8u);  // four squares, two triangles each
    EXPECT_EQ(mesh.indices.size(), 24u);
    // The island is the last polygon in the list, so its area ends the triangles.
    EXPECT_EQ(mesh.areas.back(), 2);
    for (const Vector3& v : mesh.vertices) EXPECT_EQ(v.y, 5);

    floor->SetEnabled(false);
    EXPECT_FALSE(NavMesh::SamplePosition({1, 4, 1}, 100, NavMesh::kAllAreas));
    EXPECT_TRUE(NavMesh::CalculateTriangulation().vertices.empty());

    // Degenerate polygons and areas outside 0..31 add nothing.
    floor->polygons = {{{{0, 0, 0}, {1, 0, 0}}, 0}, {Square(0, 0, 1).vertices, 40}};
    // Enabled again first, so that the empty result is due to the polygons and not to the surface
    // being off.
    floor->SetEnabled(true);
    EXPECT_TRUE(NavMesh::CalculateTriangulation().vertices.empty());
}

TEST_F(NavMeshTest, PathsTurnOnlyWhereTheFloorMakesThem) {
    struct Case {
        const char* name;
        Vector3 start, end;
        int32_t mask;
        std::vector<Vector3> corners;  // empty: no path
    };
    // The straight line from (1, 1) to (2.5, 3.5) crosses z = 2 at x = 1.6, outside C, so the path
    // has to bend at the inner corner (2, 2). Ends may lie a little off the floor: about 0.7 is
    // snapped onto it, while 5 gives no path. The island cannot be reached even with every area
    // allowed, because no polygon joins it to the rest.
    const Case cases[] = {
        {"inside one square",
         {0.5f, 0, 0.5f},
         {1.5f, 0, 1.5f},
         kWalkable,
         {{0.5f, 0, 0.5f}, {1.5f, 0, 1.5f}}},
        {"straight across squares", {0.5f, 0, 1}, {3.5f, 0, 1}, kWalkable, {{0.5f, 0, 1}, {3.5f, 0, 1}}},
        {"round the inner corner",
         {1, 0, 1},
         {2.5f, 0, 3.5f},
         kWalkable,
         {{1, 0, 1}, {2, 0, 2}, {2.5f, 0, 3.5f}}},
        {"and back", {2.5f, 0, 3.5f}, {1, 0, 1}, kWalkable, {{2.5f, 0, 3.5f}, {2, 0, 2}, {1, 0, 1}}},
        {"ends snapped onto the floor",
         {1, 0.5f, -0.5f},
         {3.5f, 0.5f, 1},
         kWalkable,
         {{1, 0, 0}, {3.5f, 0, 1}}},
        {"to a separate island", {1, 0, 1}, {11, 0, 1}, NavMesh::kAllAreas, {}},
        {"from off the floor", {1, 0, -5}, {1, 0, 1}, kWalkable, {}},
        {"over an area the mask leaves out", {1, 0, 1}, {3, 0, 1}, kJump, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = NavMesh::CalculatePath(c.start, c.end, c.mask);
        ASSERT_EQ(path.has_value(), !c.corners.empty());
        if (!path) continue;
        ASSERT_EQ(path->size(), c.corners.size());
        for (size_t i = 0; i < c.corners.size(); ++i) ExpectNear((*path)[i], c.corners[i]);
    }
}

TEST_F(NavMeshTest, APathAroundAnObstacleHugsItsCorners) {
    // A ring of eight squares around a hole at (2..4, 2..4): from one side of the hole to the
    // other the path must pass round two of its corners.
    floor->polygons.clear();
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z)
            if (x != 1 || z != 1) floor->polygons.push_back(Square(2.0f * x, 2.0f * z, 2));
    const auto path = NavMesh::CalculatePath({3, 0, 1}, {3, 0, 5}, kWalkable);
    ASSERT_TRUE(path);
    ASSERT_EQ(path->size(), 4u);
    ExpectNear(path->front(), {3, 0, 1});
    ExpectNear(path->back(), {3, 0, 5});
    // Start and end lie on the hole's middle line, x = 3, so both ways round are equally long and
    // either is accepted. The two turns must then be on the same side.
    const float side = (*path)[1].x;
    EXPECT_TRUE(side == 2 || side == 4) << side;
    ExpectNear((*path)[1], {side, 0, 2});
    ExpectNear((*path)[2], {side, 0, 4});
}

}  // namespace
