// The home screen through the real Game scene: first launch, the book button, the special
// offer's countdown and the hidden debug taps.
#include "game/core/MainOverlayController.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayView.h"
#include "game/sdk/Haptics.h"
#include "game/services/AdHelper.h"
#include "tests/support/GameHarness.h"

namespace {

using testing_support::GameHarness;

// Looked up on each call because a restart builds the scene again; a reference taken before it
// must not be used afterwards.
MainOverlayView& View(GameHarness& game) {
    return *game.gameManager()->mainOverlayController->mainOverlayView;
}

// The first half sees an empty store. The second stores two completed levels and restarts, so the
// book's state is worked out again from the saved count.
TEST(MainOverlayTest, FirstLaunchHidesTheBottomButtonsAndLocksTheBook) {
    GameHarness game;
    game.Start();
    MainOverlayView& view = View(game);
    EXPECT_FALSE(view.bottomBtn->activeSelf());
    EXPECT_FALSE(view.tattooBook->interactable);
    EXPECT_FALSE(view.bookNotification->activeSelf());
    EXPECT_TRUE(view.mainBlocker->activeSelf()) << "onboarding not done";
    EXPECT_EQ(view.currencyText->text, "100");

    AdHelper::SetLevelCompleted(2);
    game.Restart();
    EXPECT_TRUE(View(game).tattooBook->interactable) << "usable after two completed levels";
    EXPECT_TRUE(View(game).bookNotification->activeSelf());
}

TEST(MainOverlayTest, SpecialOfferCountsDownFiveMinutesWhileShown) {
    GameHarness game;
    game.Start();
    MainOverlayView& view = View(game);
    GameEvents::Publish(GameEvents::SpecialOfferActive{});
    game.Step();
    EXPECT_EQ(view.specialOfferText->text, "05:00");
    game.StepSeconds(61);
    // 300 - 61 leaves 239 seconds, shown as 03:59.
    EXPECT_EQ(view.specialOfferText->text, "03:59");
    // Brings the total to 301 seconds, just past the end of the offer.
    game.StepSeconds(240);
    EXPECT_FALSE(view.specialOffer->gameObject().activeSelf()) << "gone after 300 seconds shown";
    GameEvents::Publish(GameEvents::SpecialOfferActive{});
    game.Step();
    EXPECT_EQ(view.specialOfferText->text, "05:00") << "a later decline starts a fresh countdown";
}

TEST(MainOverlayTest, FifteenQuickDebugTapsOpenTheDebugPanel) {
    GameHarness game;
    game.Start();
    MainOverlayView& view = View(game);
    int debug = 0;
    GameEvents::Subscribe<GameEvents::DebugMode>([&](const GameEvents::DebugMode&) { ++debug; });
    Haptics::Clear();
    // Taps 1 to 14 publish nothing; taps 15 and 16 publish one event each, which gives the 2
    // expected below.
    for (int i = 0; i < 16; ++i) view.debugBtn->onClick.Invoke();
    EXPECT_EQ(debug, 2) << "the 15th tap and every further one in the window";
    EXPECT_EQ(Haptics::Count(Haptics::Preset::Success), 2);
    game.StepSeconds(5);
    view.debugBtn->onClick.Invoke();  // 5 s after the window opened: starts over, not counted
    // With the tap above, this makes 14 since the pause, still short of 15. Had the old window
    // stayed open, each of them would have raised the count.
    for (int i = 0; i < 13; ++i) view.debugBtn->onClick.Invoke();
    EXPECT_EQ(debug, 2);
}

// Counts HideTattooRef as the sign of a level start: none while the event is being published, one
// in the next frame, and still one after two seconds.
TEST(MainOverlayTest, ReplayStartsAtOnceWithoutASecondStart) {
    GameHarness game;
    game.Start();
    auto& controller = *game.gameManager()->mainOverlayController;
    int hides = 0;
    GameEvents::Subscribe<GameEvents::HideTattooRef>([&](const GameEvents::HideTattooRef&) { ++hides; });
    GameEvents::Publish(GameEvents::RestartLevel{});
    EXPECT_EQ(hides, 0);
    game.Step();
    EXPECT_EQ(hides, 1) << "no fade: the bubble hides in the first frame";
    game.StepSeconds(2);
    EXPECT_EQ(hides, 1) << "the replayed TattooSelected did not start the level again";
    // The flag must be down again by the end, or it would still be set for the next selection.
    EXPECT_FALSE(controller.ignore);
}

}  // namespace
