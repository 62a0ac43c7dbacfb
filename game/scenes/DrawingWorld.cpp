#include "game/scenes/DrawingWorld.h"
#include "game/library/ScreenFit.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/core/MainOverlayController.h"
#include "game/customers/Character.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/DrawingSettings.h"
#include "game/drawing/GunShake.h"
#include "game/drawing/TattooGun.h"
#include "game/library/SceneObjectExt.h"
#include "game/scenes/Layout.h"
#include "game/scenes/UiKit.h"

namespace {

constexpr float kOrthographicSize = 6.4f;  // 480 screen pixels = 6.4 units: 75 pixels a unit
constexpr float kScreenPixelsPerUnit = 75;

// Shows the seated customer's close-up skin behind the canvas.
class SkinBackdrop : public engine::Behaviour {
  public:
    engine::Ref<engine::SpriteRenderer> backdrop;

  protected:
    void Start() override {
        GameEvents::Subscribe<GameEvents::CharacterSelected>([this](const GameEvents::CharacterSelected& m) {
            Character* customer = m.character.get();
            engine::SpriteRenderer* renderer = backdrop.get();
            if (!customer || !renderer) return;
            if (auto skin = engine::Resources::Load<engine::Sprite>("Customers/" + customer->Id() + "/skin"))
                renderer->sprite = skin;
        });
    }
};

// The hold ring is a radial picture: it follows the canvas's hold slider.
class RingFill : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Image> image;

  protected:
    void LateUpdate() override {
        if (slider && image) image->SetFillAmount(slider->normalizedValue());
    }
};

// The canvas's widgets over the drawing screen: the ring that fills while the finger is held
// before ink flows, and the pain meter at the right edge. Both are hidden until the canvas shows
// them.
layout::Table HudLayout(const DrawingWorldOptions& options) {
    using layout::Look;
    return {
        {.path = "HoldRing", .anchor = {0, 0}, .size = {72, 72}, .active = false},
        {.path = "HoldRing/Fill",
         .fill = layout::Insets{},
         .look = Look::Picture,
         .color = uikit::kTeal,
         .fillMethod = engine::FillMethod::Radial360,
         .fillAmount = 1,
         .sprite = options.holdRingPicture,
         .preserveAspect = false},
        {.path = "PainMeter",
         .anchor = {1, 0.5f},
         .at = {-26, 100},
         .size = {22, 260},
         .look = Look::Panel,
         .color = uikit::kPanelSolid,
         .corner = 11,
         .active = false},
        {.path = "PainMeter/FillArea", .fill = layout::Insets::All(3)},
        {.path = "PainMeter/FillArea/Fill",
         .fill = layout::Insets{},
         .look = Look::Flat,
         .color = uikit::kPink,
         .corner = 8},
    };
}

struct DrawingHud {
    engine::Ref<engine::ui::Slider> holdRing;
    engine::Ref<engine::ui::Slider> painMeter;
};

// Only code moves the two sliders: the canvas sets their values.
engine::ui::Slider& DisplaySlider(engine::Object& node) {
    auto& slider = node.AddComponent<engine::ui::Slider>();
    slider.interactable = false;
    return slider;
}

DrawingHud BuildHud(engine::Object& hudRoot, const DrawingWorldOptions& options) {
    constexpr std::string_view kHud = "drawing HUD";
    hudRoot.AddComponent<VeskLibrary::SafeArea>();  // clear of notches and rounded corners
    layout::Build(hudRoot, kHud, HudLayout(options));
    DrawingHud hud;
    if (engine::Object* ring = layout::Wired(hudRoot, kHud, "HoldRing")) {
        auto& slider = DisplaySlider(*ring);
        auto& follow = ring->AddComponent<RingFill>();
        follow.slider = &slider;
        if (engine::Object* fill = layout::Wired(*ring, kHud, "Fill"))
            follow.image = fill->GetComponent<engine::ui::Image>();
        hud.holdRing = &slider;
    }
    if (engine::Object* meter = layout::Wired(hudRoot, kHud, "PainMeter")) {
        auto& slider = DisplaySlider(*meter);
        slider.direction = engine::ui::Slider::Direction::BottomToTop;
        if (engine::Object* fill = layout::Wired(*meter, kHud, "FillArea/Fill"))
            slider.fillRect = &engine::ui::RectTransform::Of(*fill);
        hud.painMeter = &slider;
    }
    return hud;
}

}  // namespace

DrawingWorld BuildDrawingWorld(engine::Scene& scene, engine::Object& hudRoot,
                               const DrawingWorldOptions& options) {
    engine::Runtime& rt = engine::Runtime::Get();
    DrawingWorld world;

    // A camera of its own that draws only the skin layer, over whatever the parlour camera drew.
    engine::Object& cameraObject = rt.CreateObject("DrawingCamera", nullptr, &scene);
    cameraObject.transform().localPosition = {0, -(options.canvasScreenY - 480) / kScreenPixelsPerUnit, -10};
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kOrthographicSize;
    camera.depth = 10;
    camera.clearFlags = engine::CameraClearFlags::Nothing;
    camera.cullingMask = 1 << GameLayers::Skin;
    // The skin is drawn wider than the layout, so a wider screen shows more of it, not bars.
    camera.fillsScreen = true;
    world.camera = &camera;

    const int32_t size = options.canvasSize;
    world.layer1 = std::make_shared<engine::Texture2D>(size, size, "Layer1");
    auto layer2 = std::make_shared<engine::Texture2D>(size, size, "Layer2");
    auto mask = std::make_shared<engine::Texture2D>(size, size, "Mask");
    const engine::PixelRect whole{0, 0, size, size};

    engine::Object& canvasObject = rt.CreateObject("Skin", nullptr, &scene);
    // The close-up skin: its 768-pixel picture carries the canvas at (128, 128, 512, 512), so at the
    // canvas's scale it is 7.68 units wide and centred on it. Drawn 1.3 times larger, so the skin
    // reaches down to the tool panels below the canvas (the canvas then lies on the skin's middle).
    engine::Object& backdropObject = rt.CreateObject("SkinBackdrop", &canvasObject);
    backdropObject.transform().localPosition = {0, 0, 0.01f};
    backdropObject.transform().localScale = {1.3f, 1.3f, 1};
    auto& backdrop = backdropObject.AddComponent<engine::SpriteRenderer>();
    if (!options.backdropPicture.empty())
        backdrop.sprite = engine::Resources::Load<engine::Sprite>(options.backdropPicture);
    backdrop.sortingOrder = -1;
    canvasObject.AddComponent<SkinBackdrop>().backdrop = &backdrop;
    // Ink reaches only the canvas: the skin around it lies under a veil with a frame at the
    // canvas's edge, so no stroke seems cut off on an invisible line. Just in front of the skin,
    // behind both ink layers; the picture is the skin's drawn size with a canvas-sized window.
    if (!options.workingAreaPicture.empty()) {
        engine::Object& frameObject = rt.CreateObject("WorkingArea", &canvasObject);
        frameObject.transform().localPosition = {0, 0, 0.005f};
        auto& frame = frameObject.AddComponent<engine::SpriteRenderer>();
        frame.sprite = engine::Resources::Load<engine::Sprite>(options.workingAreaPicture);
        frame.sortingOrder = -1;
    }

    auto& canvasRenderer = canvasObject.AddComponent<engine::SpriteRenderer>();
    canvasRenderer.sprite =
        engine::Sprite::Create(world.layer1, whole, {0.5f, 0.5f}, options.pixelsPerUnit, "Layer1");
    engine::Object& layer2Object = rt.CreateObject("Layer2", &canvasObject);
    auto& layer2Renderer = layer2Object.AddComponent<engine::SpriteRenderer>();
    layer2Renderer.sprite =
        engine::Sprite::Create(layer2, whole, {0.5f, 0.5f}, options.pixelsPerUnit, "Layer2");
    layer2Renderer.sortingOrder = 1;
    auto& collider = canvasObject.AddComponent<engine::BoxCollider2D>();
    collider.size = canvasRenderer.sprite->Size();
    auto& buzz = canvasObject.AddComponent<engine::AudioSource>();
    static const std::shared_ptr<engine::AudioClip> kBuzz = engine::AudioSynth::GunBuzzLoop();
    buzz.clip = kBuzz;
    buzz.loop = true;

    const TattooGunParts gun = TattooGun::Build(&canvasObject);
    world.brush = gun.brush;

    const DrawingHud hud = BuildHud(hudRoot, options);

    Drawable& d = canvasObject.AddComponent<Drawable>();
    d.layer2 = layer2;
    d.maskLayer = mask;
    d.Drawing_Layers = 1 << GameLayers::Skin;
    d.painThresholdSlider = hud.painMeter;
    d.brush = gun.brush;
    d.gunModelHolder = gun.gunModelHolder;
    d.brushLocation = gun.brushLocation;
    d.waitHold = hud.holdRing;
    d.uiCamera = &camera;
    d.fillLessonPoint = options.fillLessonPoint.value_or(engine::Vector2(270, options.canvasScreenY));
    d.session.SubscribeGunPLacedForTutorial = [](DrawableSession::GunPlacedHandler handler) {
        auto token = std::make_shared<int>(0);  // its address keys this canvas's link
        MainOverlayController::GunPLacedForTutorial.AddListener(token.get(),
                                                                [handler](engine::Vector2 p) { handler(p); });
        return std::function<void()>(
            [token] { MainOverlayController::GunPLacedForTutorial.RemoveListener(token.get()); });
    };
    // The buzz shakes the gun model on its animator's layers; pain makes the skin flinch.
    d.animations.setGunLayerWeight = [](engine::Object* model, int32_t layer, float weight) {
        if (auto* animator = model ? model->GetComponent<engine::Animator>() : nullptr)
            animator->SetLayerWeight(layer, weight);
    };
    auto& flinch = canvasObject.AddComponent<engine::Animator>();
    flinch.SetController(GunShake::SkinFlinchController());
    d.animations.playSkinAnimation = [skin =
                                          engine::Ref<engine::Animator>(&flinch)](const std::string& state) {
        if (engine::Animator* animator = skin.get()) animator->Play(state);
    };
    world.drawable = &d;
    // The keyboard's rhythm keys and the pen setters ride with the canvas, active while it is.
    canvasObject.AddComponent<DrawingSettings>();

    VeskLibrary::SceneObjectExt::SetLayerRecursively(canvasObject, GameLayers::Skin);
    return world;
}
