#include "game/scenes/DrawScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Vibrations.h"
#include "game/drawing/BrushSettingView.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/FinishView.h"
#include "game/drawing/ScreenCapture.h"
#include "game/library/PointerListener.h"
#include "game/library/ViewTransitionEvents.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/scenes/UiKit.h"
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

namespace {

// The reset button's back: the tool tiles' off colour.
constexpr Color kTileOff{0x3a / 255.f, 0x33 / 255.f, 0x40 / 255.f, 1};

// The drawing screen's own glyphs, drawn by the art generator (tools/art/DrawGlyphs.cpp).
std::shared_ptr<engine::Sprite> Glyph(const std::string& name) {
    return uikit::Sprite("UI/Draw/" + name);
}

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

engine::Animator& AddAnimator(Object& object, std::shared_ptr<const engine::AnimatorController> controller) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

// ---------------------------------------------------------------- widgets

// A button whose picture is the whole face (the tool buttons swap it for their on/off state).
Button& PictureButton(Object& node, std::shared_ptr<engine::Sprite> picture) {
    auto& face = node.AddComponent<Image>();
    face.sprite = std::move(picture);
    auto& button = node.AddComponent<Button>();
    button.targetGraphic = &face;
    return button;
}

// A node centred on `centre` of its parent's rectangle (measured from its lower-left corner).
Object& Centred(Object& parent, const std::string& name, Vector2 centre, Vector2 size) {
    Object& o = engine::CreateObject(name, &parent);
    RectTransform& rect = RectTransform::Of(o);
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return o;
}

Object& Hidden(Object& o) {
    o.SetActive(false);
    return o;
}

// ---------------------------------------------------------------- the screen's parts

void BuildTopBar(Object& root, DrawView& view) {
    // 120 pixels: the canvas's top row lies just below it (see DrawingWorld.h).
    Object& bar = uikit::Node(root, "TopBar", {0.5f, 1}, {0, 0}, {540, 120});
    uikit::Panel(bar, uikit::kPanelSolid, 0);  // solid: the home screen's counters lie under it

    // The design to copy, on a light card so dark outlines read.
    Object& card = uikit::Node(bar, "ReferenceCard", {0, 0.5f}, {12, 0}, {106, 106});
    uikit::Panel(card, uikit::kCream, 16);
    Object& picture = uikit::Fill(card, "Reference", 8);
    view.refImg = &uikit::Picture(picture, nullptr);

    Object& reset = uikit::Node(bar, "Reset", {0.5f, 0.5f}, {0, 0}, {72, 72});
    view.resetBtn = &uikit::IconButton(reset, uikit::Sprite("UI/reset"), kTileOff);

    // The customer, in a round frame.
    Object& portrait = uikit::Node(bar, "Portrait", {1, 0.5f}, {-12, 0}, {102, 102});
    uikit::Flat(portrait, uikit::kPink, 51);
    Object& inner = uikit::Node(portrait, "Inner", {0.5f, 0.5f}, {0, 0}, {90, 90});
    uikit::Flat(inner, uikit::kPanelSolid, 45);
    Object& icon = uikit::Fill(inner, "CharIcon", 6);
    view.charIcon = &uikit::Picture(icon, nullptr, Color::Clear());  // until a customer sits down
}

void BuildEmoji(Object& root, DrawView& view) {
    // Below the portrait, over the top right of the skin: the customer's reaction.
    Object& reaction =
        uikit::Node(root, "EmojiAnimator", {0.5f, 1}, DrawViewController::kEmojiRestPosition, {104, 104});
    RectTransform::Of(reaction).pivot = {0.5f, 0.5f};  // pops from its centre
    view.emojiAnimator = &AddAnimator(reaction, EmojiController());
    Object& face = uikit::Fill(reaction, "Emoji");
    view.emoji = &uikit::Picture(face, uikit::Sprite("Emoji/Like_01"));
    Hidden(face);
}

void BuildDrawingArea(Object& root, DrawView& view) {
    // Taps over the skin close the colour panel; the canvas reads the finger itself.
    Object& area = engine::CreateObject("DrawingArea", &root);
    RectTransform::Of(area).anchorMin = {0, 0.37f};
    RectTransform::Of(area).anchorMax = {1, 0.85f};
    RectTransform::Of(area).sizeDelta = {0, 0};
    uikit::Flat(area, Color::Clear(), 0, true);
    auto& cancel = area.AddComponent<VeskLibrary::PointerListener>();
    cancel.transition = engine::ui::Selectable::Transition::None;
    view.cancelBtn = &cancel;

    Object& hand = Centred(root, "HandAnim", {300, 560}, {120, 120});
    uikit::Picture(hand, uikit::Sprite("UI/hand"));
    AddAnimator(hand, TapBob("HandTap", RectTransform::Of(hand).anchoredPosition));
    view.handAnim = &Hidden(hand);
}

// One entry of a panel: button, selection mark and icon.
BrushSettingView::ButtonData PanelButton(Object& panel, const std::string& name, Vector2 at, float size,
                                         std::shared_ptr<engine::Sprite> face,
                                         std::shared_ptr<engine::Sprite> icon,
                                         std::shared_ptr<engine::Sprite> mark) {
    Object& node = uikit::Node(panel, name, {0, 0.5f}, at, {size, size});
    RectTransform::Of(node).pivot = {0.5f, 0.5f};  // highlights pulse around the centre
    BrushSettingView::ButtonData data;
    data.btn = &PictureButton(node, std::move(face));
    // Whole pixels: the software renderer can drop a textured quad at fractional positions.
    Object& iconNode = uikit::Fill(node, "Icon", std::round(size * 0.18f));
    data.icon = &uikit::Picture(iconNode, std::move(icon));
    Object& markNode = uikit::Fill(node, "Selection", -6);
    data.selection = &uikit::Picture(markNode, std::move(mark), Color::White(), false);
    Hidden(markNode);
    return data;
}

BrushSettingView& BuildWidthPanel(Object& root, const std::string& name,
                                  const std::vector<std::shared_ptr<engine::Sprite>>& icons,
                                  const std::shared_ptr<engine::Sprite>& tile,
                                  const std::shared_ptr<engine::Sprite>& mark) {
    constexpr float kButton = 84, kGap = 16;
    const float width = 3 * kButton + 2 * kGap + 36;
    Object& panel = uikit::Node(root, name, {0.5f, 0}, {0, 150}, {width, kButton + 36});
    uikit::Panel(panel);
    auto& view = panel.AddComponent<BrushSettingView>();
    view.bg = &panel;
    for (size_t i = 0; i < icons.size(); ++i) {
        const float x = 18 + kButton / 2 + static_cast<float>(i) * (kButton + kGap);  // centre
        view.btns.push_back(
            PanelButton(panel, name + std::to_string(i), {x, 0}, kButton, tile, icons[i], mark));
    }
    return view;
}

BrushSettingView& BuildColourPanel(Object& root, const std::shared_ptr<engine::Sprite>& mark) {
    constexpr float kSwatch = 60, kGap = 12, kPad = 18;
    constexpr int kColumns = 6;
    const float width = kColumns * kSwatch + (kColumns - 1) * kGap + 2 * kPad;
    const float height = 2 * kSwatch + kGap + 2 * kPad;
    Object& panel = uikit::Node(root, "ColourPanel", {0.5f, 0}, {0, 150}, {width, height});
    uikit::Panel(panel);
    auto& view = panel.AddComponent<BrushSettingView>();
    view.bg = &panel;
    for (size_t i = 0; i < DrawViewController::kColours.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const Vector2 at{kPad + kSwatch / 2 + column * (kSwatch + kGap) - width / 2,
                         height / 2 - kPad - kSwatch / 2 - row * (kSwatch + kGap)};
        Object& node = uikit::Node(panel, "Colour" + std::to_string(i), {0.5f, 0.5f}, at, {kSwatch, kSwatch});
        // A light rim, so black reads on the dark panel.
        uikit::Flat(node, uikit::kGrey, kSwatch / 2, true);
        auto& button = node.AddComponent<Button>();
        Object& swatch = uikit::Fill(node, "Icon", 3);
        Image& ink = uikit::Flat(swatch, engine::ToColor(DrawViewController::kColours[i]), kSwatch / 2 - 3);
        button.targetGraphic = &ink;
        Object& markNode = uikit::Fill(node, "Selection", -7);
        Image& ring = uikit::Picture(markNode, mark, Color::White(), false);
        Hidden(markNode);
        view.btns.push_back({&button, &ring, &ink});
    }
    return view;
}

void BuildToolBar(Object& root, DrawView& view, DrawViewController& controller) {
    Object& bar = uikit::Node(root, "ToolBar", {0.5f, 0}, {0, 0}, {540, 132});
    uikit::Panel(bar, uikit::kPanelSolid, 0);
    constexpr float kTool = 72, kGap = 8, kLeft = 16;
    auto slot = [&](int i, const std::string& name) -> Object& {
        return uikit::Node(bar, name, {0, 0.5f}, {kLeft + static_cast<float>(i) * (kTool + kGap), 0},
                           {kTool, kTool});
    };
    view.brushWidth = &PictureButton(slot(0, "Width"), controller.brushSizeOn);
    view.brushColor = &PictureButton(slot(1, "Colour"), controller.brushColorOff);
    // The erase tool, under the ad button that unlocks it for the design.
    view.brushType = &PictureButton(slot(2, "Erase"), controller.brushTypeOff);
    view.watchAdForErase = &PictureButton(slot(2, "EraseAd"), Glyph("erase_ad"));
    view.brushOn = &PictureButton(slot(3, "Vibration"),
                                  Vibrations::CanVibrate() ? controller.brushOn : controller.brushOff);

    // Right of the tool bar; the controller puts it back at its rest position for every design.
    Object& done = uikit::Node(root, "Done", {0.5f, 0}, DrawViewController::kDoneRestPosition, {160, 84});
    RectTransform::Of(done).pivot = {0.5f, 0.5f};
    uikit::Flat(done, Color::Clear(), 0, true);  // the hit area
    Object& glow = uikit::Fill(done, "Glow");
    uikit::Flat(glow, Color(uikit::kPink.r, uikit::kPink.g, uikit::kPink.b, 0), uikit::kCorner);
    Object& face = uikit::Fill(done, "Face");
    Image& faceImage = uikit::Flat(face, uikit::kPink, uikit::kCorner);
    auto& doneButton = done.AddComponent<Button>();
    doneButton.targetGraphic = &faceImage;
    Object& check = uikit::Node(done, "Check", {0.5f, 0.5f}, {0, 0}, {76, 76});
    uikit::Picture(check, uikit::Sprite("UI/check"));
    view.done = &doneButton;
    auto& pulse = AddAnimator(done, DonePulse());
    pulse.restoreOnDisable = true;  // a reset or a new design puts the glow out
    pulse.SetEnabled(false);
    view.doneAnimator = &pulse;
}

Object& HintCaption(Object& parent, const std::string& name, Vector2 at, const std::string& text) {
    Object& caption = uikit::Node(parent, name, {0.5f, 0}, at, {400, 64});
    uikit::Panel(caption).raycastTarget = false;  // taps go on to the drawing area
    Object& label = uikit::Fill(caption, "Label", 10);
    uikit::Label(label, text, 24, uikit::kCream, true);
    return caption;
}

void BuildTutorialHints(Object& root, DrawView& view) {
    // Outline tutorial, step 2: where to press and hold.
    Object& drawOB = Centred(root, "DrawOB", {270, 520}, {124, 124});
    Object& pulse = uikit::Fill(drawOB, "Pulse");
    uikit::Picture(pulse, Glyph("hold_ring"));
    AddAnimator(pulse, LoopingAlpha("HoldPulse", "", 1, 0.25f, 1.2f));
    Object& hand = uikit::Node(drawOB, "Hand", {0.5f, 0.5f}, {16, -28}, {104, 104});
    uikit::Picture(hand, uikit::Sprite("UI/hand"));
    view.drawOB = &Hidden(drawOB);

    // Fill tutorial, step 2: hold the wide pen still. The caption sits below the skin's middle,
    // clear of the gun, which the lesson holds over the canvas's centre.
    Object& fillOB = engine::CreateObject("FillOB", &root);
    RectTransform::Of(fillOB).Stretch();
    HintCaption(fillOB, "Caption", {0, 300},
                TarvoLocalization::GetOr("HOLD_TO_FILL", "Hold still to fill the area"));
    view.fillOB = &Hidden(fillOB);
    // Where the finger goes: anywhere in the band, so just below the design.
    Object& fillHand = Centred(root, "FillHandOB", {290, 420}, {120, 120});
    uikit::Picture(fillHand, uikit::Sprite("UI/hand"));
    AddAnimator(fillHand, TapBob("FillHandTap", RectTransform::Of(fillHand).anchoredPosition));
    view.fillHandOB = &Hidden(fillHand);
}

void BuildPainOverlay(Object& root, DrawView& view, DrawViewController& controller) {
    Object& overlay = engine::CreateObject("OBOverlayBG2", &root);
    RectTransform::Of(overlay).Stretch();
    Object& card = uikit::PopupCard(overlay, {420, 330});
    Object& meter = uikit::Node(card, "Meter", {0.5f, 1}, {0, -24}, {110, 110});
    uikit::Picture(meter, Glyph("pain_meter"));
    Object& text = uikit::Node(card, "Text", {0.5f, 0.5f}, {0, -10}, {380, 80});
    uikit::Label(
        text, TarvoLocalization::GetOr("PAIN_HINT", "Take short breaks, or the customer will flinch!"), 24);
    Object& ok = uikit::Node(card, "Ok", {0.5f, 0}, {0, 28}, {150, 72});
    uikit::Flat(ok, uikit::kPink, uikit::kCorner, true);
    auto& okButton = ok.AddComponent<Button>();
    okButton.targetGraphic = ok.GetComponent<Image>();
    Object& check = uikit::Node(ok, "Check", {0.5f, 0.5f}, {0, 0}, {64, 64});
    uikit::Picture(check, Glyph("check"));
    // Nothing else ends the pain tutorial: the player says they have read it.
    okButton.onClick.AddListener([c = engine::Ref<DrawViewController>(&controller)] {
        if (auto* ctrl = c.get()) ctrl->FinishPainOB();
    });
    view.obOverlayBG2 = &Hidden(overlay);
}

FinishView& BuildPrompt(Object& root) {
    Object& prompt = engine::CreateObject("FinishPrompt", &root);
    RectTransform::Of(prompt).Stretch();
    prompt.AddComponent<engine::ui::CanvasGroup>();
    Object& card = uikit::PopupCard(prompt, {440, 320});
    Object& title = uikit::Node(card, "Title", {0.5f, 1}, {0, -24}, {392, 150});
    auto& titleText = uikit::Label(title, "", 28, uikit::kCream, true);

    Object& yes = uikit::Node(card, "Yes", {0.5f, 0}, {88, 36}, {184, 76});
    Button& yesButton = uikit::TextButton(yes, TarvoLocalization::GetOr("YES", "Yes"));
    Object& no = uikit::Node(card, "No", {0.5f, 0}, {-104, 42}, {150, 64});
    Button& noButton = uikit::LinkButton(no, TarvoLocalization::GetOr("NO", "No"));

    auto& view = prompt.AddComponent<FinishView>();
    view.bg = &prompt;
    view.titleText = &titleText;
    view.yesBtn = &yesButton;
    view.noBtn = &noButton;
    auto click = engine::AudioSynth::ButtonClick();
    engine::AudioMixerGroup* sfx = engine::AudioMixer::Default().FindGroup("SFX");
    for (auto* target : {&view.forwardAudio, &view.backAudio}) {
        auto& source = prompt.AddComponent<engine::AudioSource>();
        source.clip = click;
        source.outputAudioMixerGroup = sfx;
        *target = &source;
    }
    if (auto* back = view.backAudio.get()) back->pitch = 0.8f;  // the refusal sounds lower

    auto& animator = AddAnimator(prompt, PromptController());
    auto& transitions = prompt.AddComponent<VeskLibrary::ViewTransitionEvents>();
    transitions.disableOutroDelay = 0.22f;
    const engine::Ref<engine::Animator> anim(&animator);
    transitions.intro.AddListener([anim] {
        if (auto* a = anim.get()) a->Play("Intro");
    });
    transitions.outro.AddListener([anim] {
        if (auto* a = anim.get()) a->Play("Outro");
    });
    view.viewTransitionEvents = &transitions;
    Hidden(prompt);
    return view;
}

void BuildWorldParts(Object& uiRoot, DrawView& view, ScreenCapture& capture, const DrawScreenWorld& world) {
    Drawable* drawable = world.drawable.get();
    engine::SpriteRenderer* canvasRenderer =
        drawable ? drawable->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;

    // The snapshot layer; named here unless the scene named it already.
    int32_t snapshotLayer = engine::LayerMask::NameToLayer("ScreenCap");
    if (snapshotLayer < 0) {
        snapshotLayer = 30;
        engine::LayerMask::SetLayerName(snapshotLayer, "ScreenCap");
    }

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
    Hidden(screenCapObject);  // the design behind a snapshot, only when someone wants it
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
        if (auto* hand = v ? v->FillHandOB() : nullptr) hand->SetActive(active);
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

}  // namespace

DrawScreen BuildDrawScreen(Object& uiRoot, const DrawScreenWorld& world) {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.BeginBuild();

    // The controller stays active with the game: the probe and the hand hint run from it.
    Object& controllerObject = engine::CreateObject("DrawViewController", &uiRoot);
    RectTransform::Of(controllerObject).Stretch();
    auto& controller = controllerObject.AddComponent<DrawViewController>();
    controller.brushSizeOn = Glyph("width_on");
    controller.brushSizeOff = Glyph("width_off");
    controller.brushColorOn = Glyph("colour_on");
    controller.brushColorOff = Glyph("colour_off");
    controller.brushTypeOn = Glyph("erase_on");
    controller.brushTypeOff = Glyph("erase_off");
    controller.brushOn = Glyph("vibration_on");
    controller.brushOff = Glyph("vibration_off");
    controller.completitionChecker = world.checker;
    controller.emojiPicture = DefaultEmoji;

    // The screen's root; the canvas group is the home screen's fade.
    Object& root = engine::CreateObject("DrawView", &uiRoot);
    RectTransform::Of(root).Stretch();
    root.AddComponent<engine::ui::CanvasGroup>();
    auto& view = root.AddComponent<DrawView>();
    view.bg = &root;
    controller.drawView = &view;

    Drawable* drawable = world.drawable.get();
    if (drawable) {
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
    } else {
        engine::Log::Warning("BuildDrawScreen: no canvas; the drawing screen shows no skin");
        view.brush = world.brush;
    }

    // Back to front.
    BuildDrawingArea(root, view);
    BuildTopBar(root, view);
    BuildEmoji(root, view);
    BuildTutorialHints(root, view);
    BuildToolBar(root, view, controller);

    const auto mark = Glyph("selected");
    controller.brushColorView = &BuildColourPanel(root, Glyph("selected_colour"));
    std::vector<std::shared_ptr<engine::Sprite>> rhythms{Glyph("rhythm_0"), Glyph("rhythm_1"),
                                                         Glyph("rhythm_2")};
    controller.brushTypeView = &BuildWidthPanel(root, "RhythmPanel", rhythms, Glyph("tile"), mark);
    controller.brushTypeView->Hide();

    // The tutorials' dimmer: everything but the width panel and its highlight goes under it.
    Object& overlay = engine::CreateObject("OBOverlayBG", &root);
    RectTransform::Of(overlay).Stretch();
    uikit::Backdrop(overlay);
    view.obOverlayBG = &Hidden(overlay);

    std::vector<std::shared_ptr<engine::Sprite>> dots{
        uikit::Sprite("UI/pen_small"), uikit::Sprite("UI/pen_medium"), uikit::Sprite("UI/pen_large")};
    BrushSettingView& widths = BuildWidthPanel(root, "WidthPanel", dots, Glyph("tile"), mark);
    controller.brushWidthView = &widths;
    view.obMediumSize = widths.btns[1].btn;
    view.obFillSize = widths.btns[2].btn;
    const auto highlight = Glyph("highlight");
    for (auto [index, slot] :
         {std::pair{size_t{1}, &view.ob1ButtonHighlight}, std::pair{size_t{2}, &view.ob2ButtonHighlight}}) {
        Object& node = uikit::Fill(widths.btns[index].btn->gameObject(), "Highlight", -14);
        uikit::Picture(node, highlight, Color::White(), false);
        AddAnimator(node, LoopingAlpha("HighlightPulse", "", 1, 0.3f, 0.8f));
        *slot = &Hidden(node);
    }

    view.obButtons = {view.brushWidth, view.brushColor, view.brushType, view.watchAdForErase,
                      view.brushOn,    view.done,       view.resetBtn};
    view.ob2Buttons = view.obButtons;

    BuildPainOverlay(root, view, controller);
    FinishView& prompt = BuildPrompt(root);
    controller.finishView = &prompt;

    // The live feedback runs while the screen is up.
    Object& captureObject = engine::CreateObject("ScreenCapture", &root);
    auto& capture = captureObject.AddComponent<ScreenCapture>();
    capture.refImage = view.refImg;
    capture.completitionChecker = world.checker;
    capture.drawImg = controller.drawImg;
    controller.originalImg = view.refImg;

    BuildWorldParts(uiRoot, view, capture, world);
    if (drawable) WireCanvas(*drawable, controller, view);

    view.Hide();
    rt.EndBuild();
    return DrawScreen{&root, &controller, &view, &prompt, &capture};
}

engine::Ref<TutorialsController> BuildTutorials(engine::Scene& scene, int sortOrder) {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.BeginBuild();
    Object& root = rt.CreateObject("Tutorials", nullptr, &scene);
    RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortOrder = sortOrder;

    // The hint: a caption that the lesson moves to its point.
    Object& wrapper = Centred(root, "Hint", {270, 322}, {440, 70});
    uikit::Panel(wrapper, uikit::kPanelSolid).raycastTarget = false;  // a hint, not a control
    Object& label = uikit::Fill(wrapper, "Label", 10);
    auto& text = uikit::Label(label, "", 24, uikit::kCream, true);
    auto& hintView = root.AddComponent<TutorialHintView>();
    hintView._lbl = &text;
    hintView._wrapper = &RectTransform::Of(wrapper);

    // Just under the skin's band, above the width panel the lesson asks the player to use.
    Object& point = uikit::Node(root, "PressAndHoldPoint", {0, 0}, {270, 322}, {1, 1});
    auto hints = std::make_shared<HintDataSet>();
    hints->PressAndHoldHintData = std::make_shared<HintData>();
    hints->PressAndHoldHintData->Point = &RectTransform::Of(point);
    hints->PressAndHoldHintData->Text =
        TarvoLocalization::GetOr("PRESS_AND_HOLD", "Press and hold on the skin, then trace the lines");

    auto& controller = root.AddComponent<TutorialsController>();
    controller._tutorialsCanvas = &canvas;
    controller._tutorialHintView = &hintView;
    controller.hintDataSet = std::move(hints);
    rt.EndBuild();
    return &controller;
}
