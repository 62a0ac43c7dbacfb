/*
 * Builds the game's drawing world on a headless backend and drives it with simulated fingers. The
 * constructor resets the process-wide state, builds and wires the world and steps one frame; the
 * destructor clears it again, so one rig may live at a time. Gestures are given in canvas pixels,
 * turned into screen positions and followed by stepped frames, with target_ holding the pixel that
 * the next drag starts from. What the canvas asks of the rest of the game lands in calls_ for
 * tests to read.
 */
#include "tests/support/DrawingRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/ResettableStatics.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/DrawingSettings.h"
#include "game/scenes/DrawingWorld.h"
#include "game/sdk/Haptics.h"
#include "game/services/AdHelper.h"

namespace testing_support {

using engine::Vector2;
using engine::Vector3;

int DrawingRigCalls::Count(const std::string& call) const {
    return static_cast<int>(std::count(session.begin(), session.end(), call));
}

engine::Color SelectorColour(int32_t index) {
    static constexpr engine::Color32 kColours[12] = {
        {0, 0, 0, 255},     {0, 90, 255, 255},    {255, 0, 0, 255},    {130, 0, 243, 255},
        {254, 223, 0, 255}, {174, 174, 174, 255}, {1, 242, 0, 255},    {252, 252, 252, 255},
        {3, 233, 197, 255}, {253, 130, 0, 255},   {255, 78, 189, 255}, {159, 75, 21, 255},
    };
    // An index outside 0 to 11 takes the nearest end of the table, so -1 gives the first colour
    // and 40 the last.
    return engine::ToColor(kColours[std::clamp(index, 0, 11)]);
}

DrawingRig::DrawingRig(DrawingRigOptions options)
    : options_(std::move(options)), backend_(options_.fixedDeltaTime) {
    ResetGameStatics();
    engine::ResetEngine(options_.seed);
    engine::Settings::OpenInMemory();
    engine::Resources::SetRoots(options_.resourceRoots);
    GameEvents::Init();
    AdHelper::SetLevelCompleted(options_.levelCompleted);
    GameLayers::Register();
    Build();
    Step();  // Start
}

DrawingRig::~DrawingRig() {
    engine::Runtime::Get().Reset();
    engine::Input::Reset();
    engine::Resources::Reset();
    ResetGameStatics();
    engine::Settings::Reset();
}

void DrawingRig::Build() {
    engine::Runtime& rt = engine::Runtime::Get();
    engine::Scene& scene = rt.CreateScene("Drawing");
    rt.SetActiveScene(scene);
    // Everything up to EndBuild is wired before the constructor's Step runs Start.
    rt.BeginBuild();

    // The game manager only as the holder of the gun-skin catalogue: its object stays inactive, so
    // none of the game's start-up runs.
    gunSkins_ = options_.gunSkins;
    if (!gunSkins_) {
        gunSkins_ = std::make_shared<TattooGunSkinConfig>();
        TattooSkinData noob;
        noob.nonLocalizedName = Drawable::DefaultSkin;
        noob.nameId = "SKIN_THE_NOOB";
        gunSkins_->tattooGunSkins.push_back(noob);
    }
    engine::Object& managerObject = rt.CreateObject("GameManager");
    // Has to come before AddComponent, so the component never sits on an active object.
    managerObject.SetActive(false);
    gameManager_ = &managerObject.AddComponent<GameManager>();
    gameManager_->tattooGunSkinConfig = gunSkins_;
    GameManager::Instance = gameManager_;

    // The game's own drawing world, with the HUD on a canvas of its own.
    engine::Object& hud = rt.CreateObject("Hud");
    hud.AddComponent<engine::ui::Canvas>();
    DrawingWorldOptions world;
    world.canvasSize = options_.canvasSize;
    world.pixelsPerUnit = options_.pixelsPerUnit;
    world.canvasScreenY = kCanvasScreenY;
    world.fillLessonPoint = Vector2(270, 480);
    world.backdropPicture.clear();
    world.holdRingPicture.clear();
    world.workingAreaPicture.clear();
    const DrawingWorld built = BuildDrawingWorld(scene, hud, world);

    Drawable& d = *built.drawable;
    camera_ = built.camera.get();
    layer1_ = built.layer1;
    layer2_ = d.layer2;
    mask_ = d.maskLayer;
    canvasObject_ = &d.gameObject();
    brush_ = built.brush.get();
    gunModelHolder_ = d.gunModelHolder.get();
    penTip_ = d.brushLocation.get();
    holdRing_ = d.waitHold.get();
    painMeter_ = d.painThresholdSlider.get();

    // Only the hooks into the rest of the game are the rig's: it records what the canvas asks.
    // A scene that uses the pain mechanic shows its meter (the game's world starts it hidden).
    d.pain.usePainThreshold = options_.usePainThreshold;
    painMeter_->gameObject().SetActive(options_.usePainThreshold);
    // The outer lambda runs here and returns the handler, which keeps the name and this rig; the
    // rig must therefore stay at one address while the hooks can run.
    auto record = [this](const char* name) { return [this, name] { calls_.session.emplace_back(name); }; };
    d.session.StartFirstOBStep = record("StartFirstOBStep");
    d.session.StartFillFirstOBStep = record("StartFillFirstOBStep");
    d.session.FinishFillOB = record("FinishFillOB");
    d.session.StartPainFirstOB = record("StartPainFirstOB");
    d.session.SetFillHandOBActive = [this](bool active) {
        // Only the last entry is compared: asking 0, 0, 1, 0 records 0, 1, 0, but a different call
        // in between lets a repeated 0 be recorded again.
        const char* call = active ? "FillHandOB:1" : "FillHandOB:0";
        // Hiding is asked every inking frame; keep only changes.
        if (calls_.session.empty() || calls_.session.back() != call) calls_.session.emplace_back(call);
    };
    d.session.SubscribeGunPLacedForTutorial = [this](DrawableSession::GunPlacedHandler handler) {
        calls_.gunPlacedHandler = std::move(handler);
        return std::function<void()>([this] {
            ++calls_.gunPlacedUnsubscribed;
            calls_.gunPlacedHandler = nullptr;
        });
    };
    d.animations.setGunLayerWeight = [this](engine::Object* model, int32_t layer, float weight) {
        calls_.gunModelForWeights = model;
        calls_.gunLayerWeights[layer] = weight;
    };
    d.animations.playSkinAnimation = [this](const std::string& state) {
        calls_.skinAnimations.push_back(state);
    };
    if (options_.configure) options_.configure(d);
    drawable_ = &d;
    settings_ = &canvasObject_->AddComponent<DrawingSettings>();

    rt.EndBuild();
}

void DrawingRig::SetMask(const engine::Texture2D& picture) {
    mask_->SetPixels32(picture.Pixels());
    mask_->Apply();
}

// ---------------------------------------------------------------- pixels and screen

Vector2 DrawingRig::FingerFor(Vector2 pixel) const {
    return drawable_->FingerForPixel(pixel);
}

// The way back from FingerFor: ink lands at the finger plus the tuning offset, and dividing by the
// canvas scale gives its local position. With the finger at x = 1, an offset of 0.5 and a scale of
// 2, that is 0.75. The x scale serves both axes.
Vector2 DrawingRig::PixelUnder(Vector2 finger) const {
    const Vector3 w = camera_->ScreenToWorldPoint({finger.x, finger.y, 0});
    const float s = canvasObject_->transform().localScale.x;
    return drawable_->WorldToPixelCoordinates(
        {(w.x + Drawable::tuning.offsetX) / s, (w.y + Drawable::tuning.offsetY) / s, 0});
}

// ---------------------------------------------------------------- input

void DrawingRig::Press(Vector2 finger) {
    // Each gesture goes in both as touch 0 and as the pointer, so code that reads either one sees
    // it. finger_ remembers the place for Lift, which is given none.
    finger_ = finger;
    backend_.TouchBegin(0, finger);
    backend_.PointerDown(finger);
}

void DrawingRig::MoveTo(Vector2 finger) {
    finger_ = finger;
    backend_.TouchMove(0, finger);
    backend_.PointerMove(finger);
}

void DrawingRig::Lift() {
    backend_.TouchEnd(0, finger_);
    backend_.PointerUp(finger_);
}

void DrawingRig::KeyPress(int digit) {
    backend_.KeyPress(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + digit));
}

bool DrawingRig::PressAndHold(Vector2 pixel) {
    target_ = pixel;
    Press(FingerFor(pixel));
    // The hold time in whole frames plus four spare: 1 second at 0.25 a frame gives 4 + 4 = 8. The
    // finger stays down whether or not ink came.
    const int limit = static_cast<int>(std::ceil(Drawable::tuning.holdWait / dt())) + 4;
    for (int i = 0; i < limit; ++i) {
        Step();
        if (drawable_->drew()) return true;
    }
    return false;
}

void DrawingRig::DragTo(Vector2 pixel, float pixelsPerFrame) {
    const Vector2 from = target_;
    const Vector2 delta = pixel - from;
    const float length = std::hypot(delta.x, delta.y);
    // Ten pixels at 4 a frame take 3 steps. The floor on the speed avoids dividing by zero, and
    // the minimum of one step means a drag to the same pixel still takes a frame.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(pixelsPerFrame, 1e-3f))));
    for (int i = 1; i <= steps; ++i) {
        // The last step uses the target itself, so rounding cannot leave the finger short of it.
        const Vector2 at =
            i == steps ? pixel : from + delta * (static_cast<float>(i) / static_cast<float>(steps));
        target_ = at;
        MoveTo(FingerFor(at));
        Step();
    }
}

void DrawingRig::Release() {
    Lift();
    Step();
}

bool DrawingRig::Stroke(std::span<const Vector2> pixels, float pixelsPerFrame) {
    if (pixels.empty()) return false;
    // The drags go on even if the first point never inked; only the result tells.
    const bool inked = PressAndHold(pixels[0]);
    for (size_t i = 1; i < pixels.size(); ++i) DragTo(pixels[i], pixelsPerFrame);
    Release();
    return inked;
}

void DrawingRig::HoldStill(Vector2 pixel, float seconds) {
    target_ = pixel;
    Press(FingerFor(pixel));
    Step();
    StepSeconds(seconds);
    Release();
}

// The radius is checked after each frame, so the fill stops being held on the first frame that
// reaches it. With maxFrames 0 the press is still made and released, and the result is false.
bool DrawingRig::FillAt(Vector2 seed, int32_t radius, int maxFrames) {
    target_ = seed;
    Press(FingerFor(seed));
    bool reached = false;
    for (int i = 0; i < maxFrames && !reached; ++i) {
        Step();
        reached = drawable_->FillReached(radius);
    }
    Release();
    return reached;
}

}  // namespace testing_support
