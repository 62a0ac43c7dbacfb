// The settings screen in the real Game scene, driven by taps: the preferences and their "off"
// marks across a restart, the left-handed switch, the consent button for each consent geography
// and both ends of the consent flow, the back key, the debug row, and the home gear.
#include <gtest/gtest.h>

#include "engine/core/FramePacing.h"

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/SettingsKeys.h"
#include "game/core/SettingsView.h"
#include "game/core/SettingsViewController.h"
#include "game/core/Vibrations.h"
#include "game/drawing/Drawable.h"
#include "game/sdk/AdMediationSdk.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

using Geography = AdMediationSdk::ConsentFlowUserGeography;

// Reads a mixer level in decibels. The starting 99 matches neither level the tests expect, 0 or
// -80, so a parameter that was not written shows up as a failure.
float Db(const char* parameter) {
    float value = 99;
    engine::AudioMixer::Default().GetFloat(parameter, value);
    return value;
}

// Drives the settings screen by taps on a running game. The accessors look everything up again on
// each call, because a restart replaces the scene's objects and would leave kept references
// pointing at the old ones.
class SettingsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }

    // Builds a new harness, unlike Restart, which keeps the harness and its stored settings.
    void Start() {
        game = std::make_unique<testing_support::GameHarness>(
            testing_support::HarnessOptions::WithoutCustomers());
        game->Start();
    }
    void Restart() { game->Restart(); }

    // Searches the root objects of the manager's scene and keeps the first match. The result is
    // dereferenced unchecked, so the scene must contain a settings controller.
    SettingsViewController& Controller() const {
        SettingsViewController* found = nullptr;
        for (const auto& root : game->gameManager()->gameObject().scene()->rootObjects())
            if (!found) found = root->GetComponentInChildren<SettingsViewController>(true);
        return *found;
    }
    SettingsView& View() const { return *Controller().settingsView; }
    MainOverlayView& Home() const { return *game->gameManager()->mainOverlayController->mainOverlayView; }

    // A finger's tap on the centre of `node`; fails when it is not on screen.
    void Tap(engine::Object& node) {
        // A failed ASSERT leaves only this helper; the calling test goes on and reports its own
        // failures as well.
        ASSERT_TRUE(node.ActiveInHierarchy()) << node.name() << " is not on screen";
        game->backend().Tap(engine::ui::RectTransform::Of(node).worldRect().center());
        game->Step(3);
    }
    // Opens the screen the way a player does, through the home gear, and waits 0.3 seconds before
    // checking that it is shown.
    void Open() {
        Tap(Home().settingsBtn->gameObject());
        game->StepSeconds(0.3f);
        ASSERT_TRUE(View().IsShown());
    }
    // A mark counts as shown only when its parents are active too; an unset reference counts as
    // not shown.
    static bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveInHierarchy(); }

    std::unique_ptr<testing_support::GameHarness> game;
};

TEST_F(SettingsScreenTest, FreshInstallShowsNoOffMarksAndRightHandedControls) {
    Open();
    EXPECT_FALSE(Shown(View().vibrationOff));
    EXPECT_FALSE(Shown(View().musicOff));
    EXPECT_FALSE(Shown(View().soundOff));
    EXPECT_FALSE(View().leftHandControl->isOn());
    // The fallback of -1 tells a stored 0 from a missing key, so this also proves that the game
    // wrote the default.
    EXPECT_EQ(game->GetInt(SettingsKeys::LeftHandControl, -1), 0);
}

// Checks each choice in three places: the stored key, its effect at run time, and the screen after
// a restart. Left-hand control and battery saver start off, so a tap stores 1 for them and 0 for
// the others.
TEST_F(SettingsScreenTest, EveryToggleTappedOffSurvivesARestart) {
    Open();
    Tap(View().vibrationBtn->gameObject());
    Tap(View().musicBtn->gameObject());
    Tap(View().soundBtn->gameObject());
    Tap(View().leftHandControl->gameObject());
    EXPECT_FALSE(engine::FramePacing::batterySaver());
    Tap(View().batterySaver->gameObject());
    EXPECT_EQ(game->GetInt(SettingsKeys::BatterySaver, -1), 1);
    EXPECT_TRUE(engine::FramePacing::batterySaver());
    EXPECT_EQ(game->GetInt(SettingsKeys::Vibration, -1), 0);
    EXPECT_EQ(game->GetInt(SettingsKeys::MusicVolume, -1), 0);
    EXPECT_EQ(game->GetInt(SettingsKeys::EffectsVolume, -1), 0);
    EXPECT_EQ(game->GetInt(SettingsKeys::LeftHandControl, -1), 1);
    // Muting is a level of -80 dB in the mixer; 0 dB is the normal level.
    EXPECT_EQ(Db("Music"), -80);
    EXPECT_EQ(Db("SFXVolume"), -80);

    Restart();
    Open();
    EXPECT_TRUE(Shown(View().vibrationOff));
    EXPECT_TRUE(Shown(View().musicOff));
    EXPECT_TRUE(Shown(View().soundOff));
    EXPECT_TRUE(View().leftHandControl->isOn());
    EXPECT_TRUE(View().batterySaver->isOn());
    EXPECT_TRUE(engine::FramePacing::batterySaver()) << "the stored choice applies from the start";
    EXPECT_FALSE(Vibrations::CanVibrate());
    EXPECT_EQ(Db("Music"), -80);
    EXPECT_EQ(Db("SFXVolume"), -80);

    // And back on, one at a time.
    Tap(View().musicBtn->gameObject());
    EXPECT_EQ(Db("Music"), 0);
    EXPECT_FALSE(Shown(View().musicOff));
    // Music and sound are separate, so turning one back on must leave the other's mark alone.
    EXPECT_TRUE(Shown(View().soundOff));
    Tap(View().leftHandControl->gameObject());
    EXPECT_EQ(game->GetInt(SettingsKeys::LeftHandControl, -1), 0);
    Tap(View().batterySaver->gameObject());
    EXPECT_EQ(game->GetInt(SettingsKeys::BatterySaver, -1), 0);
    EXPECT_FALSE(engine::FramePacing::batterySaver());
}

TEST_F(SettingsScreenTest, VibrationIsOnlyTheHapticsAndLeavesTheSoundAlone) {
    Open();
    Tap(View().vibrationBtn->gameObject());
    EXPECT_FALSE(Vibrations::CanVibrate());
    // The fallback is 1, so an untouched key and a stored 1 both pass; only a stored 0 would mean
    // that the sound was switched off.
    EXPECT_EQ(game->GetInt(SettingsKeys::EffectsVolume, 1), 1);
    EXPECT_EQ(Db("SFXVolume"), 0);
    EXPECT_FALSE(Shown(View().soundOff));
}

TEST_F(SettingsScreenTest, TheConsentButtonShowsOnlyForTheDetailedFlow) {
    const struct {
        Geography geography;
        bool shown;
    } cases[] = {{Geography::Unknown, false}, {Geography::Standard, false}, {Geography::Detailed, true}};
    for (const auto& c : cases) {
        // Set before the event is raised, since the handler reads the geography at that moment.
        AdMediationSdk::SetConsentFlowGeography(c.geography);
        // The SDK's notification that it has started re-reads the geography.
        AdMediationSdk::OnSdkInitializedEvent.Raise();
        EXPECT_EQ(View().gdprBtn->gameObject().activeSelf(), c.shown) << static_cast<int>(c.geography);
    }
    // Read again when the screen starts.
    testing_support::HarnessOptions options = testing_support::HarnessOptions::WithoutCustomers();
    // Applied before the first frame, so the screen finds the geography already set when it starts
    // and needs no event.
    options.beforeFirstFrame = [] { AdMediationSdk::SetConsentFlowGeography(Geography::Standard); };
    // The old game is destroyed first. Assigning directly would build the new one while the old
    // was still alive, and the two share static state.
    game.reset();
    game = std::make_unique<testing_support::GameHarness>(options);
    game->Start();
    EXPECT_FALSE(View().gdprBtn->gameObject().activeSelf());
}

TEST_F(SettingsScreenTest, TheConsentFlowIsStoredAndItsEndLogged) {
    Open();
    // Created after the screen is open, so that only messages caused by the taps are counted.
    testing_support::LogCapture log;
    Tap(View().gdprBtn->gameObject());
    EXPECT_EQ(game->GetInt(SettingsKeys::DirectToDataControl), 1);
    EXPECT_EQ(log.CountContaining("Consent flow is showing"), 1) << log.Dump();

    // Makes the next consent flow end in an error, so the second tap takes the failure path.
    AdMediationSdk::SetConsentFlowError(AdMediationSdk::ErrorInfo{7, "Consent form not available"});
    // Without this the first tap's message would still be counted below.
    log.Clear();
    Tap(View().gdprBtn->gameObject());
    EXPECT_EQ(log.CountContaining("Consent form not available ERROR CODE: 7"), 1) << log.Dump();
    EXPECT_EQ(log.CountContaining("Consent flow is showing"), 0);
}

TEST_F(SettingsScreenTest, TheBackKeyClosesTheScreenAndDrawingComesBack) {
    // The drawing canvas, as a level leaves it.
    for (const auto& root : game->gameManager()->gameObject().scene()->rootObjects())
        if (!Drawable::Instance) Drawable::Instance = root->GetComponentInChildren<Drawable>(true);
    // The tests of Can_Draw need a canvas, and no level has been started here to provide one.
    ASSERT_TRUE(Drawable::Instance);
    Open();
    EXPECT_FALSE(Drawable::Instance->Can_Draw) << "no drawing under an open settings screen";
    game->backend().KeyPress(engine::KeyCode::Escape);
    game->StepSeconds(0.5f);
    EXPECT_FALSE(View().IsShown());
    EXPECT_TRUE(Drawable::Instance->Can_Draw);

    // Closed, it no longer hears the key: drawing stays as another screen left it.
    Drawable::Instance->Can_Draw = false;
    // If the closed screen still reacted to the key, it would switch drawing back on and the next
    // check would fail.
    game->backend().KeyPress(engine::KeyCode::Escape);
    game->Step(3);
    EXPECT_FALSE(Drawable::Instance->Can_Draw);
}

// The row appears on the DebugMode event, published directly here in place of the quick taps.
// Closing and reopening the screen must not hide it again.
TEST_F(SettingsScreenTest, TheHiddenDebugTapsRevealTheDebugRowForTheRun) {
    int opened = 0;
    // Replaces the action behind the debug button with a counter, so the tap can be checked
    // without opening a panel.
    Controller().openDebugPanel = [&opened] { ++opened; };
    Open();
    EXPECT_FALSE(Shown(View().debugPanel));
    GameEvents::Publish(GameEvents::DebugMode{});
    game->Step();
    ASSERT_TRUE(Shown(View().debugPanel));
    Tap(View().debugBtn->gameObject());
    EXPECT_EQ(opened, 1);
    Tap(View().closeBtn->gameObject());
    game->StepSeconds(0.5f);
    Open();
    EXPECT_TRUE(Shown(View().debugPanel));
}

TEST_F(SettingsScreenTest, TheGearOpensItWhileTheOnboardingBlocksTheRestOfTheTopBand) {
    // Confirms the starting state: with onboarding unfinished the blocker is up, and without it
    // the test would prove nothing.
    ASSERT_EQ(game->GetInt(SettingsKeys::OBDone), 0);
    ASSERT_TRUE(Home().mainBlocker->ActiveInHierarchy());
    // The tap goes through the screen position of the gear, so a blocker lying over it would
    // swallow the tap and the check inside Open would fail.
    Open();
    Tap(View().closeBtn->gameObject());
    game->StepSeconds(0.5f);
    EXPECT_FALSE(View().IsShown());
}

}  // namespace
