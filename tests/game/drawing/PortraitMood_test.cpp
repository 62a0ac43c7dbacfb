// The customer's portrait on the drawing screen agrees with the live reaction beside it.
#include "game/drawing/PortraitMood.h"

#include <gtest/gtest.h>

#include "engine/resources/Sprite.h"
#include "game/core/GameManager.h"
#include "game/customers/Character.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/FinishView.h"
#include "game/services/AdHelper.h"
#include "tests/game/customers/CustomerFlowFixture.h"

namespace customerflow_test {
namespace {

// Seats a customer with level 5 completed, then publishes reactions through GameEvents and reads
// the sprite on the portrait's charIcon. Each published ShowEmoji gets two frames before its face
// is checked by sprite name. At the end the drawing is reset through the finish view, which must
// hide the emoji object and bring back the sprite taken at the start.
TEST_F(CustomerFlowTest, ThePortraitWearsTheReactionsMoodAndItsOwnFaceOnceTheReactionGoes) {
    Start([] { AdHelper::SetLevelCompleted(5); });
    ASSERT_TRUE(CallInAndSeat());
    ASSERT_NE(customer(), nullptr);
    DrawViewController* controller = GameManager::Instance->drawViewController.get();
    ASSERT_TRUE(controller && controller->drawView);
    DrawView& view = *controller->drawView;
    ASSERT_TRUE(view.charIcon && view.emoji);
    const auto own = customer()->CharIcon();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(view.charIcon->sprite, own) << "no reaction yet";

    using E = GameEvents::EmojiType;
    // Love and Like share a face. The order never repeats a face back to back, so a portrait that
    // missed an event would still wear the previous one and fail.
    const struct {
        E reaction;
        const char* face;
    } cases[] = {{E::Mad, "mood_angry"},
                 {E::Love, "mood_happy"},
                 {E::Annoyed, "mood_neutral"},
                 {E::Like, "mood_happy"}};
    for (const auto& c : cases) {
        GameEvents::Publish(GameEvents::ShowEmoji{c.reaction});
        harness->Step(2);
        ASSERT_NE(view.charIcon->sprite, nullptr);
        EXPECT_EQ(view.charIcon->sprite->Name(), c.face) << static_cast<int>(c.reaction);
    }

    // Redo puts the reaction away, and with it the mood.
    controller->ResetButton();
    // ResetButton is followed by the finish view's yes button, as a player would confirm it.
    controller->finishView->yesBtn.get()->onClick.Invoke();
    harness->Step(2);
    EXPECT_FALSE(view.emoji->gameObject().activeSelf());
    EXPECT_EQ(view.charIcon->sprite, own);
}

}  // namespace
}  // namespace customerflow_test
