#include "game/scenes/ResultScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/library/ViewTransitionEvents.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/CompleteToastView.h"
#include "game/scenes/UiKit.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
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

// Warm skin behind the two pictures, so ink on a transparent canvas reads as on a customer.
constexpr Color kSkinCard{0.96f, 0.88f, 0.80f, 1};
constexpr Color kDeepTeal{0.0f, 0.45f, 0.40f, 1};

// A node of the content layer, placed by its centre and size in screen pixels.
Object& At(Object& content, const std::string& name, Vector2 centre, Vector2 size) {
    return uikit::Node(content, name, {0.5f, 0.5f}, centre - kContentCentre, size);
}

// A node of a screen-pixel layer, placed by its centre (so it also turns and scales about it).
Object& Pin(Object& layer, const std::string& name, Vector2 centre, Vector2 size) {
    Object& node = uikit::Node(layer, name, {0, 0}, centre, size);
    RectTransform::Of(node).pivot = {0.5f, 0.5f};
    return node;
}

// A child that undoes its parent's scale `scale`: inside it, one unit is one screen pixel.
Object& PixelLayer(Object& parent, const std::string& name, float scale) {
    Object& layer = uikit::Node(parent, name, {0.5f, 0.5f}, {0, 0}, {540, 960});
    layer.transform().localScale = {1 / scale, 1 / scale, 1};
    return layer;
}

// ---- pictures drawn in code: white shapes with soft edges (4 x 4 samples per pixel), tinted by
// the images that show them. `shape` gives coverage (0..1) at a point of [-1, 1]^2, y up.
std::shared_ptr<engine::Sprite> DrawShape(const std::string& name, int32_t size,
                                          const std::function<float(float, float)>& shape) {
    auto texture = std::make_shared<engine::Texture2D>(size, size, name);
    auto pixels = texture->Pixels();
    constexpr int kSamples = 4;
    const auto side = static_cast<float>(size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            float coverage = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u =
                        ((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / side) * 2 - 1;
                    const float v =
                        ((static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / side) * 2 - 1;
                    coverage += std::clamp(shape(u, v), 0.0f, 1.0f);
                }
            }
            const auto alpha = static_cast<uint8_t>(std::lround(coverage / (kSamples * kSamples) * 255));
            pixels[static_cast<size_t>(y) * size + x] = {255, 255, 255, alpha};
        }
    }
    texture->Apply();
    return engine::Sprite::Create(texture, name);
}

// Five-pointed star, point up, as a polygon of ten corners.
bool InStar(float x, float y, float outer, float inner) {
    std::array<Vector2, 10> corners{};
    for (int i = 0; i < 10; ++i) {
        const float angle =
            std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float r = i % 2 == 0 ? outer : inner;
        corners[static_cast<size_t>(i)] = {r * std::cos(angle), r * std::sin(angle) - 0.04f};
    }
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vector2 a = corners[i];
        const Vector2 b = corners[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

struct Pictures {
    std::shared_ptr<engine::Sprite> star;       // a filled star
    std::shared_ptr<engine::Sprite> starFrame;  // an empty star: bright rim, faint inside
    std::shared_ptr<engine::Sprite> coin;
    std::shared_ptr<engine::Sprite> rays;
    std::shared_ptr<engine::Sprite> glow;
    std::shared_ptr<engine::Sprite> ring;
    std::shared_ptr<engine::Sprite> play;
    std::shared_ptr<engine::Sprite> dot;
    std::shared_ptr<engine::Sprite> backdrop;  // deep blue towards the top
};

// Drawn once per process; the sprites are shared by every build of the screen.
const Pictures& GetPictures() {
    static const Pictures pictures = [] {
        Pictures p;
        p.star = DrawShape("ResultStar", 128,
                           [](float x, float y) { return InStar(x, y, 0.96f, 0.42f) ? 1.0f : 0.0f; });
        p.starFrame = DrawShape("ResultStarFrame", 128, [](float x, float y) {
            if (!InStar(x, y, 0.96f, 0.42f)) return 0.0f;
            return InStar(x, y, 0.80f, 0.34f) ? 0.28f : 1.0f;
        });
        p.coin = DrawShape("ResultCoin", 96, [](float x, float y) {
            const float r = std::hypot(x, y);
            if (r > 0.96f) return 0.0f;
            return r > 0.70f && r < 0.80f ? 0.55f : 1.0f;  // a darker milled ring
        });
        p.rays = DrawShape("ResultRays", 256, [](float x, float y) {
            const float r = std::hypot(x, y);
            if (r > 1) return 0.0f;
            const float sector = 2 * std::numbers::pi_v<float> / 14;
            const float a = std::atan2(y, x) + std::numbers::pi_v<float>;
            const bool ray = std::fmod(a, sector) < sector / 2;
            return ray ? (1 - r) * (1 - r) : 0.0f;
        });
        p.glow = DrawShape("ResultGlow", 128, [](float x, float y) {
            const float r = std::hypot(x, y);
            return r >= 1 ? 0.0f : (1 - r) * (1 - r);
        });
        p.ring = DrawShape("ResultRing", 128, [](float x, float y) {
            const float r = std::hypot(x, y);
            return r > 0.82f && r < 0.96f ? 1.0f : 0.0f;
        });
        p.play = DrawShape("ResultPlay", 64, [](float x, float y) {
            // A rounded-feeling triangle pointing right.
            return x > -0.45f && x < 0.62f && std::abs(y) < (0.62f - x) * 0.58f ? 1.0f : 0.0f;
        });
        p.dot = DrawShape("ResultDot", 32,
                          [](float x, float y) { return std::hypot(x, y) < 0.9f ? 1.0f : 0.0f; });
        // The backdrop keeps its colours: the view tints it white with a rising alpha.
        auto gradient = std::make_shared<engine::Texture2D>(4, 128, "ResultBackdrop");
        auto pixels = gradient->Pixels();
        for (int32_t y = 0; y < 128; ++y) {
            const float t = static_cast<float>(y) / 127;
            const engine::Color32 c{static_cast<uint8_t>(14 + 40 * t), static_cast<uint8_t>(12 + 22 * t),
                                    static_cast<uint8_t>(40 + 90 * t), 255};
            for (int32_t x = 0; x < 4; ++x) pixels[static_cast<size_t>(y) * 4 + x] = c;
        }
        gradient->Apply();
        p.backdrop = engine::Sprite::Create(gradient, "ResultBackdrop");
        return p;
    }();
    return pictures;
}

// The generated cash icon when the art has it, else the drawn coin.
std::shared_ptr<engine::Sprite> CashIcon() {
    static constexpr std::array<std::string_view, 1> kPng{".png"};
    if (engine::Resources::Locate("UI/cash", kPng))
        if (auto icon = engine::Resources::Load<engine::Sprite>("UI/cash")) return icon;
    return GetPictures().coin;
}

engine::Animator& Animate(Object& object, std::shared_ptr<const engine::AnimatorController> controller) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

// A slow, breathing glow behind an ad button.
Object& PulsingGlow(Object& content, const std::string& name, Vector2 centre, Vector2 size, Color tint) {
    Object& glow = At(content, name, centre, size);
    uikit::Picture(glow, GetPictures().glow, tint, false);
    auto pulse =
        Clip("Pulse")
            .Scale("", {{0, {0.92f, 0.92f, 1}}, {0.6f, {1.08f, 1.08f, 1}}, {1.2f, {0.92f, 0.92f, 1}}},
                   engine::Interpolation::Smooth)
            .Alpha("", {{0, 0.55f * tint.a}, {0.6f, tint.a}, {1.2f, 0.55f * tint.a}},
                   engine::Interpolation::Smooth)
            .Loop()
            .Build();
    Animate(glow, engine::AnimatorController::Builder(name).State("Pulse", pulse).Build());
    return glow;
}

// A teal rewarded-ad button: the video badge on the left, then `label` (kept as "Label").
engine::ui::Button& AdButton(Object& node, const std::string& label, engine::ui::Text** labelOut,
                             std::shared_ptr<engine::Sprite> icon = nullptr) {
    auto& button = uikit::TextButton(node, "", uikit::kTeal, 34);
    const Vector2 size = RectTransform::Of(node).sizeDelta;
    Object& badge = uikit::Node(node, "Video", {0, 0.5f}, {40, 0}, {52, 44});
    uikit::Flat(badge, kDeepTeal, 12);
    Object& triangle = uikit::Fill(badge, "Play", 10);
    uikit::Picture(triangle, GetPictures().play, uikit::kCream);
    // TextButton made an empty label: it becomes the value, shifted right of the badge.
    Object* labelNode = node.Find("Label");
    float left = 76;
    if (icon) {
        Object& iconNode = uikit::Node(node, "Icon", {0, 0.5f}, {left + 24, 0}, {40, 40});
        uikit::Picture(iconNode, std::move(icon));
        left += 52;
    }
    if (labelNode) {
        RectTransform& rect = RectTransform::Of(*labelNode);
        rect.Stretch(left, 6, 16, 6);
        auto* text = labelNode->GetComponent<engine::ui::Text>();
        text->text = label;
        text->color = uikit::kPanelSolid;
        text->fontSize = std::min(38.0f, size.y * 0.45f);
        if (labelOut) *labelOut = text;
    }
    return button;
}

// A progress bar that only code moves.
engine::ui::Slider& Bar(Object& node, Color fill, bool track) {
    const float height = RectTransform::Of(node).sizeDelta.y;
    if (track) uikit::Flat(node, {1, 1, 1, 0.12f}, height / 2);
    auto& slider = node.AddComponent<engine::ui::Slider>();
    slider.interactable = false;
    slider.transition = engine::ui::Selectable::Transition::None;
    Object& area = uikit::Fill(node, "FillArea");
    Object& bar = uikit::Fill(area, "Fill");
    RectTransform::Of(bar).sizeDelta = {0, 0};
    uikit::Flat(bar, fill, height / 2);
    slider.fillRect = &RectTransform::Of(bar);
    return slider;
}

// One star: its frame (holder) with the partial fill inside, and the earned star with its burst.
CompleteToastView::StarDara Star(Object& row, const std::string& name, Vector2 centre, float size) {
    const Pictures& pictures = GetPictures();
    CompleteToastView::StarDara star;
    Object& frame = At(row, name + "Frame", centre, {size, size});
    star.holder = &uikit::Picture(frame, pictures.starFrame, {0.62f, 0.58f, 0.68f, 1});
    Object& fill = uikit::Fill(frame, "Fill");
    auto& fillImage = uikit::Picture(fill, pictures.star, uikit::kGold);
    fillImage.type = engine::ui::Image::Type::Filled;
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    fillImage.SetFillAmount(0);
    star.starFill = &fillImage;

    // The earned star pops in with eight sparks flying off: played each time it is shown.
    Object& earned = At(row, name + "Earned", centre, {size, size});
    Object& glow = uikit::Fill(earned, "Glow", -size * 0.35f);
    uikit::Picture(glow, pictures.glow, {1, 0.85f, 0.4f, 0.8f}, false);
    Object& body = uikit::Fill(earned, "Star");
    uikit::Picture(body, pictures.star, uikit::kGold);
    Clip burst("Burst");
    burst.Scale("Star", {{0, {1.6f, 1.6f, 1}}, {0.25f, {1, 1, 1}}}, engine::Interpolation::Smooth);
    burst.Alpha("Glow", {{0, 1.0f}, {0.7f, 0.35f}});
    for (int i = 0; i < 8; ++i) {
        const std::string spark = "Spark" + std::to_string(i);
        Object& dot = uikit::Node(earned, spark, {0.5f, 0.5f}, {0, 0}, {size * 0.14f, size * 0.14f});
        uikit::Picture(dot, pictures.dot, i % 2 == 0 ? uikit::kCream : uikit::kGold);
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4 + 0.3f;
        const Vector2 out = Vector2{std::cos(angle), std::sin(angle)} * size * 0.95f;
        burst.AnchoredPosition(spark, {{0, {0, 0}}, {0.6f, out}}, engine::Interpolation::Smooth);
        burst.Alpha(spark, {{0, 1.0f}, {0.45f, 1.0f}, {0.6f, 0.0f}});
    }
    Animate(earned, engine::AnimatorController::Builder(name).State("Burst", burst.Build()).Build());
    star.starParticle = &earned;
    earned.SetActive(false);
    frame.SetActive(false);
    return star;
}

engine::ui::Text& Headline(Object& content, const std::string& name, const std::string& text, Color color) {
    Object& node = At(content, name, {270, 836}, {500, 80});
    auto& label = uikit::Label(node, text, 56, color, true);
    node.SetActive(false);
    return label;
}

engine::AudioSource& Sound(Object& holder, const std::string& name, std::shared_ptr<engine::AudioClip> clip) {
    Object& object = engine::CreateObject(name, &holder);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.outputAudioMixerGroup = engine::AudioMixer::Default().FindGroup("SFX");
    return source;
}

// Confetti drifting down behind the headline while a result is celebrated.
void Confetti(Object& section) {
    const std::array<Color, 4> colours{uikit::kPink, uikit::kTeal, uikit::kGold, uikit::kCream};
    constexpr float kLoop = 3.2f;
    constexpr float kTop = 930;
    constexpr float kBottom = 600;
    Clip fall("Fall");
    for (int i = 0; i < 14; ++i) {
        const std::string name = "Piece" + std::to_string(i);
        const float x = 40 + static_cast<float>((i * 173) % 460);
        const float phase = static_cast<float>((i * 5) % 14) / 14;  // where in its fall it starts
        const float sway = (i % 2 == 0 ? 1.0f : -1.0f) * 18;
        Object& piece = Pin(section, name, {x, kTop}, {10, 18});
        uikit::Flat(piece, colours[static_cast<size_t>(i) % colours.size()], 2);
        const float start = kTop - (kTop - kBottom) * phase;
        const float wrapAt = kLoop * (1 - phase);
        fall.AnchoredPosition(name, {{0, {x, start}},
                                     {wrapAt, {x + sway, kBottom}},
                                     {wrapAt + 0.001f, {x, kTop}},
                                     {kLoop, {x + sway * phase, start}}});
        fall.Rotation(name, {{0, {0, 0, 0}}, {kLoop, {0, 0, (i % 2 == 0 ? 360.0f : -360.0f)}}});
        fall.Alpha(name,
                   {{0, 0.9f}, {wrapAt - 0.2f, 0.9f}, {wrapAt, 0.0f}, {wrapAt + 0.2f, 0.9f}, {kLoop, 0.9f}});
    }
    fall.Loop().Length(kLoop);
    Animate(section, engine::AnimatorController::Builder("Celebration").State("Fall", fall.Build()).Build());
}

// Coins flying from the cash window to the home screen's counter, and a ring there when they land.
void CashEffects(Object& root, CompleteToastView& view, Vector2 target) {
    const Pictures& pictures = GetPictures();
    const Vector2 from{270, 330};
    Object& flow = uikit::Fill(root, "CashFlowVFX");
    Clip cashFlow("CashFlow");
    for (int i = 0; i < 7; ++i) {
        const std::string name = "Coin" + std::to_string(i);
        Object& coin = Pin(flow, name, from, {38, 38});
        auto& image = uikit::Picture(coin, CashIcon());
        if (image.sprite == pictures.coin) image.color = uikit::kGold;
        coin.SetActive(false);
        const float start = 0.07f * static_cast<float>(i);
        const float land = start + 0.55f;
        const Vector2 jitter{static_cast<float>((i * 37) % 90) - 45, static_cast<float>((i * 53) % 40) - 20};
        cashFlow.Active(name, {{0, false}, {start, true}, {land, false}});
        cashFlow.AnchoredPosition(name, {{start, from + jitter}, {land, target}},
                                  engine::Interpolation::Smooth);
        cashFlow.Scale(
            name, {{start, {0.6f, 0.6f, 1}}, {start + 0.15f, {1.15f, 1.15f, 1}}, {land, {0.8f, 0.8f, 1}}});
    }
    // A finished clip holds its last pose (every coin hidden) until it is played again.
    Animate(flow, engine::AnimatorController::Builder("CashFlow")
                      .State("Idle", nullptr)
                      .State("CashFlow", cashFlow.Build())
                      .Build());

    Object& ringHolder = uikit::Fill(root, "CashRingVFX");
    Object& ring = Pin(ringHolder, "Ring", target, {120, 120});
    uikit::Picture(ring, pictures.ring, uikit::kGold, false);
    ring.SetActive(false);
    auto upgrade =
        Clip("UpgBtn")
            .Active("Ring", {{0, false}, {0.55f, true}, {1.1f, false}})
            .Scale("Ring", {{0.55f, {0.4f, 0.4f, 1}}, {1.1f, {1.6f, 1.6f, 1}}}, engine::Interpolation::Smooth)
            .Alpha("Ring", {{0.55f, 1.0f}, {1.1f, 0.0f}})
            .Build();
    Animate(ringHolder, engine::AnimatorController::Builder("CashRing")
                            .State("Idle", nullptr)
                            .State("UpgBtn", upgrade)
                            .Build());
    view.cashFlowVFX = &flow;
    view.cashRingVFX = &ringHolder;
}

}  // namespace

CompleteToastController& BuildResultScreen(Object& uiRoot, const ResultScreenWorld& world) {
    const Pictures& pictures = GetPictures();
    Object& root = uikit::Fill(uiRoot, "ResultScreen");
    auto& view = root.AddComponent<CompleteToastView>();
    auto& controller = root.AddComponent<CompleteToastController>();

    // ---- the screen's root: faded in and out by its transitions
    Object& bg = uikit::Fill(root, "Background");
    auto& group = bg.AddComponent<engine::ui::CanvasGroup>();
    auto& transitions = bg.AddComponent<VeskLibrary::ViewTransitionEvents>();
    // The intro holds full alpha once played; the outro holds 0 until bg is deactivated.
    auto& fade =
        Animate(bg, engine::AnimatorController::Builder("ResultFade")
                        .State("Idle", nullptr)
                        .State("Intro", Clip("Intro").GroupAlpha("", {{0, 0.0f}, {0.2f, 1.0f}}).Build())
                        .State("Outro", Clip("Outro").GroupAlpha("", {{0, 1.0f}, {0.25f, 0.0f}}).Build())
                        .Build());
    const engine::Ref<engine::ui::CanvasGroup> groupRef(group);
    const engine::Ref<engine::Animator> fadeRef(fade);
    transitions.intro.AddListener([groupRef, fadeRef] {
        if (auto* g = groupRef.get()) g->interactable = true;
        if (auto* a = fadeRef.get()) a->Play("Intro");
    });
    // Closing: no second tap lands while the screen fades out.
    transitions.outro.AddListener([groupRef, fadeRef] {
        if (auto* g = groupRef.get()) g->interactable = false;
        if (auto* a = fadeRef.get()) a->Play("Outro");
    });
    view.bg = &bg;
    view.viewTransitionEvents = &transitions;

    Object& dim = uikit::Fill(bg, "Dim");
    uikit::Backdrop(dim);
    view.bg1 = &dim;
    Object& blueHolder = uikit::Fill(bg, "BlueBgHolder");
    Object& blue = uikit::Fill(blueHolder, "BlueBg");
    auto& blueImage = uikit::Picture(blue, pictures.backdrop, {1, 1, 1, 0}, false);
    view.blueBg = &blueImage;
    view.blueBgHolder = &blueHolder;
    blue.SetActive(false);

    // ---- the panel's layer, in the result window's units
    Object& layer = uikit::Node(bg, "Layer", {0.5f, 0.5f}, {0, 0}, kLayerSize);
    layer.transform().localScale = {kLayerScale, kLayerScale, 1};

    Object& toastBG = uikit::Node(layer, "ToastBGHolder", {0.5f, 0.5f}, {0, -60}, kLayerSize);
    toastBG.transform().localScale = {kToastScale, kToastScale, 1};
    Object& window = uikit::Node(toastBG, "WindowBg", {0.5f, 0.5f}, {0, CompleteToastView::kEvaluatingY},
                                 {CompleteToastView::kWindowWidth, CompleteToastView::kEvaluatingHeight});
    uikit::Panel(window, uikit::kPanel, 60);
    window.Find("Face")->GetComponent<engine::ui::Image>()->raycastTarget = false;
    view.windowBg = &RectTransform::Of(window);

    // Behind the content, above the window: the rays and the confetti, in screen pixels.
    Object& settingsBG = uikit::Node(layer, "SettingsBGHolder", {0.5f, 0.5f}, {0, 0}, kLayerSize);
    Object& effects = PixelLayer(settingsBG, "Effects", kLayerScale);
    Object& rays = Pin(effects, "SunShine", {270, 748}, {440, 440});
    uikit::Picture(rays, pictures.rays, {1, 0.82f, 0.35f, 0.35f}, false);
    Animate(rays,
            engine::AnimatorController::Builder("SunShine")
                .State("Spin", Clip("Spin").Rotation("", {{0, {0, 0, 0}}, {14, {0, 0, -360}}}).Loop().Build())
                .Build());
    rays.SetActive(false);
    view.sunShine = &rays;
    Object& celebration = uikit::Fill(effects, "CelebrationSection");
    Confetti(celebration);
    celebration.SetActive(false);
    view.celebrationSection = &celebration;

    // The result panel: stretched over the layer, 250 units up, at 0.7.
    Object& toast = engine::CreateObject("CompleteToast", &layer);
    RectTransform& toastRect = RectTransform::Of(toast);
    toastRect.Stretch();
    toastRect.SetOffsetMin({toastRect.offsetMin().x, kToastShift});
    toastRect.SetOffsetMax({toastRect.offsetMax().x, kToastShift});
    toast.transform().localScale = {kToastScale, kToastScale, 1};
    Object& content = PixelLayer(toast, "Content", kContentScale);

    // ---- evaluating: the text, and the design and the drawing side by side
    Object& evaluating = At(content, "EvaluatingText", {270, 672}, {460, 56});
    view.evaluatingText = &uikit::Label(evaluating, TarvoLocalization::GetOr("EVALUATING", "Evaluating"), 34,
                                        uikit::kCream, true);

    auto pictureCard = [&](const std::string& name, Vector2 centre,
                           const std::string& caption) -> engine::ui::Image& {
        Object& card = At(content, name + "Card", centre, {206, 206});
        uikit::Flat(card, kSkinCard, 18);
        Object& picture = uikit::Fill(card, name, 10);
        auto& image = uikit::Picture(picture, nullptr);
        image.type = engine::ui::Image::Type::Filled;
        image.fillMethod = engine::FillMethod::Horizontal;
        image.SetFillAmount(0);
        Object& label = At(content, name + "Caption", {centre.x, 402}, {206, 30});
        uikit::Label(label, caption, 22, {uikit::kCream.r, uikit::kCream.g, uikit::kCream.b, 0.75f});
        return image;
    };
    view.refImg = &pictureCard("RefImg", {156, 520}, TarvoLocalization::GetOr("DESIGN", "Design"));
    view.drawImg = &pictureCard("DrawImg", {384, 520}, TarvoLocalization::GetOr("YOURS", "Yours"));
    view.drawImg->sprite = world.drawing;

    // ---- scored: headline and stars
    view.text0Star =
        &Headline(content, "Text0Star", TarvoLocalization::GetOr("TRY_AGAIN", "Try again"), uikit::kCream);
    view.text1Star =
        &Headline(content, "Text1Star", TarvoLocalization::GetOr("NICE_TRY", "Nice try"), uikit::kCream);
    view.text2Star = &Headline(content, "Text2Star", TarvoLocalization::GetOr("GOOD", "Good"), uikit::kCream);
    view.text3Star =
        &Headline(content, "Text3Star", TarvoLocalization::GetOr("GREAT", "Great!"), uikit::kGold);
    view.textPerfect =
        &Headline(content, "TextPerfect", TarvoLocalization::GetOr("PERFECT", "Perfect!"), uikit::kGold);
    view.completedText = &Headline(content, "CompletedText",
                                   TarvoLocalization::GetOr("COMPLETED", "Completed"), uikit::kCream);

    // The score, between the stars and the pictures where the evaluating text stood.
    Object& score = At(content, "ScoreText", {270, 652}, {300, 56});
    view.scoreText = &uikit::Label(score, "", 44, uikit::kCream, true);
    score.SetActive(false);

    Object& starsRow = uikit::Fill(content, "Stars");
    view.star1 = Star(starsRow, "Star1", {150, 732}, 100);
    view.star2 = Star(starsRow, "Star2", {270, 756}, 124);
    view.star3 = Star(starsRow, "Star3", {390, 732}, 100);
    starsRow.SetActive(false);
    view.stars = &starsRow;

    // ---- progress towards the next book page
    Object& next = At(content, "NextUnlockHolder", {270, 322}, {460, 112});
    uikit::Panel(next, {1, 1, 1, 0.06f}, 18);
    next.Find("Face")->GetComponent<engine::ui::Image>()->raycastTarget = false;
    Object& nextCaption = uikit::Node(next, "Caption", {0.5f, 1}, {0, -22}, {420, 30});
    uikit::Label(nextCaption, TarvoLocalization::GetOr("NEXT_PAGE", "Next page"), 22, uikit::kCream);
    Object& myIcon = uikit::Node(next, "MyStarIcon", {0, 0.5f}, {32, -14}, {34, 34});
    uikit::Picture(myIcon, pictures.star, uikit::kGold);
    Object& mine = uikit::Node(next, "MyStars", {0, 0.5f}, {82, -14}, {60, 40});
    view.myStars = &uikit::Label(mine, "0", 30, uikit::kCream, true, engine::TextAlign::Left);
    Object& bonusBar = uikit::Node(next, "BonusStarsSlider", {0.5f, 0.5f}, {12, -14}, {220, 22});
    view.bonusStarsSlider = &Bar(bonusBar, {uikit::kTeal.r, uikit::kTeal.g, uikit::kTeal.b, 0.55f}, true);
    Object& starsBar = uikit::Node(next, "StarsLeft", {0.5f, 0.5f}, {12, -14}, {220, 22});
    view.starsLeft = &Bar(starsBar, uikit::kGold, false);
    Object& goal = uikit::Node(next, "UnlockStars", {1, 0.5f}, {-40, -14}, {64, 40});
    view.unlockStars = &uikit::Label(goal, "0", 30, uikit::kGold, true, engine::TextAlign::Right);
    Object& bonus = uikit::Node(next, "BonusHolder", {1, 1}, {-56, 4}, {104, 34});
    uikit::Flat(bonus, uikit::kTeal, 17);
    Object& bonusLabel = uikit::Fill(bonus, "Label", 2);
    uikit::Label(bonusLabel, "+3 \u2605", 22, uikit::kPanelSolid, true);
    bonus.SetActive(false);
    view.bonusHolder = &bonus;
    next.SetActive(false);
    view.nextUnlockHolder = &next;

    // ---- the star offer
    Object& more = At(content, "GetMoreStars", {270, 244}, {460, 34});
    uikit::Label(more, TarvoLocalization::GetOr("MORE_STARS", "Watch a video for 3 more stars"), 22,
                 uikit::kCream);
    more.SetActive(false);
    view.getMoreStars = &more;
    view.starClaimAdVFX = &PulsingGlow(content, "StarClaimAdVFX", {270, 180}, {400, 170},
                                       {uikit::kTeal.r, uikit::kTeal.g, uikit::kTeal.b, 0.7f});
    view.starClaimAdVFX->SetActive(false);
    Object& starAd = At(content, "StarAdBonusBtn", {270, 180}, {300, 88});
    view.starAdBonusBtn = &AdButton(starAd, "+3 \u2605", nullptr);
    Object& badge = uikit::Node(starAd, "Notification", {1, 1}, {-6, -6}, {22, 22});
    uikit::Picture(badge, pictures.dot, uikit::kPink);
    badge.SetActive(false);
    view.notification = &badge;
    starAd.SetActive(false);
    Object& skip = At(content, "ContinueBtn", {270, 88}, {260, 64});
    view.continueBtn = &uikit::LinkButton(skip, TarvoLocalization::GetOr("CONTINUE", "Continue"), 28);
    skip.SetActive(false);

    // ---- the cash window, its ad and the two ways out
    Object& rewards = At(content, "RewardsWindow", {270, 330}, {400, 124});
    uikit::Panel(rewards, {1, 1, 1, 0.06f}, 18);
    rewards.Find("Face")->GetComponent<engine::ui::Image>()->raycastTarget = false;
    Object& rewardCaption = uikit::Node(rewards, "Caption", {0.5f, 1}, {0, -22}, {360, 30});
    uikit::Label(rewardCaption, TarvoLocalization::GetOr("REWARD", "Reward"), 22, uikit::kCream);
    Object& coin = uikit::Node(rewards, "Coin", {0.5f, 0.5f}, {-96, -14}, {52, 52});
    auto& coinImage = uikit::Picture(coin, CashIcon());
    if (coinImage.sprite == pictures.coin) coinImage.color = uikit::kGold;
    Object& amount = uikit::Node(rewards, "RewardText", {0.5f, 0.5f}, {30, -14}, {200, 64});
    view.rewardText = &uikit::Label(amount, "", 52, uikit::kGold, true, engine::TextAlign::Left);
    rewards.SetActive(false);
    view.rewardsWindow = &rewards;

    view.claimAdVFX = &PulsingGlow(content, "ClaimAdVFX", {270, 222}, {420, 170},
                                   {uikit::kTeal.r, uikit::kTeal.g, uikit::kTeal.b, 0.7f});
    view.claimAdVFX->SetActive(false);
    Object& cashAd = At(content, "AdBonusBtn", {270, 222}, {320, 88});
    engine::ui::Text* adLabel = nullptr;
    std::shared_ptr<engine::Sprite> adCoin = CashIcon();
    view.adBonusBtn = &AdButton(cashAd, "", &adLabel, adCoin);
    if (adCoin == pictures.coin)
        if (Object* icon = cashAd.Find("Icon")) icon->GetComponent<engine::ui::Image>()->color = uikit::kGold;
    view.adBonusText = adLabel;
    cashAd.SetActive(false);

    Object& play = At(content, "PlayBtn", {270, 132}, {320, 80});
    view.playBtn =
        &uikit::TextButton(play, TarvoLocalization::GetOr("CONTINUE", "Continue"), uikit::kPink, 32);
    play.SetActive(false);
    Object& redo = At(content, "RestartBtn", {270, 66}, {220, 64});
    view.restartBtn = &uikit::LinkButton(redo, TarvoLocalization::GetOr("REDO", "Redo"), 26);
    redo.SetActive(false);
    // Sharing is not offered: the button exists, wired to nothing, and stays hidden.
    Object& share = At(content, "ShareBtn", {470, 836}, {64, 64});
    view.shareBtn = &uikit::IconButton(share, pictures.play);
    share.SetActive(false);

    // The screen closes itself with its outro when the level is continued or replayed.
    const engine::Ref<CompleteToastView> viewRef(view);
    for (engine::ui::Button* button : {view.playBtn.get(), view.restartBtn.get()}) {
        button->onClick.AddListener([viewRef] {
            if (auto* v = viewRef.get()) v->Hide();
        });
    }

    // ---- outside bg: the sounds and the cash effects, which outlive the screen's close
    Object& sounds = engine::CreateObject("Sounds", &root);
    view.moneyCount = &Sound(sounds, "MoneyCount", engine::AudioSynth::MoneyTick());
    view.sfxStarReveal = &Sound(sounds, "StarReveal", engine::AudioSynth::StarReveal());
    view.sfxPerfectReveal = &Sound(sounds, "PerfectReveal", engine::AudioSynth::PerfectReveal());
    CashEffects(root, view, world.cashTarget);

    // ---- the controller
    controller.completeToastView = &view;
    controller.completitionChecker = world.checker;
    controller.mainOverlayView = world.homeView;
    controller.returningCustomers = world.returningCustomers;
    controller.completeToast = &toastRect;
    controller.toastBGHolder = &RectTransform::Of(toastBG);
    controller.settingsBGHolder = &RectTransform::Of(settingsBG);

    bg.SetActive(false);
    return controller;
}
