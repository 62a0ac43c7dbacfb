#include "game/scenes/DrawScreen.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Accessibility.h"
#include "game/core/GameLayers.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Vibrations.h"
#include "game/drawing/BrushSettingView.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/FinishView.h"
#include "game/drawing/LeftHandPlacement.h"
#include "game/drawing/PainSchedule.h"
#include "game/drawing/ReactionCaption.h"
#include "game/drawing/ScreenCapture.h"
#include "game/drawing/UndoButton.h"
#include "game/library/PointerListener.h"
#include "game/library/ScreenFit.h"
#include "game/library/ViewTransitionEvents.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"
#include "game/services/AdHelper.h"
#include "game/tutorials/HintData.h"
#include "game/tutorials/TutorialHintView.h"
#include "game/tutorials/TutorialsController.h"

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using layout::Insets;
using layout::Look;

namespace {

constexpr std::string_view kScreen = "draw";

// The reset button's back: the tool tiles' off colour.
constexpr Color kTileOff{0x3a / 255.f, 0x33 / 255.f, 0x40 / 255.f, 1};

// The drawing screen's own glyphs, drawn by the art generator (tools/art/DrawGlyphs.cpp).
std::string GlyphPath(const std::string& name) {
    return "UI/Draw/" + name;
}
std::shared_ptr<engine::Sprite> Glyph(const std::string& name) {
    return uikit::Sprite(GlyphPath(name));
}

// The tool buttons' faces, which the controller swaps for the tools' on and off states.
constexpr const char* kWidthOn = "UI/Draw/width_on";
constexpr const char* kWidthOff = "UI/Draw/width_off";
constexpr const char* kColourOn = "UI/Draw/colour_on";
constexpr const char* kColourOff = "UI/Draw/colour_off";
constexpr const char* kEraseOn = "UI/Draw/erase_on";
constexpr const char* kEraseOff = "UI/Draw/erase_off";
constexpr const char* kVibrationOn = "UI/Draw/vibration_on";
constexpr const char* kVibrationOff = "UI/Draw/vibration_off";

// ---------------------------------------------------------------- animations

// Looping motion is kept to whole pixels on pictures (alpha, and positions stepped by whole
// pixels): the software renderer can drop a textured quad at fractional positions, which would
// make a scaling picture flicker.

// The alpha of the Image at `path` breathing between two values.
std::shared_ptr<const engine::AnimatorController> LoopingAlpha(const std::string& name,
                                                               const std::string& path, float from, float to,
                                                               float seconds) {
    using engine::Interpolation;
    auto clip = engine::AnimationClip::Builder(name)
                    .Alpha(path, {{0, from}, {seconds / 2, to}, {seconds, from}}, Interpolation::Smooth)
                    .Loop()
                    .Build();
    return engine::AnimatorController::Builder(name).State(name, clip).Build();
}

// A tapping finger: down 8 pixels and back up, in whole-pixel steps from `rest` (the object's
// anchored position).
std::shared_ptr<const engine::AnimatorController> TapBob(const std::string& name, Vector2 rest) {
    std::vector<engine::Keyframe<Vector2>> keys;
    const float offsets[] = {0, -2, -4, -6, -8, -8, -6, -4, -2, 0, 0, 0};
    for (size_t i = 0; i < std::size(offsets); ++i)
        keys.push_back({0.07f * static_cast<float>(i), rest + Vector2(0, offsets[i])});
    auto clip = engine::AnimationClip::Builder(name)
                    .AnchoredPosition("", std::move(keys), engine::Interpolation::Step)
                    .Loop()
                    .Length(0.07f * std::size(offsets))
                    .Build();
    return engine::AnimatorController::Builder(name).State(name, clip).Build();
}

// The done button's "ready" pulse: a flat glow behind the face swells and fades, over and over.
std::shared_ptr<const engine::AnimatorController> DonePulse() {
    using engine::Interpolation;
    auto clip = engine::AnimationClip::Builder("DonePulse")
                    .Scale("Glow", {{0, {1, 1, 1}}, {0.9f, {1.22f, 1.5f, 1}}}, Interpolation::Smooth)
                    .Alpha("Glow", {{0, 0.7f}, {0.9f, 0}})
                    .Loop()
                    .Length(1.1f)
                    .Build();
    return engine::AnimatorController::Builder("DonePulse").State("DonePulse", clip).Build();
}

// The emoji bubble: pops in on "Animate" (again for every new reaction), shrinks away on "Reset".
std::shared_ptr<const engine::AnimatorController> EmojiController() {
    using engine::Interpolation;
    auto pop =
        engine::AnimationClip::Builder("EmojiPop")
            .Scale("", {{0, {0, 0, 1}}, {0.16f, {1.25f, 1.25f, 1}}, {0.3f, {1, 1, 1}}}, Interpolation::Smooth)
            .Build();
    auto gone =
        engine::AnimationClip::Builder("EmojiGone").Scale("", {{0, {1, 1, 1}}, {0.15f, {0, 0, 1}}}).Build();
    return engine::AnimatorController::Builder("Emoji")
        .State("Idle", nullptr)
        .State("Animate", pop)
        .State("Reset", gone)
        .AnyState("Animate")
        .OnTrigger("Animate")
        .AnyState("Reset")
        .OnTrigger("Reset")
        .Build();
}

// The prompt's intro and outro: the card springs in and fades out.
std::shared_ptr<const engine::AnimatorController> PromptController() {
    using engine::Interpolation;
    auto intro = engine::AnimationClip::Builder("PromptIntro")
                     .GroupAlpha("", {{0, 0}, {0.15f, 1}})
                     .Scale("Card", {{0, {0.88f, 0.88f, 1}}, {0.14f, {1.03f, 1.03f, 1}}, {0.22f, {1, 1, 1}}},
                            Interpolation::Smooth)
                     .Build();
    auto outro = engine::AnimationClip::Builder("PromptOutro")
                     .GroupAlpha("", {{0, 1}, {0.2f, 0}})
                     .Scale("Card", {{0, {1, 1, 1}}, {0.2f, {0.94f, 0.94f, 1}}})
                     .Build();
    return engine::AnimatorController::Builder("Prompt")
        .State("Idle", nullptr)
        .State("Intro", intro)
        .State("Outro", outro)
        .Build();
}

// A button on a node whose look the table made, tinting `face` (an Image on it or a child).
Button& AddButton(Object& node, Image* face) {
    auto& button = node.AddComponent<Button>();
    button.targetGraphic = face;
    return button;
}

// The node at `path` under `root` that a table built (an assert naming it when missing).
Object* Built(Object& root, const std::string& path) {
    return layout::Wired(root, kScreen, path);
}

Image* ImageAt(Object& root, const std::string& path) {
    Object* node = Built(root, path);
    return node ? node->GetComponent<Image>() : nullptr;
}

// An animator playing `controller` on the node at `path`.
void Animate(Object& root, const std::string& path,
             std::shared_ptr<const engine::AnimatorController> controller) {
    if (Object* node = Built(root, path)) uikit::Animate(*node, std::move(controller));
}

// A tapping finger at `path`, bobbing from where the table put it.
void TapBobAt(Object& root, const std::string& path, const std::string& name) {
    if (Object* node = Built(root, path))
        uikit::Animate(*node, TapBob(name, RectTransform::Of(*node).anchoredPosition));
}

// ---------------------------------------------------------------- the screen's parts
//
// Each part is a layout table (geometry and look, built in table order = drawing order) and the
// behaviour its builder wires on top. Parts are built back to front.

// Taps over the skin close the colour panel; the canvas reads the finger itself. The idle hand
// hint taps over the middle of the skin.
layout::Table DrawingAreaLayout() {
    return {
        {.path = "DrawingArea",
         .anchor = {0, 0.37f},
         .anchorMax = Vector2{1, 0.85f},
         .look = Look::Flat,
         .color = Color::Clear(),
         .raycast = true},
        {.path = "HandAnim",
         .anchor = {0, 0},
         .at = {300, 560},
         .size = {120, 120},
         .pivot = Vector2{0.5f, 0.5f},
         .look = Look::Picture,
         .sprite = "UI/hand",
         .active = false},
    };
}

void BuildDrawingArea(Object& root) {
    layout::Build(root, kScreen, DrawingAreaLayout());
    if (Object* area = Built(root, "DrawingArea"))
        area->AddComponent<VeskLibrary::PointerListener>().transition =
            engine::ui::Selectable::Transition::None;
    TapBobAt(root, "HandAnim", "HandTap");
}

// 120 pixels: the canvas's top row lies just below it (see DrawingWorld.h). Solid, since the home
// screen's counters lie under it. The design to copy sits on a light card so dark outlines read;
// the customer sits in a round frame, untinted once they sit down.
layout::Table TopBarLayout() {
    return {
        {.path = "TopBar", .anchor = {0.5f, 1}, .size = {540, 120}},
        // The bar's face reaches the screen's edges (under the notch too); its pieces keep to the
        // layout.
        {.path = "TopBar/Back",
         .fill = Insets{},
         .look = Look::Panel,
         .color = uikit::kPanelSolid,
         .corner = 0,
         .reachScreenEdges = true},
        {.path = "TopBar/ReferenceCard",
         .anchor = {0, 0.5f},
         .at = {12, 0},
         .size = {106, 106},
         .look = Look::Panel,
         .color = uikit::kCream,
         .corner = 16},
        {.path = "TopBar/ReferenceCard/Reference", .fill = Insets::All(8), .look = Look::Picture},
        // Between the reference card (12-118) and the portrait (426-528), 8 px apart: pause
        // (126-190), reset (198-262), undo (270-334) and the reaction (340-420).
        {.path = "TopBar/Reset",
         .at = {-40, 0},
         .size = {64, 64},
         .look = Look::IconButton,
         .color = kTileOff,
         .sprite = "UI/reset"},
        {.path = "TopBar/Undo",
         .at = {32, 0},
         .size = {64, 64},
         .look = Look::IconButton,
         .color = kTileOff,
         .sprite = "UI/undo"},
        {.path = "TopBar/Portrait",
         .anchor = {1, 0.5f},
         .at = {-12, 0},
         .size = {102, 102},
         .look = Look::Flat,
         .color = uikit::kPink,
         .corner = 51},
        {.path = "TopBar/Portrait/Inner",
         .size = {90, 90},
         .look = Look::Flat,
         .color = uikit::kPanelSolid,
         .corner = 45},
        {.path = "TopBar/Portrait/Inner/CharIcon",
         .fill = Insets::All(6),
         .look = Look::Picture,
         .color = Color::Clear()},
        {.path = "TopBar/Pause",
         .anchor = {0, 0.5f},
         .at = {126, 0},
         .size = {64, 64},
         .look = Look::IconButton,
         .color = kTileOff,
         .sprite = "UI/pause"},
    };
}

void BuildTopBar(Object& root) {
    layout::Build(root, kScreen, TopBarLayout());
}

// In the top bar, left of the portrait and clear of the reset button: the customer's reaction,
// popping from its centre.
layout::Table EmojiLayout() {
    return {
        {.path = "EmojiAnimator",
         .anchor = {0.5f, 1},
         .at = DrawViewController::kEmojiRestPosition,
         .size = {80, 80},
         .pivot = Vector2{0.5f, 0.5f}},
        {.path = "EmojiAnimator/Emoji",
         .fill = Insets{},
         .look = Look::Picture,
         .sprite = "Emoji/Like_01",
         .active = false},
        // Its words on a dark pill just below it, above the drawing's band.
        {.path = "EmojiAnimator/Emoji/Caption",
         .anchor = {0.5f, 0},
         .at = {0, -14},
         .size = {120, 28},
         .look = Look::Flat,
         .color = uikit::kPanel,
         .corner = 14,
         .active = false},
        {.path = "EmojiAnimator/Emoji/Caption/Text",
         .fill = Insets{.left = 6, .right = 6},
         .look = Look::Label,
         .text = "Likes it",
         .fontSize = 18,
         .bold = true,
         .wrap = false},
    };
}

void BuildEmoji(Object& root) {
    layout::Build(root, kScreen, EmojiLayout());
    Animate(root, "EmojiAnimator", EmojiController());
    // The words follow every reaction, on the animator that is always active, whether the
    // caption shows or not.
    Object* animator = Built(root, "EmojiAnimator");
    Object* caption = Built(root, "EmojiAnimator/Emoji/Caption");
    Object* text = Built(root, "EmojiAnimator/Emoji/Caption/Text");
    if (!animator || !caption || !text) return;
    animator->AddComponent<ReactionCaption>().text = text->GetComponent<engine::ui::Text>();
    Accessibility::Track(*caption, Accessibility::Feature::Captions);
}

// The outline lesson's "press and hold here" ring and hand; the fill lesson's caption, below the
// skin's middle and clear of the gun, which the lesson holds over the canvas's centre; and where
// the fill lesson's finger goes: anywhere in the band, so just below the design.
layout::Table TutorialHintsLayout() {
    return {
        {.path = "DrawOB",
         .anchor = {0, 0},
         .at = {270, 520},
         .size = {124, 124},
         .pivot = Vector2{0.5f, 0.5f},
         .active = false},
        {.path = "DrawOB/Pulse", .fill = Insets{}, .look = Look::Picture, .sprite = GlyphPath("hold_ring")},
        {.path = "DrawOB/Hand",
         .at = {16, -28},
         .size = {104, 104},
         .look = Look::Picture,
         .sprite = "UI/hand"},
        {.path = "FillOB", .fill = Insets{}, .active = false},
        {.path = "FillOB/Caption",
         .anchor = {0.5f, 0},
         .at = {0, 300},
         .size = {400, 64},
         .look = Look::Panel,
         .panelTakesTaps = false},  // taps go on to the drawing area
        {.path = "FillOB/Caption/Label",
         .fill = Insets::All(10),
         .look = Look::Label,
         .text = "Hold still to fill the area",
         .textKey = "HOLD_TO_FILL",
         .fontSize = 24,
         .bold = true},
        {.path = "FillHandOB",
         .anchor = {0, 0},
         .at = {290, 420},
         .size = {120, 120},
         .pivot = Vector2{0.5f, 0.5f},
         .look = Look::Picture,
         .sprite = "UI/hand",
         .active = false},
    };
}

void BuildTutorialHints(Object& root) {
    layout::Build(root, kScreen, TutorialHintsLayout());
    Animate(root, "DrawOB/Pulse", LoopingAlpha("HoldPulse", "", 1, 0.25f, 1.2f));
    TapBobAt(root, "FillHandOB", "FillHandTap");
}

// The tool bar: width, colour, erase (under the ad button that unlocks it for the design) and
// vibration, 72-pixel tiles 8 apart. Right of it the done button, which the controller puts back
// at its rest position for every design: an invisible hit area, the glow its pulse swells, the
// face and the check.
layout::Table ToolBarLayout() {
    layout::Table t;
    t.push_back({.path = "ToolBar", .anchor = {0.5f, 0}, .size = {540, 132}});
    t.push_back({.path = "ToolBar/Back",
                 .fill = Insets{},
                 .look = Look::Panel,
                 .color = uikit::kPanelSolid,
                 .corner = 0,
                 .reachScreenEdges = true});
    auto tool = [&t](const char* name, int slot, std::string face) {
        constexpr float kTool = 72, kGap = 8, kLeft = 16;
        t.push_back({.path = std::string("ToolBar/") + name,
                     .anchor = {0, 0.5f},
                     .at = {kLeft + static_cast<float>(slot) * (kTool + kGap), 0},
                     .size = {kTool, kTool},
                     .look = Look::PictureButton,
                     .sprite = std::move(face)});
    };
    tool("Width", 0, kWidthOn);
    tool("Colour", 1, kColourOff);
    tool("Erase", 2, kEraseOff);
    tool("EraseAd", 2, GlyphPath("erase_ad"));
    tool("Vibration", 3, "");  // its face follows the device's setting (BuildToolBar)

    t.push_back({.path = "Done",
                 .anchor = {0.5f, 0},
                 .at = DrawViewController::kDoneRestPosition,
                 .size = {160, 84},
                 .pivot = Vector2{0.5f, 0.5f},
                 .look = Look::Flat,
                 .color = Color::Clear(),
                 .raycast = true});
    t.push_back({.path = "Done/Glow",
                 .fill = Insets{},
                 .look = Look::Flat,
                 .color = Color(uikit::kPink.r, uikit::kPink.g, uikit::kPink.b, 0),
                 .corner = uikit::kCorner});
    t.push_back({.path = "Done/Face",
                 .fill = Insets{},
                 .look = Look::Flat,
                 .color = uikit::kPink,
                 .corner = uikit::kCorner});
    t.push_back({.path = "Done/Check", .size = {76, 76}, .look = Look::Picture, .sprite = "UI/check"});
    return t;
}

void BuildToolBar(Object& root, const DrawViewController& controller) {
    layout::Build(root, kScreen, ToolBarLayout());
    if (Image* vibration = ImageAt(root, "ToolBar/Vibration"))
        vibration->sprite = Vibrations::CanVibrate() ? controller.brushOn : controller.brushOff;
    Object* done = Built(root, "Done");
    if (!done) return;
    AddButton(*done, ImageAt(*done, "Face"));
    auto& pulse = uikit::Animate(*done, DonePulse());
    pulse.restoreOnDisable = true;  // a reset or a new design puts the glow out
    pulse.SetEnabled(false);
}

// The twelve ink colours, six to a row: a light rim (so black reads on the dark panel), the ink,
// and the selection ring.
layout::Table ColourPanelLayout() {
    constexpr float kSwatch = 60, kGap = 12, kPad = 18;
    constexpr int kColumns = 6;
    constexpr float kWidth = kColumns * kSwatch + (kColumns - 1) * kGap + 2 * kPad;
    constexpr float kHeight = 2 * kSwatch + kGap + 2 * kPad;
    layout::Table t;
    t.push_back({.path = "ColourPanel",
                 .anchor = {0.5f, 0},
                 .at = {0, 150},
                 .size = {kWidth, kHeight},
                 .look = Look::Panel});
    for (size_t i = 0; i < DrawViewController::kColours.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const std::string path = "ColourPanel/Colour" + std::to_string(i);
        t.push_back({.path = path,
                     .at = {kPad + kSwatch / 2 + column * (kSwatch + kGap) - kWidth / 2,
                            kHeight / 2 - kPad - kSwatch / 2 - row * (kSwatch + kGap)},
                     .size = {kSwatch, kSwatch},
                     .look = Look::Flat,
                     .color = uikit::kGrey,
                     .corner = kSwatch / 2,
                     .raycast = true});
        t.push_back({.path = path + "/Icon",
                     .fill = Insets::All(3),
                     .look = Look::Flat,
                     .color = engine::ToColor(DrawViewController::kColours[i]),
                     .corner = kSwatch / 2 - 3});
        // The colour's shape, for players who tell inks apart by more than their colour.
        t.push_back({.path = path + "/Symbol",
                     .fill = Insets::All(13),
                     .look = Look::Picture,
                     .sprite = Accessibility::InkSymbolPath(i),
                     .active = false});
        t.push_back({.path = path + "/Selection",
                     .fill = Insets::All(-7),
                     .look = Look::Picture,
                     .sprite = GlyphPath("selected_colour"),
                     .preserveAspect = false,
                     .active = false});
    }
    return t;
}

// The entries of a panel the table built: each entry's node is "<entry><i>" under the panel, with
// its "Icon" and "Selection" pictures.
void FillEntries(BrushSettingView& view, Object& panel, const std::string& entry, size_t count,
                 bool buttonTintsIcon) {
    for (size_t i = 0; i < count; ++i) {
        Object* node = Built(panel, entry + std::to_string(i));
        if (!node) continue;
        Image* icon = ImageAt(*node, "Icon");
        Button* button = buttonTintsIcon ? &AddButton(*node, icon) : node->GetComponent<Button>();
        view.btns.push_back({button, ImageAt(*node, "Selection"), icon});
    }
}

BrushSettingView* BuildColourPanel(Object& root) {
    layout::Build(root, kScreen, ColourPanelLayout());
    Object* panel = Built(root, "ColourPanel");
    if (!panel) return nullptr;
    auto& view = panel->AddComponent<BrushSettingView>();
    // A swatch's button tints the ink, not the rim.
    FillEntries(view, *panel, "Colour", DrawViewController::kColours.size(), true);
    for (size_t i = 0; i < DrawViewController::kColours.size(); ++i)
        if (Object* symbol = Built(*panel, "Colour" + std::to_string(i) + "/Symbol"))
            Accessibility::Track(*symbol, Accessibility::Feature::InkSymbols);
    view.Bind();
    return &view;
}

// A row of three tile buttons (84 pixels, 16 apart) with an icon on each and the selection frame.
layout::Table TileRowLayout(const std::string& name, const std::array<std::string, 3>& icons) {
    constexpr float kButton = 84, kGap = 16;
    constexpr float kWidth = 3 * kButton + 2 * kGap + 36;
    layout::Table t;
    t.push_back({.path = name,
                 .anchor = {0.5f, 0},
                 .at = {0, 150},
                 .size = {kWidth, kButton + 36},
                 .look = Look::Panel});
    for (size_t i = 0; i < icons.size(); ++i) {
        const std::string path = name + "/" + name + std::to_string(i);
        t.push_back({.path = path,
                     .anchor = {0, 0.5f},
                     .at = {18 + kButton / 2 + static_cast<float>(i) * (kButton + kGap), 0},  // centre
                     .size = {kButton, kButton},
                     .pivot = Vector2{0.5f, 0.5f},  // highlights pulse around the centre
                     .look = Look::PictureButton,
                     .sprite = GlyphPath("tile")});
        // Whole pixels: the software renderer can drop a textured quad at fractional positions.
        t.push_back({.path = path + "/Icon",
                     .fill = Insets::All(std::round(kButton * 0.18f)),
                     .look = Look::Picture,
                     .sprite = icons[i]});
        t.push_back({.path = path + "/Selection",
                     .fill = Insets::All(-6),
                     .look = Look::Picture,
                     .sprite = GlyphPath("selected"),
                     .preserveAspect = false,
                     .active = false});
    }
    return t;
}

BrushSettingView* BuildTileRowPanel(Object& root, const std::string& name,
                                    const std::array<std::string, 3>& icons) {
    layout::Build(root, kScreen, TileRowLayout(name, icons));
    Object* panel = Built(root, name);
    if (!panel) return nullptr;
    auto& view = panel->AddComponent<BrushSettingView>();
    FillEntries(view, *panel, name, icons.size(), false);
    view.Bind();
    return &view;
}

// The brush rhythms (solid, dashes, dots): wired, never shown.
BrushSettingView* BuildRhythmPanel(Object& root) {
    BrushSettingView* view = BuildTileRowPanel(
        root, "RhythmPanel", {GlyphPath("rhythm_0"), GlyphPath("rhythm_1"), GlyphPath("rhythm_2")});
    if (view) view->Hide();
    return view;
}

// The tutorials' dimmer: everything but the width panel and its highlights goes under it.
void BuildTutorialDimmer(Object& root) {
    layout::Build(root, kScreen,
                  {{.path = "OBOverlayBG", .fill = Insets{}, .look = Look::Backdrop, .active = false}});
}

// The pen widths, with the gold highlights that the outline and fill lessons pulse on the medium
// and the large pen.
constexpr std::array<const char*, 2> kWidthHighlights{"WidthPanel/WidthPanel1/Highlight",
                                                      "WidthPanel/WidthPanel2/Highlight"};

layout::Table WidthHighlightsLayout() {
    layout::Table t;
    for (const char* path : kWidthHighlights)
        t.push_back({.path = path,
                     .fill = Insets::All(-14),
                     .look = Look::Picture,
                     .sprite = GlyphPath("highlight"),
                     .preserveAspect = false,
                     .active = false});
    return t;
}

BrushSettingView* BuildWidthPanel(Object& root) {
    BrushSettingView* view =
        BuildTileRowPanel(root, "WidthPanel", {"UI/pen_small", "UI/pen_medium", "UI/pen_large"});
    layout::Build(root, kScreen, WidthHighlightsLayout());
    for (const char* path : kWidthHighlights)
        Animate(root, path, LoopingAlpha("HighlightPulse", "", 1, 0.3f, 0.8f));
    return view;
}

// The pain lesson's card: the meter, the advice and a "got it" button.
layout::Table PainOverlayLayout() {
    return {
        {.path = "OBOverlayBG2",
         .size = {420, 330},
         .fill = Insets{},
         .look = Look::PopupCard,
         .active = false},
        {.path = "OBOverlayBG2/Card/Meter",
         .anchor = {0.5f, 1},
         .at = {0, -24},
         .size = {110, 110},
         .look = Look::Picture,
         .sprite = GlyphPath("pain_meter")},
        {.path = "OBOverlayBG2/Card/Text",
         .at = {0, -10},
         .size = {380, 80},
         .look = Look::Label,
         .text = "Take short breaks, or the customer will flinch!",
         .textKey = "PAIN_HINT",
         .fontSize = 24},
        {.path = "OBOverlayBG2/Card/Ok",
         .anchor = {0.5f, 0},
         .at = {0, 28},
         .size = {150, 72},
         .look = Look::Flat,
         .color = uikit::kPink,
         .corner = uikit::kCorner,
         .raycast = true},
        {.path = "OBOverlayBG2/Card/Ok/Check",
         .size = {64, 64},
         .look = Look::Picture,
         .sprite = GlyphPath("check")},
    };
}

void BuildPainOverlay(Object& root, DrawViewController& controller) {
    layout::Build(root, kScreen, PainOverlayLayout());
    Object* ok = Built(root, "OBOverlayBG2/Card/Ok");
    if (!ok) return;
    // Nothing else ends the pain tutorial: the player says they have read it.
    AddButton(*ok, ok->GetComponent<Image>())
        .onClick.AddListener([c = engine::Ref<DrawViewController>(&controller)] {
            if (auto* ctrl = c.get()) ctrl->FinishPainOB();
        });
}

// The yes/no prompt: a title over a "yes" button and a plain "no".
layout::Table PromptLayout() {
    layout::Table t = {
        {.path = "FinishPrompt",
         .size = {440, 320},
         .fill = Insets{},
         .look = Look::PopupCard,
         .canvasGroup = true,
         .active = false},
        {.path = "FinishPrompt/Card/Title",
         .anchor = {0.5f, 1},
         .at = {0, -24},
         .size = {392, 150},
         .look = Look::Label,
         .fontSize = 28,
         .bold = true},
    };
    layout::AddAnswers(t, "FinishPrompt/Card", "Yes", "YES", "No", "NO");
    return t;
}

FinishView* BuildPrompt(Object& root) {
    layout::Build(root, kScreen, PromptLayout());
    Object* node = Built(root, "FinishPrompt");
    if (!node) return nullptr;
    Object& prompt = *node;
    auto& view = prompt.AddComponent<FinishView>();
    auto click = engine::AudioSynth::ButtonClick();
    engine::AudioMixerGroup* sfx = engine::AudioMixer::Default().FindGroup("SFX");
    for (auto* target : {&view.forwardAudio, &view.backAudio}) {
        auto& source = prompt.AddComponent<engine::AudioSource>();
        source.clip = click;
        source.outputAudioMixerGroup = sfx;
        *target = &source;
    }
    if (auto* back = view.backAudio.get()) back->pitch = 0.8f;  // the refusal sounds lower

    auto& animator = uikit::Animate(prompt, PromptController());
    auto& transitions = prompt.AddComponent<VeskLibrary::ViewTransitionEvents>();
    transitions.disableOutroDelay = 0.22f;
    const engine::Ref<engine::Animator> anim(&animator);
    transitions.intro.AddListener([anim] {
        if (auto* a = anim.get()) a->Play("Intro");
    });
    transitions.outro.AddListener([anim] {
        if (auto* a = anim.get()) a->Play("Outro");
    });
    view.Bind();
    return &view;
}

// ---------------------------------------------------------------- outside the screen's tree
//
// What lies on the skin or in the world, placed from the canvas and the camera: plain references
// of the view, set here.

// The outline over the canvas, the snapshot rig that frames it, and the fill lesson's marker.
void BuildWorldParts(Object& uiRoot, DrawView& view, ScreenCapture& capture, const DrawScreenWorld& world) {
    Drawable* drawable = world.drawable.get();
    engine::SpriteRenderer* canvasRenderer =
        drawable ? drawable->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;

    const int32_t snapshotLayer = GameLayers::ScreenCap;

    // The outline lies on the skin, over both ink layers, and moves with the canvas.
    Object& outlineObject = drawable
                                ? engine::CreateObject("Outline", &drawable->gameObject())
                                : engine::Runtime::Get().CreateObject("Outline", nullptr, uiRoot.scene());
    auto& outline = outlineObject.AddComponent<engine::SpriteRenderer>();
    outline.sortingOrder = 3;
    outline.color = Color(1, 1, 1, 0.22f);
    if (canvasRenderer) outline.size = canvasRenderer->DrawnSize();
    view.outline = &outline;

    // The snapshot rig: a camera that sees only the snapshot layer, framed on the canvas.
    Object& rig = engine::Runtime::Get().CreateObject("DrawSnapshot", nullptr, uiRoot.scene());
    Object& cameraObject = engine::CreateObject("SnapshotCamera", &rig);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.cullingMask = 1 << snapshotLayer;
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = Color::Clear();
    camera.SetEnabled(false);  // renders only when asked
    Vector3 canvasCentre{0, 0, 0};
    if (drawable) {
        canvasCentre = drawable->transform().position();
        const Vector2 drawn = canvasRenderer ? canvasRenderer->DrawnSize() : Vector2(5.12f, 5.12f);
        camera.orthographicSize = drawn.y * drawable->transform().lossyScale().y / 2;
    }
    cameraObject.transform().SetPosition(canvasCentre + Vector3(0, 0, -10));
    capture.cam = &camera;

    Object& screenCapObject = engine::CreateObject("ScreenCap", &rig);
    screenCapObject.layer = snapshotLayer;
    screenCapObject.transform().SetPosition(canvasCentre);
    auto& screenCap = screenCapObject.AddComponent<engine::SpriteRenderer>();
    if (canvasRenderer) screenCap.size = canvasRenderer->DrawnSize();
    screenCap.sortingOrder = -10;
    screenCapObject.SetActive(false);  // the design behind a snapshot, only when someone wants it
    view.screenCap = &screenCap;

    // The fill tutorial's marker on the skin, where the lesson holds the gun.
    Object& marker = engine::CreateObject("FillOBImage", view.fillOB.get());
    Vector3 markerAt = canvasCentre;
    if (auto* cam = world.worldCamera.get()) {
        const Vector3 centre = cam->WorldToScreenPoint(canvasCentre);
        const Vector2 lesson = world.drawable ? world.drawable->fillLessonPoint : Vector2(270, 480);
        markerAt = cam->ScreenToWorldPoint({lesson.x, lesson.y, centre.z});
        markerAt.z = canvasCentre.z;
    }
    marker.transform().SetPosition(markerAt);
    auto& markerRenderer = marker.AddComponent<engine::SpriteRenderer>();
    markerRenderer.sprite = Glyph("fill_target");
    markerRenderer.color = Color(0, 0, 0, 0.5f);
    markerRenderer.sortingOrder = 4;
    markerRenderer.size = {1.4f, 1.4f};
    view.fillOBImage = &markerRenderer;
}

// The canvas starts the lessons' first steps and shows the fill lesson's hand.
void WireCanvas(Drawable& drawable, DrawViewController& controller, DrawView& view) {
    const engine::Ref<DrawViewController> c(&controller);
    drawable.session.StartFirstOBStep = [c] {
        if (auto* ctrl = c.get()) ctrl->StartFirstOBStep();
    };
    drawable.session.StartFillFirstOBStep = [c] {
        if (auto* ctrl = c.get()) ctrl->StartFillFirstOBStep();
    };
    drawable.session.FinishFillOB = [c] {
        if (auto* ctrl = c.get()) ctrl->FinishFillOB();
    };
    drawable.session.StartPainFirstOB = [c] {
        if (auto* ctrl = c.get()) ctrl->StartPainFirstOB();
    };
    drawable.session.SetFillHandOBActive = [v = engine::Ref<DrawView>(&view)](bool active) {
        if (auto* hand = v ? v->fillHandOB.get() : nullptr) hand->SetActive(active);
    };
    // Which customers feel the needle: see PainSchedule.
    drawable.session.PainPlays = [] {
        return PainSchedule::PainPlays(AdHelper::LevelCompleted(),
                                       engine::Settings::GetInt(SettingsKeys::NumOfGames, 0),
                                       Drawable::tuning.painMechanicLevelTrigger);
    };
}

// The customer flow's pictures when it has none to offer: a random one of the generated art.
std::shared_ptr<engine::Sprite> DefaultEmoji(GameEvents::EmojiType type) {
    static constexpr std::array<const char*, 4> kNames{"Love", "Like", "Annoyed", "Mad"};
    const auto index = static_cast<size_t>(type);
    if (index >= kNames.size()) return nullptr;
    const int pick = engine::Random::Range(1, 4);
    return uikit::Sprite(std::string("Emoji/") + kNames[index] + "_0" + std::to_string(pick));
}

// The controller stays active with the game: the probe and the hand hint run from it. It gets the
// tools' pictures, the scene's checker and the customer flow's fallback emoji.
DrawViewController& BuildController(Object& uiRoot, const DrawScreenWorld& world) {
    Object& controllerObject = uikit::Fill(uiRoot, "DrawViewController");
    auto& controller = controllerObject.AddComponent<DrawViewController>();
    controller.brushSizeOn = uikit::Sprite(kWidthOn);
    controller.brushSizeOff = uikit::Sprite(kWidthOff);
    controller.brushColorOn = uikit::Sprite(kColourOn);
    controller.brushColorOff = uikit::Sprite(kColourOff);
    controller.brushTypeOn = uikit::Sprite(kEraseOn);
    controller.brushTypeOff = uikit::Sprite(kEraseOff);
    controller.brushOn = uikit::Sprite(kVibrationOn);
    controller.brushOff = uikit::Sprite(kVibrationOff);
    controller.completitionChecker = world.checker;
    controller.emojiPicture = DefaultEmoji;
    return controller;
}

// The canvas and the gun, which the screen shows and hides with itself; the canvas gets a mask
// texture when the canvas builder gave it none.
void WireWorld(DrawView& view, DrawViewController& controller, const DrawScreenWorld& world) {
    Drawable* drawable = world.drawable.get();
    if (!drawable) {
        engine::Log::Warning("BuildDrawScreen: no canvas; the drawing screen shows no skin");
        view.brush = world.brush;
        return;
    }
    view.drawable = &drawable->gameObject();
    view.brush = world.brush ? world.brush : drawable->brush;
    if (!drawable->maskLayer) {
        if (drawable->awoken())
            engine::Log::Error(
                "BuildDrawScreen: the canvas woke without a mask texture; designs are not protected");
        const engine::SpriteRenderer* renderer =
            drawable->gameObject().GetComponent<engine::SpriteRenderer>();
        const auto& layer1 = renderer && renderer->sprite ? renderer->sprite->texture() : nullptr;
        if (layer1 && !drawable->awoken())
            drawable->maskLayer =
                std::make_shared<engine::Texture2D>(layer1->width(), layer1->height(), "Mask");
    }
    controller.maskImg = drawable->maskLayer;
    controller.drawImg = drawable->gameObject().GetComponent<engine::SpriteRenderer>();
}

// The live feedback, which scores the drawing against the reference picture while the screen is
// up.
ScreenCapture& BuildLiveFeedback(Object& root, const DrawView& view, DrawViewController& controller,
                                 const DrawScreenWorld& world) {
    Object& captureObject = engine::CreateObject("ScreenCapture", &root);
    auto& capture = captureObject.AddComponent<ScreenCapture>();
    capture.refImage = view.refImg;
    capture.completitionChecker = world.checker;
    capture.drawImg = controller.drawImg;
    controller.originalImg = view.refImg;
    return capture;
}

}  // namespace

namespace {

// Left-handed play puts the tools on the right and the done button on the left.
void MirrorToolsForLeftHand(Object& root) {
    auto& placement = root.AddComponent<LeftHandPlacement>();
    for (const char* path :
         {"ToolBar/Width", "ToolBar/Colour", "ToolBar/Erase", "ToolBar/EraseAd", "ToolBar/Vibration", "Done"})
        if (Object* node = Built(root, path)) placement.Add(engine::ui::RectTransform::Of(*node));
}

}  // namespace

DrawScreen BuildDrawScreen(Object& uiRoot, const DrawScreenWorld& world) {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.BeginBuild();

    DrawViewController& controller = BuildController(uiRoot, world);
    // The screen's root; the canvas group is the home screen's fade.
    Object& root = uikit::Fill(uiRoot, "DrawView");
    root.AddComponent<engine::ui::CanvasGroup>();
    root.AddComponent<VeskLibrary::SafeArea>();  // the bars clear of notches and rounded corners
    auto& view = root.AddComponent<DrawView>();
    controller.drawView = &view;
    WireWorld(view, controller, world);

    BuildDrawingArea(root);
    BuildTopBar(root);
    BuildEmoji(root);
    BuildTutorialHints(root);
    BuildToolBar(root, controller);
    controller.brushColorView = BuildColourPanel(root);
    controller.brushTypeView = BuildRhythmPanel(root);
    BuildTutorialDimmer(root);
    controller.brushWidthView = BuildWidthPanel(root);
    BuildPainOverlay(root, controller);
    FinishView* prompt = BuildPrompt(root);
    controller.finishView = prompt;
    MirrorToolsForLeftHand(root);
    view.Bind();
    // What the outline and fill lessons switch off while they coach.
    view.obButtons = {view.brushWidth, view.brushColor, view.brushType, view.watchAdForErase,
                      view.brushOn,    view.done,       view.resetBtn};
    view.ob2Buttons = view.obButtons;

    ScreenCapture& capture = BuildLiveFeedback(root, view, controller, world);
    BuildWorldParts(uiRoot, view, capture, world);
    if (Drawable* drawable = world.drawable.get()) WireCanvas(*drawable, controller, view);
    if (engine::ui::Button* undo = view.undoBtn.get()) {
        undo->gameObject().AddComponent<UndoButton>();
    }

    view.Hide();
    rt.EndBuild();
    return DrawScreen{&root, &controller, &view, prompt, &capture};
}

namespace {

// The tutorials' canvas: the hint, a caption that the lesson moves to its point, and the press
// and hold lesson's point, between the canvas and the tool panels. The caption stays up for the
// whole outline lesson, so it sits above the taller colour panel (whose top is at 318) as well as
// the width panel the lesson asks the player to use, and below the canvas (from 453).
layout::Table TutorialsLayout() {
    return {
        {.path = "Hint",
         .anchor = {0, 0},
         .at = {270, 380},
         .size = {440, 70},
         .pivot = Vector2{0.5f, 0.5f},
         .look = Look::Panel,
         .color = uikit::kPanelSolid,
         .panelTakesTaps = false},  // a hint, not a control
        {.path = "Hint/Label", .fill = Insets::All(10), .look = Look::Label, .fontSize = 24, .bold = true},
        {.path = "PressAndHoldPoint", .anchor = {0, 0}, .at = {270, 380}, .size = {1, 1}},
    };
}

}  // namespace

engine::Ref<TutorialsController> BuildTutorials(engine::Scene& scene, int sortOrder) {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.BeginBuild();
    Object& root = rt.CreateObject("Tutorials", nullptr, &scene);
    RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortOrder = sortOrder;
    layout::Build(root, "tutorials", TutorialsLayout());
    auto& hintView = root.AddComponent<TutorialHintView>();
    hintView.Bind();

    auto hints = std::make_shared<HintDataSet>();
    hints->PressAndHoldHintData = std::make_shared<HintData>();
    if (Object* point = root.Find("PressAndHoldPoint"))
        hints->PressAndHoldHintData->Point = &RectTransform::Of(*point);
    hints->PressAndHoldHintData->Text =
        TarvoLocalization::GetOr("PRESS_AND_HOLD", "Press and hold on the skin, then trace the lines");

    auto& controller = root.AddComponent<TutorialsController>();
    controller._tutorialsCanvas = &canvas;
    controller._tutorialHintView = &hintView;
    controller.hintDataSet = std::move(hints);
    rt.EndBuild();
    return &controller;
}
