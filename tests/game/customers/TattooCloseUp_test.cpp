// The camera's close-up of the worn tattoo as the customer leaves, in the real Game scene: in on
// the limb while the customer reacts, back to where it was as they walk out.
#include "game/customers/TattooCloseUp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEvents.h"
#include "game/customers/Character.h"
#include "game/customers/CharacterManager.h"
#include "game/services/AdHelper.h"
#include "tests/game/customers/CustomerFlowFixture.h"

namespace customerflow_test {
namespace {

using GE = ::GameEvents;
using engine::Vector3;

// How tall the customer's worn tattoo stands on the screen, in reference pixels.
float TattooPixels(const engine::Camera& camera, const engine::SpriteRenderer& tattoo) {
    const float h = tattoo.DrawnSize().y * tattoo.transform().lossyScale().y;
    const Vector3 centre = tattoo.transform().position();
    const Vector3 up = tattoo.transform().up() * (h * 0.5f);
    const Vector3 a = camera.WorldToScreenPoint(centre + up);
    const Vector3 b = camera.WorldToScreenPoint(centre - up);
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(TattooCloseUpPlace, ClosestPlaceShowsTheTattooAtItsSizeAndNeverGoesBack) {
    const Vector3 home{0, 2, -20};
    const Vector3 forward{0, 0, 1};
    const Vector3 target{1, 1, 0};
    const float tanHalf = std::tan(0.5f * 0.5f);
    const Vector3 closest = TattooCloseUp::PlaceFor(home, forward, target, 0.32f, tanHalf, 960, 1);
    const float d = target.z - closest.z;
    EXPECT_NEAR(0.32f * 960 / (2 * d * tanHalf), TattooCloseUp::kTattooPixels, 0.01f);
    EXPECT_FLOAT_EQ(closest.x, target.x) << "the tattoo is centred";
    EXPECT_FLOAT_EQ(closest.y, target.y);
    const Vector3 half = TattooCloseUp::PlaceFor(home, forward, target, 0.32f, tanHalf, 960, 0.5f);
    EXPECT_NEAR(glm::length(half - home), glm::length(closest - home) * 0.5f, 1e-3f);
    // Already that large, behind the camera, or a degenerate picture: the camera stays home.
    EXPECT_EQ(TattooCloseUp::PlaceFor(home, forward, target, 50, tanHalf, 960, 1), home);
    EXPECT_EQ(TattooCloseUp::PlaceFor(home, -forward, target, 0.32f, tanHalf, 960, 1), home);
    EXPECT_EQ(TattooCloseUp::PlaceFor(home, forward, target, 0, tanHalf, 960, 1), home);
}

TEST_F(CustomerFlowTest, TheCameraClosesInOnTheWornTattooAndGoesBackAsTheCustomerLeaves) {
    Start([] { AdHelper::SetLevelCompleted(5); });
    GE::Publish(GE::CharacterReset{});
    ASSERT_TRUE(StepUntil([&] { return Seen("TattooSelected"); }));
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->gameObject().CompareTag("MainCamera"));
    FinishLevel(0.95f);
    const Vector3 home = camera->transform().position();
    const engine::SpriteRenderer* tattoo = customer()->TattooRenderer();
    ASSERT_NE(tattoo, nullptr);
    const float before = TattooPixels(*camera, *tattoo);
    EXPECT_LT(before, 30) << "from the home view the tattoo is a few pixels";

    // While the customer reacts, the tattoo stands large on the screen.
    StepSeconds(1.0f);
    ASSERT_NE(customer(), nullptr);
    EXPECT_NEAR(TattooPixels(*camera, *tattoo), TattooCloseUp::kTattooPixels, 6) << "from " << before;
    // Followed a frame behind the walk (the pose is set after the camera moves): near the middle.
    const Vector3 onScreen = camera->WorldToScreenPoint(tattoo->transform().position());
    EXPECT_NEAR(onScreen.x, 270, 40);
    EXPECT_NEAR(onScreen.y, 480, 40);

    // Back where it was before the customer is out of the door.
    StepSeconds(TattooCloseUp::kTotalSeconds - 1.0f + 0.1f);
    EXPECT_EQ(camera->transform().position(), home);
    ASSERT_NE(customer(), nullptr) << "the close-up is over while the customer still walks out";
}

TEST_F(CustomerFlowTest, AnotherMoveOfTheCameraEndsTheCloseUpWhereItIs) {
    Start([] { AdHelper::SetLevelCompleted(5); });
    GE::Publish(GE::CharacterReset{});
    ASSERT_TRUE(StepUntil([&] { return Seen("TattooSelected"); }));
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    FinishLevel(0.95f);
    StepSeconds(0.6f);
    // The store opens mid-close-up and glides the camera to its own view.
    const Vector3 storeView{3, 7, -15};
    camera->transform().SetPosition(storeView);
    StepSeconds(TattooCloseUp::kTotalSeconds);
    EXPECT_LT(glm::length(camera->transform().position() - storeView), 1e-3f);
}

}  // namespace
}  // namespace customerflow_test
