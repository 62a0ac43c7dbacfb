// Vector helpers: component edits leave the other components alone, conversions pick the right
// axes, directions survive coincident points, and circle points start on +z and turn towards +x.
#include "game/library/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using VeskLibrary::Vector;

// Checks the vector helpers by comparing their results with small hand-computed values.
// Conversions, component edits and distances are compared directly, while directions and circle
// points go through a tolerance because they involve roots and angles. The NaN here is an input
// for the direction test only.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A NaN component fails EXPECT_NEAR, so a result that let NaN through cannot pass. Callers loosen
// the tolerance where a larger radius scales up the rounding error.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorTest, ConversionsPickTheirAxes) {
    EXPECT_EQ(Vector::ToVector3XY({1, 2}), Vector3(1, 2, 0));
    EXPECT_EQ(Vector::ToVector3XZ({1, 2}), Vector3(1, 0, 2));
    // The source's x and y move to y and z; its third component, 3, is dropped.
    EXPECT_EQ(Vector::ToVector3YZ(Vector3(1, 2, 3)), Vector3(0, 1, 2));
    EXPECT_EQ(Vector::ToVector2XY({1, 2, 3}), Vector2(1, 2));
    EXPECT_EQ(Vector::ToVector2XZ({1, 2, 3}), Vector2(1, 3));
    EXPECT_EQ(Vector::ToVector2YZ({1, 2, 3}), Vector2(2, 3));
}

TEST(VectorTest, ComponentEditsChangeOnlyTheirComponent) {
    const Vector2 v2{2, 3};
    const Vector3 v3{2, 3, 4};
    struct Case2 {
        Vector2 actual, expected;
        const char* name;
    };
    // Every edit uses 5 on components that all differ, so an edit of the wrong axis or a mixed-up
    // operation shows. Small whole numbers are exact in float, which allows plain equality.
    const Case2 cases2[] = {
        {Vector::AddToX(v2, 5), {7, 3}, "AddToX"},      {Vector::AddToY(v2, 5), {2, 8}, "AddToY"},
        {Vector::SubFromX(v2, 5), {-3, 3}, "SubFromX"}, {Vector::SubFromY(v2, 5), {2, -2}, "SubFromY"},
        {Vector::ScaleX(v2, 5), {10, 3}, "ScaleX"},     {Vector::ScaleY(v2, 5), {2, 15}, "ScaleY"},
        {Vector::WithX(v2, 5), {5, 3}, "WithX"},        {Vector::WithY(v2, 5), {2, 5}, "WithY"},
    };
    for (const auto& c : cases2) EXPECT_EQ(c.actual, c.expected) << c.name << " (2D)";
    struct Case3 {
        Vector3 actual, expected;
        const char* name;
    };
    const Case3 cases3[] = {
        {Vector::AddToX(v3, 5), {7, 3, 4}, "AddToX"},      {Vector::AddToY(v3, 5), {2, 8, 4}, "AddToY"},
        {Vector::AddToZ(v3, 5), {2, 3, 9}, "AddToZ"},      {Vector::SubFromX(v3, 5), {-3, 3, 4}, "SubFromX"},
        {Vector::SubFromY(v3, 5), {2, -2, 4}, "SubFromY"}, {Vector::SubFromZ(v3, 5), {2, 3, -1}, "SubFromZ"},
        {Vector::ScaleX(v3, 5), {10, 3, 4}, "ScaleX"},     {Vector::ScaleY(v3, 5), {2, 15, 4}, "ScaleY"},
        {Vector::ScaleZ(v3, 5), {2, 3, 20}, "ScaleZ"},     {Vector::WithX(v3, 5), {5, 3, 4}, "WithX"},
        {Vector::WithY(v3, 5), {2, 5, 4}, "WithY"},        {Vector::WithZ(v3, 5), {2, 3, 5}, "WithZ"},
    };
    for (const auto& c : cases3) EXPECT_EQ(c.actual, c.expected) << c.name << " (3D)";
}

TEST(VectorTest, DistancesAreEuclideanAndTheirSquares) {
    EXPECT_FLOAT_EQ(Vector::DistanceTo(Vector2(1, 1), Vector2(4, 5)), 5);
    EXPECT_FLOAT_EQ(Vector::DistSqr(Vector2(1, 1), Vector2(4, 5)), 25);
    // The differences are 2, 3 and 6, so the squares add up to 4 + 9 + 36 = 49 and the distance is
    // 7.
    EXPECT_FLOAT_EQ(Vector::DistanceTo(Vector3(1, 2, 3), Vector3(3, 5, 9)), 7);
    EXPECT_FLOAT_EQ(Vector::DistSqr(Vector3(1, 2, 3), Vector3(3, 5, 9)), 49);
    EXPECT_FLOAT_EQ(Vector::DistSqr(Vector3(1, 2, 3), Vector3(1, 2, 3)), 0);
}

TEST(VectorTest, DirectionToIsUnitOrZero) {
    struct Case {
        Vector3 origin, target, expected;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 5}, {0, 0, 1}},     {{0, 0, 0}, {-3, 4, 0}, {-0.6f, 0.8f, 0}},
        {{2, 3, 4}, {2, 3, 4}, {0, 0, 0}},      // a point to itself
        {{0, 0, 0}, {1e-7f, 0, 0}, {0, 0, 0}},  // closer than any meaningful direction
        {{0, 0, 0}, {kNaN, 0, 0}, {0, 0, 0}},   // no direction from NaN
    };
    // For (-3, 4, 0) the length is 5, giving (-0.6, 0.8, 0). Dividing by the length would yield
    // NaN for equal points, so degenerate inputs must give zero instead.
    for (const Case& c : cases) ExpectNear(Vector::DirectionTo(c.origin, c.target), c.expected);
    EXPECT_EQ(Vector::DirectionTo(Vector2(5, 5), Vector2(5, 5)), Vector2(0, 0));
    const Vector2 d = Vector::DirectionTo(Vector2(1, 1), Vector2(4, 5));
    EXPECT_NEAR(d.x, 0.6f, 1e-6f);
    EXPECT_NEAR(d.y, 0.8f, 1e-6f);
}

TEST(VectorTest, CirclePointsStartOnPlusZAndTurnTowardsPlusX) {
    const std::vector<Vector3> four = Vector::CirclePointsArray(4, 1);
    // Asserted rather than expected, because the loop below indexes four elements.
    ASSERT_EQ(four.size(), 4u);
    const Vector3 expected[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    // The step is 360 / 4 = 90 degrees. Sines and cosines of such angles are not exactly 0 in
    // float, hence the tolerance.
    for (size_t i = 0; i < 4; ++i) ExpectNear(four[i], expected[i]);

    // An offset of 90 degrees starts where the unrotated ring's second point is; radius scales.
    const std::vector<Vector3> offset = Vector::CirclePointsList(2, 3, 90);
    ASSERT_EQ(offset.size(), 2u);
    ExpectNear(offset[0], {3, 0, 0}, 1e-5f);
    ExpectNear(offset[1], {-3, 0, 0}, 1e-5f);

    // Both forms must agree bit for bit, since vector equality allows no tolerance.
    EXPECT_EQ(Vector::CirclePointsList(7, 2, 15), Vector::CirclePointsArray(7, 2, 15));
    for (const Vector3& p : Vector::CirclePointsList(7, 2, 15)) {
        EXPECT_EQ(p.y, 0);
        // Seven segments and a 15 degree offset put points off the axes, where a wrong radius in
        // only one of x and z would show.
        EXPECT_NEAR(std::hypot(p.x, p.z), 2, 1e-5f);
    }
}

TEST(VectorTest, CirclePointsOfNoSegmentsAreEmpty) {
    EXPECT_TRUE(Vector::CirclePointsArray(0, 1).empty());
    EXPECT_TRUE(Vector::CirclePointsList(0, 1).empty());
    // A negative count must be caught before it is used as a size, where it would turn into a huge
    // unsigned number.
    EXPECT_TRUE(Vector::CirclePointsArray(-3, 1).empty());
}

}  // namespace
