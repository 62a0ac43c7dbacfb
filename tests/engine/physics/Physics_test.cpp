/*
 * Checks the collider queries against small scenes whose answers can be worked out by hand. Point
 * queries run against 2D shapes and rays against 3D boxes, both through transforms that move, turn
 * and scale the collider. Hits are compared by the collider's address, so a test knows exactly
 * which object answered and in what order. The queries run straight after the scene is changed,
 * with no frame between, so moves, layer changes and switched-off colliders must take effect at
 * once.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using render_testing::EngineTest;

class PhysicsTest : public EngineTest {};

TEST_F(PhysicsTest, OverlapPointFindsShapesInTheirObjectsSpace) {
    // A box turned 45 degrees and doubled, a circle under a moved parent, a concave "L" polygon.
    Object& boxObject = Make("Box", {10, 0, 0});
    boxObject.transform().SetLocalEulerAngles({0, 0, 45});
    // The box becomes 2 by 2. Turned by 45 degrees, its corners lie 1.414 from the centre along x
    // and y, while its faces are 1 away along the diagonals. That is why (11, 1), at 1.414 on a
    // diagonal, misses and (11.4, 0) hits.
    boxObject.transform().localScale = {2, 2, 1};
    auto& box = boxObject.AddComponent<BoxCollider2D>();
    box.size = {1, 1};

    Object& parent = Make("Parent", {-10, 5, 0});
    Object& circleObject = Make("Circle", {2, 0, 0}, &parent);
    auto& circle = circleObject.AddComponent<CircleCollider2D>();
    circle.radius = 1;
    // The centre is (-10 + 2, 5 + 0 + 1) = (-8, 6), so (-7, 7) is 1.414 away and outside the
    // radius of 1.
    circle.offset = {0, 1};

    Object& polygonObject = Make("Polygon", {0, -10, 0});
    auto& polygon = polygonObject.AddComponent<PolygonCollider2D>();
    // Shifted down by 10, the upright bar spans y -10 to -6 and the foot spans x 0 to 4. A test
    // against the convex outline would wrongly accept (2, -8).
    polygon.points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};

    struct Case {
        Vector2 point;
        Collider2D* expected;
    };
    const Case cases[] = {
        {{10, 0}, &box},
        {{10, 1.35f}, &box},  // along the turned diagonal: the corner reaches 1.414
        {{11, 1}, nullptr},   // where an unturned box of that size would be
        {{11.4f, 0}, &box},
        {{-8, 6}, &circle},  // parent + local + offset
        {{-8, 6.9f}, &circle},
        {{-8, 5}, &circle},  // on the rim
        {{-7, 7}, nullptr},
        {{0.5f, -6.5f}, &polygon},  // in the upright bar
        {{3.5f, -9.5f}, &polygon},  // in the foot
        {{2, -8}, nullptr},         // in the notch of the L
        {{4, -9.5f}, &polygon},     // on an edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(physics::OverlapPoint(c.point), c.expected) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(PhysicsTest, OverlapPointHonoursLayersStateAndStacking) {
    Object& back = Make("Back", {0, 0, 5});
    auto& backBox = back.AddComponent<BoxCollider2D>();
    backBox.size = {4, 4};
    Object& front = Make("Front", {0, 0, -1});
    front.layer = 8;
    auto& frontCircle = front.AddComponent<CircleCollider2D>();

    EXPECT_EQ(physics::OverlapPoint({0, 0}), &frontCircle) << "the lowest z is on top";
    EXPECT_EQ(physics::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{&frontCircle, &backBox}));
    // A mask has one bit per layer: the back box is on layer 0 and the front circle on 8. Nothing
    // is on layer 3, so that query finds null.
    EXPECT_EQ(physics::OverlapPoint({0, 0}, 1 << 0), &backBox);
    EXPECT_EQ(physics::OverlapPoint({0, 0}, 1 << 8), &frontCircle);
    EXPECT_EQ(physics::OverlapPoint({0, 0}, 1 << 3), nullptr);

    frontCircle.SetEnabled(false);
    EXPECT_EQ(physics::OverlapPoint({0, 0}), &backBox);
    // Each way of leaving the query is undone before the next is tried, so that disabling,
    // deactivating and destroying are checked separately.
    frontCircle.SetEnabled(true);
    front.SetActive(false);
    EXPECT_EQ(physics::OverlapPoint({0, 0}), &backBox);
    front.SetActive(true);
    // This ends the life of frontCircle too; neither reference may be used after it.
    Runtime::Get().DestroyImmediate(front);
    EXPECT_EQ(physics::OverlapPoint({0, 0}), &backBox);
}

TEST_F(PhysicsTest, LayerNamesMakeMasks) {
    LayerMask::SetLayerName(8, "Upgrade");
    LayerMask::SetLayerName(9, "Drawing_Layers");
    EXPECT_EQ(LayerMask::NameToLayer("Upgrade"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::GetMask({"Upgrade", "Drawing_Layers"}), (1 << 8) | (1 << 9));
    // Capturing starts here, so the count covers just the GetMask call below. The unknown name
    // costs one error and adds no bit, which leaves bit 0 for "Default".
    testing_support::LogCapture log;
    EXPECT_EQ(LayerMask::GetMask({"Nope", "Default"}), 1);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(LayerMask::Contains(kAllLayers, 31));
    // Layers run from 0 to 31, and 32 is out of range even for the mask of all layers.
    EXPECT_FALSE(LayerMask::Contains(kAllLayers, 32));
}

TEST_F(PhysicsTest, RaycastReturnsHitsNearestFirst) {
    // Three boxes along +z, created out of order, one on another layer, one turned and stretched.
    auto box = [&](const char* name, Vector3 position, int layer) -> BoxCollider& {
        Object& o = Make(name, position);
        o.layer = layer;
        return o.AddComponent<BoxCollider>();
    };
    BoxCollider& far = box("Far", {0, 0, 20}, 0);
    BoxCollider& nearBox = box("Near", {0, 0, 5}, 0);
    BoxCollider& middle = box("Middle", {0, 0, 10}, 8);
    middle.transform().SetLocalEulerAngles({0, 45, 0});
    middle.transform().localScale = {2, 1, 2};
    BoxCollider& aside = box("Aside", {3, 0, 10}, 0);

    // The boxes have sides of 1, so Near is entered at 5 - 0.5 = 4.5 and Far at 19.5. Aside begins
    // at x = 2.5 and is missed.
    const Ray ray({0, 0, 0}, {0, 0, 1});
    auto hits = physics::Raycast(ray);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &nearBox);
    EXPECT_EQ(hits[1].collider, &middle);
    EXPECT_EQ(hits[2].collider, &far);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(glm::length(hits[0].normal - Vector3(0, 0, -1)), 0.0f, 1e-4f);
    // The turned box (2 x 2 in x-z, at 45 degrees) is entered at its corner, sqrt(2) before its centre.
    EXPECT_NEAR(hits[1].distance, 10.0f - std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(glm::length(hits[1].point - Vector3(0, 0, 10.0f - std::sqrt(2.0f))), 0.0f, 1e-3f);

    // Near at 4.5 and Middle at about 8.59 are within 12; Far is not.
    EXPECT_EQ(physics::Raycast(ray, 12.0f).size(), 2u) << "max distance";
    const auto onDefault = physics::Raycast(ray, 100.0f, 1 << 0);
    ASSERT_EQ(onDefault.size(), 2u);
    EXPECT_EQ(onDefault[1].collider, &far);

    const auto fromInside = physics::Raycast(Ray({0, 0, 5}, {0, 0, 1}));
    ASSERT_FALSE(fromInside.empty());
    EXPECT_EQ(fromInside[0].collider, &middle) << "a ray starting inside a box does not hit it";

    // Starts at the centre of Middle, which therefore does not count, and leaves Aside as the one
    // hit.
    const auto sideways = physics::Raycast(Ray({0, 0, 10}, {1, 0, 0}));
    ASSERT_EQ(sideways.size(), 1u);
    EXPECT_EQ(sideways[0].collider, &aside);
    aside.SetEnabled(false);
    EXPECT_TRUE(physics::Raycast(Ray({0, 0, 10}, {1, 0, 0})).empty());
}

}  // namespace
}  // namespace engine
