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
#include "game/core/SaturatingAdd.h"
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
    tuning = Tuning{};
}

// ---------------------------------------------------------------- life cycle

void Drawable::Awake() {
    // The home screen's press-and-hold lesson places the gun before the canvas is shown.
    if (session.SubscribeGunPLacedForTutorial)
        unsubscribeGunPlaced_ =
            session.SubscribeGunPLacedForTutorial([self = engine::Ref<Drawable>(this)](Vector2 pos) {
                if (Drawable* d = self.get()) d->SetGunPositionsForPressAndHoldTutorial(pos);
            });
    Vibrations::InitIphoneHaptic();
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
    // The ink core keeps the cleared colour itself (it stands for clean_colours_array).
    ink_ = std::make_unique<DrawableInk>(*layer1, *layer2, maskLayer.get(), Reset_Colour);
    if (!ink_->Valid()) ink_.reset();
    if (!uiCamera)
        engine::Log::Error("Drawable: '" + gameObject().name() + "' has no uiCamera; input is ignored");
}

void Drawable::Start() {
    // The pain mechanic is only for a first run; a stored games count means the game ran before.
    if (engine::Settings::HasKey(SettingsKeys::NumOfGames)) {
        pain.usePainThreshold = false;
        ShowPainMeter(false);
    } else {
        engine::Settings::SetInt(SettingsKeys::NumOfGames, 0);
    }
    backToHome_ = GameEvents::Subscribe<GameEvents::BackToHome>(
        [self = engine::Ref<Drawable>(this)](const GameEvents::BackToHome&) {
            if (Drawable* d = self.get()) d->OnLevelFinished();
        });
    if (waitHold) holdTrans = engine::ui::RectTransform::Of(waitHold->gameObject());
    source = gameObject().GetComponent<engine::AudioSource>();
    if (brush) brush->SetParent(nullptr, true);
}

void Drawable::OnEnable() {
    // A new opening: the gun is let go and the fill state and tutorial progress start over. The
    // stroke's state itself is kept (a touch held through a reopening goes on).
    stillness.saveFillingPosition = true;
    finger.resetBrush = true;
    if (ink_) {
        ink_->firstClick = true;
        ink_->startedScriv = true;
    }
    releaseOB = false;
    stroke.filled = false;
    startedDrawing_ = false;
    stroke.currentFillingHold = 0;
    fillingCounter = 0;
    stillness.fillingFrameSkip = 4;
    finger.prevMousePos = finger.mouseZero = finger.mouseOffsetPos = {0, 0};
    if (Reset_Canvas_On_Play) ResetCanvas();
    // The tutorial steps of the level about to be drawn.
    const int32_t levelCompleted = AdHelper::LevelCompleted();
    if (levelCompleted == 0 && session.StartFirstOBStep) session.StartFirstOBStep();
    if (levelCompleted == 1) {
        if (session.StartFillFirstOBStep) session.StartFillFirstOBStep();
    } else if (session.FinishFillOB) {
        session.FinishFillOB();
    }
    if (ink_) {
        ink_->RefreshCurColorsFromLayer2();
        Record(StrokeOp::Open);
    }
    // The pain lesson, once.
    if (pain.usePainThreshold && engine::Settings::GetInt(SettingsKeys::PainOB, 0) == 0) {
        if (session.StartPainFirstOB) session.StartPainFirstOB();
        engine::Settings::SetInt(SettingsKeys::PainOB, 1);
    }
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
    if (!currentGun_.path.empty()) {
        engine::Resources::UnloadUnusedAssets();
        currentGun_ = DynamicSkinModel();
    }
    GameManager* manager = GameManager::Instance.get();
    if (!manager || !manager->tattooGunSkinConfig) {
        engine::Log::Error("Drawable: no gun-skin catalogue; the gun has no model");
        animator_.Reset();
        return;
    }
    const std::string name = engine::Settings::GetString(SettingsKeys::SelectedTattooSkin, DefaultSkin);
    TattooSkinData skin = manager->tattooGunSkinConfig->GetSkin(name);
    if (skin.nonLocalizedName.empty())
        engine::Log::Error("Drawable: the selected gun skin '" + name + "' is not in the catalogue");
    currentGun_ = skin.skin;
    std::shared_ptr<engine::Sprite> picture = currentGun_.Load();
    engine::Object& model = TattooGun::CreateModel(holder, std::move(picture), name);
    animator_ = &model;
    SetGunShake(0, 0);
}

void Drawable::OnLevelFinished() {
    int32_t games = SaturatingAdd(engine::Settings::GetInt(SettingsKeys::NumOfGames, 0), 1);
    if (games > tuning.painMechanicLevelTrigger - 1) games = 0;
    engine::Settings::SetInt(SettingsKeys::NumOfGames, games);
    pain.usePainThreshold = false;
    ShowPainMeter(false);
}

void Drawable::SetGunPositionsForPressAndHoldTutorial(Vector2 pos) {
    finger.mouseOffsetPos = pos;
    finger.prevMousePos = pos;
    finger.resetBrush = false;
}

// ---------------------------------------------------------------- ink operations

void Drawable::ResetCanvas() {
    ++resets_;
    stillness.fillingFrameSkip = 4;
    if (ink_) {
        ink_->ResetCanvas();
        Record(StrokeOp::Reset);
    }
}

bool Drawable::Undo() {
    if (!ink_ || stroke.state != StrokeState::Idle) return false;
    const bool undone = ink_->Undo();
    Record(StrokeOp::Undo);
    return undone;
}

bool Drawable::SetLessonInk(std::span<const engine::Color32> pixels) {
    if (!ink_ || !ink_->SetLessonInk(pixels)) return false;
    Record(StrokeOp::LessonInk);
    return true;
}

bool Drawable::CanUndo() const {
    return ink_ && stroke.state == StrokeState::Idle && ink_->CanUndo();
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
    const Vector3 fingerPoint{pen.x * s - tuning.offsetX, pen.y * s - tuning.offsetY, 0};
    const Vector3 screen = uiCamera->WorldToScreenPoint(fingerPoint);
    return {screen.x, screen.y};
}

bool Drawable::FillReached(int32_t radius) const {
    if (!stroke.filled || !ink_) return false;
    // Radius() is the next round's radius: past `radius` once that round has run.
    return ink_->Fill().Finished() || (floodFillRoutine && ink_->Fill().Radius() > radius);
}

void Drawable::PenBrush(Vector2 world_point) {
    if (!ink_) return;
    const Vector2 pixel = WorldToPixelCoordinates({world_point.x, world_point.y, 0});
    ink_->PenBrushAtPixel(pixel);
    Record(StrokeOp::Pen, pixel);
}

engine::Routine Drawable::FillRounds() {
    while (ink_) {
        const bool more = ink_->Fill().Round();
        Record(StrokeOp::FillRound);
        if (!more) co_return;
        co_await engine::NextFrame();
    }
}

void Drawable::Record(StrokeOp op, Vector2 pixel) {
    if (recordInk) recordInk(op, pixel);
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

bool Drawable::drew() const {
    return stroke.state != StrokeState::Idle && stroke.state != StrokeState::Holding;
}

bool Drawable::forceFilling() const {
    return stroke.state == StrokeState::HoldingToFill || stroke.state == StrokeState::Filling;
}

// The frame's steps run in this order, and an early return skips the rest: the steps after the
// band test touch the stroke only while the finger is (or was last) where strokes are drawn.
void Drawable::Update() {
    const float dt = engine::Time::deltaTime;
    HandleInput(dt);
    ParkGun(dt);
}

void Drawable::HandleInput(float dt) {
    DrainPain(dt);
    if (!Can_Draw || !ink_ || !uiCamera) return;

    const Vector3 pointer = engine::Input::mousePosition();
    AnchorGunOnPress(pointer);
    FollowTouch(pointer);
    ShowPenTip();
    if (!TouchInBand()) {
        StopBuzz(false);
        return;
    }
    const bool held = engine::Input::GetMouseButton(0);
    if (!PlaceGun()) return;
    if (RhythmPause(dt)) return;
    if (held) {
        if (!HeldFrame(dt)) return;
    } else {
        // Idle frames with the last touch in the band come here too; every step of the release
        // is harmless to repeat, except the fill lesson's (see there).
        Release();
    }
    finger.mouse_was_previously_held_down = held;
}

void Drawable::ParkGun(float dt) {
    engine::Object* gun = brush.get();
    if (!gun || !uiCamera || !parkGun) return;
    if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) {
        parking_ = false;
        return;
    }
    const int32_t levelCompleted = AdHelper::LevelCompleted();
    // The outline lesson shows the gun at its press-and-hold point until the first ink; the fill
    // lesson holds it over the fill.
    if (levelCompleted == 0 && !startedDrawing_) return;
    Vector2 rest = gunRestPoint;
    if (InFillTutorial()) {
        rest = fillLessonPoint;
    } else if (engine::Settings::GetInt(SettingsKeys::LeftHandControl) == 1) {
        rest.x = kScreenWidth - rest.x;
    }
    const Vector3 w = uiCamera->ScreenToWorldPoint({rest.x, rest.y, 0});
    const float s = transform().localScale.x;
    Vector3 target{w.x + tuning.offsetX, w.y + tuning.offsetY - (s - 1), -5};
    if (InFillTutorial()) target = {w.x, w.y - (s - 1), -5};
    // The input handling may have put the gun back under the last touch this frame: the glide
    // keeps its own start and time.
    if (!parking_) {
        parking_ = true;
        parkFrom_ = gun->transform().position();
        parkTime_ = 0;
    }
    parkTime_ = std::min(kGunParkSeconds, parkTime_ + dt);
    const float t = parkTime_ / kGunParkSeconds;
    const float eased = 1 - (1 - t) * (1 - t);  // ease-out
    gun->transform().SetPosition(parkFrom_ + (target - parkFrom_) * eased);
}

// Pain drains while the pen has not touched the skin this stroke, and five times as fast after a
// flinch.
void Drawable::DrainPain(float dt) {
    if (stroke.isDrawing && !(pain.painCoolingDown && pain.usePainThreshold)) return;
    pain.currentPainFill = std::max(
        0.0f, pain.currentPainFill - tuning.painUnfillRate * (pain.painCoolingDown ? 5.0f : 1.0f) * dt);
    SetPainMeter(pain.currentPainFill / tuning.painLimit);
    if (pain.painCoolingDown && PainMeter() == 0.0f) pain.painCoolingDown = false;
}

// A press anchors the gun where the finger went down, unless the gun is let go.
void Drawable::AnchorGunOnPress(Vector3 pointer) {
    if (!finger.resetBrush && engine::Input::GetMouseButtonDown(0)) {
        finger.mouseOffsetPos = finger.prevMousePos = finger.mouseZero = Vector2(pointer.x, pointer.y);
    }
}

// While touching, the gun follows the finger's movement from its anchor.
void Drawable::FollowTouch(Vector3 pointer) {
    bool touching = engine::Input::touchCount() > 0;
    Vector2 touch{0, 0};
    if (touching) {
        touch = engine::Input::GetTouch(0).position;
    } else if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0)) {
        touching = true;  // a mouse stands in for the finger
        touch = {pointer.x, pointer.y};
    }
    if (!touching) return;
    finger.mousePos = finger.mouseOffsetPos = touch;
    if (!tuning.moveToTouch && !IsZero(finger.prevMousePos))
        finger.mouseOffsetPos = finger.prevMousePos + (finger.mousePos - finger.mouseZero);
}

void Drawable::ShowPenTip() {
    if (!brushLocation) return;
    const float scale = static_cast<float>(Pen_Width) * 0.125f;
    brushLocation->transform().localScale = {scale, scale, scale};
    brushLocation->color = Pen_Colour;
}

// The last touch lies in the band where strokes start, or a stroke is under way.
bool Drawable::TouchInBand() const {
    const float y = finger.mousePos.y;
    return (y > kBandBottom * kScreenHeight && y < kBandTop * kScreenHeight) ||
           finger.mouse_was_previously_held_down;
}

bool Drawable::PlaceGun() {
    const engine::Camera& camera = *uiCamera;
    const Vector3 w = camera.ScreenToWorldPoint({finger.mouseOffsetPos.x, finger.mouseOffsetPos.y, 0});
    Vector2 g{w.x + tuning.offsetX, w.y + tuning.offsetY};
    const float s = transform().localScale.x;
    Vector3 ringPoint{g.x, g.y - (s - 0.8f), -5};
    const Vector3 ringScreen = camera.WorldToScreenPoint(ringPoint);
    if (ringScreen.x > kScreenWidth || ringScreen.x < 0 || ringScreen.y > kRingTop * kScreenHeight ||
        ringScreen.y < kScreenHeight - kRingTop * kScreenHeight) {
        finger.resetBrush = true;
        finger.mouseOffsetPos = {0, 0};
        return false;
    }
    // The fill tutorial holds the gun and the ring at its lesson point.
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
    return true;
}

// No ink during the pause, and the ink after it starts a new segment.
bool Drawable::RhythmPause(float dt) {
    if (!(currentWaitTime_ > 0)) return false;
    currentWaitTime_ -= dt;
    ink_->previous_drag_position = {0, 0};
    Record(StrokeOp::Gap);
    return true;
}

// ---------------------------------------------------------------- the stroke's states

bool Drawable::HeldFrame(float dt) {
    if (stroke.state == StrokeState::Blocked) return true;
    SetFillHandOB(false);
    finger.resetBrush = false;
    if ((stroke.state == StrokeState::Idle || stroke.state == StrokeState::Holding) && !HoldGate(dt))
        return false;
    InkingFrame(dt);
    return true;
}

// The ring is shown only while it counts: showing it on every inking frame and hiding it again
// once the hold is reached ends the same, but reactivates its object each frame.
bool Drawable::HoldGate(float dt) {
    if (stroke.currentHoldWait < tuning.holdWait) {
        stroke.state = StrokeState::Holding;
        ShowHoldRing(true);
        if (waitHold) waitHold->SetValue(stroke.currentHoldWait / tuning.holdWait);
        stroke.currentHoldWait += dt;
        return false;
    }
    // The touch starts to ink: what it does is one undo step.
    ink_->MarkUndoPoint();
    Record(StrokeOp::UndoPoint);
    stroke.state = StrokeState::Inking;
    return true;
}

// A frame past the hold gate, in every state but Blocked.
void Drawable::InkingFrame(float dt) {
    ShowHoldRing(false);
    KeepRhythm(dt);
    if (stillness.saveFillingPosition) {
        stillness.saveFillingPosition = false;
        stillness.prevFillingPosition = engine::Input::mousePosition();
    }
    const bool onSkin = engine::physics::OverlapPoint(penPoint_, Drawing_Layers);
    if (!onSkin) {
        PenOffSkin();
    } else {
        CheckStillness();
        GrowPain(dt);
        if (forceFilling())
            FillFrame(dt);
        else
            PenFrame();
        startedDrawing_ = true;
    }
    if (onSkin && !vibrationRoutine_) StartBuzz();
}

// Ink for drawTime, then a pause of waitTime (counted down by RhythmPause).
void Drawable::KeepRhythm(float dt) {
    if (currentDrawTime_ > 0) {
        currentDrawTime_ -= dt;
    } else {
        currentWaitTime_ = waitTime;
        currentDrawTime_ = drawTime;
    }
}

// No ink, and the ink back on the skin starts a new segment. A touch whose very first ink is off
// the skin draws nothing until it is released.
void Drawable::PenOffSkin() {
    ink_->previous_drag_position = {0, 0};
    Record(StrokeOp::Gap);
    if (!finger.mouse_was_previously_held_down) stroke.state = StrokeState::Blocked;
}

// The wide pen is checked every fifth frame: moved less than fillingMovOffset since the saved
// position, it counts as still and fills; moved more, it inks again (except in the fill tutorial,
// which keeps filling). A narrower pen never fills.
void Drawable::CheckStillness() {
    if (Pen_Width < PenWidthLarge) {
        stroke.currentFillingHold = 0;
        stroke.state = StrokeState::Inking;
        stroke.filled = false;
        stillness.fillingFrameSkip = 4;
        return;
    }
    if (--stillness.fillingFrameSkip >= 0) return;
    stillness.fillingFrameSkip = 4;
    const float moved = glm::length(stillness.prevFillingPosition - engine::Input::mousePosition());
    if (moved < tuning.fillingMovOffset) {
        if (stroke.state == StrokeState::Inking) stroke.state = StrokeState::HoldingToFill;
        if (!stroke.filled) stillness.saveFillingPosition = true;
    } else if (!InFillTutorial()) {
        stroke.state = StrokeState::Inking;
        stroke.filled = false;
        stillness.saveFillingPosition = true;
    }
}

void Drawable::GrowPain(float dt) {
    stroke.isDrawing = true;
    if (!pain.usePainThreshold || pain.painCoolingDown) return;
    pain.currentPainFill = std::min(tuning.painLimit, pain.currentPainFill + tuning.painFillRate * dt);
    SetPainMeter(pain.currentPainFill / tuning.painLimit);
    if (PainMeter() == 1.0f) Flinch();
}

// The customer flinches; the pen takes over from a fill (which the pen frame then commits).
void Drawable::Flinch() {
    pain.painCoolingDown = true;
    const int32_t which = engine::Random::Range(0, 3);
    if (animations.playSkinAnimation) animations.playSkinAnimation("Pain_" + std::to_string(which));
    stroke.state = StrokeState::Inking;
}

void Drawable::PenFrame() {
    stroke.currentFillingHold = 0;
    StopFillAndCommit();
    if (current_brush) current_brush(penPoint_);
}

// Holding to fill until fillingHoldTimer has passed, then filling: one fill per stillness, and
// the filling time counts for the tutorial.
void Drawable::FillFrame(float dt) {
    if (stroke.currentFillingHold < tuning.fillingHoldTimer) {
        stroke.state = StrokeState::HoldingToFill;
        stroke.currentFillingHold += dt;
        return;
    }
    stroke.state = StrokeState::Filling;
    fillingCounter += dt;
    if (!stroke.filled) StartFill();
}

void Drawable::StartBuzz() {
    if (source) source->Play();
    vibrationRoutine_ = StartRoutine(DoVibration());
}

// A fill still held by its handle is stopped and committed before the pen inks or another fill
// starts. The handle is dropped with it: a release that still found it would replace layer1
// wholesale by layer2, which after this commit holds only the ink laid since.
void Drawable::StopFillAndCommit() {
    if (!floodFillRoutine) return;
    StopRoutine(floodFillRoutine);
    ink_->Fill().Stop();
    ink_->ApplyLayer2();
    Record(StrokeOp::FillStop);
}

void Drawable::StartFill() {
    const Vector2 pixel = WorldToPixelCoordinates({penPoint_.x, penPoint_.y, 0});
    StopFillAndCommit();
    const bool started = ink_->StartFillAt(pixel, Pen_Colour);
    Record(StrokeOp::FillStart, pixel);
    if (started) floodFillRoutine = StartRoutine(FillRounds());
    stroke.filled = true;
}

// ---------------------------------------------------------------- the release

void Drawable::Release() {
    const bool failedLesson = PassOrRetryFillLesson();
    CommitStroke();
    // The attempt is wiped after the commit, which would otherwise put the partial fill back; in
    // the same frame, as the finger may have been lifted outside the band, where no idle frame
    // releases again.
    if (failedLesson) {
        ink_->ApplyLayer2();
        ink_->ClearLayer1();
        ink_->RefreshCurColorsFromLayer2();
        Record(StrokeOp::LessonRetry);
        SetFillHandOB(true);
    }
    EndTouch();
}

// The fill tutorial: a second of filling passes it; less starts over. True when the touch that
// just ended failed it (idle frames after it only repeat the pass).
bool Drawable::PassOrRetryFillLesson() {
    if (AdHelper::LevelCompleted() != 1) return false;
    if (fillingCounter >= 1.0f) {
        releaseOB = true;
        if (session.FinishFillOB) session.FinishFillOB();
        return false;
    }
    return finger.mouse_was_previously_held_down && !releaseOB;
}

// A fill keeps what it reached (layer2 holds layer1's ink under it); a stroke is committed. A
// stroke that got past the hold gate ends with a disc one pixel wider than the pen on layer2,
// committed by the next release (an idle frame's, usually).
void Drawable::CommitStroke() {
    stroke.currentFillingHold = 0;
    if (floodFillRoutine) {
        StopRoutine(floodFillRoutine);
        ink_->ReleaseFill();
        Record(StrokeOp::ReleaseFill);
    } else {
        ink_->ApplyLayer2();
        Record(StrokeOp::Commit);
    }
    if (drew()) {
        const Vector2 pixel = WorldToPixelCoordinates({penPoint_.x, penPoint_.y, 0});
        ink_->StampReleaseDot(pixel);
        Record(StrokeOp::ReleaseDot, pixel);
    }
}

void Drawable::EndTouch() {
    stroke = Stroke{};
    ink_->EndStroke();
    Record(StrokeOp::EndStroke);
    ShowHoldRing(false);
    StopBuzz(true);
    SetGunShake(0, 0);
    stillness.saveFillingPosition = true;
}

// ---------------------------------------------------------------- helpers

void Drawable::StopBuzz(bool clearHandle) {
    if (vibrationRoutine_) {
        engine::RoutineHandle handle = vibrationRoutine_;
        StopRoutine(handle);
        if (clearHandle) vibrationRoutine_ = {};
    }
    if (source) source->Stop();
}

void Drawable::SetGunShake(float layer1Weight, float layer2Weight) {
    if (!animations.setGunLayerWeight) return;
    animations.setGunLayerWeight(animator_.get(), 1, layer1Weight);
    animations.setGunLayerWeight(animator_.get(), 2, layer2Weight);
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
