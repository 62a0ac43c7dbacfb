#include "game/scenes/ResultScreen.h"
#include "game/library/ScreenFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/library/CurvedText.h"
#include "game/library/ViewTransitionEvents.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/CompleteToastView.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::RectTransform;
using layout::Insets;
using layout::Look;
using layout::Node;
using Clip = engine::AnimationClip::Builder;

// ---- the layers' geometry
// The panel's layer: the whole screen in layout units, drawn at 0.6.
constexpr float kLayerScale = 0.6f;
constexpr Vector2 kLayerSize{540 / kLayerScale, 960 / kLayerScale};
// The result panel: 250 layout units up, drawn at 0.7 of the layer (so 0.42 on screen).
constexpr float kToastShift = 250;
constexpr float kToastScale = 0.7f;
constexpr float kContentScale = kLayerScale * kToastScale;
// Where the panel's centre lands on the screen.
constexpr Vector2 kContentCentre{270, 480 + kToastShift* kLayerScale};

// The layers' paths. Content's nodes are placed in screen pixels; so are Effects' nodes.
const std::string kLayer = "Background/Layer";
const std::string kEffects = kLayer + "/SettingsBGHolder/Effects";
const std::string kContent = kLayer + "/CompleteToast/Content";
const std::string kCelebration = kEffects + "/CelebrationSection";

// Warm skin behind the two pictures, so ink on a transparent canvas reads as on a customer.
constexpr Color kSkinCard{0.96f, 0.88f, 0.80f, 1};
constexpr Color kDeepTeal{0.0f, 0.45f, 0.40f, 1};
constexpr Color kAdGlow{uikit::kTeal.r, uikit::kTeal.g, uikit::kTeal.b, 0.7f};

// The result's pictures (tools/art/ResultGlyphs.cpp): white shapes the images tint.
constexpr const char* kStar = "UI/Result/star";
constexpr const char* kStarFrame = "UI/Result/star_frame";
constexpr const char* kRays = "UI/Result/rays";
constexpr const char* kGlow = "UI/Result/glow";
constexpr const char* kRing = "UI/Result/ring";
constexpr const char* kPlay = "UI/Result/play";
constexpr const char* kDot = "UI/Result/dot";
constexpr const char* kBackdrop = "UI/Result/backdrop";
constexpr const char* kCash = "UI/cash";

// The three stars: where they sit (screen pixels) and how big they are.
struct StarSpot {
    const char* name;
    Vector2 centre;
    float size;
};
constexpr std::array<StarSpot, 3> kStars{
    {{"Star1", {150, 732}, 100}, {"Star2", {270, 756}, 124}, {"Star3", {390, 732}, 100}}};
constexpr int kSparks = 8;

// Confetti: pieces falling in a loop from the top of the screen to behind the stars.
constexpr int kConfettiPieces = 14;
constexpr float kConfettiLoop = 3.2f;
constexpr float kConfettiTop = 930;
constexpr float kConfettiBottom = 600;
float ConfettiX(int i) {
    return 40 + static_cast<float>((i * 173) % 460);
}

// Coins flying from the cash window to the home screen's cash counter.
constexpr int kCoins = 7;
constexpr Vector2 kCoinsFrom{270, 330};

// The two pulsing glows behind the ad buttons.
struct GlowSpot {
    const char* name;
    Vector2 centre;
    Vector2 size;
};
constexpr GlowSpot kStarAdGlow{"StarClaimAdVFX", {270, 180}, {400, 170}};
constexpr GlowSpot kCashAdGlow{"ClaimAdVFX", {270, 222}, {420, 170}};

// ---- table helpers

// Where a node of the content layer goes, placed by its centre in screen pixels.
Vector2 OnContent(Vector2 centre) {
    return centre - kContentCentre;
}

// A node of a screen-pixel layer, placed by its centre (so it also turns and scales about it).
Node Pin(const std::string& path, Vector2 centre, Vector2 size) {
    return {.path = path, .anchor = {0, 0}, .at = centre, .size = size, .pivot = Vector2{0.5f, 0.5f}};
}

// A child that undoes its parent's scale `scale`: inside it, one unit is one screen pixel.
Node PixelLayer(const std::string& path, float scale) {
    return {.path = path, .size = {540, 960}, .scale = 1 / scale};
}

// A teal rewarded-ad button at `path`: the video badge on the left, then the label (the button's
// "Label"), after an icon when there is one.
void AdButton(layout::Table& t, const std::string& path, Vector2 centre, Vector2 size,
              const std::string& label, const char* icon) {
    const float left = icon ? 128 : 76;
    t.push_back({.path = path,
                 .at = OnContent(centre),
                 .size = size,
                 .look = Look::TextButton,
                 .color = uikit::kTeal,
                 .text = label,
                 .fontSize = std::min(38.0f, size.y * 0.45f),
                 .textColor = uikit::kPanelSolid,
                 .labelInsets = Insets{left, 6, 16, 6},
                 .active = false});
    t.push_back({.path = path + "/Video",
                 .anchor = {0, 0.5f},
                 .at = {40, 0},
                 .size = {52, 44},
                 .look = Look::Flat,
                 .color = kDeepTeal,
                 .corner = 12});
    t.push_back({.path = path + "/Video/Play",
                 .fill = Insets::All(10),
                 .look = Look::Picture,
                 .color = uikit::kCream,
                 .sprite = kPlay});
    if (icon)
        t.push_back({.path = path + "/Icon",
                     .anchor = {0, 0.5f},
                     .at = {100, 0},
                     .size = {40, 40},
                     .look = Look::Picture,
                     .sprite = icon});
}

void AdGlow(layout::Table& t, const GlowSpot& glow) {
    t.push_back({.path = kContent + "/" + glow.name,
                 .at = OnContent(glow.centre),
                 .size = glow.size,
                 .look = Look::Picture,
                 .color = kAdGlow,
                 .sprite = kGlow,
                 .preserveAspect = false,
                 .active = false});
}

// A headline above the stars; the controller shows the one the score earns.
void Headline(layout::Table& t, const std::string& name, const char* key, const char* text, Color color) {
    t.push_back({.path = kContent + "/" + name,
                 .at = OnContent({270, 836}),
                 .size = {500, 80},
                 .look = Look::Label,
                 .color = color,
                 .text = text,
                 .textKey = key,
                 .fontSize = 56,
                 .bold = true,
                 .active = false});
}

// ---- the screen's parts, in drawing order

// The screen's root, faded by its transitions; the dim, the blue tint that rises once the
// drawing is scored, and the layers with the result window that grows with it.
void Frame(layout::Table& t) {
    t.push_back({.path = "Background", .fill = Insets{}, .canvasGroup = true, .active = false});
    t.push_back({.path = "Background/Dim", .fill = Insets{}, .look = Look::Backdrop});
    t.push_back({.path = "Background/BlueBgHolder", .fill = Insets{}});
    // The backdrop keeps its colours: the controller tints it white with a rising alpha.
    t.push_back({.path = "Background/BlueBgHolder/BlueBg",
                 .fill = Insets{},
                 .look = Look::Picture,
                 .color = Color{1, 1, 1, 0},
                 .sprite = kBackdrop,
                 .preserveAspect = false,
                 .active = false,
                 .reachScreenEdges = true});
    t.push_back({.path = kLayer, .size = kLayerSize, .scale = kLayerScale});
    t.push_back(
        {.path = kLayer + "/ToastBGHolder", .at = {0, -60}, .size = kLayerSize, .scale = kToastScale});
    t.push_back({.path = kLayer + "/ToastBGHolder/WindowBg",
                 .at = {0, CompleteToastView::kEvaluatingY},
                 .size = {CompleteToastView::kWindowWidth, CompleteToastView::kEvaluatingHeight},
                 .look = Look::InertPanel,
                 .color = uikit::kPanel,
                 .corner = 60});
}

// Behind the content, above the window: the turning rays and the confetti, in screen pixels.
void Effects(layout::Table& t) {
    t.push_back({.path = kLayer + "/SettingsBGHolder", .size = kLayerSize});
    t.push_back(PixelLayer(kEffects, kLayerScale));
    Node rays = Pin(kEffects + "/SunShine", {270, 748}, {440, 440});
    rays.look = Look::Picture;
    rays.color = Color{1, 0.82f, 0.35f, 0.35f};
    rays.sprite = kRays;
    rays.preserveAspect = false;
    rays.active = false;
    t.push_back(rays);
    t.push_back({.path = kCelebration, .fill = Insets{}, .active = false});
    const std::array<Color, 4> colours{uikit::kPink, uikit::kTeal, uikit::kGold, uikit::kCream};
    for (int i = 0; i < kConfettiPieces; ++i) {
        Node piece = Pin(kCelebration + "/Piece" + std::to_string(i), {ConfettiX(i), kConfettiTop}, {10, 18});
        piece.look = Look::Flat;
        piece.color = colours[static_cast<size_t>(i) % colours.size()];
        piece.corner = 2;
        t.push_back(piece);
    }
}

// The result panel with the evaluating text, and the design and the drawing side by side,
// filling while the drawing is evaluated.
void Evaluating(layout::Table& t) {
    // Stretched over the layer, 250 units up, at 0.7.
    t.push_back({.path = kLayer + "/CompleteToast",
                 .fill = Insets{.bottom = kToastShift, .top = -kToastShift},
                 .scale = kToastScale});
    t.push_back(PixelLayer(kContent, kContentScale));
    t.push_back({.path = kContent + "/EvaluatingText",
                 .at = OnContent({270, 672}),
                 .size = {460, 56},
                 .look = Look::Label,
                 .text = "Evaluating",
                 .textKey = "EVALUATING",
                 .fontSize = 34,
                 .bold = true});
    auto card = [&](const std::string& name, Vector2 centre, const char* key, const char* caption) {
        t.push_back({.path = kContent + "/" + name + "Card",
                     .at = OnContent(centre),
                     .size = {206, 206},
                     .look = Look::Flat,
                     .color = kSkinCard,
                     .corner = 18});
        t.push_back({.path = kContent + "/" + name + "Card/" + name,
                     .fill = Insets::All(10),
                     .look = Look::Picture,
                     .fillMethod = engine::FillMethod::Horizontal});
        t.push_back({.path = kContent + "/" + name + "Caption",
                     .at = OnContent({centre.x, 402}),
                     .size = {206, 30},
                     .look = Look::Label,
                     .color = uikit::Faded(uikit::kCream, 0.75f),
                     .text = caption,
                     .textKey = key,
                     .fontSize = 22});
    };
    card("RefImg", {156, 520}, "DESIGN", "Design");
    card("DrawImg", {384, 520}, "YOURS", "Yours");
}

// Once scored: the headlines, the score and the three stars, each an empty frame with its partial
// fill and the earned star that bursts in with eight sparks.
void Score(layout::Table& t) {
    Headline(t, "Text0Star", "TRY_AGAIN", "Try again", uikit::kCream);
    Headline(t, "Text1Star", "NICE_TRY", "Nice try", uikit::kCream);
    Headline(t, "Text2Star", "GOOD", "Good", uikit::kCream);
    Headline(t, "Text3Star", "GREAT", "Great!", uikit::kGold);
    Headline(t, "TextPerfect", "PERFECT", "Perfect!", uikit::kGold);
    Headline(t, "CompletedText", "COMPLETED", "Completed", uikit::kCream);
    // Between the stars and the pictures, where the evaluating text stood.
    t.push_back({.path = kContent + "/ScoreText",
                 .at = OnContent({270, 652}),
                 .size = {300, 56},
                 .look = Look::Label,
                 .fontSize = 44,
                 .bold = true,
                 .active = false});
    // Beside the score, inside the panel's right edge, shown with it: what the score is made of.
    t.push_back({.path = kContent + "/ScoreText/Breakdown",
                 .anchor = {1, 0.5f},
                 .at = {70, 0},
                 .size = {100, 44},
                 .pivot = Vector2{1, 0.5f},
                 .look = Look::TextButton,
                 .color = uikit::kPanelSolid,
                 .text = "Details",
                 .textKey = "BREAKDOWN",
                 .fontSize = 22,
                 .textColor = uikit::kTeal});
    t.push_back({.path = kContent + "/Stars", .fill = Insets{}, .active = false});
    for (const StarSpot& star : kStars) {
        const std::string frame = kContent + "/Stars/" + star.name + "Frame";
        const std::string earned = kContent + "/Stars/" + star.name + "Earned";
        t.push_back({.path = frame,
                     .at = OnContent(star.centre),
                     .size = {star.size, star.size},
                     .look = Look::Picture,
                     .color = Color{0.62f, 0.58f, 0.68f, 1},
                     .sprite = kStarFrame,
                     .active = false});
        t.push_back({.path = frame + "/Fill",
                     .fill = Insets{},
                     .look = Look::Picture,
                     .color = uikit::kGold,
                     .fillMethod = engine::FillMethod::Horizontal,
                     .sprite = kStar});
        t.push_back(
            {.path = earned, .at = OnContent(star.centre), .size = {star.size, star.size}, .active = false});
        t.push_back({.path = earned + "/Glow",
                     .fill = Insets::All(-star.size * 0.35f),
                     .look = Look::Picture,
                     .color = Color{1, 0.85f, 0.4f, 0.8f},
                     .sprite = kGlow,
                     .preserveAspect = false});
        t.push_back({.path = earned + "/Star",
                     .fill = Insets{},
                     .look = Look::Picture,
                     .color = uikit::kGold,
                     .sprite = kStar});
        for (int i = 0; i < kSparks; ++i)
            t.push_back({.path = earned + "/Spark" + std::to_string(i),
                         .size = {star.size * 0.14f, star.size * 0.14f},
                         .look = Look::Picture,
                         .color = i % 2 == 0 ? uikit::kCream : uikit::kGold,
                         .sprite = kDot});
    }
}

// Progress towards the next book page: my stars, the two bars (earned, and with the bonus) and
// the page's price, with the bonus badge once the star ad was watched.
void PageProgress(layout::Table& t) {
    const std::string next = kContent + "/NextUnlockHolder";
    t.push_back({.path = next,
                 .at = OnContent({270, 322}),
                 .size = {460, 112},
                 .look = Look::InertPanel,
                 .color = Color{1, 1, 1, 0.06f},
                 .corner = 18,
                 .active = false});
    t.push_back({.path = next + "/Caption",
                 .anchor = {0.5f, 1},
                 .at = {0, -22},
                 .size = {420, 30},
                 .look = Look::Label,
                 .text = "Next page",
                 .textKey = "NEXT_PAGE",
                 .fontSize = 22});
    t.push_back({.path = next + "/MyStarIcon",
                 .anchor = {0, 0.5f},
                 .at = {32, -14},
                 .size = {34, 34},
                 .look = Look::Picture,
                 .color = uikit::kGold,
                 .sprite = kStar});
    t.push_back({.path = next + "/MyStars",
                 .anchor = {0, 0.5f},
                 .at = {82, -14},
                 .size = {60, 40},
                 .look = Look::Label,
                 .text = "0",
                 .fontSize = 30,
                 .bold = true,
                 .align = engine::TextAlign::Left,
                 .wrap = false});
    t.push_back({.path = next + "/BonusStarsSlider",
                 .at = {12, -14},
                 .size = {220, 22},
                 .look = Look::Bar,
                 .color = Color{uikit::kTeal.r, uikit::kTeal.g, uikit::kTeal.b, 0.55f},
                 .trackColor = Color{1, 1, 1, 0.12f}});
    t.push_back({.path = next + "/StarsLeft",
                 .at = {12, -14},
                 .size = {220, 22},
                 .look = Look::Bar,
                 .color = uikit::kGold});
    t.push_back({.path = next + "/UnlockStars",
                 .anchor = {1, 0.5f},
                 .at = {-40, -14},
                 .size = {64, 40},
                 .look = Look::Label,
                 .color = uikit::kGold,
                 .text = "0",
                 .fontSize = 30,
                 .bold = true,
                 .align = engine::TextAlign::Right,
                 .wrap = false});
    t.push_back({.path = next + "/BonusHolder",
                 .anchor = {1, 1},
                 .at = {-56, 4},
                 .size = {104, 34},
                 .look = Look::Flat,
                 .color = uikit::kTeal,
                 .corner = 17,
                 .active = false});
    t.push_back({.path = next + "/BonusHolder/Label",
                 .fill = Insets::All(2),
                 .look = Look::Label,
                 .color = uikit::kPanelSolid,
                 .text = "+3 \u2605",
                 .fontSize = 22,
                 .bold = true});
}

// The star offer: a video for three more stars, or continue without.
void StarOffer(layout::Table& t) {
    t.push_back({.path = kContent + "/GetMoreStars",
                 .at = OnContent({270, 244}),
                 .size = {460, 34},
                 .look = Look::Label,
                 .text = "Watch a video for 3 more stars",
                 .textKey = "MORE_STARS",
                 .fontSize = 22,
                 .active = false});
    AdGlow(t, kStarAdGlow);
    AdButton(t, kContent + "/StarAdBonusBtn", {270, 180}, {300, 88}, "+3 \u2605", nullptr);
    t.push_back({.path = kContent + "/StarAdBonusBtn/Notification",
                 .anchor = {1, 1},
                 .at = {-6, -6},
                 .size = {22, 22},
                 .look = Look::Picture,
                 .color = uikit::kPink,
                 .sprite = kDot,
                 .active = false});
    t.push_back({.path = kContent + "/ContinueBtn",
                 .at = OnContent({270, 88}),
                 .size = {260, 64},
                 .look = Look::LinkButton,
                 .text = "Continue",
                 .textKey = "CONTINUE",
                 .fontSize = 28,
                 .active = false});
}

// The cash window with its count, the cash ad that doubles it, and the two ways out.
void CashWindow(layout::Table& t) {
    const std::string rewards = kContent + "/RewardsWindow";
    t.push_back({.path = rewards,
                 .at = OnContent({270, 330}),
                 .size = {400, 124},
                 .look = Look::InertPanel,
                 .color = Color{1, 1, 1, 0.06f},
                 .corner = 18,
                 .active = false});
    t.push_back({.path = rewards + "/Caption",
                 .anchor = {0.5f, 1},
                 .at = {0, -22},
                 .size = {360, 30},
                 .look = Look::Label,
                 .text = "Reward",
                 .textKey = "REWARD",
                 .fontSize = 22});
    t.push_back({.path = rewards + "/Coin",
                 .at = {-96, -14},
                 .size = {52, 52},
                 .look = Look::Picture,
                 .sprite = kCash});
    t.push_back({.path = rewards + "/RewardText",
                 .at = {30, -14},
                 .size = {200, 64},
                 .look = Look::Label,
                 .color = uikit::kGold,
                 .fontSize = 52,
                 .bold = true,
                 .align = engine::TextAlign::Left});
    AdGlow(t, kCashAdGlow);
    AdButton(t, kContent + "/AdBonusBtn", {270, 222}, {320, 88}, "", kCash);
    t.push_back({.path = kContent + "/PlayBtn",
                 .at = OnContent({270, 132}),
                 .size = {320, 80},
                 .look = Look::TextButton,
                 .text = "Continue",
                 .textKey = "CONTINUE",
                 .fontSize = 32,
                 .active = false});
    t.push_back({.path = kContent + "/RestartBtn",
                 .at = OnContent({270, 66}),
                 .size = {220, 64},
                 .look = Look::LinkButton,
                 .text = "Redo",
                 .textKey = "REDO",
                 .fontSize = 26,
                 .active = false});
}

// Over the whole result: Redo on a perfect result asks before the stars and cash are given up.
void RedoConfirm(layout::Table& t) {
    const std::string card = "Background/RedoConfirm/Card";
    t.push_back({.path = "Background/RedoConfirm",
                 .size = {440, 300},
                 .fill = Insets{},
                 .look = Look::PopupCard,
                 .active = false});
    t.push_back({.path = card + "/Title",
                 .anchor = {0.5f, 1},
                 .at = {0, -28},
                 .size = {392, 130},
                 .look = Look::Label,
                 .text = "Draw it again? This perfect result and its cash are given up.",
                 .textKey = "REDO_PERFECT_TITLE",
                 .fontSize = 28,
                 .bold = true});
    layout::AddAnswers(t, card, "Redo", "REDO", "Keep it", "KEEP_IT");
}

layout::Table ResultLayout() {
    layout::Table t;
    Frame(t);
    Effects(t);
    Evaluating(t);
    Score(t);
    PageProgress(t);
    StarOffer(t);
    CashWindow(t);
    RedoConfirm(t);
    return t;
}

// Outside the screen's root, so they finish over the home screen: the coins flying to the home
// screen's cash counter at `target`, and the ring there when they land.
layout::Table CashEffectsLayout(Vector2 target) {
    layout::Table t;
    t.push_back({.path = "CashFlowVFX", .fill = Insets{}});
    for (int i = 0; i < kCoins; ++i) {
        Node coin = Pin("CashFlowVFX/Coin" + std::to_string(i), kCoinsFrom, {38, 38});
        coin.look = Look::Picture;
        coin.sprite = kCash;
        coin.active = false;
        t.push_back(coin);
    }
    t.push_back({.path = "CashRingVFX", .fill = Insets{}});
    Node ring = Pin("CashRingVFX/Ring", target, {120, 120});
    ring.look = Look::Picture;
    ring.color = uikit::kGold;
    ring.sprite = kRing;
    ring.preserveAspect = false;
    ring.active = false;
    t.push_back(ring);
    return t;
}

// ---- behaviour

// A node the tables built; a missing one is an assert naming it.
Object* Part(Object& root, const std::string& path) {
    return layout::Wired(root, "result", path);
}

RectTransform* RectOf(Object& root, const std::string& path) {
    Object* node = Part(root, path);
    return node ? &RectTransform::Of(*node) : nullptr;
}

// An animator on a node that may be missing (its assert is already said).
engine::Animator* Animate(Object* object, std::shared_ptr<const engine::AnimatorController> controller) {
    return object ? &uikit::Animate(*object, std::move(controller)) : nullptr;
}

// The root's fade: the intro holds full alpha once played; the outro holds 0 until the
// transitions deactivate the root, and no second tap lands while it plays.
void WireTransitions(Object& bg) {
    auto& transitions = bg.AddComponent<VeskLibrary::ViewTransitionEvents>();
    auto* fade =
        Animate(&bg, engine::AnimatorController::Builder("ResultFade")
                         .State("Idle", nullptr)
                         .State("Intro", Clip("Intro").GroupAlpha("", {{0, 0.0f}, {0.2f, 1.0f}}).Build())
                         .State("Outro", Clip("Outro").GroupAlpha("", {{0, 1.0f}, {0.25f, 0.0f}}).Build())
                         .Build());
    const engine::Ref<engine::ui::CanvasGroup> groupRef(bg.GetComponent<engine::ui::CanvasGroup>());
    const engine::Ref<engine::Animator> fadeRef(fade);
    transitions.intro.AddListener([groupRef, fadeRef] {
        if (auto* g = groupRef.get()) g->interactable = true;
        if (auto* a = fadeRef.get()) a->Play("Intro");
    });
    transitions.outro.AddListener([groupRef, fadeRef] {
        if (auto* g = groupRef.get()) g->interactable = false;
        if (auto* a = fadeRef.get()) a->Play("Outro");
    });
}

// The rays turn slowly; the confetti falls, sways and turns in a loop, each piece fading out at
// the bottom and in again at the top.
void AnimateEffects(Object& root) {
    Animate(Part(root, kEffects + "/SunShine"),
            engine::AnimatorController::Builder("SunShine")
                .State("Spin", Clip("Spin").Rotation("", {{0, {0, 0, 0}}, {14, {0, 0, -360}}}).Loop().Build())
                .Build());
    Clip fall("Fall");
    for (int i = 0; i < kConfettiPieces; ++i) {
        const std::string name = "Piece" + std::to_string(i);
        const float x = ConfettiX(i);
        const float phase = static_cast<float>((i * 5) % 14) / 14;  // where in its fall it starts
        const float sway = (i % 2 == 0 ? 1.0f : -1.0f) * 18;
        const float start = kConfettiTop - (kConfettiTop - kConfettiBottom) * phase;
        const float wrapAt = kConfettiLoop * (1 - phase);
        fall.AnchoredPosition(name, {{0, {x, start}},
                                     {wrapAt, {x + sway, kConfettiBottom}},
                                     {wrapAt + 0.001f, {x, kConfettiTop}},
                                     {kConfettiLoop, {x + sway * phase, start}}});
        fall.Rotation(name, {{0, {0, 0, 0}}, {kConfettiLoop, {0, 0, (i % 2 == 0 ? 360.0f : -360.0f)}}});
        fall.Alpha(
            name,
            {{0, 0.9f}, {wrapAt - 0.2f, 0.9f}, {wrapAt, 0.0f}, {wrapAt + 0.2f, 0.9f}, {kConfettiLoop, 0.9f}});
    }
    fall.Loop().Length(kConfettiLoop);
    Animate(Part(root, kCelebration),
            engine::AnimatorController::Builder("Celebration").State("Fall", fall.Build()).Build());
}

// The earned star pops in with its sparks flying off: played each time it is shown.
void AnimateStars(Object& root) {
    for (const StarSpot& star : kStars) {
        Clip burst("Burst");
        burst.Scale("Star", {{0, {1.6f, 1.6f, 1}}, {0.25f, {1, 1, 1}}}, engine::Interpolation::Smooth);
        burst.Alpha("Glow", {{0, 1.0f}, {0.7f, 0.35f}});
        for (int i = 0; i < kSparks; ++i) {
            const std::string spark = "Spark" + std::to_string(i);
            const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4 + 0.3f;
            const Vector2 out = Vector2{std::cos(angle), std::sin(angle)} * star.size * 0.95f;
            burst.AnchoredPosition(spark, {{0, {0, 0}}, {0.6f, out}}, engine::Interpolation::Smooth);
            burst.Alpha(spark, {{0, 1.0f}, {0.45f, 1.0f}, {0.6f, 0.0f}});
        }
        Animate(Part(root, kContent + "/Stars/" + star.name + "Earned"),
                engine::AnimatorController::Builder(star.name).State("Burst", burst.Build()).Build());
    }
}

// A slow, breathing glow behind an ad button.
void AnimateGlow(Object& root, const GlowSpot& glow) {
    auto pulse =
        Clip("Pulse")
            .Scale("", {{0, {0.92f, 0.92f, 1}}, {0.6f, {1.08f, 1.08f, 1}}, {1.2f, {0.92f, 0.92f, 1}}},
                   engine::Interpolation::Smooth)
            .Alpha("", {{0, 0.55f * kAdGlow.a}, {0.6f, kAdGlow.a}, {1.2f, 0.55f * kAdGlow.a}},
                   engine::Interpolation::Smooth)
            .Loop()
            .Build();
    Animate(Part(root, kContent + "/" + glow.name),
            engine::AnimatorController::Builder(glow.name).State("Pulse", pulse).Build());
}

engine::AudioSource& Sound(Object& holder, const std::string& name, std::shared_ptr<engine::AudioClip> clip) {
    Object& object = engine::CreateObject(name, &holder);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.outputAudioMixerGroup = engine::AudioMixer::Default().FindGroup("SFX");
    return source;
}

// The synthesized money tick and the two star chimes, outside the screen's root like the cash
// effects, so they outlive the screen's close.
void AddSounds(Object& root) {
    Object& sounds = engine::CreateObject("Sounds", &root);
    Sound(sounds, "MoneyCount", engine::AudioSynth::MoneyTick());
    Sound(sounds, "StarReveal", engine::AudioSynth::StarReveal());
    Sound(sounds, "PerfectReveal", engine::AudioSynth::PerfectReveal());
}

// The coins leave one after another and land on the counter; a ring widens there as they land.
void CashEffects(Object& root, Vector2 target) {
    layout::Build(root, "result cash effects", CashEffectsLayout(target));
    Clip cashFlow("CashFlow");
    for (int i = 0; i < kCoins; ++i) {
        const std::string name = "Coin" + std::to_string(i);
        const float start = 0.07f * static_cast<float>(i);
        const float land = start + 0.55f;
        const Vector2 jitter{static_cast<float>((i * 37) % 90) - 45, static_cast<float>((i * 53) % 40) - 20};
        cashFlow.Active(name, {{0, false}, {start, true}, {land, false}});
        cashFlow.AnchoredPosition(name, {{start, kCoinsFrom + jitter}, {land, target}},
                                  engine::Interpolation::Smooth);
        cashFlow.Scale(
            name, {{start, {0.6f, 0.6f, 1}}, {start + 0.15f, {1.15f, 1.15f, 1}}, {land, {0.8f, 0.8f, 1}}});
    }
    // A finished clip holds its last pose (every coin hidden) until it is played again.
    Animate(Part(root, "CashFlowVFX"), engine::AnimatorController::Builder("CashFlow")
                                           .State("Idle", nullptr)
                                           .State("CashFlow", cashFlow.Build())
                                           .Build());
    auto upgrade =
        Clip("UpgBtn")
            .Active("Ring", {{0, false}, {0.55f, true}, {1.1f, false}})
            .Scale("Ring", {{0.55f, {0.4f, 0.4f, 1}}, {1.1f, {1.6f, 1.6f, 1}}}, engine::Interpolation::Smooth)
            .Alpha("Ring", {{0.55f, 1.0f}, {1.1f, 0.0f}})
            .Build();
    Animate(Part(root, "CashRingVFX"), engine::AnimatorController::Builder("CashRing")
                                           .State("Idle", nullptr)
                                           .State("UpgBtn", upgrade)
                                           .Build());
}

// The screen closes itself with its outro when the level is continued or replayed (Redo closes
// it from the controller, since a perfect result asks first).
void WireClosing(CompleteToastView& view) {
    const engine::Ref<CompleteToastView> viewRef(view);
    for (engine::ui::Button* button : {view.playBtn.get()}) {
        if (!button) continue;
        button->onClick.AddListener([viewRef] {
            if (auto* v = viewRef.get()) v->Hide();
        });
    }
}

void WireController(CompleteToastController& controller, CompleteToastView& view, Object& root,
                    const ResultScreenWorld& world) {
    controller.completeToastView = &view;
    controller.completitionChecker = world.checker;
    controller.mainOverlayView = world.homeView;
    controller.returningCustomers = world.returningCustomers;
    controller.completeToast = RectOf(root, kLayer + "/CompleteToast");
    controller.toastBGHolder = RectOf(root, kLayer + "/ToastBGHolder");
    controller.settingsBGHolder = RectOf(root, kLayer + "/SettingsBGHolder");
}

// The headlines arch over the stars: raised most in the middle, level at both ends.
void CurveHeadlines(CompleteToastView& view) {
    for (engine::ui::Text* text : {view.text0Star.get(), view.text1Star.get(), view.text2Star.get(),
                                   view.text3Star.get(), view.textPerfect.get(), view.completedText.get()}) {
        if (!text) continue;
        auto& curved = text->gameObject().AddComponent<VeskLibrary::CurvedText>();
        curved.m_TextComponent = text;
        curved.VertexCurve = engine::AnimationCurve::Through({{0, 0}, {0.5f, 1}, {1, 0}});
        curved.CurveScale = 22;
        if (curved.isActiveAndEnabled()) curved.Test();
    }
}

}  // namespace

CompleteToastController& BuildResultScreen(Object& uiRoot, const ResultScreenWorld& world) {
    Object& root = uikit::Fill(uiRoot, "ResultScreen");
    root.AddComponent<VeskLibrary::SafeArea>();  // clear of notches and rounded corners
    auto& view = root.AddComponent<CompleteToastView>();
    auto& controller = root.AddComponent<CompleteToastController>();

    layout::Build(root, "result", ResultLayout());
    if (Object* bg = Part(root, "Background")) WireTransitions(*bg);
    AnimateEffects(root);
    AnimateStars(root);
    AnimateGlow(root, kStarAdGlow);
    AnimateGlow(root, kCashAdGlow);
    AddSounds(root);
    CashEffects(root, world.cashTarget);
    view.Bind();
    CurveHeadlines(view);

    if (auto* drawing = view.drawImg.get()) drawing->sprite = world.drawing;
    WireClosing(view);
    WireController(controller, view, root, world);
    return controller;
}
