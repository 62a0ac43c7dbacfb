// The drawing session on the real Game scene: panels, tools, prompts, the progress probe, emoji,
// hints, on the Game scene's drawing screen.
#include "game/drawing/DrawViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Vibrations.h"
#include "game/customers/Character.h"
#include "game/drawing/BrushSettingView.h"
#include "game/library/PointerListener.h"
#include "game/sdk/AdMediationSdk.h"
#include "tests/game/drawing/DrawScreenFixture.h"

namespace drawscreen_test {
namespace {

using Session = DrawScreenTest;

// Plays the drawing screen of the Game scene as a user would and checks what the controller, the
// view, the canvas and the checker make of it. A test usually opens a design with StartLevel, acts
// through taps, keys or direct controller calls, lets frames pass and then reads widgets, the
// static pen state or published events. Timed behaviour such as the progress probe, the prompt's
// delay and the idle hint is bracketed by waits just short of and just past the moment. StartLevel
// waits for the screen to appear, so a test that opens several designs hides it in between.
engine::Color Colour(engine::Color32 c) {
    return engine::ToColor(c);
}

// Reads a whole file into a string. A file that cannot be opened gives an empty string, so a
// missing log shows up as a failed search rather than as an exception.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// ---------------------------------------------------------------- opening a design

TEST_F(Session, DesignOpensWithItsColourAndWidthMarkedAndTheWidthPanelOpen) {
    struct Case {
        ColorSelection colour;
        GunWidth width;
        engine::Color32 ink;
        // Compared with Pen_Width, in the pen's own units: 5, 10 and 20 for the three gun widths.
        int32_t radius;
    };
    const Case cases[] = {
        {ColorSelection::Yellow, GunWidth::Big, {254, 223, 0, 255}, 20},
        {ColorSelection::Black, GunWidth::Small, {0, 0, 0, 255}, 5},
        {ColorSelection::Brown, GunWidth::Medium, {159, 75, 21, 255}, 10},
    };
    for (const Case& c : cases) {
        // The enum prints as its number, which is also the index expected of the colour panel
        // below.
        SCOPED_TRACE(static_cast<int>(c.colour));
        // Start from the erase tool, the state most likely to leak into the next design.
        controller->EraseTool();
        // Index 7 differs from StartLevel's default of 3, so the CurrentLevel check cannot pass on
        // a leftover value.
        StartLevel(Design(c.colour, c.width), 7);
        EXPECT_EQ(Drawable::Pen_Colour, Colour(c.ink));
        EXPECT_EQ(Drawable::Pen_Width, c.radius);
        EXPECT_TRUE(controller->brushWidthView->IsShown());
        EXPECT_FALSE(controller->brushColorView->IsShown());
        EXPECT_FALSE(controller->brushTypeView->IsShown());
        EXPECT_EQ(controller->brushColorView->SelectedIndex(), static_cast<int>(c.colour));
        EXPECT_EQ(controller->brushWidthView->SelectedIndex(), static_cast<int>(c.width));
        EXPECT_EQ(GameManager::CurrentLevel(), 7);
        EXPECT_EQ(controller->selectedTattoo, "Square");
        // The width button shows "on", the others "off".
        EXPECT_EQ(view->brushWidth.get()->gameObject().GetComponent<engine::ui::Image>()->sprite,
                  controller->brushSizeOn);
        EXPECT_EQ(view->brushColor.get()->gameObject().GetComponent<engine::ui::Image>()->sprite,
                  controller->brushColorOff);
        EXPECT_EQ(view->brushType.get()->gameObject().GetComponent<engine::ui::Image>()->sprite,
                  controller->brushTypeOff);
        // StartLevel waits until view->bg is active. A screen left open could satisfy that wait
        // before the next design has been opened.
        view->Hide();
    }
}

TEST_F(Session, TheDesignsMaskReachesTheCanvasAndADesignWithoutOneProtectsNothing) {
    StartLevel(Design());
    // Taken once and read again after the second design, so the mask layer has to be updated in
    // place. Pixel (256, 256) lies inside the square that runs from 156 to 355, (10, 10) outside
    // it.
    const engine::Texture2D& mask = *drawable->maskLayer;
    EXPECT_EQ(mask.GetPixel32(256, 256), kMaskPurple);
    EXPECT_EQ(mask.GetPixel32(10, 10), kClear);
    EXPECT_EQ(view->refImg->sprite->Name(), "Square");
    EXPECT_EQ(view->outline.get()->sprite->Name(), "Square_outline");
    EXPECT_TRUE(view->outline.get()->gameObject().activeSelf());
    view->Hide();

    // The previous design's mask must not linger under the next one.
    StartLevel(Design(ColorSelection::Black, GunWidth::Small, /*withMask=*/false));
    // Clear, although the first design left purple here: a design without a mask must wipe the
    // layer, not leave it alone.
    EXPECT_EQ(mask.GetPixel32(256, 256), kClear);
}

// ---------------------------------------------------------------- tools

TEST_F(Session, ColourButtonOpensTheColourPanelAndASecondTapOrAColourGoesBackToWidths) {
    StartLevel();
    // The button is a toggle, and the width panel is what shows whenever the colour panel is
    // closed; the test leaves the colour panel in four different ways.
    controller->ColorButton();
    EXPECT_TRUE(controller->brushColorView->IsShown());
    EXPECT_FALSE(controller->brushWidthView->IsShown());
    controller->ColorButton();
    EXPECT_FALSE(controller->brushColorView->IsShown());
    EXPECT_TRUE(controller->brushWidthView->IsShown());

    controller->ColorButton();
    // Colours are picked by position in the panel, and the enum value serves as that position.
    controller->brushColorView->SelectItem(static_cast<size_t>(ColorSelection::Aqua));
    EXPECT_EQ(Drawable::Pen_Colour, Colour({3, 233, 197, 255}));
    EXPECT_TRUE(controller->brushWidthView->IsShown());
    EXPECT_FALSE(controller->brushColorView->IsShown());

    // A tap on the drawing area, and the back key, close the colour panel too.
    controller->ColorButton();
    view->cancelBtn.get()->onPointerDown.Invoke();
    EXPECT_FALSE(controller->brushColorView->IsShown());
    controller->ColorButton();
    // The key press is queued as input, so a frame has to pass before the panel can react; the
    // direct calls above take effect at once.
    game.backend().KeyPress(engine::KeyCode::Escape);
    game.Step();
    EXPECT_FALSE(controller->brushColorView->IsShown());
}

TEST_F(Session, EraseToolIsFaintBlackAtTheMediumWidthAndTheFillWidthSwitchesToBlack) {
    // Red and the small width differ from what the eraser sets, so the pen checks cannot pass by
    // accident.
    StartLevel(Design(ColorSelection::Red, GunWidth::Small));
    controller->EraseTool();
    EXPECT_EQ(Drawable::Pen_Colour, Colour(DrawViewController::kEraseColour));
    EXPECT_EQ(Drawable::Pen_Width, DrawViewController::PenWidthMedium);
    // Choosing the eraser also moves the mark in the width panel, to index 1, the medium width.
    EXPECT_EQ(controller->brushWidthView->SelectedIndex(), 1);
    EXPECT_EQ(view->brushType.get()->gameObject().GetComponent<engine::ui::Image>()->sprite,
              controller->brushTypeOn);

    // The thin pen keeps erasing.
    controller->brushWidthView->SelectItem(0);
    EXPECT_EQ(Drawable::Pen_Colour, Colour(DrawViewController::kEraseColour));

    // The fill pen does not: it takes black, marked, with the colour panel open.
    controller->brushWidthView->SelectItem(2);
    // Index 2 is the fill width. Erasing ends here because the pen takes full black in place of
    // the faint eraser colour.
    EXPECT_EQ(Drawable::Pen_Width, DrawViewController::PenWidthLarge);
    EXPECT_EQ(Drawable::Pen_Colour, Colour({0, 0, 0, 255}));
    EXPECT_EQ(controller->brushColorView->SelectedIndex(), 0);
    EXPECT_TRUE(controller->brushColorView->IsShown());
}

TEST_F(Session, TheEraserStaysLitThroughItsStrokes) {
    StartLevel();
    controller->EraseTool();
    // Returns the sprite a tool button currently shows, which is how the screen marks a tool as on
    // or off.
    auto picture = [](const engine::Ref<engine::ui::Button>& b) {
        return b.get()->gameObject().GetComponent<engine::ui::Image>()->sprite;
    };
    // Two strokes, because the release of the first could switch the lit button, and the second
    // starts from whatever state that left.
    for (int stroke = 0; stroke < 2; ++stroke) {
        game.backend().PointerDown({270, 600});
        // Held for a second over the skin, so the press is a real stroke and not a quick tap.
        game.StepSeconds(1);
        game.backend().PointerUp({270, 600});
        game.Step(2);
    }
    EXPECT_EQ(Drawable::Pen_Colour, Colour(DrawViewController::kEraseColour));
    EXPECT_EQ(picture(view->brushType), controller->brushTypeOn);
    EXPECT_EQ(picture(view->brushWidth), controller->brushSizeOff);
}

TEST_F(Session, EraseAdUnlocksTheToolForThisDesignAndReportsThePowerUp) {
    // Shortens the pretend ad to half a second; the wait of 1.5 seconds below then covers the ad
    // and the reward after it.
    AdMediationSdk::SetAdSeconds(0.5f);
    StartLevel(Design(ColorSelection::Blue));
    int watched = 0;
    // The handler counts calls, so a reward reported twice would fail as well as one that never
    // came.
    GameEvents::Subscribe<GameEvents::RewardedVideoWatched>([&](const auto&) { ++watched; });

    Tap(view->watchAdForErase.get());
    game.StepSeconds(1.5f);
    EXPECT_EQ(watched, 1);
    EXPECT_FALSE(view->watchAdForErase.get()->gameObject().activeSelf());
    EXPECT_EQ(Drawable::Pen_Colour, Colour(DrawViewController::kEraseColour));
    const std::string analytics = ReadAll(game.dataDir() / "analytics.jsonl");
    // missionId 3 is StartLevel's default index. The search is for one literal piece of text, so
    // the order of the fields is part of what is checked.
    EXPECT_NE(analytics.find("\"event\":\"power_up_used\",\"missionId\":\"3\",\"missionType\":\"level\""),
              std::string::npos)
        << analytics;
    EXPECT_NE(analytics.find("\"powerUp\":\"Erase_tool\",\"Level_Tattoo\":\"Square\""), std::string::npos);

    // Each design offers the ad again.
    view->Hide();
    StartLevel();
    // The unlock lasts for one design: opening the next one has to bring back the button that the
    // reward switched off.
    EXPECT_TRUE(view->watchAdForErase.get()->gameObject().activeSelf());
}

// Haptics only: the sound effects have their own switch on the settings screen.
TEST_F(Session, VibrationToggleFlipsTheSettingAndItsPictureButNotTheEffectsSound) {
    StartLevel();
    std::vector<std::string> sound;
    // Both handlers write to one list, so a single emptiness check covers muting and unmuting.
    GameEvents::Subscribe<GameEvents::MuteEffect>([&](const auto&) { sound.push_back("mute"); });
    GameEvents::Subscribe<GameEvents::UnmuteEffect>([&](const auto&) { sound.push_back("unmute"); });
    // The starting value is read, not assumed; the expectations below are written relative to it
    // and hold either way.
    const bool before = Vibrations::CanVibrate();
    auto* picture = view->brushOn.get()->gameObject().GetComponent<engine::ui::Image>();

    Tap(view->brushOn.get());
    EXPECT_EQ(Vibrations::CanVibrate(), !before);
    // The picture shows the new state: if vibration was on before the tap, the button now wears
    // the off sprite.
    EXPECT_EQ(picture->sprite, before ? controller->brushOff : controller->brushOn);
    Tap(view->brushOn.get());
    EXPECT_EQ(Vibrations::CanVibrate(), before);
    EXPECT_EQ(picture->sprite, before ? controller->brushOn : controller->brushOff);
    EXPECT_TRUE(sound.empty());
    // The fallback is 1 too, so this holds whether the key was never written or still stores 1.
    EXPECT_EQ(engine::Settings::GetInt(SettingsKeys::EffectsVolume, 1), 1);
}

// ---------------------------------------------------------------- reset and finish prompts

class ResetVisibility : public DrawScreenTest, public ::testing::WithParamInterface<int32_t> {
  protected:
    // The fixture's SetUp calls this while preparing the screen. The test object is fully
    // constructed by then, so the override is the one that runs.
    int32_t LevelsCompleted() const override { return GetParam(); }
};

TEST_P(ResetVisibility, ResetIsOfferedFromTheThirdLevelOn) {
    StartLevel();
    // Levels completed, not the level number: with 0 or 1 behind the player the button is hidden,
    // with 2 the third level is being played and it appears.
    EXPECT_EQ(view->resetBtn.get()->gameObject().activeSelf(), GetParam() > 1);
}

// 0 and 1 are the tutorial levels, 2 is the first value past the limit, and 9 shows that the
// button stays from there on.
INSTANTIATE_TEST_SUITE_P(LevelsCompleted, ResetVisibility, ::testing::Values(0, 1, 2, 9));

TEST_F(Session, EachResetPressCountsAnAttemptAndYesWipesTheCanvas) {
    StartLevel();
    // Set after the level has opened, so nothing that opening does to the counter can shift the
    // numbers below.
    AdHelper::SetLevelAttempt(1);
    Tap(view->resetBtn.get());
    EXPECT_TRUE(prompt->IsOpen());
    EXPECT_FALSE(drawable->Can_Draw);
    // The press itself counts, before any answer: the attempt rises to 2 here although the prompt
    // is then answered with no.
    EXPECT_EQ(AdHelper::LevelAttempt(), 2);
    prompt->noBtn.get()->onClick.Invoke();
    // Gives the refused prompt time to close and release the canvas before it is opened again.
    game.StepSeconds(0.5f);
    controller->ResetButton();
    EXPECT_EQ(AdHelper::LevelAttempt(), 3);

    DrawPerfectCopy();
    // Switched on by hand, so the check after yes proves that a reset turns the pulse off and not
    // merely that it was never on.
    view->doneAnimator.get()->SetEnabled(true);
    prompt->yesBtn.get()->onClick.Invoke();
    // Wiping happens inside the click, with no frame in between; drawing itself comes back only
    // after the short delay.
    EXPECT_EQ(layer1->GetPixel32(256, 256), kClear);
    EXPECT_FALSE(view->doneAnimator.get()->enabled());
    game.StepSeconds(0.25f);
    EXPECT_TRUE(drawable->Can_Draw);
    EXPECT_FALSE(prompt->IsOpen());
}

TEST_F(Session, AfterNoTheCanvasWaitsAFifthOfASecond) {
    StartLevel();
    Tap(view->done.get());
    ASSERT_TRUE(prompt->IsOpen());
    ASSERT_FALSE(drawable->Can_Draw);

    game.backend().KeyPress(engine::KeyCode::Escape);  // the back key answers no
    game.Step();
    // 0.15 seconds is just short of the fifth of a second, and the 0.1 added below takes the total
    // to 0.25, just past it.
    game.StepSeconds(0.15f);
    EXPECT_FALSE(drawable->Can_Draw) << "the closing tap must not draw";
    EXPECT_TRUE(prompt->IsOpen());
    game.StepSeconds(0.1f);
    EXPECT_TRUE(drawable->Can_Draw);
    EXPECT_FALSE(prompt->IsOpen());
    game.StepSeconds(0.5f);
    EXPECT_FALSE(prompt->gameObject().activeSelf()) << "the outro switches the prompt off";
}

TEST_F(Session, YesHandsTheDrawingInOnce) {
    StartLevel();
    // Collects both events in one list, because their order matters: the ad check has to come
    // before the completion.
    std::vector<std::string> order;
    GameEvents::Subscribe<GameEvents::CheckInterstitial>(
        [&](const auto&) { order.push_back("interstitial"); });
    GameEvents::Subscribe<GameEvents::TattooCompleted>([&](const auto&) { order.push_back("completed"); });
    int raised = 0;
    // The controller's own static event, separate from the bus event of the same name. The address
    // of raised acts as the key for removing the listener later.
    DrawViewController::TattooCompleted.AddListener(&raised, [&] { ++raised; });

    Tap(view->done.get());
    Tap(prompt->yesBtn.get());
    EXPECT_EQ(order, (std::vector<std::string>{"interstitial", "completed"}));
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(view->bg->activeSelf());
    EXPECT_FALSE(drawable->gameObject().activeSelf());
    // Drawing is allowed again although the canvas is hidden, so the next design does not start
    // locked.
    EXPECT_TRUE(drawable->Can_Draw);
    // A second tap while the prompt fades out changes nothing.
    prompt->yesBtn.get()->onClick.Invoke();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(order.size(), 2u);
    // The event is static and outlives this test, while the listener holds a reference to a local.
    // Left in place, it would write through a dangling reference when a later test completes a
    // tattoo.
    DrawViewController::TattooCompleted.RemoveListener(&raised);
}

// ---------------------------------------------------------------- progress probe

TEST_F(Session, DonePulsesOnlyOnceAProbeScoresSixtyAndUntilTheNextDesign) {
    StartLevel();
    engine::Animator* pulse = view->doneAnimator.get();
    // A blank drawing: probes run and score 0.
    game.StepSeconds(11);
    EXPECT_FALSE(pulse->enabled());

    DrawPerfectCopy();
    // 33 frames are about 0.55 seconds at 60 a second, which leaves over 5 seconds for the next
    // probe to come round.
    game.StepSeconds(5.8f);  // the next probe and its 33 frames
    EXPECT_TRUE(pulse->enabled());
    // It stays, even when the drawing gets worse, until the next design.
    drawable->ResetCanvas();
    // The canvas was wiped on the drawable directly, because a reset through the controller would
    // itself end the pulse. Later probes see an empty drawing and must not undo the earlier
    // verdict.
    game.StepSeconds(11);
    EXPECT_TRUE(pulse->enabled());
    view->Hide();
    StartLevel();
    EXPECT_FALSE(pulse->enabled());
    // The pulse may have moved the button, so opening a design has to return it to its rest
    // position as well as stop the animator.
    EXPECT_EQ(engine::ui::RectTransform::Of(view->done.get()->gameObject()).anchoredPosition,
              DrawViewController::kDoneRestPosition);
}

// A probe that read a good drawing just before a reset or a new design answers after it: that
// answer is about a drawing that is gone.
TEST_F(Session, AProbeStartedBeforeAResetOrANewDesignIsIgnored) {
    for (const bool newDesign : {false, true}) {
        SCOPED_TRACE(newDesign ? "new design" : "reset");
        StartLevel();
        DrawPerfectCopy();
        // Catches a probe in its first half. The canvas has 64 blocks and 262144 pixels; 31
        // columns per block after 16 frames make 126976, still below the limit of 131072, whereas
        // a finished run's full count does not qualify.
        ASSERT_TRUE(game.backend().StepUntil(
            [this] { return checker->PixelCount() > 0 && checker->PixelCount() < kSize * kSize / 2; }, 400));
        if (newDesign) {
            view->Hide();
            StartLevel();
        } else {
            // Calls the reset straight away without the prompt, so no frames pass between catching
            // the probe and wiping the drawing.
            controller->AcceptReset();
        }
        // 40 frames outlast whatever remains of a 33-frame run, so the late answer has arrived by
        // the time the pulse is checked.
        game.Step(40);
        EXPECT_FALSE(view->doneAnimator.get()->enabled());
        view->Hide();
    }
}

TEST_F(Session, OnScoreThresholdAndHiddenPanel) {
    struct Case {
        float score;
        bool shown;
        bool pulses;
    };
    // 60 itself is enough and 59.99 is not. NaN, the score of a picture with nothing to divide by,
    // compares false with any limit, and even 95 does nothing once the panel is hidden.
    const Case cases[] = {
        {60, true, true}, {59.99f, true, false}, {std::nanf(""), true, false}, {95, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        StartLevel();
        if (!c.shown) view->Hide();
        controller->OnScore(c.score);
        EXPECT_EQ(view->doneAnimator.get()->enabled(), c.pulses);
        view->Hide();
    }
}

TEST_F(Session, NoProbeRunsWhileTheScreenIsHidden) {
    StartLevel();
    view->Hide();
    // A perfect drawing, so that a probe which ran after all would also start the pulse and be
    // caught by the last check.
    DrawPerfectCopy();
    for (int frame = 0; frame < 11 * 60; ++frame) {
        game.Step();
        // Checked in each frame, because a run lasts 33 frames and could begin and end unseen
        // between wider checks.
        ASSERT_EQ(checker->RunsInProgress(), 0) << "frame " << frame;
    }
    EXPECT_FALSE(view->doneAnimator.get()->enabled());
}

// ---------------------------------------------------------------- hints, emoji, left hand

TEST_F(Session, HandHintAppearsFiveIdleSecondsAfterTheLastTouch) {
    StartLevel();
    const engine::Vector2 skin{270, 600};
    game.backend().Tap(skin);
    game.Step(2);
    // Together with the few frames stepped since the tap this stays under five seconds; the next
    // 0.3 takes the idle time past it.
    game.StepSeconds(4.8f);
    EXPECT_FALSE(Active(view->handAnim));
    game.StepSeconds(0.3f);
    EXPECT_TRUE(Active(view->handAnim));
    game.backend().PointerDown(skin);
    game.Step();
    // The touch hides the hint on the way down, without waiting for the finger to lift.
    EXPECT_FALSE(Active(view->handAnim));
    game.backend().PointerUp(skin);
    game.Step();
    // A drawing that is good enough needs no hint.
    view->doneAnimator.get()->SetEnabled(true);
    // Longer than the five idle seconds, so the hint would have shown by now if the running pulse
    // did not hold it back.
    game.StepSeconds(6);
    EXPECT_FALSE(Active(view->handAnim));
}

TEST_F(Session, RedoClearsTheReaction) {
    StartLevel();
    GameEvents::Publish(GameEvents::ShowEmoji{GameEvents::EmojiType::Love});
    ASSERT_TRUE(Active(view->emoji));
    controller->ResetButton();
    // Yes is invoked on the button directly, and the bubble has to be gone at once, with no frame
    // in between.
    prompt->yesBtn.get()->onClick.Invoke();
    EXPECT_FALSE(Active(view->emoji));
}

TEST_F(Session, GunIsMirroredForLeftHandedPlay) {
    StartLevel();
    engine::Settings::SetInt(SettingsKeys::LeftHandControl, 1);
    // The setting is changed behind the screen's back, so the gun picks it up in the next frame
    // and not at the moment of the write.
    game.Step();
    // A negative x scale flips the picture sideways and leaves its size as it was.
    EXPECT_EQ(view->brush.get()->transform().localScale, engine::Vector3(-1, 1, 1));
    engine::Settings::SetInt(SettingsKeys::LeftHandControl, 0);
    game.Step();
    EXPECT_EQ(view->brush.get()->transform().localScale, engine::Vector3(1, 1, 1));
}

// Left-handed, the tool bar is mirrored: every tool and the done button sit where their
// right-handed twin would be seen in a mirror, and still answer a tap there.
TEST_F(Session, ToolsMoveToTheOtherSideForLeftHandedPlay) {
    StartLevel();
    // The order matters below: entry 0 is a tool on the left, entry 3 the done button on the
    // right.
    const engine::ui::Button* nodes[] = {view->brushWidth.get(), view->brushColor.get(), view->brushOn.get(),
                                         view->done.get()};
    auto centreX = [](const engine::ui::Button* b) {
        return engine::ui::RectTransform::Of(b->gameObject()).worldRect().center().x;
    };
    std::vector<float> right;
    // Positions are recorded before the switch, as the reference both for the mirrored layout and
    // for the way back.
    for (const auto* b : nodes) right.push_back(centreX(b));
    EXPECT_LT(right[0], 270) << "right-handed, the tools start on the left";
    EXPECT_GT(right[3], 270) << "and the done button is on the right";

    engine::Settings::SetInt(SettingsKeys::LeftHandControl, 1);
    game.Step();
    for (size_t i = 0; i < std::size(nodes); ++i)
        EXPECT_NEAR(centreX(nodes[i]), 540 - right[i], 0.5f) << nodes[i]->gameObject().name();
    // A tap through the pointer goes to the widget's current centre, so this shows that the area
    // that takes touches moved along with the picture.
    Tap(view->brushColor.get());
    EXPECT_TRUE(controller->brushColorView->gameObject().activeSelf())
        << "the mirrored colour button answers";

    engine::Settings::SetInt(SettingsKeys::LeftHandControl, 0);
    game.Step();
    // Switching back has to restore the recorded places; an offset that was applied twice or not
    // undone would show here.
    for (size_t i = 0; i < std::size(nodes); ++i) EXPECT_NEAR(centreX(nodes[i]), right[i], 0.5f);
}

TEST_F(Session, EmojiShowsTheReactionAndANewCustomerHidesIt) {
    StartLevel();
    auto love = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), "Love");
    std::vector<GameEvents::EmojiType> asked;
    // Replaces the source of the bubble's pictures with one that notes each request, so the test
    // needs no emoji art and can check which type was asked for.
    controller->emojiPicture = [&](GameEvents::EmojiType type) {
        asked.push_back(type);
        return love;
    };
    GameEvents::Publish(GameEvents::ShowEmoji{GameEvents::EmojiType::Love});
    EXPECT_TRUE(view->emoji.get()->gameObject().activeSelf());
    EXPECT_EQ(view->emoji.get()->sprite, love);
    // One entry exactly: the picture is fetched once per event, with the type that was published.
    EXPECT_EQ(asked, std::vector<GameEvents::EmojiType>{GameEvents::EmojiType::Love});
    game.Step(30);
    // After 30 frames the pop-in has settled at full scale.
    EXPECT_NEAR(view->emojiAnimator.get()->transform().localScale.x, 1, 1e-3) << "the bubble popped in";

    engine::Object& customer = engine::CreateObject("Customer");
    auto& character = customer.AddComponent<Character>();
    character.charIcon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), "Portrait");
    // The event carries a pointer to the component, so the character and its portrait are prepared
    // before publishing.
    GameEvents::Publish(GameEvents::CharacterSelected{&character});
    EXPECT_FALSE(view->emoji.get()->gameObject().activeSelf());
    EXPECT_EQ(view->charIcon.get()->sprite, character.charIcon);
    EXPECT_EQ(view->charIcon.get()->color, engine::Color::White()) << "the portrait as drawn, not tinted";
}

// ---------------------------------------------------------------- the screen itself

TEST_F(Session, TheScreensButtonsAreWhereTheThumbCanReachThem) {
    StartLevel();
    // Opens the colour panel, so that its buttons are laid out and can be tested along with the
    // tool bar.
    controller->ColorButton();
    game.Step();
    // Every control is the top-most thing under its own centre and outside the skin's band.
    std::vector<engine::ui::Button*> controls{
        view->brushWidth.get(), view->brushColor.get(), view->watchAdForErase.get(),
        view->brushOn.get(),    view->done.get(),       view->resetBtn.get()};
    for (const auto& entry : controller->brushColorView->btns) controls.push_back(entry.btn.get());
    for (engine::ui::Button* button : controls) {
        SCOPED_TRACE(button->gameObject().name());
        const auto rect = engine::ui::RectTransform::Of(button->gameObject()).worldRect();
        // The shorter side counts, so a wide but flat button would fail too.
        EXPECT_GE(std::min(rect.width, rect.height), 56.0f);
        const engine::Vector2 centre = rect.center();
        // On the 960-high screen the band over the skin runs from y 355.2 to 816; a control
        // centred in there would get in the way of drawing.
        EXPECT_TRUE(centre.y < 0.37f * 960 || centre.y > 0.85f * 960);
        const engine::Object* hit = engine::ui::EventSystem::RaycastAt(centre);
        ASSERT_NE(hit, nullptr);
        // A picture or label inside the button may be what the ray meets first, so a descendant
        // counts as a hit too.
        EXPECT_TRUE(hit == &button->gameObject() || hit->IsChildOf(button->gameObject())) << hit->name();
    }
    // Over the skin, taps reach the drawing area.
    EXPECT_EQ(engine::ui::EventSystem::RaycastAt({270, 600}), &view->cancelBtn.get()->gameObject());
}

TEST_F(Session, EveryCanvasPixelCanBeStartedAndIsSeenBelowTheTopBar) {
    StartLevel();
    engine::Object* topBar = view->bg->Find("TopBar");
    ASSERT_NE(topBar, nullptr);
    // Screen y grows upwards, so the rectangle's y is the lower edge of the bar.
    const float barBottom = engine::ui::RectTransform::Of(*topBar).worldRect().y;
    // A stroke starts only with the finger inside the band; the gun floats above the finger.
    for (const engine::Vector2 corner : {engine::Vector2(0, 0), engine::Vector2(511, 0),
                                         engine::Vector2(0, 511), engine::Vector2(511, 511)}) {
        SCOPED_TRACE(testing::Message() << "pixel " << corner.x << ", " << corner.y);
        // Asks where the finger has to be for the gun to touch this pixel. The two differ because
        // the gun floats above the finger, so the canvas's own edges say nothing about reach.
        const engine::Vector2 finger = drawable->FingerForPixel(corner);
        EXPECT_GT(finger.y, 0.37f * 960);
        EXPECT_LT(finger.y, 0.85f * 960);
        EXPECT_GT(finger.x, 0);
        EXPECT_LT(finger.x, 540);
    }
    // The canvas's top edge, as the drawing camera shows it.
    const float halfHeight = drawable->drawable_sprite->Size().y / 2 * drawable->transform().lossyScale().y;
    const engine::Vector3 top = drawable->transform().position() + engine::Vector3(0, halfHeight, 0);
    // Compares the projected edge with the bar in screen coordinates and allows half a pixel for
    // rounding.
    EXPECT_LE(drawable->uiCamera->WorldToScreenPoint(top).y, barBottom + 0.5f)
        << "the design's top rows would lie under the top bar";
}

}  // namespace
}  // namespace drawscreen_test
