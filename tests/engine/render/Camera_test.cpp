/*
 * Checks camera projection, picking rays and the choice of the main camera. Points go from world
 * to screen and back, through cameras nested under turned rigs, and must land where they began.
 * Fixed pixel values, which rest on a 540 x 960 screen, then pin the scale that a round trip alone
 * would not catch. Each test starts from the engine reset by the fixture.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace engine {
namespace {

using namespace render_testing;

class CameraTest : public EngineTest {};

// Drops the part of the offset that runs along the ray and returns the length of the rest. This
// holds only for a unit direction, and points behind the origin count as on the line too.
float DistanceToRay(const Ray& ray, const Vector3& p) {
    const Vector3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

TEST_F(CameraTest, ScreenAndWorldRoundTripThroughEveryKindOfCamera) {
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 rigPosition, rigEuler, cameraPosition, cameraEuler;
    };
    const Case cases[] = {
        {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"perspective looking down", false, {0, 0, 0}, {0, 0, 0}, {0, 3, -27.99f}, {10, 0, 0}},
        {"perspective under a turned rig", false, {4, 1, -3}, {0, 60, 0}, {0.5f, 2, -6}, {15, -10, 5}},
        {"orthographic under a turned rig", true, {-2, 0, 1}, {0, -30, 0}, {0, 1, -5}, {20, 0, 0}},
    };
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 8}, {-3, 4, 12}, {0.2f, 0.1f, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& rig = Make("Rig", c.rigPosition);
        rig.transform().SetLocalEulerAngles(c.rigEuler);
        // The position and angles are local to the rig, so the camera's world pose combines both
        // transforms.
        Camera& camera = MakeCamera(c.cameraPosition, c.cameraEuler, &rig);
        camera.orthographic = c.orthographic;
        for (Vector3 local : points) {
            // Points in front of the camera, wherever the rig put it.
            const Vector3 world = camera.transform().TransformPoint(local);
            const Vector3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the distance along the camera's forward axis";
            const Vector3 back = camera.ScreenToWorldPoint(screen);
            EXPECT_NEAR(glm::length(back - world), 0.0f, 2e-3f);
            const Ray ray = camera.ScreenPointToRay(screen);
            EXPECT_NEAR(DistanceToRay(ray, world), 0.0f, 2e-3f);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-3f)
                << "rays start on the near plane";
        }
        Runtime::Get().DestroyImmediate(rig);
    }
}

// At 90 degrees the half height equals the distance: at z = 5, y = 5 is the top row, 960, and the
// half width is 5 * 540 / 960 = 2.8125.
TEST_F(CameraTest, ProjectionMatchesTheFieldOfViewAndSize) {
    Camera& camera = MakeCamera({0, 0, 0});
    camera.fieldOfView = 90;  // at distance d the screen is 2d high
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 5, 5}).y, 960.0f, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, -5, 5}).y, 0.0f, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreenPoint({5 * 0.5625f, 0, 5}).x, 540.0f, 1e-3f);
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 7});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);

    camera.orthographic = true;
    // The size is half the view height: 9.6 units over 960 pixels gives 100 pixels per unit, so
    // (1, 1) lands at (270 + 100, 480 + 100) at whatever depth.
    camera.orthographicSize = 4.8f;
    EXPECT_NEAR(camera.WorldToScreenPoint({1, 1, 3}).x, 370.0f, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreenPoint({1, 1, 3}).y, 580.0f, 1e-3f);
    EXPECT_NEAR(camera.WorldToViewportPoint({0, 4.8f, 3}).y, 1.0f, 1e-5f);
    const Ray ray = camera.ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_NEAR(glm::length(ray.direction - Vector3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera({0, 0, 0});
    // MakeCamera tags its objects "MainCamera", so the tag has to be taken off here.
    untagged.gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), &untagged) << "with no tagged camera, the first enabled one";
    // Made second, so it can win only through its tag, not by coming first.
    Camera& tagged = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &untagged);
    tagged.SetEnabled(true);
    Runtime::Get().DestroyImmediate(tagged.gameObject());
    EXPECT_EQ(Camera::main(), &untagged);
}

}  // namespace
}  // namespace engine
