// View show/hide timing and the scene reference.
#include "game/library/ViewTransitionEvents.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/library/SceneField.h"

namespace {

using engine::Object;
using engine::Runtime;
using VeskLibrary::SceneField;
using VeskLibrary::ViewTransitionEvents;

constexpr float kFrame = 0.125f;

// The fixture's members are built before SetUp, so a base resets the runtime before them.
struct FreshRuntime {
    FreshRuntime() { Runtime::Get().Reset(); }
};

class ViewTransitionEventsTest : public ::testing::Test, FreshRuntime {
  protected:
    void SetUp() override {
        view.intro.AddListener([this] { ++intros; });
        view.outro.AddListener([this] { ++outros; });
    }
    void TearDown() override { Runtime::Get().Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Runtime::Get().Step(kFrame);
    }

    Object& object = Runtime::Get().CreateObject("SettingsView");
    ViewTransitionEvents& view = object.AddComponent<ViewTransitionEvents>();
    int intros = 0;
    int outros = 0;
};

TEST_F(ViewTransitionEventsTest, OutroDeactivatesAfterTheEndOfFrameAndTheDelay) {
    EXPECT_FLOAT_EQ(view.disableOutroDelay, 0.6f);
    view.disableOutroDelay = 0.5f;  // four frames, exactly representable
    Frames(1);
    view.PlayOutro();
    EXPECT_EQ(outros, 1) << "raised at once";
    // The wait starts at the end of the next frame (time 0.25), so the object goes in the
    // frame that reaches 0.75: the fifth from here.
    Frames(4);
    EXPECT_TRUE(object.activeSelf());
    Frames(1);
    EXPECT_FALSE(object.activeSelf());
}

// A prompt on a screen that closes during its outro: the outro is cut short, and the prompt must
// not show again, stale and no longer answering, when the screen opens for the next level.
TEST_F(ViewTransitionEventsTest, AParentHiddenDuringTheOutroLeavesTheViewClosed) {
    Object& screen = Runtime::Get().CreateObject("Screen");
    object.SetParent(&screen, false);
    Frames(1);
    view.PlayOutro();
    screen.SetActive(false);
    Frames(10);
    screen.SetActive(true);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FALSE(object.ActiveInHierarchy());

    // Without a pending outro, hiding the parent leaves the view as it was.
    view.PlayIntro();
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_TRUE(object.ActiveInHierarchy());
}

TEST_F(ViewTransitionEventsTest, OutroDelayIsScaledTime) {
    Frames(1);
    view.PlayOutro();
    engine::Time::timeScale = 0;  // a rewarded ad on screen
    Frames(20);
    EXPECT_TRUE(object.activeSelf());
    engine::Time::timeScale = 1;
    Frames(6);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(ViewTransitionEventsTest, LeaveEnabledAfterOutroRaisesOutroAndStaysActive) {
    view.leaveEnabledAfterOutro = true;
    view.PlayOutro();
    Frames(20);
    EXPECT_EQ(outros, 1);
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(ViewTransitionEventsTest, IntroActivatesAndCancelsAPendingOutro) {
    object.SetActive(false);
    view.PlayOutro();  // already inactive: outro only
    EXPECT_EQ(outros, 1);
    view.PlayIntro();
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(intros, 1);

    view.PlayOutro();
    Frames(3);
    view.PlayIntro();  // reopened before the outro ended
    Frames(20);
    EXPECT_TRUE(object.activeSelf()) << "a reopened view stays open";
    EXPECT_EQ(intros, 2);
}

TEST(SceneFieldTest, EqualityHashAndMissingReference) {
    const SceneField a("Shop_Barber"), b("Shop_Barber"), other("Shop_Studio");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    EXPECT_EQ(std::hash<SceneField>{}(a), std::hash<SceneField>{}(b));
    const std::unordered_set<SceneField> shops{a, b, other};
    EXPECT_EQ(shops.size(), 2u);

    const std::string name = a;
    EXPECT_EQ(name, "Shop_Barber");
    const SceneField missing;
    EXPECT_EQ(static_cast<const std::string&>(missing), "");
}

}  // namespace
