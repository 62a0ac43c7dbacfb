#include "game/drawing/Drawable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/ReferenceLayout.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Vibrations.h"
#include "game/drawing/RoundToInt.h"
#include "game/drawing/TattooGun.h"
#include "game/services/AdHelper.h"

using engine::Vector2;
using engine::Vector3;

engine::Ref<Drawable> Drawable::Instance;

namespace {

// The engine's vector equality: squared distance below 1e-10.
bool IsZero(Vector2 v) {
    return v.x * v.x + v.y * v.y < 1e-10f;
}

constexpr float kScreenWidth = static_cast<float>(engine::kReferenceWidth);
constexpr float kScreenHeight = static_cast<float>(engine::kReferenceHeight);

// Touches start strokes only between these fractions of the screen height (exclusive).
constexpr float kBandBottom = 0.37f;
constexpr float kBandTop = 0.85f;
// The hold ring's point must stay within the screen's width and these fractions of its height.
constexpr float kRingTop = 0.92f;

}  // namespace

void Drawable::ResetStatics() {
    Instance.Reset();
    Pen_Colour = engine::Color::Black();
    Pen_Width = 5;
    offsetX = 0;
    offsetY = 1.25f;
    holdWait = 0.75f;
    moveToTouch = false;
    fillingMovOffset = 15;
    fillingHoldTimer = 0.3f;
    painMechanicLevelTrigger = 4;
    painFillRate = 1.0f;
    painUnfillRate = 0.5f;
    painLimit = 5.0f;
}

// ---------------------------------------------------------------- life cycle

void Drawable::Awake() {
    // 1.
    if (session.SubscribeGunPLacedForTutorial)
        unsubscribeGunPlaced_ =
            session.SubscribeGunPLacedForTutorial([self = engine::Ref<Drawable>(this)](Vector2 pos) {
                if (Drawable* d = self.get()) d->SetGunPositionsForPressAndHoldTutorial(pos);
            });
    // 2.
    Vibrations::InitIphoneHaptic();
    // 3.
    Instance = this;
    SetPenBrush();
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>())
        drawable_sprite = renderer->sprite;
    if (!drawable_sprite || !drawable_sprite->texture()) {
        engine::Log::Error("Drawable: '" + gameObject().name() +
                           "' has no sprite renderer with a sprite texture; the canvas does nothing");
        return;
    }
    if (!layer1) layer1 = drawable_sprite->texture();
    if (layer1 != drawable_sprite->texture())
        engine::Log::Warning("Drawable: layer1 of '" + gameObject().name() +
                             "' is not the canvas sprite's texture; the skin will not show the ink");
    if (!layer2) {
        engine::Log::Error("Drawable: '" + gameObject().name() + "' has no layer2; the canvas does nothing");
        return;
    }
    // 4. The ink core keeps the cleared colour itself (it stands for clean_colours_array).
    ink_ = std::make_unique<DrawableInk>(*layer1, *layer2, maskLayer.get(), Reset_Colour);
    if (!ink_->Valid()) ink_.reset();
    if (!uiCamera)
        engine::Log::Error("Drawable: '" + gameObject().name() + "' has no uiCamera; input is ignored");
}

void Drawable::Start() {
    // 1.
    if (engine::Settings::HasKey(SettingsKeys::NumOfGames)) {
        usePainThreshold = false;
        ShowPainMeter(false);
    } else {
        engine::Settings::SetInt(SettingsKeys::NumOfGames, 0);
    }
    // 2.
    backToHome_ = GameEvents::Subscribe<GameEvents::BackToHome>(
        [self = engine::Ref<Drawable>(this)](const GameEvents::BackToHome&) {
            if (Drawable* d = self.get()) d->OnLevelFinished();
        });
    // 3.
    if (waitHold) holdTrans = engine::ui::RectTransform::Of(waitHold->gameObject());
    source = gameObject().GetComponent<engine::AudioSource>();
    if (brush) brush->SetParent(nullptr, true);
}

void Drawable::OnEnable() {
    // 1.
    saveFillingPosition = true;
    resetBrush = true;
    if (ink_) {
        ink_->firstClick = true;
        ink_->startedScriv = true;
    }
    releaseOB = false;
    filled = false;
    startedDrawing_ = false;
    currentFillingHold = 0;
    fillingCounter = 0;
    fillingFrameSkip = 4;
    prevMousePos = mouseZero = mouseOffsetPos = {0, 0};
    // 2.
    if (Reset_Canvas_On_Play) ResetCanvas();
    // 3.
    const int32_t levelCompleted = AdHelper::LevelCompleted();
    if (levelCompleted == 0 && session.StartFirstOBStep) session.StartFirstOBStep();
    if (levelCompleted == 1) {
        if (session.StartFillFirstOBStep) session.StartFillFirstOBStep();
    } else if (session.FinishFillOB) {
        session.FinishFillOB();
    }
    // 4.
    if (ink_) ink_->RefreshCurColorsFromLayer2();
    // 5.
    if (usePainThreshold && engine::Settings::GetInt(SettingsKeys::PainOB, 0) == 0) {
        if (session.StartPainFirstOB) session.StartPainFirstOB();
        engine::Settings::SetInt(SettingsKeys::PainOB, 1);
    }
    // 6.
    LoadGunModel();
}

void Drawable::OnDisable() {
    ShowHoldRing(false);
}

void Drawable::OnDestroy() {
    if (unsubscribeGunPlaced_) {
        unsubscribeGunPlaced_();
        unsubscribeGunPlaced_ = nullptr;
    }
    if (Instance == this) Instance.Reset();
}

void Drawable::LoadGunModel() {
    if (!gunModelHolder) return;
    engine::Object& holder = *gunModelHolder;
    if (holder.childCount() > 0) engine::Runtime::Get().DestroyImmediate(holder.GetChild(0));
    if (!currentGun.path.empty()) {
        engine::Resources::UnloadUnusedAssets();
        currentGun = DynamicSkinModel();
    }
    GameManager* manager = GameManager::Instance.get();
    if (!manager || !manager->tattooGunSkinConfig) {
        engine::Log::Error("Drawable: no gun-skin catalogue; the gun has no model");
        animator.Reset();
        return;
    }
    const std::string name = engine::Settings::GetString(SettingsKeys::SelectedTattooSkin, DefaultSkin);
    TattooSkinData skin = manager->tattooGunSkinConfig->GetSkin(name);
    if (skin.nonLocalizedName.empty())
        engine::Log::Error("Drawable: the selected gun skin '" + name + "' is not in the catalogue");
    currentGun = skin.skin;
    std::shared_ptr<engine::Sprite> picture = currentGun.Load();
    engine::Object& model = TattooGun::CreateModel(holder, std::move(picture), name);
    animator = &model;
    SetGunShake(0, 0);
}

void Drawable::OnLevelFinished() {
    int32_t games = engine::Settings::GetInt(SettingsKeys::NumOfGames, 0) + 1;
    if (games > painMechanicLevelTrigger - 1) games = 0;
    engine::Settings::SetInt(SettingsKeys::NumOfGames, games);
    usePainThreshold = false;
    ShowPainMeter(false);
}

void Drawable::SetGunPositionsForPressAndHoldTutorial(Vector2 pos) {
    mouseOffsetPos = pos;
    prevMousePos = pos;
    resetBrush = false;
}

// ---------------------------------------------------------------- ink operations

void Drawable::ResetCanvas() {
    fillingFrameSkip = 4;
    if (ink_) ink_->ResetCanvas();
}

void Drawable::SetPenBrush() {
    current_brush = [this](Vector2 world_point) { PenBrush(world_point); };
}

Vector2 Drawable::WorldToPixelCoordinates(Vector3 world_position) const {
    if (!ink_ || !drawable_sprite) return {0, 0};
    const Vector3 p = transform().InverseTransformPoint({world_position.x, world_position.y, 0});
    const float s = transform().localScale.x;
    const float bounds = drawable_sprite->Size().x;
    const float w = static_cast<float>(ink_->width());
    const float h = static_cast<float>(ink_->height());
    const float k = (w / bounds) * s;
    return {static_cast<float>(RoundToInt(w / 2 + p.x * k)), static_cast<float>(RoundToInt(h / 2 + p.y * k))};
}

Vector2 Drawable::FingerForPixel(Vector2 pixel) const {
    if (!ink_ || !drawable_sprite || !uiCamera) return {0, 0};
    const float w = static_cast<float>(ink_->width());
    const float h = static_cast<float>(ink_->height());
    const float s = transform().localScale.x;
    const float k = (w / drawable_sprite->Size().x) * s;
    const Vector3 pen = transform().TransformPoint({(pixel.x - w / 2) / k, (pixel.y - h / 2) / k, 0});
    const Vector3 finger{pen.x * s - offsetX, pen.y * s - offsetY, 0};
    const Vector3 screen = uiCamera->WorldToScreenPoint(finger);
    return {screen.x, screen.y};
}

bool Drawable::FillReached(int32_t radius) const {
    if (!filled || !ink_) return false;
    // Radius() is the next round's radius: past `radius` once that round has run.
    return ink_->Fill().Finished() || (floodFillRoutine && ink_->Fill().Radius() > radius);
}

void Drawable::PenBrush(Vector2 world_point) {
    if (!ink_) return;
    ink_->PenBrushAtPixel(WorldToPixelCoordinates({world_point.x, world_point.y, 0}));
}

engine::Routine Drawable::FloodFillArea(int32_t aX, int32_t aY, engine::Color aFillColor, bool /*outline*/) {
    if (!ink_ || !ink_->Fill().Start(aX, aY, aFillColor)) co_return;
    while (ink_->Fill().Round()) co_await engine::NextFrame();
}

engine::Routine Drawable::FillRounds() {
    while (ink_ && ink_->Fill().Round()) co_await engine::NextFrame();
}

engine::Routine Drawable::DoVibration() {
    SetGunShake(1, 0.5f);
    for (;;) {
        Vibrations::MediumVibration();
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- per frame

bool Drawable::InFillTutorial() const {
    return AdHelper::LevelCompleted() == 1 && !releaseOB;
}

void Drawable::Update() {
    const float dt = engine::Time::deltaTime;

    // 1. Pain drains while not inking, and fast after a flinch.
    if (!isDrawing || (painCoolingDown && usePainThreshold)) {
        currentPainFill =
            std::max(0.0f, currentPainFill - painUnfillRate * (painCoolingDown ? 5.0f : 1.0f) * dt);
        SetPainMeter(currentPainFill / painLimit);
        if (painCoolingDown && PainMeter() == 0.0f) painCoolingDown = false;
    }
    // 2.
    if (!Can_Draw || !ink_ || !uiCamera) return;

    // 3. Press: anchor the gun.
    const Vector3 pointer = engine::Input::mousePosition();
    if (!resetBrush && engine::Input::GetMouseButtonDown(0)) {
        mouseOffsetPos = prevMousePos = mouseZero = Vector2(pointer.x, pointer.y);
    }
    // 4. Touch: the gun follows the finger from its anchor.
    bool touching = engine::Input::touchCount() > 0;
    Vector2 touch{0, 0};
    if (touching) {
        touch = engine::Input::GetTouch(0).position;
    } else if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0)) {
        touching = true;  // a mouse stands in for the finger
        touch = {pointer.x, pointer.y};
    }
    if (touching) {
        mousePos = mouseOffsetPos = touch;
        if (!moveToTouch && !IsZero(prevMousePos)) mouseOffsetPos = prevMousePos + (mousePos - mouseZero);
    }
    // 5. Pen-tip preview.
    if (brushLocation) {
        const float scale = static_cast<float>(Pen_Width) * 0.125f;
        brushLocation->transform().localScale = {scale, scale, scale};
        brushLocation->color = Pen_Colour;
    }
    // 6. Active band.
    const bool inBand = mousePos.y > kBandBottom * kScreenHeight && mousePos.y < kBandTop * kScreenHeight;
    if (!(inBand || mouse_was_previously_held_down)) {
        StopBuzz(false);
        return;
    }
    // 7.
    mouse_held_down = engine::Input::GetMouseButton(0);

    // 8. Gun placement; the hold ring must stay on the screen.
    const engine::Camera& camera = *uiCamera;
    const Vector3 w = camera.ScreenToWorldPoint({mouseOffsetPos.x, mouseOffsetPos.y, 0});
    Vector2 g{w.x + offsetX, w.y + offsetY};
    const float s = transform().localScale.x;
    Vector3 ringPoint{g.x, g.y - (s - 0.8f), -5};
    const Vector3 ringScreen = camera.WorldToScreenPoint(ringPoint);
    if (ringScreen.x > kScreenWidth || ringScreen.x < 0 || ringScreen.y > kRingTop * kScreenHeight ||
        ringScreen.y < kScreenHeight - kRingTop * kScreenHeight) {
        resetBrush = true;
        mouseOffsetPos = {0, 0};
        return;
    }
    // 9. Gun and ring; the fill tutorial holds them at its lesson point.
    const bool fillTutorial = InFillTutorial();
    if (fillTutorial) {
        const Vector3 c = camera.ScreenToWorldPoint({fillLessonPoint.x, fillLessonPoint.y, 0});
        g = {c.x, c.y};
        ringPoint = {g.x, g.y - (s - 0.8f), -5};
        penPoint_ = g;
    } else {
        penPoint_ = {g.x / s, g.y / s};
    }
    if (brush) brush->transform().SetPosition({g.x, g.y - (s - 1), -5});
    if (holdTrans) {
        const Vector3 ringAt = fillTutorial ? camera.WorldToScreenPoint(ringPoint) : ringScreen;
        holdTrans->anchoredPosition = {ringAt.x, ringAt.y};
    }

    // 10. Rhythm pause: no ink, and the next ink starts a new segment.
    if (currentWaitTime > 0) {
        currentWaitTime -= dt;
        ink_->previous_drag_position = {0, 0};
        return;
    }

    // 11.
    if (mouse_held_down && !no_drawing_on_current_drag) {
        if (!Ink(dt)) return;
    }
    if (!engine::Input::GetMouseButton(0)) Release();  // 20.
    // 21.
    mouse_was_previously_held_down = mouse_held_down;
}

bool Drawable::Ink(float dt) {
    // 12. Hold gate. The ring is shown only while it counts: showing it on every inking frame
    // and hiding it again once the hold is reached ends the same, but reactivates its object each
    // frame.
    SetFillHandOB(false);
    resetBrush = false;
    if (currentHoldWait < holdWait) {
        ShowHoldRing(true);
        if (waitHold) waitHold->SetValue(currentHoldWait / holdWait);
        currentHoldWait += dt;
        return false;
    }
    // 13. Hold reached; rhythm.
    ShowHoldRing(false);
    drew = true;
    if (currentDrawTime > 0) {
        currentDrawTime -= dt;
    } else {
        currentWaitTime = waitTime;
        currentDrawTime = drawTime;
    }
    // 14.
    if (saveFillingPosition) {
        saveFillingPosition = false;
        prevFillingPosition = engine::Input::mousePosition();
    }
    // 15. Skin test.
    if (!engine::physics::OverlapPoint(penPoint_, Drawing_Layers)) {
        canVibrate = false;
        ink_->previous_drag_position = {0, 0};
        if (!mouse_was_previously_held_down) no_drawing_on_current_drag = true;
    } else {
        // 16. Stillness, checked every fifth frame with the wide pen.
        if (Pen_Width >= PenWidthLarge) {
            if (--fillingFrameSkip < 0) {
                fillingFrameSkip = 4;
                const float moved = glm::length(prevFillingPosition - engine::Input::mousePosition());
                if (moved < fillingMovOffset) {
                    forceFilling = true;
                    if (!filled) saveFillingPosition = true;
                } else if (!InFillTutorial()) {
                    forceFilling = false;
                    filled = false;
                    saveFillingPosition = true;
                }
            }
        } else {
            currentFillingHold = 0;
            forceFilling = false;
            filled = false;
            fillingFrameSkip = 4;
        }
        // 17. Pain.
        isDrawing = true;
        if (usePainThreshold && !painCoolingDown) {
            currentPainFill = std::min(painLimit, currentPainFill + painFillRate * dt);
            SetPainMeter(currentPainFill / painLimit);
            if (PainMeter() == 1.0f) {
                painCoolingDown = true;
                const int32_t which = engine::Random::Range(0, 3);
                if (animations.playSkinAnimation)
                    animations.playSkinAnimation("Pain_" + std::to_string(which));
                forceFilling = false;
            }
        }
        // 18. Ink: the fill once the finger has been still long enough, else the pen.
        if (forceFilling) {
            canVibrate = true;
            if (currentFillingHold < fillingHoldTimer) {
                currentFillingHold += dt;
            } else {
                fillingCounter += dt;
                if (!filled) StartFill();
            }
        } else {
            currentFillingHold = 0;
            StopFillAndCommit();
            canVibrate = true;
            if (current_brush) current_brush(penPoint_);
        }
        startedDrawing_ = true;
    }
    // 19. Buzz.
    if (canVibrate && !vibrationRoutine) {
        if (source) source->Play();
        vibrationRoutine = StartRoutine(DoVibration());
    }
    return true;
}

// A fill still held by its handle is stopped and committed before the pen inks or another fill
// starts. The handle is dropped with it: a release that still found it would replace layer1
// wholesale by layer2, which after this commit holds only the ink laid since.
void Drawable::StopFillAndCommit() {
    if (!floodFillRoutine) return;
    StopRoutine(floodFillRoutine);
    ink_->Fill().Stop();
    ink_->ApplyLayer2();
}

void Drawable::StartFill() {
    const Vector2 pixel = WorldToPixelCoordinates({penPoint_.x, penPoint_.y, 0});
    StopFillAndCommit();
    if (ink_->StartFillAt(pixel, Pen_Colour)) floodFillRoutine = StartRoutine(FillRounds());
    filled = true;
}

void Drawable::Release() {
    // 20.1 The fill tutorial: a second of filling passes it; less starts over.
    // Idle frames with the last touch in the band come here too (the button is up), so a failed
    // attempt is wiped by the frames after its release, the commit of the release itself included.
    if (AdHelper::LevelCompleted() == 1) {
        if (fillingCounter >= 1.0f) {
            releaseOB = true;
            if (session.FinishFillOB) session.FinishFillOB();
        } else {
            ink_->ClearLayer1();
            SetFillHandOB(true);
        }
    }
    // 20.2 Commit: a fill keeps what it reached (layer2 holds layer1's ink under it).
    currentFillingHold = 0;
    if (floodFillRoutine) {
        StopRoutine(floodFillRoutine);
        ink_->ReleaseFill();
    } else {
        ink_->ApplyLayer2();
    }
    // 20.3
    if (drew) ink_->StampReleaseDot(WorldToPixelCoordinates({penPoint_.x, penPoint_.y, 0}));
    // 20.4
    drew = false;
    forceFilling = false;
    isDrawing = false;
    filled = false;
    canVibrate = false;
    no_drawing_on_current_drag = false;
    ink_->EndStroke();
    currentHoldWait = 0;
    ShowHoldRing(false);
    StopBuzz(true);
    SetGunShake(0, 0);
    saveFillingPosition = true;
}

// ---------------------------------------------------------------- helpers

void Drawable::StopBuzz(bool clearHandle) {
    if (vibrationRoutine) {
        engine::RoutineHandle handle = vibrationRoutine;
        StopRoutine(handle);
        if (clearHandle) vibrationRoutine = {};
    }
    if (source) source->Stop();
}

void Drawable::SetGunShake(float layer1Weight, float layer2Weight) {
    if (!animations.setGunLayerWeight) return;
    animations.setGunLayerWeight(animator.get(), 1, layer1Weight);
    animations.setGunLayerWeight(animator.get(), 2, layer2Weight);
}

void Drawable::SetPainMeter(float value) {
    if (auto* slider = painThresholdSlider.get()) slider->SetValue(value);
    painMeterValue_ = std::clamp(value, 0.0f, 1.0f);
}

float Drawable::PainMeter() const {
    if (auto* slider = painThresholdSlider.get()) return slider->value();
    return painMeterValue_;
}

void Drawable::ShowPainMeter(bool visible) {
    if (auto* slider = painThresholdSlider.get()) slider->gameObject().SetActive(visible);
}

void Drawable::ShowHoldRing(bool visible) {
    if (auto* ring = waitHold.get()) {
        if (ring->gameObject().activeSelf() != visible) ring->gameObject().SetActive(visible);
    }
}

void Drawable::SetFillHandOB(bool active) {
    if (session.SetFillHandOBActive) session.SetFillHandOBActive(active);
}
