/*
 * Builds the pause and quit dialogs, both hidden, under one root and hands their views to a single
 * controller. The tables must be built before the views bind, and the views bound before their
 * buttons and backgrounds are used. The button that belongs to the pause controller comes from the
 * drawing screen, so that screen has to be built first. The controller is initialised last, once
 * everything it was given is in place.
 */
#include "game/scenes/PauseScreen.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/core/PauseController.h"
#include "game/core/PauseView.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Object;
using layout::Insets;
using layout::Look;

constexpr engine::Color kButtonDark{0x3a / 255.f, 0x33 / 255.f, 0x40 / 255.f, 1};

// Measured from the top of the 420-high card, the title ends at 84, Resume covers 110 to 194 and
// Restart 210 to 286. Home hangs from the bottom edge and covers 328 to 392, so a taller card
// widens only the gap above it.
layout::Table PauseLayout() {
    return {
        {.path = "Pause", .size = {440, 420}, .fill = Insets{}, .look = Look::PopupCard, .active = false},
        {.path = "Pause/Card/Title",
         .anchor = {0.5f, 1},
         .at = {0, -28},
         .size = {392, 56},
         .look = Look::Label,
         .text = "Paused",
         .textKey = "PAUSE_TITLE",
         .fontSize = 38,
         .bold = true},
        {.path = "Pause/Card/Resume",
         .anchor = {0.5f, 1},
         .at = {0, -110},
         .size = {360, 84},
         .look = Look::TextButton,
         .text = "Resume",
         .textKey = "RESUME",
         .fontSize = 32},
        {.path = "Pause/Card/Restart",
         .anchor = {0.5f, 1},
         .at = {0, -210},
         .size = {360, 76},
         .look = Look::TextButton,
         .color = kButtonDark,
         .text = "Start this one again",
         .textKey = "RESTART_LEVEL",
         .fontSize = 26},
        {.path = "Pause/Card/Home",
         .anchor = {0.5f, 0},
         .at = {0, 28},
         .size = {360, 64},
         .look = Look::LinkButton,
         .text = "Back to the parlour",
         .textKey = "TO_PARLOUR",
         .fontSize = 26},
    };
}

// The title box is tall enough for a long question to wrap. It ends 158 below the top of the
// 300-high card, and the answers start at 188.
layout::Table QuitLayout() {
    layout::Table t = {
        {.path = "Quit", .size = {440, 300}, .fill = Insets{}, .look = Look::PopupCard, .active = false},
        {.path = "Quit/Card/Title",
         .anchor = {0.5f, 1},
         .at = {0, -28},
         .size = {392, 130},
         .look = Look::Label,
         .text = "Close the parlour for today?",
         .textKey = "QUIT_TITLE",
         .fontSize = 30,
         .bold = true},
    };
    layout::AddAnswers(t, "Quit/Card", "Close", "QUIT_YES", "No", "NO");
    return t;
}

// The card springs in from 88 % each time its dialog opens.
std::shared_ptr<const engine::AnimatorController> CardController() {
    // The card overshoots to 103 % before settling at full size. "Card" is looked up from the
    // animated object, so the clip needs a target with a child of that name, and renaming the
    // child breaks the link.
    auto intro = engine::AnimationClip::Builder("PauseIntro")
                     .Scale("Card", {{0, {0.88f, 0.88f, 1}}, {0.14f, {1.03f, 1.03f, 1}}, {0.22f, {1, 1, 1}}},
                            engine::Interpolation::Smooth)
                     .Build();
    return engine::AnimatorController::Builder("PauseCard").State("Intro", intro).Build();
}

}  // namespace

PauseController& BuildPauseScreens(Object& uiRoot, Object& drawRoot) {
    Object& root = uikit::Fill(uiRoot, "PauseScreens");
    auto& pause = root.AddComponent<PauseView>();
    auto& quit = root.AddComponent<QuitView>();
    auto& controller = root.AddComponent<PauseController>();
    layout::Build(root, "pause", PauseLayout());
    layout::Build(root, "pause", QuitLayout());
    // Binding follows both builds because the nodes of the views don't exist before then.
    pause.Bind();
    quit.Bind();
    controller.pauseView = &pause;
    controller.quitView = &quit;
    // If the drawing screen has no such node, the assert reports it and the controller's pause
    // button is left unset.
    if (Object* button = layout::Wired(drawRoot, "draw", "TopBar/Pause"))
        controller.pauseButton = button->GetComponent<engine::ui::Button>();
    // Each background is dereferenced without a test, so this relies on Bind having found it.
    uikit::Animate(*pause.bg, CardController());
    uikit::Animate(*quit.bg, CardController());

    auto click = engine::AudioSynth::ButtonClick();
    for (auto* button : {pause.resume.get(), pause.restart.get(), quit.yes.get()})
        uikit::AddClickSound(*button, click);
    // The two link-style choices share the same click but pass 0.8 instead of the default.
    for (auto* button : {pause.home.get(), quit.no.get()}) uikit::AddClickSound(*button, click, 0.8f);
    // Runs after the views and the pause button are assigned; anything wired later would not be
    // there during Init.
    controller.Init();
    return controller;
}
