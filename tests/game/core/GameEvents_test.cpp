// The bus's delivery rules: synchronous, in subscription order, nested publishes delivered
// completely, late subscribers miss the message in flight.
#include "game/core/GameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/AssertListener.h"
#include "tests/support/LogCapture.h"

namespace {

using GE = GameEvents;

// Checks the order and completeness with which the event bus calls its subscribers. Each test
// subscribes handlers that append to log, publishes, and compares the whole list, so a missing,
// extra or misplaced call shows up. The bus is static: it is initialised before each test and
// disposed after it, so no subscription carries over to the next.
class GameEventsTest : public ::testing::Test {
  protected:
    void SetUp() override { GE::Init(); }
    // The handlers capture this fixture, so the bus lets go of them while log still exists.
    void TearDown() override { GE::Dispose(); }
    std::vector<std::string> log;
};

TEST_F(GameEventsTest, UnsubscribedTypeAndUninitialisedBusDropSilently) {
    testing_support::LogCapture capture;
    GE::Publish(GE::TattooScore{42});
    GE::Dispose();
    EXPECT_FALSE(GE::IsInitialized());
    GE::Publish(GE::TattooScore{42});
    EXPECT_FALSE(GE::Receive<GE::TattooScore>());
    EXPECT_EQ(capture.ErrorCount(), 0);
    // A subscription before Init is a set-up fault: it says so and receives nothing.
    testing_support::ExpectAsserts expect("before GameEvents::Init");
    // The handler is not kept for later: after Init the publish below still does not reach it.
    GE::Subscribe<GE::TattooScore>([this](const GE::TattooScore&) { log.push_back("late"); });
    GE::Init();
    GE::Publish(GE::TattooScore{1});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.ErrorCount(), 1);
}

TEST_F(GameEventsTest, NestedPublishIsDeliveredCompletelyBeforeTheOuterGoesOn) {
    GE::Subscribe<GE::BackFromDrwaing>([this](const GE::BackFromDrwaing&) { log.push_back("A"); });
    GE::Subscribe<GE::BackFromDrwaing>([this](const GE::BackFromDrwaing& m) {
        log.push_back("B>");
        // Published from inside B, so both CharacterLeave handlers run before this call returns.
        // With 3 stars that logs L3 and L2 between "B>" and "<B", and C waits until B is done.
        GE::Publish(GE::CharacterLeave{m.stars});
        log.push_back("<B");
    });
    GE::Subscribe<GE::BackFromDrwaing>([this](const GE::BackFromDrwaing&) { log.push_back("C"); });
    GE::Subscribe<GE::CharacterLeave>(
        [this](const GE::CharacterLeave& m) { log.push_back("L" + std::to_string(int(m.stars))); });
    GE::Subscribe<GE::CharacterLeave>([this](const GE::CharacterLeave&) { log.push_back("L2"); });
    GE::Publish(GE::BackFromDrwaing{3});
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B>", "L3", "L2", "<B", "C"}));
}

TEST_F(GameEventsTest, LateSubscriberMissesTheMessageInFlightButGetsTheNext) {
    bool added = false;
    GE::Subscribe<GE::CharacterReset>([this, &added](const GE::CharacterReset&) {
        log.push_back("first");
        // Without the flag the second publish would subscribe yet another handler. With it there
        // is exactly one late handler, which misses the first message and gets the second.
        if (!added) {
            added = true;
            GE::Subscribe<GE::CharacterReset>([this](const GE::CharacterReset&) { log.push_back("late"); });
        }
    });
    GE::Publish(GE::CharacterReset{});
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    GE::Publish(GE::CharacterReset{});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));
}

// The end of a level as the result screen's continue publishes it, with stand-ins for the
// subscribers in start-up order: creation-time ones (day completed, gift box, upgrades manager)
// before the home screen, whose handler publishes CharacterLeave to the customer manager.
TEST_F(GameEventsTest, BackFromDrawingReachesCreationTimeSubscribersBeforeCharacterLeave) {
    for (const char* who : {"DayCompletedViewController", "GiftBoxViewController", "UpgradesManager"}) {
        // The name is captured by value because the loop variable changes on each pass, while the
        // handlers run only after the loop.
        GE::Subscribe<GE::BackFromDrwaing>([this, who](const GE::BackFromDrwaing&) { log.push_back(who); });
    }
    GE::Subscribe<GE::BackFromDrwaing>([this](const GE::BackFromDrwaing& m) {
        log.push_back("MainOverlayController");
        GE::Publish(GE::CharacterLeave{m.stars});
    });
    GE::Subscribe<GE::CharacterLeave>(
        [this](const GE::CharacterLeave&) { log.push_back("CharacterManager"); });
    GE::Publish(GE::BackFromDrwaing{2});
    EXPECT_EQ(log,
              (std::vector<std::string>{"DayCompletedViewController", "GiftBoxViewController",
                                        "UpgradesManager", "MainOverlayController", "CharacterManager"}));
}

TEST_F(GameEventsTest, RecordsAreCopiedAndAFailingHandlerDoesNotStopDelivery) {
    testing_support::LogCapture capture;
    // Subscribed first, so that the recording handler can run only if delivery goes on after the
    // exception. The exception is logged once and does not reach the publisher.
    GE::Subscribe<GE::UpgradedStore>([](const GE::UpgradedStore&) { throw std::runtime_error("boom"); });
    GE::Subscribe<GE::UpgradedStore>(
        [this](const GE::UpgradedStore& m) { log.push_back(m.section + "/" + m.name); });
    GE::UpgradedStore message{"Carpet", "Red"};
    GE::Publish(message);
    // Changed after Publish has returned. The handler had already built its text from the message,
    // so the log keeps "Red".
    message.name = "Blue";
    EXPECT_EQ(log, (std::vector<std::string>{"Carpet/Red"}));
    EXPECT_EQ(capture.CountContaining("boom"), 1);
}

TEST_F(GameEventsTest, ScopedSubscriptionEndsWithItsOwnerEvenDuringDelivery) {
    // Held through a pointer so that a handler can end the subscription in the middle of a
    // delivery by destroying its owner.
    auto scoped = std::make_unique<ScopedSubscription>(
        GE::Subscribe<GE::ShowStoreView>([this](const GE::ShowStoreView&) { log.push_back("section"); }));
    // Runs after the scoped handler and removes it while the message is still being delivered. The
    // second publish resets a pointer that is already empty, which does nothing.
    GE::Subscribe<GE::ShowStoreView>([&](const GE::ShowStoreView&) {
        log.push_back("unload");
        scoped.reset();
    });
    GE::Subscribe<GE::ShowStoreView>([this](const GE::ShowStoreView&) { log.push_back("after"); });
    GE::Publish(GE::ShowStoreView{});
    GE::Publish(GE::ShowStoreView{});
    // The first message reaches all three, and the removal does not make the bus skip "after". The
    // second reaches only the two that remain.
    EXPECT_EQ(log, (std::vector<std::string>{"section", "unload", "after", "unload", "after"}));
}

}  // namespace
