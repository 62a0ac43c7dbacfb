// The buzz shakes the gun only while its layers are weighed in and leaves it exactly at rest;
// a flinch jolts the skin and settles back; the drawing world wires both to the canvas.
#include "game/drawing/GunShake.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "game/drawing/Drawable.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Runtime;
using engine::Vector3;

// One frame of a 60 Hz game. The tests count time in these steps: Frames(30) is half a second,
// Frames(4) about 0.067 s.
constexpr float kFrame = 1.0f / 60;

class GunShakeTest : public ::testing::Test {
  protected:
    // The runtime is one global object, so it is reset on both sides of a test. Objects left by
    // one test would otherwise be stepped along with the next one's.
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override { Runtime::Get().Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Runtime::Get().Step(kFrame);
    }
};

TEST_F(GunShakeTest, TheGunShakesOnlyWhileItsLayersWeighInAndRestsExactlyAfter) {
    auto& holder = Runtime::Get().CreateObject("holder");
    auto& model = Runtime::Get().CreateObject("model", &holder);
    model.transform().localPosition = {0.5f, -0.25f, 0};
    auto& animator = model.AddComponent<engine::Animator>();
    animator.SetController(GunShake::GunController());
    // Taken before the first step, so it is the pose the model was given and not one the animator
    // has already written.
    const Vector3 rest = model.transform().localPosition;
    Frames(10);
    EXPECT_EQ(model.transform().localPosition, rest) << "the layers start at weight 0";

    animator.SetLayerWeight(1, 1);
    animator.SetLayerWeight(2, 0.5f);
    // Holds the distinct x positions. A shake that stuck at one offset would leave a single entry,
    // however many frames ran.
    std::set<float> xs;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector3 p = model.transform().localPosition;
        // The bound is per axis and around the rest pose: with x resting at 0.5, each sampled
        // frame must stay within 0.44 to 0.56.
        EXPECT_LE(std::abs(p.x - rest.x), 0.06f);
        EXPECT_LE(std::abs(p.y - rest.y), 0.06f);
        xs.insert(p.x);
    }
    EXPECT_GT(xs.size(), 10u) << "it keeps moving";

    animator.SetLayerWeight(1, 0);
    animator.SetLayerWeight(2, 0);
    Frames(2);
    // Compared exactly, without a tolerance: a leftover offset, however small, fails here. Only
    // the angle below is allowed a rounding margin.
    EXPECT_EQ(model.transform().localPosition, rest);
    EXPECT_NEAR(model.transform().eulerAngles().z, 0, 1e-3f);
}

TEST_F(GunShakeTest, EachFlinchJoltsTheSkinAndSettlesBack) {
    auto& skin = Runtime::Get().CreateObject("skin");
    // Rests away from the origin, so settling back to the skin's own place can be told from a jump
    // to zero.
    skin.transform().localPosition = {0, 1, 0};
    auto& animator = skin.AddComponent<engine::Animator>();
    animator.SetController(GunShake::SkinFlinchController());
    Frames(1);
    for (const char* state : {"Pain_0", "Pain_1", "Pain_2"}) {
        animator.Play(state);
        Frames(4);
        const Vector3 p = skin.transform().localPosition;
        // Adds the distances on both axes from the rest at (0, 1), so a jolt in either direction
        // counts. A position of (0.03, 1.03) gives 0.06 and passes.
        EXPECT_GT(std::abs(p.x) + std::abs(p.y - 1), 0.05f) << state;
        Frames(30);
        // By now 34 frames, about 0.57 s, have passed since Play. The same animator runs all three
        // states, so each flinch must be over before the next one begins.
        EXPECT_EQ(skin.transform().localPosition, Vector3(0, 1, 0)) << state;
        EXPECT_TRUE(animator.IsInState("Still", 1)) << state;
    }
}

TEST(GunShakeInTheGame, TheDrawingWorldWiresTheShakeAndTheFlinch) {
    testing_support::GameHarness game;
    game.Start();
    game.Step(5);
    // Stays null if no root named Skin carries a Drawable; the assertion after the loop then ends
    // the test before anything is dereferenced.
    Drawable* canvas = nullptr;
    for (auto& root : engine::SceneManager::GetSceneByName("Game")->rootObjects())
        if (root->name() == "Skin") canvas = root->GetComponent<Drawable>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->animations.setGunLayerWeight);
    ASSERT_TRUE(canvas->animations.playSkinAnimation);
    auto* flinch = canvas->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(flinch, nullptr);
    for (const char* state : {"Pain_0", "Pain_1", "Pain_2"}) EXPECT_TRUE(flinch->HasState(state, 1)) << state;
    canvas->animations.playSkinAnimation("Pain_2");
    // Few enough frames that the flinch is still running when its state is read.
    game.Step(3);
    EXPECT_TRUE(flinch->IsInState("Pain_2", 1));
}

}  // namespace
