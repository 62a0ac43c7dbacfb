/*
 * Builds the lucky dial pop-up from a table of widget rows and joins its parts. The root object
 * gets the view and the controller first; layout::Build then makes the widgets, view.Bind()
 * follows it, and only after that are the view's dial, needle and stop button read. The dial
 * object carries the needle game, which the controller also gets. The tip jar has to have its view
 * already, because that is read once, here.
 */
#include "game/scenes/TipDialScreen.h"

#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/library/TimingMiniGame.h"
#include "game/rewards/DayCompletedViewController.h"
#include "game/rewards/TipDialController.h"
#include "game/rewards/TipDialView.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using layout::Insets;
using layout::Look;

constexpr engine::Color kDim{0, 0, 0, 0.3f};
constexpr engine::Color kCaption = uikit::Faded(uikit::kCream, 0.75f);

// The card sits over the tip jar's; the dial picture's needle pivot is 10 px above its bottom
// centre (tools/art/TipDial.cpp).
layout::Table DialLayout() {
    // A parent's row comes before its children's. The first row covers the root, takes taps itself
    // and starts inactive, which hides everything below it. Needle and hub share one point of the
    // gauge; the hub sets its pivot to its own centre to sit around that point, and its corner of
    // 15 is half of 30, which makes it a disc.
    return {
        {.path = "Dial",
         .fill = Insets{},
         .look = Look::Flat,
         .color = kDim,
         .raycast = true,
         .active = false},
        {.path = "Dial/Card",
         .at = {0, -30},
         .size = {460, 500},
         .look = Look::Panel,
         .color = uikit::kPanelSolid},
        {.path = "Dial/Card/Title",
         .anchor = {0.5f, 1},
         .at = {0, -28},
         .size = {420, 50},
         .look = Look::Label,
         .text = "Lucky tip!",
         .textKey = "TIPDIAL_TITLE",
         .fontSize = 38,
         .textColor = uikit::kGold,
         .bold = true},
        {.path = "Dial/Card/Hint",
         .anchor = {0.5f, 1},
         .at = {0, -78},
         .size = {420, 30},
         .look = Look::Label,
         .text = "Stop the needle on the pink",
         .textKey = "TIPDIAL_HINT",
         .fontSize = 22,
         .textColor = kCaption},
        {.path = "Dial/Card/Gauge",
         .anchor = {0.5f, 1},
         .at = {0, -118},
         .size = {360, 200},
         .look = Look::Picture,
         .sprite = "UI/tip_dial"},
        {.path = "Dial/Card/Gauge/Needle",
         .anchor = {0.5f, 0},
         .at = {0, 10},
         .size = {8, 160},
         .look = Look::Flat,
         .color = uikit::kCream,
         .corner = 4},
        {.path = "Dial/Card/Gauge/Hub",
         .anchor = {0.5f, 0},
         .at = {0, 10},
         .size = {30, 30},
         .pivot = engine::Vector2{0.5f, 0.5f},
         .look = Look::Flat,
         .color = uikit::kCream,
         .corner = 15},
        {.path = "Dial/Card/Result",
         .anchor = {0.5f, 0},
         .at = {0, 130},
         .size = {420, 56},
         .look = Look::Label,
         .text = "",
         .fontSize = 44,
         .textColor = uikit::kGold,
         .bold = true,
         .active = false},
        {.path = "Dial/Card/Stop",
         .anchor = {0.5f, 0},
         .at = {0, 30},
         .size = {300, 88},
         .look = Look::TextButton,
         .text = "Stop!",
         .textKey = "TIPDIAL_STOP",
         .fontSize = 38},
    };
}

}  // namespace

TipDialController& BuildTipDialScreen(engine::Object& uiRoot, DayCompletedViewController& tipJar) {
    engine::Object& root = uikit::Fill(uiRoot, "TipDialScreen");
    auto& view = root.AddComponent<TipDialView>();
    auto& controller = root.AddComponent<TipDialController>();
    layout::Build(root, "tip dial", DialLayout());
    view.Bind();
    controller.view = &view;
    controller.tipJar = tipJar.view;
    // Without a bound dial the controller gets no game and the tip jar no cover.
    if (engine::Object* dial = view.bg.get()) {
        // The needle swings ±80 degrees, once across a second. Bands from the edge in: x1 beyond
        // 60 degrees, x2 beyond 32, x3 beyond 12, and x5 in the middle (the picture's bands).
        auto& game = dial->AddComponent<VeskLibrary::TimingMiniGame>();
        // 160 is the whole swing, 80 to each side. A section's first number is how far in from the
        // edge it reaches: 80 * (1 - 0.25) = 60 degrees, 80 * (1 - 0.6) = 32, 80 * (1 - 0.85) =
        // 12, and 1.0 is the centre. The limits rise in that order, so a new band goes between its
        // neighbours.
        game.rotationAngle = 160;
        game.sections = {{0.25f, 1}, {0.6f, 2}, {0.85f, 3}, {1.0f, 5}};
        game.needle = view.needle.get();
        controller.game = &game;
        tipJar.cover = dial;
    }
    if (auto* stop = view.stopBtn.get()) uikit::AddClickSound(*stop, engine::AudioSynth::ButtonClick());
    return controller;
}
