// The one-purpose behaviours, each run by the engine's frame loop as it would be in a scene.
#include "game/library/OnePurposeBehaviours.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {

using engine::Runtime;
using engine::Vector3;

// Drives small single-job components through whole engine frames and checks their effect on the
// object they sit on. Each test builds its object, sets the component's fields, then steps the
// runtime by a fixed time and reads the transform, active flag or event counts. A frame of 1/8 s
// is exact in binary floating point, so adding frames up brings no rounding near a delay's edge.
constexpr float kFrame = 0.125f;

class OnePurposeTest : public ::testing::Test {
  protected:
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override { Runtime::Get().Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Runtime::Get().Step(kFrame);
    }
};

TEST_F(OnePurposeTest, RotatorTurnsAtItsSpeed) {
    auto& object = Runtime::Get().CreateObject("spinner");
    object.AddComponent<VeskLibrary::Rotator>().rotationSpeed = {0, 90, 0};
    // 4 x 0.125 = 0.5 s, and 90 degrees a second for that long gives 45.
    Frames(4);  // half a second
    EXPECT_NEAR(object.transform().eulerAngles().y, 45, 0.01f);
}

TEST_F(OnePurposeTest, DisableTimedSwitchesOffAfterItsDelayEachTimeItIsOn) {
    auto& object = Runtime::Get().CreateObject("puff");
    object.SetActive(false);
    object.AddComponent<VeskLibrary::DisableTimed>().disableAfterSeconds = 0.5f;
    object.SetActive(true);
    // 3 x 0.125 = 0.375 s is still short of the 0.5 s delay; two more frames bring it to 0.625 s.
    Frames(3);
    EXPECT_TRUE(object.activeSelf());
    Frames(2);
    EXPECT_FALSE(object.activeSelf());
    object.SetActive(true);  // the countdown starts again
    // Only 0.25 s into the second countdown. Had the first one's time carried over, the object
    // would be off by now.
    Frames(2);
    EXPECT_TRUE(object.activeSelf());
    Frames(4);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(OnePurposeTest, EnabledAndDisabledEventsComeAfterTheirDelays) {
    auto& object = Runtime::Get().CreateObject("watched");
    object.SetActive(false);
    auto& on = object.AddComponent<VeskLibrary::OnEnabled>();
    auto& off = object.AddComponent<VeskLibrary::OnDisabled>();
    on.delayTime = 0.25f;
    off.delayTime = 0.25f;
    int ons = 0, offs = 0;
    on.enable.AddListener([&] { ++ons; });
    off.disabled.AddListener([&] { ++offs; });
    object.SetActive(true);
    // Switching on does not raise the event by itself; it comes within the next three frames,
    // 0.375 s against a delay of 0.25 s.
    EXPECT_EQ(ons, 0);
    Frames(3);
    EXPECT_EQ(ons, 1);
    object.SetActive(false);
    // One frame is 0.125 s, half the delay, so nothing may be raised yet.
    Frames(1);
    EXPECT_EQ(offs, 0);
    Frames(2);
    EXPECT_EQ(offs, 1) << "raised while the object stays off";
}

TEST_F(OnePurposeTest, FixedTransformHoldsWorldValuesInItsPass) {
    auto& parent = Runtime::Get().CreateObject("parent");
    parent.transform().localScale = {2, 4, 1};
    auto& child = Runtime::Get().CreateObject("child", &parent);
    auto& fixed = child.AddComponent<VeskLibrary::FixedTransform>();
    fixed.fixedPosition = {VeskLibrary::FixedTransform::UpdateType::Frame, {1, 2, 3}};
    fixed.fixedScale = {VeskLibrary::FixedTransform::UpdateType::LateFrame, {1, 1, 1}};
    // Moving the parent carries the child along, so the child is at 1, 2, 3 after the frame only
    // if its world position was written again.
    parent.transform().SetPosition({10, 0, 0});
    Frames(1);
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.z, 3, 1e-5f);
    // The local scale has to cancel the parent's 2, 4, 1 to give a world scale of 1: 1/2, 1/4 and
    // 1/1.
    EXPECT_EQ(child.transform().localScale, Vector3(0.5f, 0.25f, 1));
}

TEST_F(OnePurposeTest, RandomPositionsStayInTheirRange) {
    auto& object = Runtime::Get().CreateObject("spot");
    object.transform().SetPosition({5, 1, 5});
    object.transform().localScale = {2, 1, 3};
    auto& range = object.AddComponent<VeskLibrary::RandomPositionRange>();
    for (bool box : {true, false}) {
        range.useBox = box;
        for (int i = 0; i < 200; ++i) {
            // Taking the object's own position off leaves the offset, which the object's scale
            // limits: x to 2 and z to 3 either way in the box, a distance of 3 (squared, 9) in the
            // round range.
            const Vector3 p = range.GetPosition() - Vector3(5, 1, 5);
            EXPECT_EQ(p.y, 0);
            if (box) {
                EXPECT_LE(std::abs(p.x), 2.0f);
                EXPECT_LE(std::abs(p.z), 3.0f);
            } else {
                EXPECT_LE(p.x * p.x + p.z * p.z, 9.0f + 1e-4f);
            }
        }
    }
}

}  // namespace
