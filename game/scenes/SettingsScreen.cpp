/*
 * Builds the settings screen from one layout table and then attaches what a table cannot carry:
 * toggles, fade animations, views, controllers, click sounds and the gear's click. The row helpers
 * append entries under "Screen/Card/...", and the wiring finds the finished objects by those same
 * paths, so a path changed in the table must change in the lookups too. Order matters: the objects
 * are built first, then the toggles are added, then the views are bound, and after that the views'
 * button references are read. Callbacks hold an engine::Ref and test it, so one that fires after
 * its target is gone does nothing.
 */
#include "game/scenes/SettingsScreen.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/core/AccessibilitySettingsController.h"
#include "game/core/AccessibilityView.h"
#include "game/core/DebugPanel.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/SettingsView.h"
#include "game/core/SettingsViewController.h"
#include "game/library/ViewTransitionEvents.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using layout::Insets;
using layout::Look;
using Clip = engine::AnimationClip::Builder;

// Passed to the build and to each lookup below, so both sides have to use the same name.
constexpr const char* kScreen = "settings";
constexpr float kPreference = 112;  // the round preference buttons
constexpr float kSwitchWidth = 96;  // the left-handed switch's track
// The knob is 42 wide, so at 24 its outer edge lies 45 from the centre, 3 inside the track's
// half-width of 48. A wider knob or a narrower track needs a smaller travel.
constexpr float kKnobTravel = 24;   // the knob's offset from the track's centre
constexpr Color kTrackOff{0.23f, 0.2f, 0.25f, 1};
constexpr Color kTile{0x3a / 255.f, 0x33 / 255.f, 0x40 / 255.f, 1};  // the drawing screen's tool tiles

// A switch row at `y` below the card's top: its label, and a rounded track that turns pink when
// on with a cream knob ("Screen/Card/<name>/Switch", "/On", "/Knob").
void SwitchRow(layout::Table& t, const std::string& name, float y, const char* text, const char* textKey) {
    // The name becomes part of the path that BuildSettingsScreen looks up: "LeftHand" gives
    // "Screen/Card/LeftHand/Switch".
    const std::string row = "Screen/Card/" + name;
    // Anchored to the card's top edge with a centred pivot, so `y` is the middle of the row: at
    // -330 a row of height 84 spans -288 to -372.
    t.push_back({.path = row,
                 .anchor = {0.5f, 1},
                 .at = {0, y},
                 .size = {400, 84},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::Flat,
                 .color = Color{0, 0, 0, 0.22f},
                 .corner = 22});
    t.push_back({.path = row + "/Label",
                 .anchor = {0, 0.5f},
                 .at = {24, 0},
                 .size = {250, 40},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Label,
                 .text = text,
                 .textKey = textKey,
                 .fontSize = 26,
                 .bold = true,
                 .align = engine::TextAlign::Left});
    // This object is the one that takes the taps and later gets the Toggle. Its right edge is 22
    // from the row's, so it starts at 282 of 400, just clear of the label, which ends at 274.
    t.push_back({.path = row + "/Switch",
                 .anchor = {1, 0.5f},
                 .at = {-22, 0},
                 .size = {kSwitchWidth, 52},
                 .pivot = Vector2{1, 0.5f},
                 .look = Look::Flat,
                 .color = kTrackOff,
                 .corner = 26,
                 .raycast = true});
    t.push_back({.path = row + "/Switch/On",
                 .fill = Insets{},
                 .look = Look::Flat,
                 .color = uikit::kPink,
                 .corner = 26});
    // The table places the knob on the "on" side; from then on the listener added in WireSwitch
    // moves it whenever the toggle reports a value.
    t.push_back({.path = row + "/Switch/Knob",
                 .at = {kKnobTravel, 0},
                 .size = {42, 42},
                 .look = Look::Flat,
                 .color = uikit::kCream,
                 .corner = 21});
}

// The text size: its label, then minus, the percentage and plus ("Screen/Card/TextSize/...").
void TextSizeRow(layout::Table& t, float y) {
    const std::string row = "Screen/Card/TextSize";
    t.push_back({.path = row,
                 .anchor = {0.5f, 1},
                 .at = {0, y},
                 .size = {400, 84},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::Flat,
                 .color = Color{0, 0, 0, 0.22f},
                 .corner = 22});
    t.push_back({.path = row + "/Label",
                 .anchor = {0, 0.5f},
                 .at = {24, 0},
                 .size = {160, 40},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Label,
                 .text = "Text size",
                 .textKey = "TEXT_SIZE",
                 .fontSize = 26,
                 .bold = true,
                 .align = engine::TextAlign::Left});
    // `x` sets the button's right edge, measured from the row's right edge. Minus covers 214 to
    // 158, the value 154 to 82 and plus 78 to 22, which leaves gaps of 4; changing one width means
    // shifting its neighbours.
    auto step = [&](const char* name, float x, const char* sign) {
        t.push_back({.path = row + "/" + name,
                     .anchor = {1, 0.5f},
                     .at = {x, 0},
                     .size = {56, 56},
                     .pivot = Vector2{1, 0.5f},
                     .look = Look::TextButton,
                     .color = kTile,
                     .corner = 28,
                     .text = sign,
                     .fontSize = 34,
                     .textColor = uikit::kCream});
    };
    step("Minus", -158, "\u2212");
    // It has no text key because the number is no phrase to translate, and wrapping is off so that
    // the percent sign cannot drop to a second line.
    t.push_back({.path = row + "/Value",
                 .anchor = {1, 0.5f},
                 .at = {-82, 0},
                 .size = {72, 40},
                 .pivot = Vector2{1, 0.5f},
                 .look = Look::Label,
                 .text = "100 %",
                 .fontSize = 24,
                 .bold = true,
                 .wrap = false});
    step("Plus", -22, "+");
}

// One preference: a round icon button with its caption below and the red slash over it while off.
void Preference(layout::Table& t, const std::string& name, float x, const char* icon, const char* caption,
                const char* key) {
    // All three preferences share one height on the card and differ in `x`: at -140, 0 and 140 the
    // 112-wide buttons stand 28 apart.
    const std::string path = "Screen/Card/" + name;
    t.push_back({.path = path,
                 .anchor = {0.5f, 1},
                 .at = {x, -190},
                 .size = {kPreference, kPreference},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::IconButton,
                 .color = kTile,
                 .sprite = icon});
    t.push_back(
        {.path = path + "/Off", .fill = Insets::All(10), .look = Look::Picture, .sprite = "UI/off_mark"});
    t.push_back({.path = path + "/Caption",
                 .anchor = {0.5f, 0},
                 .at = {0, -26},
                 .size = {150, 32},
                 .look = Look::Label,
                 .text = caption,
                 .textKey = key,
                 .fontSize = 22});
}

// Every parent path is listed before its children; keep to that when adding entries.
layout::Table SettingsLayout() {
    layout::Table t;
    // Built inactive so that nothing shows until the screen is opened. The canvas group asked for
    // here is what WireTransitions fades and blocks taps with.
    t.push_back(
        {.path = "Screen", .fill = Insets{}, .look = Look::Backdrop, .canvasGroup = true, .active = false});
    t.push_back(
        {.path = "Screen/Card", .size = {460, 900}, .look = Look::Panel, .color = uikit::kPanelSolid});
    t.push_back({.path = "Screen/Card/Title",
                 .anchor = {0, 1},
                 .at = {30, -40},
                 .size = {300, 44},
                 .pivot = Vector2{0, 0.5f},
                 .look = Look::Label,
                 .text = "Settings",
                 .textKey = "SETTINGS",
                 .fontSize = 36,
                 .bold = true,
                 .align = engine::TextAlign::Left});
    t.push_back({.path = "Screen/Card/Close",
                 .anchor = {1, 1},
                 .at = {-18, -18},
                 .size = {64, 64},
                 .look = Look::CloseButton});

    Preference(t, "Vibration", -140, "UI/vibration_on", "Vibration", "VIBRATION");
    Preference(t, "Music", 0, "UI/music", "Music", "MUSIC");
    Preference(t, "Sound", 140, "UI/sound", "Sound", "SOUND");

    // The rows are 84 high and 90 apart, leaving gaps of 6. The text size row ends at -732, and
    // the privacy button, centred 120 above the bottom of the 900-high card, begins at -738, so
    // one more row needs a taller card.
    SwitchRow(t, "LeftHand", -330, "Left-handed", "LEFT_HANDED");
    SwitchRow(t, "BatterySaver", -420, "Battery saver", "BATTERY_SAVER");
    SwitchRow(t, "InkSymbols", -510, "Ink symbols", "INK_SYMBOLS");
    SwitchRow(t, "Captions", -600, "Captions", "REACTION_CAPTIONS");
    TextSizeRow(t, -690);

    t.push_back({.path = "Screen/Card/Privacy",
                 .anchor = {0.5f, 0},
                 .at = {0, 120},
                 .size = {400, 84},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::TextButton,
                 .color = uikit::kTeal,
                 .text = "Privacy choices",
                 .textKey = "PRIVACY_CHOICES",
                 .fontSize = 28,
                 .textColor = uikit::kPanelSolid,
                 .active = false});
    // A container without a look of its own: switching it on or off takes the link inside along.
    t.push_back({.path = "Screen/Card/DebugPanel",
                 .anchor = {0.5f, 0},
                 .at = {0, 40},
                 .size = {400, 64},
                 .pivot = Vector2{0.5f, 0.5f},
                 .active = false});
    t.push_back({.path = "Screen/Card/DebugPanel/Open",
                 .fill = Insets{},
                 .look = Look::LinkButton,
                 .text = "Debug panel",
                 .textKey = "DEBUG_PANEL",
                 .fontSize = 26});
    return t;
}

// Opening: the backdrop fades in and the card springs up from 90 %; closing fades it all out
// before the transitions deactivate it.
void WireTransitions(Object& bg) {
    auto& transitions = bg.AddComponent<VeskLibrary::ViewTransitionEvents>();
    // Must not be shorter than the outro clip: the fade ends at 0.18 s, and with a smaller delay
    // the screen would vanish before it had faded out.
    transitions.disableOutroDelay = 0.2f;
    // Clip paths are relative to the backdrop: an empty path is the backdrop itself and "Card" its
    // child. The card overshoots to 103 % at 0.16 s and settles at full size at 0.22 s.
    auto intro = Clip("Intro")
                     .GroupAlpha("", {{0, 0.0f}, {0.15f, 1.0f}})
                     .Scale("Card", {{0, {0.9f, 0.9f, 1}}, {0.16f, {1.03f, 1.03f, 1}}, {0.22f, {1, 1, 1}}},
                            engine::Interpolation::Smooth)
                     .Build();
    // This leaves the alpha at 0; the intro's first key starts from there and brings it back to 1
    // on the next opening.
    auto outro = Clip("Outro").GroupAlpha("", {{0, 1.0f}, {0.18f, 0.0f}}).Build();
    // No transitions link these states. The listeners below start them by name, so the strings
    // given to Play have to match the ones here.
    auto& fade = uikit::Animate(bg, engine::AnimatorController::Builder("SettingsOpen")
                                        .State("Idle", nullptr)
                                        .State("Intro", intro)
                                        .State("Outro", outro)
                                        .Build());
    const engine::Ref<engine::ui::CanvasGroup> group(bg.GetComponent<engine::ui::CanvasGroup>());
    const engine::Ref<engine::Animator> animator(&fade);
    // Turning the group interactable again undoes what the outro did; without it the screen would
    // ignore taps from its second opening on.
    transitions.intro.AddListener([group, animator] {
        if (auto* g = group.get()) g->interactable = true;
        if (auto* a = animator.get()) a->Play("Intro");
    });
    // No second tap lands while the screen fades out.
    transitions.outro.AddListener([group, animator] {
        if (auto* g = group.get()) g->interactable = false;
        if (auto* a = animator.get()) a->Play("Outro");
    });
}

// The switch: the pink track is its "on" graphic; the knob slides to the side that is on.
void WireSwitch(engine::ui::Toggle& toggle, Object& track) {
    if (auto* on = track.Find("On")) toggle.graphic = on->GetComponent<engine::ui::Image>();
    // The toggle gets no tint or other effect of its own, since the pink graphic and the knob
    // already show the state.
    toggle.transition = engine::ui::Selectable::Transition::None;
    Object* knob = track.Find("Knob");
    if (!knob) return;
    const engine::Ref<engine::ui::RectTransform> knobRect(&engine::ui::RectTransform::Of(*knob));
    // Only x changes, to 24 when on and -24 when off, so the knob stays centred in height.
    toggle.onValueChanged.AddListener([knobRect](bool on) {
        if (auto* r = knobRect.get()) r->anchoredPosition.x = on ? kKnobTravel : -kKnobTravel;
    });
}

}  // namespace

// The controller is returned on every path. If "Screen" is not found it comes back without a view
// and the gear stays unwired, though the debug panel and the log text are already connected by
// then.
SettingsViewController& BuildSettingsScreen(Object& uiRoot, MainOverlayController& home,
                                            GameManager& manager) {
    Object& root = uikit::Fill(uiRoot, "SettingsScreen");
    auto& controller = root.AddComponent<SettingsViewController>();
    auto& debugPanel = root.AddComponent<DebugPanel>();
    const engine::Ref<DebugPanel> panel(&debugPanel);
    controller.openDebugPanel = [panel] {
        if (DebugPanel* p = panel.get()) p->Reopen();
    };
    // A log line that arrives after the panel is gone is dropped by the test inside.
    manager.gameLogs = [panel](const std::string& text) {
        if (DebugPanel* p = panel.get()) p->SetLogText(text);
    };
    layout::Build(root, kScreen, SettingsLayout());

    Object* bg = layout::Wired(root, kScreen, "Screen");
    if (!bg) return controller;
    // Each switch is looked up separately, so a missing one costs only its own toggle.
    if (Object* track = layout::Wired(root, kScreen, "Screen/Card/LeftHand/Switch"))
        WireSwitch(track->AddComponent<engine::ui::Toggle>(), *track);
    if (Object* track = layout::Wired(root, kScreen, "Screen/Card/BatterySaver/Switch"))
        WireSwitch(track->AddComponent<engine::ui::Toggle>(), *track);
    for (const char* row : {"Screen/Card/InkSymbols/Switch", "Screen/Card/Captions/Switch"})
        if (Object* track = layout::Wired(root, kScreen, row))
            WireSwitch(track->AddComponent<engine::ui::Toggle>(), *track);
    WireTransitions(*bg);
    // The views sit on the backdrop, which starts hidden, while the controllers and the debug
    // panel sit on the root, which the table leaves alone.
    auto& view = bg->AddComponent<SettingsView>();
    view.Bind();
    controller.settingsView = &view;

    auto& accessibility = bg->AddComponent<AccessibilityView>();
    accessibility.Bind();
    root.AddComponent<AccessibilitySettingsController>().view = &accessibility;

    // One click sound is shared by all the buttons. The list is read after both Bind calls, and a
    // reference that is empty is skipped.
    auto click = engine::AudioSynth::ButtonClick();
    for (engine::ui::Button* button : {view.closeBtn.get(), view.gdprBtn.get(), view.vibrationBtn.get(),
                                       view.musicBtn.get(), view.soundBtn.get(), view.debugBtn.get(),
                                       accessibility.textSmaller.get(), accessibility.textLarger.get()})
        if (button) uikit::AddClickSound(*button, click);

    // The gear opens the screen; it is raised over the onboarding blocker, which it would
    // otherwise sit under.
    MainOverlayView* homeView = home.mainOverlayView.get();
    // Without a home view or a gear this whole step is skipped and the screen is still returned.
    if (engine::ui::Button* gear = homeView ? homeView->settingsBtn.get() : nullptr) {
        const engine::Ref<SettingsView> viewRef(&view);
        gear->onClick.AddListener([viewRef] {
            if (SettingsView* v = viewRef.get()) v->Show();
        });
        Object& gearObject = gear->gameObject();
        // Attaching the gear to the parent it already has moves it to the end of the child list,
        // above its present siblings; false keeps its local placement. A sibling added later would
        // cover it again.
        if (Object* parent = gearObject.parent()) gearObject.SetParent(parent, false);
    }
    return controller;
}
