// The physics step: what moves, what stays, and that a frame's length does not bend the curve.
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

using engine::Rigidbody;
using engine::Runtime;
using engine::Vector3;

// Gravity is global, so it is reset along with the runtime on both sides of a test; a changed
// value would otherwise carry over to the next.
class RigidbodyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::Get().Reset();
        engine::physics::ResetGravity();
    }
    void TearDown() override {
        Runtime::Get().Reset();
        engine::physics::ResetGravity();
    }

    // The runtime owns the object, so the returned reference ends with the next Reset.
    Rigidbody& Body(Vector3 at) {
        engine::Object& object = rt.CreateObject("body");
        object.transform().SetPosition(at);
        return object.AddComponent<Rigidbody>();
    }
    // Splits the time into equal frames, so the same duration can be run coarsely or finely.
    void Run(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) rt.Step(seconds / static_cast<float>(frames));
    }
    Runtime& rt = Runtime::Get();
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RigidbodyTest, OneSecondOfFlight) {
    struct Case {
        const char* name;
        bool isKinematic, useGravity;
        Vector3 velocity, expected;
    };
    // From rest, one second of gravity gives -0.5 x 9.81 = -4.905. Thrown up at 9.81, the body
    // ends at 9.81 - 4.905 = 4.905. A kinematic body ignores both its velocity and gravity.
    const Case cases[] = {
        {"dropped", false, true, {0, 0, 0}, {0, -4.905f, 0}},
        {"thrown", false, true, {2, 9.81f, -1}, {2, 4.905f, -1}},
        {"weightless", false, false, {2, 1, -1}, {2, 1, -1}},
        {"kinematic", true, true, {2, 1, -1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Rigidbody& body = Body({0, 0, 0});
        body.isKinematic = c.isKinematic;
        body.useGravity = c.useGravity;
        body.velocity = c.velocity;
        Run(1, 60);
        SCOPED_TRACE(c.name);
        ExpectNear(body.position(), c.expected, 1e-4f);
        // Removes this case's body; the next pass makes its own.
        rt.Reset();
    }
}

TEST_F(RigidbodyTest, TheCurveDoesNotDependOnTheFrameLength) {
    Rigidbody& coarse = Body({0, 10, 0});
    coarse.velocity = {1, 3, 0};
    // Three frames of 0.5 s, against 240 of 0.00625 s below. Adding up speeds frame by frame
    // without correcting for gravity within the frame would set the two ends far apart.
    Run(1.5f, 3);
    // Copied by value, because Reset destroys the body.
    const Vector3 coarseEnd = coarse.position();
    rt.Reset();
    Rigidbody& fine = Body({0, 10, 0});
    fine.velocity = {1, 3, 0};
    Run(1.5f, 240);
    ExpectNear(fine.position(), coarseEnd, 1e-3f);
    // The closed formula gives 14.5 - 11.036 = 3.464 for y, so the two runs cannot merely agree on
    // a wrong curve.
    ExpectNear(coarseEnd, {1.5f, 10 + 4.5f - 0.5f * 9.81f * 2.25f, 0}, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsWithoutReversing) {
    Rigidbody& slowed = Body({0, 0, 0});
    slowed.useGravity = false;
    slowed.velocity = {10, 0, 0};
    slowed.drag = 1;
    Rigidbody& stopped = Body({0, 0, 0});
    stopped.useGravity = false;
    stopped.velocity = {10, 0, 0};
    // At 1/60 s a frame, drag times time is about 16.7. Used as 1 - 16.7 it would flip the
    // velocity, so the loss has to end at exactly 0.
    stopped.drag = 1000;  // more than a frame can take away
    Run(1, 60);
    EXPECT_GT(slowed.velocity.x, 0);
    EXPECT_LT(slowed.velocity.x, 4);  // (1 - 1/60)^60 of 10 is about 3.6
    EXPECT_LT(slowed.position().x, 10);
    EXPECT_EQ(stopped.velocity.x, 0);
    EXPECT_GE(stopped.position().x, 0);
}

TEST_F(RigidbodyTest, PausedTimeAndSwitchedOffBodiesHoldStill) {
    Rigidbody& paused = Body({0, 0, 0});
    engine::Time::timeScale = 0;
    Run(1, 10);
    EXPECT_EQ(paused.position(), Vector3(0, 0, 0));
    // Time must run again here, or the next checks would pass because of the pause and not because
    // the bodies are switched off.
    engine::Time::timeScale = 1;

    paused.SetEnabled(false);
    Rigidbody& inactive = Body({0, 0, 0});
    inactive.gameObject().SetActive(false);
    Run(1, 10);
    EXPECT_EQ(paused.position(), Vector3(0, 0, 0));
    EXPECT_EQ(inactive.position(), Vector3(0, 0, 0));

    paused.SetEnabled(true);
    Run(1, 10);
    // One second of fall from rest is about -4.9.
    EXPECT_LT(paused.position().y, -4);
}

TEST_F(RigidbodyTest, GravityCanBeChanged) {
    engine::physics::SetGravity({0, -2, 0});
    Rigidbody& body = Body({0, 0, 0});
    Run(1, 20);
    // -0.5 x 2 x 1 squared is -1, which shows that the new value has replaced the default.
    EXPECT_NEAR(body.position().y, -1, 1e-4f);
}

}  // namespace
