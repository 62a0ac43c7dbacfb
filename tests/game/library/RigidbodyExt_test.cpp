// Throwing a body onto a target: it lands there after the period, under the step that moves it.
#include "game/library/RigidbodyExt.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Rigidbody;
using engine::Runtime;
using engine::Vector3;
using VeskLibrary::RigidbodyExt;

// Throws a body at a target and lets the engine's own steps carry it, so the computed velocity is
// checked against the integration that really moves it. Body starts each case in a state that
// would spoil the throw, and the call must clear that state before the flight. Gravity is global
// and one test changes it, so it is reset along with the runtime on both sides of each test.
class RigidbodyExtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::Get().Reset();
        engine::physics::ResetGravity();
    }
    void TearDown() override {
        Runtime::Get().Reset();
        engine::physics::ResetGravity();
    }

    // A kinematic body with drag and no gravity: everything the throw must undo.
    Rigidbody& Body(Vector3 at) {
        engine::Object& object = Runtime::Get().CreateObject("body");
        object.transform().SetPosition(at);
        auto& body = object.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.drag = 3;
        body.useGravity = false;
        return body;
    }
};

TEST_F(RigidbodyExtTest, TheBodyLandsOnTheTargetAfterThePeriod) {
    struct Case {
        Vector3 from, target;
        float period;
    };
    // In the second row x goes from 1 to -2 in half a second; with drag gone that takes a steady
    // -3 / 0.5 = -6.
    const Case cases[] = {
        {{0, 0, 0}, {4, 0, -2}, 1},
        {{1, 5, 3}, {-2, 0, 3}, 0.5f},  // downhill, in half a second
        {{0, 0, 0}, {0, 3, 6}, 2},      // uphill
    };
    for (const Case& c : cases) {
        Rigidbody& body = Body(c.from);
        RigidbodyExt::ImpulseToLandOn(body, c.target, c.period);
        EXPECT_FALSE(body.isKinematic);
        EXPECT_TRUE(body.useGravity);
        EXPECT_EQ(body.drag, 0);
        // Adding 0.5 rounds to the nearest whole frame. Dividing the period by that count below
        // makes the steps add up to the period: 0.5 s gives 30 steps of 1/60 s.
        const int frames = static_cast<int>(c.period * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) Runtime::Get().Step(c.period / static_cast<float>(frames));
        const Vector3 p = body.position();
        EXPECT_NEAR(p.x, c.target.x, 1e-3f);
        EXPECT_NEAR(p.y, c.target.y, 1e-3f);
        EXPECT_NEAR(p.z, c.target.z, 1e-3f);
        Runtime::Get().Reset();
    }
}

TEST_F(RigidbodyExtTest, LandingWhereItStandsIsAStraightUpThrow) {
    engine::physics::SetGravity({0, -4, 0});
    Rigidbody& body = Body({2, 3, 4});
    RigidbodyExt::ImpulseToLandOn(body, {2, 3, 4}, 1);
    // Up at 2 under a pull of 4 for 1 s gives 2 x 1 - 4 x 1 / 2 = 0, back at the starting height.
    EXPECT_EQ(body.velocity, Vector3(0, 2, 0));  // -1/2 g.y
}

TEST_F(RigidbodyExtTest, APeriodThatIsNotPositiveLeavesTheBodyFalling) {
    // NaN belongs here because every ordered comparison with it is false, so it is not positive
    // either.
    for (float period : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Rigidbody& body = Body({0, 0, 0});
        // A velocity that is not zero beforehand shows that the call clears it rather than leaving
        // it as it was.
        body.velocity = {5, 5, 5};
        RigidbodyExt::ImpulseToLandOn(body, {3, 0, 0}, period);
        EXPECT_EQ(body.velocity, Vector3(0, 0, 0)) << "period " << period;
        EXPECT_FALSE(body.isKinematic);
        EXPECT_TRUE(body.useGravity);
    }
}

}  // namespace
