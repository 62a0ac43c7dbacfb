// The customer models as customers.json builds them, the binding of skin layers to body parts,
// and a seated customer in the real shop, rendered.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "game/core/GameEvents.h"
#include "game/customers/Character.h"
#include "game/customers/CharacterManager.h"
#include "game/customers/CharactersConfig.h"
#include "game/customers/SkinBonesAssignment.h"
#include "game/customers/WornTattoo.h"
#include "game/scenes/Customers.h"
#include "game/services/AdHelper.h"
#include "tests/game/customers/CustomerFlowFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using GE = ::GameEvents;
using engine::Vector3;

// Builds customer models in a bare scene, without the game harness. Nothing runs by itself:
// components get their Start when a test steps `backend`.
class CustomerModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset has to come first, so that the resource roots and the scene set after it
        // belong to the fresh engine state.
        engine::ResetEngine(2);
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Runtime::Get().CreateScene("Test");
    }
    void TearDown() override { engine::ResetEngine(0); }
    engine::HeadlessBackend backend;
};

// Instantiates the regular and the VIP customers from their prefabs, compares each component with
// its config entry, then steps one frame and checks what Start made of them.
TEST_F(CustomerModelTest, EveryCustomerBuildsAWholeFigureFromTheAuthoredData) {
    testing_support::LogCapture log;
    const content::CustomerContent customers = content::LoadCustomers();
    ASSERT_NE(customers.charactersConfig, nullptr);
    const CharactersConfig& config = *customers.charactersConfig;
    EXPECT_EQ(config.characters.size(), 12u);
    EXPECT_EQ(config.vip.size(), 3u);
    // Fatal, because the next line indexes the first entry.
    ASSERT_FALSE(config.characters.empty());
    EXPECT_EQ(config.characters[0]->Id(), "maya");
    for (const auto* list :
         {&customers.loveEmoji, &customers.likeEmoji, &customers.annoyedEmoji, &customers.madEmoji})
        EXPECT_EQ(list->size(), 3u);
    for (const auto& particle :
         {customers.loveParticle, customers.likeParticle, customers.annoyedParticle, customers.madParticle})
        EXPECT_NE(particle, nullptr);

    engine::Object& model = engine::CreateObject("Model");
    // The parent stands a quarter turn about y. A figure without a turn of its own to undo it
    // would fail the forward check at the end.
    model.transform().SetLocalEulerAngles({0, 90, 0});
    std::vector<engine::Ref<Character>> built;
    for (const auto* list : {&config.characters, &config.vip}) {
        for (const auto& entry : *list) {
            engine::Object& object = engine::Instantiate(entry->prefab, &model);
            auto* c = object.GetComponent<Character>();
            ASSERT_NE(c, nullptr) << entry->Id();
            EXPECT_EQ(c->Id(), entry->Id());
            EXPECT_EQ(c->CharName(), entry->CharName());
            // The list being walked decides the expected flag, so an entry filed under the wrong
            // heading fails here.
            EXPECT_EQ(c->IsVip(), list == &config.vip);
            EXPECT_EQ(c->TattoosCount(), entry->TattoosCount());
            // Strictly greater, because the index has to point at an existing tattoo: index 0
            // needs at least one, index 2 at least three.
            EXPECT_GT(c->TattoosCount(), c->tattooIndex) << entry->Id();
            EXPECT_NE(c->TattooRenderer(), nullptr) << entry->Id();
            EXPECT_NE(c->CharIcon(), nullptr) << entry->Id();
            EXPECT_NE(c->ChairAnimation(), nullptr) << entry->Id();
            ASSERT_NE(c->Anim(), nullptr) << entry->Id();
            // Compares pointers: the animator has to run the very controller the character holds,
            // not one that looks the same. The cast gives both sides one type.
            EXPECT_EQ(c->Anim()->runtimeAnimatorController(),
                      std::static_pointer_cast<const engine::RuntimeAnimatorController>(c->charAnimation));
            EXPECT_FALSE(c->BubbleImage()->gameObject().activeSelf());
            EXPECT_NE(c->BubbleImage()->sprite, nullptr);
            for (const engine::SpriteRenderer* part :
                 object.Find("Rig/Walker")->GetComponentsInChildren<engine::SpriteRenderer>(true))
                if (part != c->RefTattoo())
                    EXPECT_NE(part->sprite, nullptr) << entry->Id() << " " << part->gameObject().name();
            // Kept as a Ref, so that the loop after the step can ask whether the customer still
            // exists.
            built.emplace_back(c);
        }
    }
    backend.Step();  // Start: the skin layers bind to their parts
    for (const auto& c : built) {
        ASSERT_TRUE(c);
        // A bound layer moves below its body part and so leaves the holder; one that found no part
        // would still be counted here.
        EXPECT_EQ(c->gameObject().Find("Rig/Skin")->childCount(), 0u) << c->Id() << ": every layer bound";
        // The figure faces the camera under the model's and its own quarter turns.
        EXPECT_NEAR(c->gameObject().Find("Rig/Walker")->transform().forward().z, 1, 1e-4f);
    }
    EXPECT_EQ(log.ErrorCount(), 0) << log.Dump();
}

// Covers four cases in one step: a layer whose part sits deeper in the tree, one named like the
// body itself, one with no matching part, and one without a sprite renderer.
TEST_F(CustomerModelTest, SkinBonesAssignmentBindsToThePartOfTheSameNameOrSaysWhichIsMissing) {
    engine::Object& body = engine::CreateObject("Walker");
    engine::Object& torso = engine::CreateObject("torso", &body);
    torso.transform().localPosition = {0, 2, 0};
    engine::Object& forearm = engine::CreateObject("forearmLeft", &torso);
    // Offsets add up along the tree: (0, 2, 0) for the torso plus (-1, 1, 0) puts the forearm at
    // (-1, 3, 0), the spot where its layer is built below.
    forearm.transform().localPosition = {-1, 1, 0};
    engine::Object& holder = engine::CreateObject("Skin");

    auto layer = [&](const std::string& name, Vector3 at, bool renderer) -> engine::Object& {
        engine::Object& object = engine::CreateObject(name, &holder);
        object.transform().localPosition = at;
        if (renderer) object.AddComponent<engine::SpriteRenderer>();
        // baseSkinRenderer is set before the first step, because the binding runs in Start and
        // looks for the part there.
        object.AddComponent<SkinBonesAssignment>().baseSkinRenderer = &body;
        return object;
    };
    testing_support::LogCapture log;
    engine::Object& bound = layer("forearmLeft", {-1, 3, 0}, true);
    engine::Object& root = layer("Walker", {0, 0, 0}, true);  // names the body itself
    engine::Object& lost = layer("tail", {0, 1, 0}, true);
    // A part named torso does exist, so the lack of a renderer is what keeps this layer from
    // binding.
    engine::Object& bare = layer("torso", {0, 2, 0}, false);
    // Added to see that a layer refused for its lack of a renderer also has its animator switched
    // off.
    auto& animator = bare.AddComponent<engine::Animator>();
    backend.Step();  // Start runs Execute

    EXPECT_EQ(bound.parent(), &forearm);
    // Moving to the new parent keeps the world position. Layer and forearm are both at (-1, 3, 0),
    // so the local offset comes out as zero.
    EXPECT_NEAR(glm::length(bound.transform().localPosition), 0, 1e-5f) << "it stays where it was built";
    EXPECT_EQ(root.parent(), &body);
    // A layer without a match stays with its holder and is named in the log, while the others bind
    // all the same.
    EXPECT_EQ(lost.parent(), &holder);
    EXPECT_EQ(log.CountContaining("Couldn't find a bone with the same name tail"), 1) << log.Dump();
    EXPECT_EQ(bare.parent(), &holder);
    EXPECT_EQ(log.CountContaining("no sprite renderer"), 1) << log.Dump();
    EXPECT_FALSE(animator.enabled());

    // Running it again changes nothing.
    bound.GetComponent<SkinBonesAssignment>()->Execute();
    // By now the layer is a child of the part it looks for; a second run must neither detach it
    // nor nest it deeper.
    EXPECT_EQ(bound.parent(), &forearm);
}

// The seated customer in the street shop, as the home camera sees it: in the screen's middle
// band (the home screen's world area), in front of the chair, and leaving with the drawing on the
// skin layer.
class CustomerPictureTest : public customerflow_test::CustomerFlowTest {};

// Uses the real shop because the camera and the chair's sorting orders under test come from it.
TEST_F(CustomerPictureTest, TheSeatedCustomerSitsInTheMiddleOfTheHomeViewAndLeavesWithTheTattoo) {
    // Has to be set before Start, as Wire reads it during start-up.
    realShop = true;
    // Stored before the first frame, so start-up already sees a player with five levels behind
    // them.
    Start([] { AdHelper::SetLevelCompleted(5); });
    ASSERT_TRUE(CallInAndSeat());
    StepSeconds(0.6f);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    Character& c = *customer();
    // The midpoint of two opposite corners is the middle of the picture, which differs from the
    // object's position when the pivot is off centre.
    auto centreOf = [](const engine::SpriteRenderer& r) {
        const auto corners = r.LocalCorners();
        return r.gameObject().transform().TransformPoint((corners[0] + corners[2]) * 0.5f);
    };
    auto* chairObject = &manager().chairAnim->gameObject();
    const auto* torso = c.gameObject().Find("Rig/Walker/torso")->GetComponent<engine::SpriteRenderer>();
    const Vector3 torsoAt = camera->WorldToViewportPoint(centreOf(*torso));
    // Viewport coordinates run from 0 to 1 across the view, so the torso may lie between 0.45 and
    // 0.55.
    EXPECT_NEAR(torsoAt.x, 0.5f, 0.05f);
    EXPECT_GT(torsoAt.y, 0.37f);
    EXPECT_LT(camera->WorldToViewportPoint(centreOf(*c.BubbleImage())).y, 0.85f);
    EXPECT_GT(camera->WorldToViewportPoint(centreOf(*c.BubbleImage())).x, torsoAt.x)
        << "the bubble beside the head";
    // Every picture of the figure faces the camera and is drawn after the chair's.
    int32_t chairTop = INT32_MIN;
    // chairTop starts at the lowest value, so that negative sorting orders count too. The result
    // is the chair's frontmost picture.
    for (const engine::SpriteRenderer* r : chairObject->GetComponentsInChildren<engine::SpriteRenderer>())
        chairTop = std::max(chairTop, r->sortingOrder);
    for (const engine::SpriteRenderer* r :
         c.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // A tie is not enough: with equal orders the sorting order alone would not put the
        // customer in front.
        EXPECT_GT(r->sortingOrder, chairTop) << r->gameObject().name();
        EXPECT_NEAR(r->gameObject().transform().forward().z, 1, 1e-3f) << r->gameObject().name();
    }

    // FinishLevel does not publish this one, so the test puts the reference away itself.
    GE::Publish(GE::HideTattooRef{});
    FinishLevel(0.95f);
    StepSeconds(0.3f);
    const engine::SpriteRenderer& tattoo = *c.TattooRenderer();
    ASSERT_NE(tattoo.sprite, nullptr);
    ASSERT_NE(tattoo.sprite->texture(), nullptr);
    EXPECT_NE(tattoo.sprite->texture(), drawing) << "the worn tattoo is a picture of its own";
    // The worn picture is at most kSize wide and a smaller drawing is not enlarged: 64 pixels stay
    // 64 if kSize is 64 or more.
    EXPECT_EQ(tattoo.sprite->texture()->width(), std::min(drawing->width(), WornTattoo::kSize));
    const Vector3 onSkin = camera->WorldToViewportPoint(centreOf(tattoo));
    EXPECT_GT(onSkin.x, 0.2f);
    EXPECT_LT(onSkin.x, 0.8f);
    EXPECT_GT(heartVfx()->particleCount(), 0);
    // The burst switches itself off once its particles are gone, not before.
    StepSeconds(heartVfx()->duration + heartVfx()->startLifetime.max - 0.5f);
    // The last particle can live until duration plus the longest lifetime. The 0.3 s stepped after
    // FinishLevel and this step reach 0.2 s short of that, so the object must still be active.
    EXPECT_TRUE(heartVfx()->gameObject().activeSelf());
    StepSeconds(0.6f);
    // Another 0.6 s leads to 0.4 s past that end, by which time the burst must have switched off.
    EXPECT_FALSE(heartVfx()->gameObject().activeSelf());
    EXPECT_EQ(heartVfx()->particleCount(), 0);
}

}  // namespace
