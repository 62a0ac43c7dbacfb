// The customer's life in the real Game scene, frame by frame: call-in, walk-in, the seated
// moment from the clip's event, the level's messages, the tattoo on the skin, the reaction and
// the walk-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "game/catalogue/TattooConfig.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Marketing.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/AnimStateListener.h"
#include "game/customers/Character.h"
#include "game/customers/CharacterManager.h"
#include "game/services/AdHelper.h"
#include "tests/game/customers/CustomerFlowFixture.h"
#include "tests/support/LogCapture.h"

namespace customerflow_test {
namespace {

using GE = ::GameEvents;
using engine::Settings;

// A returning player past the tutorial levels: the customer waits for the start button.
void ReturningPlayer() {
    // The count of completed levels decides whether the flow calls a customer in by itself at
    // start; a new player, with none, gets one without pressing anything.
    AdHelper::SetLevelCompleted(5);
}

TEST_F(CustomerFlowTest, OneRegularLevelRunsInTheUsualMessageOrder) {
    Start(ReturningPlayer);
    StepSeconds(4);
    EXPECT_TRUE(messages.empty()) << "a returning player's customer waits for the start button";
    EXPECT_EQ(customer(), nullptr);

    GE::Publish(GE::CharacterReset{});  // the start button
    ASSERT_TRUE(StepUntil([&] { return Seen("CharacterSelected"); }));
    const int selectedAt = engine::Time::frameCount;
    ASSERT_NE(customer(), nullptr);
    EXPECT_FALSE(Shown(&customer()->BubbleImage()->gameObject())) << "the bubble shows only once seated";

    // The seated moment comes from the walk-in clip's event, after the walk.
    ASSERT_TRUE(StepUntil([&] { return Seen("TattooSelected"); }));
    // The walk is timed in simulated seconds, frames times the backend's fixed step, so the speed
    // of the machine running the test does not matter.
    EXPECT_GT((engine::Time::frameCount - selectedAt) * harness->backend().fixedDeltaTime(), 2.0f);
    // The event fires from within the walk-in clip, so the animator may still be in that state or
    // may just have moved on.
    EXPECT_TRUE(customer()->Anim()->IsInState("WalkIn") || customer()->Anim()->IsInState("Seated"));
    EXPECT_TRUE(Shown(&customer()->BubbleImage()->gameObject()));
    ASSERT_NE(customer()->RefTattoo()->sprite, nullptr);
    EXPECT_EQ(customer()->RefTattoo()->sprite->Name(), manager().tattooData.tattoo.Name());
    EXPECT_EQ(selectedDesigns.back(), manager().tattooData.tattoo.Name());

    AwaitOrPublish("HideTattooRef", GE::HideTattooRef{},
                   3);  // the home overlay, once the drawing screen shows
    EXPECT_FALSE(Shown(&customer()->BubbleImage()->gameObject()));
    // One solid colour over the whole canvas stays the same when the picture is scaled, which
    // allows the exact pixel comparison further down.
    for (engine::Color32& p : drawing->Pixels()) p = {20, 20, 30, 255};  // the player's ink
    drawing->Apply();
    FinishLevel(0.95f);
    harness->Step(2);

    // The drawing is on the skin as a picture of its own, fitted to the layer's tattoo rectangle;
    // hearts for three stars. Starting the canvas over (the next customer's drawing) leaves it.
    engine::SpriteRenderer* skin = customer()->TattooRenderer();
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->sprite, nullptr);
    ASSERT_NE(skin->sprite->texture(), nullptr);
    EXPECT_NE(skin->sprite->texture(), drawing);
    const std::vector<engine::Color32> worn = skin->sprite->texture()->GetPixels32();
    // The picture on the skin may be scaled down, but not below 128 pixels wide unless the canvas
    // itself is narrower, and it is at most 256. A canvas 100 wide would therefore lower the bound
    // to 100.
    EXPECT_GE(skin->sprite->texture()->width(), std::min(drawing->width(), 128));
    EXPECT_LE(skin->sprite->texture()->width(), 256);
    EXPECT_TRUE(std::all_of(worn.begin(), worn.end(), [](engine::Color32 p) {
        return p == engine::Color32{20, 20, 30, 255};
    }));
    // Clearing the canvas after the pixels were recorded would show at once if the skin still
    // shared the drawing's texture.
    for (engine::Color32& p : drawing->Pixels()) p = {};
    drawing->Apply();
    EXPECT_EQ(skin->sprite->texture()->GetPixels32(), worn);
    // The drawn size is checked rather than the pixel size: whatever the texture's resolution, the
    // tattoo must cover the same 0.32 by 0.32 area.
    EXPECT_NEAR(skin->DrawnSize().x, 0.32f, 1e-4f);
    EXPECT_NEAR(skin->DrawnSize().y, 0.32f, 1e-4f);
    EXPECT_TRUE(Shown(&heartVfx()->gameObject()));
    EXPECT_FALSE(Shown(&otherVfx()->gameObject()));

    // Walked out while going home: the customer goes and nobody else comes in.
    ASSERT_TRUE(StepUntil([&] { return customer() == nullptr; }));
    // These extra seconds give a customer called in by mistake time to show up in the message list
    // below.
    StepSeconds(3);
    // Comparing the complete list also catches an additional, repeated or misplaced message, which
    // separate checks for each one would miss.
    EXPECT_EQ(messages, (std::vector<std::string>{"CharacterReset", "CharacterSelected", "TattooSelected",
                                                  "HideTattooRef", "TattooCompleted", "TattooScore",
                                                  "BackToHome", "BackFromDrwaing", "CharacterLeave"}));
}

TEST_F(CustomerFlowTest, ANewPlayersFirstCustomerComesInAloneWithTheOutlineTutorial) {
    Start();
    StepSeconds(2.5f);
    // The customer is not called in at once: after 2.5 s nothing has been sent, and no start
    // button is pressed in this test.
    EXPECT_FALSE(Seen("CharacterReset"));
    ASSERT_TRUE(StepUntil([&] { return Seen("TattooSelected"); }));
    EXPECT_EQ(messages.front(), "CharacterReset") << "published by the flow's own start-up";
    EXPECT_EQ(customer()->Id(), "maya") << "the first customer of every run";
    EXPECT_EQ(selectedDesigns.back(), "PalmTree");
    EXPECT_EQ(selectedLevels.back(), 0);
    // Each customer binds its skin layers to the body parts of the same name.
    for (int32_t i = 0; i < customer()->TattoosCount(); ++i) {
        // The tattoo's parent is its skin layer, and the layer's parent is the body part it hangs
        // on. That chain has to end under the walker, or the tattoo would not move with the body.
        const engine::Object& layer = *customer()->GetTattoo(i)->gameObject().parent();
        ASSERT_NE(layer.parent(), nullptr);
        EXPECT_EQ(layer.parent()->name(), layer.name());
        EXPECT_TRUE(layer.IsChildOf(*customer()->gameObject().Find("Rig/Walker")));
    }
}

TEST_F(CustomerFlowTest, AWalkOutWithoutGoingHomeCallsTheNextCustomerIn) {
    Start(ReturningPlayer);
    ASSERT_TRUE(CallInAndSeat());
    // The reference is kept because it compares equal to null once the customer is destroyed,
    // which a raw pointer would not do.
    const engine::Ref<Character> first = customer();
    // The walk-out alone leads to the next call-in here; after a BackToHome, as in the regular
    // level above, nobody follows.
    GE::Publish(GE::CharacterLeave{0.7f});  // the player stays: no BackToHome
    ASSERT_TRUE(StepUntil([&] { return Count("CharacterSelected") == 2; }));
    EXPECT_EQ(first, nullptr) << "the first customer is gone";
    ASSERT_EQ(selectedNames.size(), 2u);
    EXPECT_NE(selectedNames[0], selectedNames[1]);
    ASSERT_TRUE(StepUntil([&] { return Count("TattooSelected") == 2; }));
    // The second customer arrives without a second reset, so the start button is needed only for
    // the first.
    EXPECT_EQ(Count("CharacterReset"), 1);
}

TEST_F(CustomerFlowTest, TheReactionFollowsTheStars) {
    Start(ReturningPlayer);
    ASSERT_TRUE(CallInAndSeat());
    CharacterManager& m = manager();
    // Every ordered comparison with NaN is false, so a score that is not a number reaches no
    // threshold and must end at the lowest reaction.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float stars;
        bool hideVfx;
        const char* expected;  // "heart", or the other burst's picture
    };
    // The limits belong to the better reaction: 0.9 still gives hearts and 0.6 still gives a like,
    // while 0.59 is already annoyed. With effects hidden the expected text is empty, and neither
    // burst may show.
    for (const Case c :
         {Case{0.95f, false, "heart"}, Case{0.9f, false, "heart"}, Case{0.6f, false, "like"},
          Case{0.59f, false, "annoyed"}, Case{0.25f, false, "annoyed"}, Case{0.1f, false, "mad"},
          Case{0, false, "mad"}, Case{nan, false, "mad"}, Case{0.95f, true, ""}, Case{0, true, ""}}) {
        Marketing::hideVfx = c.hideVfx;
        GE::Publish(GE::CharacterLeave{c.stars});
        // Were a burst from the previous round left on, it could pass for this round's result.
        EXPECT_FALSE(Shown(&heartVfx()->gameObject())) << "both bursts are off until the next frame";
        EXPECT_FALSE(Shown(&otherVfx()->gameObject()));
        harness->Step(2);
        const std::string what = std::to_string(c.stars) + (c.hideVfx ? " hidden" : "");
        EXPECT_EQ(Shown(&heartVfx()->gameObject()), std::string(c.expected) == "heart") << what;
        const bool other = std::string(c.expected).size() > 0 && std::string(c.expected) != "heart";
        EXPECT_EQ(Shown(&otherVfx()->gameObject()), other) << what;
        if (other) {
            // Like, annoyed and mad share one particle system and differ only in its sprite, so
            // being visible is not enough to tell them apart.
            const auto& expected = std::string(c.expected) == "like"      ? m.likeMat
                                   : std::string(c.expected) == "annoyed" ? m.annoyedMat
                                                                          : m.madMat;
            ASSERT_EQ(otherVfx()->sprites.size(), 1u);
            EXPECT_EQ(otherVfx()->sprites[0], expected) << what;
            EXPECT_TRUE(otherVfx()->isPlaying()) << what;
        }
    }
}

TEST_F(CustomerFlowTest, AVipIsOfferedWhenSeatedAndEitherTakenOrTurnedAway) {
    for (const bool take : {true, false}) {
        // Both rounds record into the same list, so a ShowVIP left from the first would end the
        // second round's wait at once and spoil its counts.
        messages.clear();
        Start([] {
            ReturningPlayer();
            Settings::SetInt(SettingsKeys::VIP, 1);  // left pending by the last run: comes in by itself
        });
        ASSERT_TRUE(StepUntil([&] { return Seen("ShowVIP"); }));
        ASSERT_NE(customer(), nullptr);
        EXPECT_TRUE(customer()->IsVip());
        EXPECT_FALSE(Seen("TattooSelected")) << "a VIP's level waits for the offer";
        bool vipDesign = false;
        // The design must belong to the VIP group of the catalogue; any of its entries will do, so
        // names are compared until the whole group has been seen.
        for (const auto& entry : GameManager::Instance->tattooConfig()->GetVIPTattoo()->Tattoos())
            vipDesign |= entry->dataConfig->tattooData.tattoo.Name() == manager().tattooData.tattoo.Name();
        EXPECT_TRUE(vipDesign) << manager().tattooData.tattoo.Name();
        EXPECT_EQ(Count("CharacterReset"), 1);
        if (take) {
            GE::Publish(GE::VIPStart{});
            // No frame is stepped in between: the level's TattooSelected is sent while VIPStart is
            // still being handled.
            EXPECT_EQ(messages.back(), "TattooSelected");
            EXPECT_EQ(selectedDesigns.back(), manager().tattooData.tattoo.Name());
            continue;
        }
        // Turned away: the offer clears the flag, sends the player home and the VIP off with 0.
        Settings::SetInt(SettingsKeys::VIP, 0);
        // Going home is what ends the visit. Without this message the walk-out would call in
        // another customer, and the count of one selected character below would not hold.
        GE::Publish(GE::BackToHome{});
        GE::Publish(GE::CharacterLeave{0});
        harness->Step(2);
        EXPECT_TRUE(Shown(&otherVfx()->gameObject()));
        EXPECT_EQ(otherVfx()->sprites.at(0), manager().madMat);
        ASSERT_TRUE(StepUntil([&] { return customer() == nullptr; }));
        StepSeconds(2);
        EXPECT_FALSE(Seen("CharacterNextGame"));
        EXPECT_EQ(Count("CharacterSelected"), 1);
    }
}

TEST_F(CustomerFlowTest, AVipDueAfterALevelWalksInRightBehindTheLeavingCustomer) {
    Start(ReturningPlayer);
    ASSERT_TRUE(CallInAndSeat());
    // The flag is set only after the regular customer is seated, so it cannot affect that
    // customer's own call-in and takes effect at the walk-out.
    Settings::SetInt(SettingsKeys::VIP, 1);  // the result screen's continue made a VIP due
    FinishLevel(0.7f);
    ASSERT_TRUE(StepUntil([&] { return Seen("ShowVIP"); }));
    // A VIP who is due comes in even though the finished level sends the player home, where a
    // regular customer would not follow.
    EXPECT_EQ(Count("CharacterNextGame"), 1);
    EXPECT_TRUE(customer()->IsVip());
    EXPECT_FALSE(manager().goingHome) << "every call-in clears it";
}

TEST_F(CustomerFlowTest, AnimationEventsOtherThanSeatedAndWalkedOutChangeNothing) {
    Start(ReturningPlayer);
    ASSERT_TRUE(CallInAndSeat());
    auto* listener = customer()->gameObject().Find("Rig")->GetComponent<AnimStateListener>();
    ASSERT_NE(listener, nullptr);
    const std::vector<std::string> before = messages;
    // Both the current and the upcoming design are recorded, because an unwanted event could draw
    // a new one without sending any message.
    const std::string design = manager().tattooData.tattoo.Name();
    const std::string next = manager().newTattooData.tattoo.Name();
    const engine::Ref<Character> seated = customer();
    // 1 and 4 are left out of the list; -1 and 40 show that values well outside the small range
    // are ignored too.
    for (int32_t value : {0, 2, 3, 5, -1, 40}) {
        engine::AnimationEvent event;
        event.intParameter = value;
        listener->AnimState(event);
        harness->Step();
        EXPECT_EQ(messages, before) << value;
        EXPECT_EQ(customer(), seated.get()) << value;
        EXPECT_EQ(manager().tattooData.tattoo.Name(), design) << value;
        EXPECT_EQ(manager().newTattooData.tattoo.Name(), next) << value;
        EXPECT_TRUE(Shown(&customer()->BubbleImage()->gameObject())) << value;
    }
    // The same path carries the real moments: 1 starts the level again.
    engine::AnimationEvent seatedEvent;
    seatedEvent.intParameter = 1;
    // The listener is called directly, and the message must arrive before the call returns, as no
    // frame is stepped before the check.
    listener->AnimState(seatedEvent);
    EXPECT_EQ(messages.back(), "TattooSelected");
}

TEST_F(CustomerFlowTest, AShopWorldThatDoesNotComeIsReportedOnceAndTheCustomerStillComes) {
    Start(ReturningPlayer);
    shopReady = false;
    testing_support::LogCapture log;
    GE::Publish(GE::CharacterReset{});
    // 9 s stays just under the 10 s limit. The next 12 s bring the wait to 21 s, past twice the
    // limit, so a report repeated every 10 s would be counted twice.
    StepSeconds(9);
    EXPECT_EQ(log.CountContaining("no shop world"), 0);
    StepSeconds(12);
    EXPECT_EQ(log.CountContaining("no shop world after 10 s"), 1) << log.Dump();
    EXPECT_FALSE(Seen("CharacterSelected"));
    // The report does not end the wait: once the shop is there, the same call-in carries on
    // without another CharacterReset.
    shopReady = true;
    ASSERT_TRUE(StepUntil([&] { return Seen("TattooSelected"); }));
    EXPECT_EQ(Count("CharacterSelected"), 1);
}

TEST_F(CustomerFlowTest, TheChairPlaysTheSeatedCustomersChairAnimation) {
    Start(ReturningPlayer);
    ASSERT_TRUE(CallInAndSeat());
    auto* chairAnimator = chair->GetComponent<engine::Animator>();
    EXPECT_EQ(manager().chairAnim.get(), chairAnimator);
    // This compares identity, not content: the chair has to play the very controller that the
    // seated customer carries.
    EXPECT_EQ(
        chairAnimator->runtimeAnimatorController(),
        std::static_pointer_cast<const engine::RuntimeAnimatorController>(customer()->ChairAnimation()));
    StepSeconds(0.5f);
    EXPECT_TRUE(chairAnimator->IsInState("Seated"));
    // The customer sits where the chair seats them, facing the camera.
    const engine::Vector3 walker = customer()->gameObject().Find("Rig/Walker")->transform().position();
    EXPECT_NEAR(walker.x, 0, 1e-3f);
    EXPECT_NEAR(walker.z, 4.5f, 1e-3f);
    const engine::Vector3 forward = customer()->gameObject().Find("Rig/Walker")->transform().forward();
    // A forward vector has length 1, so a z this close to 1 leaves almost nothing for x and y, and
    // one component is enough to check.
    EXPECT_NEAR(forward.z, 1, 1e-4f);
    GE::Publish(GE::CharacterLeave{0.5f});
    // The chair and the customer have separate animators, and both must have entered the walk-out
    // within the same two frames to stay in step.
    harness->Step(2);
    EXPECT_TRUE(chairAnimator->IsInState("WalkOut"));
    EXPECT_TRUE(customer()->Anim()->IsInState("WalkOut"));
}

}  // namespace
}  // namespace customerflow_test
