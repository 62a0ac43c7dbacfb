// Agents on areas and random points on them, over a walkable square and a "Jump" island; the
// draw counting is checked against a twin of the shared generator.
#include "game/library/Navigation.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPolygon;
using engine::NavMeshSurface;
using engine::Runtime;
using engine::Vector3;
using VeskLibrary::Navigation;

constexpr uint64_t kSeed = 99;

NavMeshPolygon Square(float x, float z, float side, int32_t area = 0) {
    return {{{x, 0, z}, {x + side, 0, z}, {x + side, 0, z + side}, {x, 0, z + side}}, area};
}

class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::Get().Reset();
        NavMesh::ResetAreaNames();
        engine::Random::InitState(kSeed);
        surface = &Runtime::Get().CreateObject("floor").AddComponent<NavMeshSurface>();
        surface->polygons = {Square(0, 0, 4), Square(6, 0, 2, 2)};
    }
    void TearDown() override { Runtime::Get().Reset(); }

    NavMeshAgent& Agent(Vector3 at, float radius) {
        engine::Object& object = Runtime::Get().CreateObject("agent");
        object.transform().SetPosition(at);
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.radius = radius;
        return agent;
    }
    // The shared generator has made exactly `floats` draws since the seed.
    static void ExpectDrawsTaken(int floats) {
        engine::RandomGenerator twin(kSeed);
        for (int i = 0; i < floats; ++i) (void)twin.Value();
        EXPECT_EQ(engine::Random::value(), twin.Value()) << "after " << floats << " draws";
    }
    // On the named area: a mesh point of it lies (next to) exactly here.
    static bool OnArea(const Vector3& p, std::string_view area) {
        const auto hit = NavMesh::SamplePosition(p, 1e-4f, Navigation::AreaMask(area));
        return hit.has_value();
    }

    NavMeshSurface* surface = nullptr;
};

TEST_F(NavigationTest, AgentsStandOnAnAreaWithinTheirRadius) {
    struct Case {
        Vector3 at;
        float radius;
        const char* area;
        bool expected;
    };
    const Case cases[] = {
        {{1, 0.3f, 1}, 0.5f, "Walkable", true},
        {{1, 0.5f, 1}, 0.5f, "Walkable", true},  // the radius itself reaches
        {{1, 2, 1}, 0.5f, "Walkable", false},
        {{-0.4f, 0, 1}, 0.5f, "Walkable", true},  // beside the edge
        {{7, 0, 1}, 0.5f, "Walkable", false},     // on the island
        {{7, 0, 1}, 0.5f, "Jump", true},
        {{1, 0, 1}, 0.5f, "Not Walkable", false},  // an area without polygons
        {{1, 0, 1}, 0.5f, "Lava", false},          // a name no area carries
    };
    for (const Case& c : cases) {
        const NavMeshAgent& agent = Agent(c.at, c.radius);
        EXPECT_EQ(Navigation::IsOnValidPosition(agent, c.area), c.expected)
            << c.area << " at " << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
    EXPECT_TRUE(Navigation::IsOnValidPosition(Agent({1, 0, 1}, 0.1f)));
}

TEST_F(NavigationTest, PointsAnywhereOnTheMeshLieOnTheArea) {
    for (int i = 0; i < 50; ++i) {
        Vector3 p;
        ASSERT_TRUE(Navigation::TryGetValidPointInNavMesh(p));
        EXPECT_TRUE(OnArea(p, "Walkable")) << p.x << ", " << p.y << ", " << p.z;
        ASSERT_TRUE(Navigation::TryGetValidPointInNavMesh(p, "Jump"));
        EXPECT_TRUE(OnArea(p, "Jump")) << p.x << ", " << p.y << ", " << p.z;
    }
    EXPECT_TRUE(OnArea(Navigation::GetValidPointInNavMesh(), "Walkable"));
}

TEST_F(NavigationTest, PointsNearAnOriginStayWithinReach) {
    const Vector3 origin{2, 0.2f, 2};
    for (int i = 0; i < 50; ++i) {
        Vector3 p;
        ASSERT_TRUE(Navigation::TryGetRandomReachablePointInRadius(origin, 1.5f, p));
        EXPECT_TRUE(OnArea(p, "Walkable"));
        EXPECT_LE(glm::distance(p, origin), 1.5f + 1e-4f);
    }
    EXPECT_TRUE(OnArea(Navigation::GetRandomReachablePointInRadius(origin, 1.5f), "Walkable"));
}

TEST_F(NavigationTest, FailedSearchesGiveZeroAfterSafeCountDraws) {
    struct Case {
        const char* name;
        bool anywhere;  // else near a far-away origin
        const char* area;
        int32_t safeCount;
        int floatsDrawn;  // three per point, and about twice that in a ball by rejection
    };
    const Case cases[] = {
        {"an area without polygons", true, "Not Walkable", 5, 15},
        {"an unknown area", true, "Lava", 4, 12},
        {"no draws allowed", true, "Walkable", 0, 0},
        {"a negative count", true, "Walkable", -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::InitState(kSeed);
        Vector3 p{9, 9, 9};
        EXPECT_FALSE(Navigation::TryGetValidPointInNavMesh(p, c.area, c.safeCount));
        EXPECT_EQ(p, Vector3(0));
        ExpectDrawsTaken(c.floatsDrawn);
        EXPECT_EQ(Navigation::GetValidPointInNavMesh(c.area, c.safeCount), Vector3(0));
    }

    Vector3 p{9, 9, 9};
    EXPECT_FALSE(Navigation::TryGetRandomReachablePointInRadius({100, 0, 100}, 1, p));
    EXPECT_EQ(p, Vector3(0));
    EXPECT_EQ(Navigation::GetRandomReachablePointInRadius({100, 0, 100}, 1), Vector3(0));
    EXPECT_EQ(Navigation::GetRandomReachablePointInRadius({1, 0, 1}, std::numeric_limits<float>::quiet_NaN()),
              Vector3(0));

    surface->SetEnabled(false);  // no mesh at all: no box to draw in
    EXPECT_FALSE(Navigation::TryGetValidPointInNavMesh(p));
    EXPECT_EQ(p, Vector3(0));
}

}  // namespace
