#pragma once
// The tattoo canvas: a component on the customer's skin sprite that turns the finger into ink.
//
// The finger steers the gun (`brush`), which floats tuning.offsetX/offsetY world units from it. After
// the finger has been held for holdWait seconds, ink flows where the gun's tip lies over a 2D
// collider on Drawing_Layers: pen strokes, or, with the widest pen held still, a flood fill that
// grows by 3 pixels a frame. While ink flows the gun buzzes (looping sound, a medium haptic pulse
// every third frame, the model's shake layers). An optional pain meter makes the customer flinch
// when the player inks too long without a pause.
//
// The ink itself (pen discs, mask protection, commit, fill) is DrawableInk over the three
// textures: layer1 (the canvas sprite's texture: what the skin shows and the score reads),
// layer2 (stroke in progress, growing fill) and maskLayer (the design's mask). The sprite's
// texture must keep its size while the canvas lives.
//
// Screen points are reference-layout pixels (540 x 960, origin bottom-left). uiCamera must be
// orthographic: the gun is placed at the world point of the finger with z 0.
//
// Pixel conversion: a world point is taken into the canvas object's local space (z 0), scaled by
// k = (W / B) * s, where B is the width of the sprite in local units and s the object's horizontal
// local scale, and rounded half to even. The pen point is the gun's point divided by s. Both are
// exact for a canvas at the world origin; with a scale other than 1 the skin colliders must sit on
// an unscaled object (they are tested with the divided point).
//
// Not built here, reached through hooks the scene wires: the drawing screen's tutorial steps and
// the home screen's gun-placement event (`session`), and the animators (`animations`).
//
// Mouse use: a phone delivers a finger as a touch and as the primary button. A mouse gives no
// touches, so while the button is held (or released this frame) the pointer stands in for the
// first touch; otherwise the gun could not follow a mouse at all.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/core/MessageBroker.h"
#include "game/drawing/DrawableAnimations.h"
#include "game/drawing/DrawableInk.h"
#include "game/drawing/DrawableSession.h"
#include "game/drawing/StrokeLog.h"

namespace engine {
class AudioSource;
class Camera;
class Object;
class SpriteRenderer;
namespace ui {
class RectTransform;
class Slider;
}  // namespace ui
}  // namespace engine

class Drawable : public engine::Behaviour {
  public:
    // A brush operation, called with the pen's world point.
    using Brush_Function = std::function<void(engine::Vector2 world_point)>;

    // ---- shared ----
    static engine::Ref<Drawable> Instance;
    // The pen, shared with the ink core: colour and radius in pixels (the session sets 5, 10, 20).
    static inline engine::Color& Pen_Colour = DrawableInk::Pen_Colour;
    static inline int32_t& Pen_Width = DrawableInk::Pen_Width;
    // The drawing screen's large pen radius: holding still fills only with a pen at least this wide.
    static constexpr int32_t PenWidthLarge = 20;

    // Tuning, shared by every canvas (the home screen places the gun with the same offset).
    struct Tuning {
        // The gun's point from the finger, world units.
        float offsetX = 0;
        float offsetY = 1.25f;
        float holdWait = 0.75f;  // seconds the finger is held before ink flows
        // The gun jumps under the finger instead of keeping its offset from where the press began.
        bool moveToTouch = false;
        float fillingMovOffset = 15;    // screen pixels between stillness checks that still count as still
        float fillingHoldTimer = 0.3f;  // seconds of stillness before the fill starts
        int32_t painMechanicLevelTrigger = 4;  // the pain mechanic comes back every this many games
        float painFillRate = 1.0f;             // pain per second while inking
        float painUnfillRate = 0.5f;           // pain drained per second, five times that cooling down
        float painLimit = 5.0f;                // pain at which the customer flinches
    };
    static Tuning tuning;

    static constexpr const char* DefaultSkin = "THE NOOB";

    // Back to a fresh process: no Instance, default tuning and pen. For tests.
    static void ResetStatics();

    // ---- ink, scene-set ----
    engine::Color Reset_Colour = engine::Color::Clear();  // a cleared pixel
    std::shared_ptr<engine::Texture2D> maskLayer;         // may be null: nothing is protected
    std::shared_ptr<engine::Texture2D> layer2;
    // Null: the canvas sprite's texture (taken at creation). Must be that texture when set.
    std::shared_ptr<engine::Texture2D> layer1;
    std::shared_ptr<engine::Sprite> drawable_sprite;  // taken from the own sprite renderer at creation
    Brush_Function current_brush;

    // ---- input, scene-set and state ----
    int32_t Drawing_Layers = engine::kAllLayers;
    bool Reset_Canvas_On_Play = true;
    bool Can_Draw = true;
    float waitTime = 0;                                   // brush rhythm: pause length, seconds
    float drawTime = 0;                                   // brush rhythm: ink length, seconds
    engine::Ref<engine::ui::Slider> painThresholdSlider;  // may be null
    engine::Ref<engine::Object> brush;                    // the gun; detached from its parent at start
    engine::Ref<engine::Object> gunModelHolder;           // parent of the skin's model
    engine::Ref<engine::SpriteRenderer> brushLocation;    // pen-tip preview; may be null
    // Hold-progress ring. Its RectTransform is placed by anchoredPosition at the screen point of the
    // ring's world point, so its anchors should sit at the bottom-left of a full-screen parent.
    engine::Ref<engine::ui::Slider> waitHold;
    engine::Ref<engine::Camera> uiCamera;
    // Where the fill lesson holds the gun, in screen pixels: the screen's centre unless the scene
    // puts it over its own canvas (the lesson's design has its fill area at the canvas's centre).
    engine::Vector2 fillLessonPoint{270, 480};
    // Where the gun waits between strokes, as the finger's screen point that would put it there:
    // beside the canvas and clear of the panels, so it never hides the work. Mirrored for
    // left-handed play.
    engine::Vector2 gunRestPoint{505, 500};
    static constexpr float kGunParkSeconds = 0.25f;
    // Park the gun at all; off, it stays where the finger left it.
    bool parkGun = true;
    DrawableSession session;
    DrawableAnimations animations;
    // Told every call the canvas makes into its ink, with the canvas pixel where one applies
    // (see StrokeLog); empty: nothing is recorded.
    std::function<void(StrokeOp op, engine::Vector2 pixel)> recordInk;

    engine::Ref<engine::ui::RectTransform> holdTrans;  // the hold ring's, taken at start
    engine::Ref<engine::AudioSource> source;           // the buzz, taken at start; may be null

    // ---- the touch, as a state machine ----
    // Each frame with the finger down runs the step of the state; a frame with it up runs the
    // release, which returns to Idle (both only with the touch in the band, the gun's ring on the
    // screen and no rhythm pause running; see Update). The transitions:
    //   Idle -> Holding                  the finger goes down
    //   Holding -> Inking                held for holdWait
    //   Inking -> Blocked                the touch's first ink is off the skin
    //   Inking -> HoldingToFill          the wide pen's stillness check finds it still
    //   HoldingToFill -> Filling         still for fillingHoldTimer
    //   HoldingToFill, Filling -> Inking it moved (outside the fill tutorial), a narrower pen, a flinch
    //   any -> Idle                      the release
    enum class StrokeState {
        Idle,           // no touch since the last release
        Holding,        // the finger is down; the hold ring fills towards holdWait, no ink yet
        Inking,         // ink flows from the pen (none while the pen is off the skin)
        HoldingToFill,  // the wide pen is still: fillingHoldTimer counts before filling
        Filling,        // filling time counts and this stillness's fill grows
        Blocked,        // the ink began off the skin: nothing is drawn until the release
    };
    // What the current touch has done; the release starts it afresh.
    struct Stroke {
        StrokeState state = StrokeState::Idle;
        float currentHoldWait = 0;     // seconds held, towards holdWait
        float currentFillingHold = 0;  // seconds still, towards fillingHoldTimer
        // This stillness's fill has been started. A flinch ends the fill but keeps this, so the
        // stillness found again does not start another one.
        bool filled = false;
        bool isDrawing = false;  // the pen has been on the skin: pain grows instead of draining
    };
    Stroke stroke;
    [[nodiscard]] StrokeState State() const { return stroke.state; }
    // The hold was reached: ink has flowed (or was tried off the skin) since the last release.
    [[nodiscard]] bool drew() const;
    // The wide pen counts as still: it fills instead of inking.
    [[nodiscard]] bool forceFilling() const;
    // This touch's ink began off the skin.
    [[nodiscard]] bool no_drawing_on_current_drag() const { return stroke.state == StrokeState::Blocked; }

    // Where the finger steers the gun from, in screen pixels.
    struct Finger {
        // The gun is let go (as at the start, or when its ring left the screen): a press does not
        // anchor it again until ink has flowed.
        bool resetBrush = true;
        engine::Vector2 mouseZero{0, 0};       // the finger at the press
        engine::Vector2 prevMousePos{0, 0};    // the gun's anchor at the press; (0, 0) is none
        engine::Vector2 mouseOffsetPos{0, 0};  // the finger point the gun stands over
        engine::Vector2 mousePos{0, 0};        // the last touch
        // The last frame that got past the hold gate and the rhythm pause had the finger down.
        bool mouse_was_previously_held_down = false;
    };
    Finger finger;

    // The wide pen's stillness check: every fifth inking frame, the finger against where it was.
    struct Stillness {
        int32_t fillingFrameSkip = 4;  // inking frames to the next check
        bool saveFillingPosition = true;
        engine::Vector3 prevFillingPosition{0, 0, 0};  // the pointer at the last saved check
    };
    Stillness stillness;

    // The pain meter.
    struct Pain {
        bool usePainThreshold = false;  // scene-set; a stored games count switches it off at start
        bool painCoolingDown = false;   // after a flinch, until the meter is empty again
        float currentPainFill = 0;      // 0 to painLimit
    };
    Pain pain;

    // Seconds filled in the fill tutorial since the canvas was enabled; one second passes it.
    float fillingCounter = 0;
    // The fill tutorial is passed: fills go where the finger is again.
    bool releaseOB = false;
    engine::RoutineHandle floodFillRoutine;  // set from a fill's start until it is stopped

    // Ink or fill has been applied at least once since the canvas was enabled.
    [[nodiscard]] bool StartedDrawing() const { return startedDrawing_; }

    // ---- operations ----
    // Clears both layers (and restarts the stillness countdown).
    void ResetCanvas();
    // How many times the canvas has been cleared: a score taken before the last clear is stale.
    [[nodiscard]] uint32_t Resets() const { return resets_; }
    // Takes back the last touch that inked (a stroke, or a fill, is one step). Only between
    // touches; false when there is nothing to undo.
    bool Undo();
    [[nodiscard]] bool CanUndo() const;
    void SetPenBrush();
    // The pixel under a world point (rounded half to even); (0, 0) without a canvas.
    [[nodiscard]] engine::Vector2 WorldToPixelCoordinates(engine::Vector3 world_position) const;
    // The finger's screen point that puts the pen on this canvas pixel: the inverse of the
    // finger-to-pen path outside the fill tutorial (gun offset, canvas scale, uiCamera). (0, 0)
    // without a canvas or a camera.
    [[nodiscard]] engine::Vector2 FingerForPixel(engine::Vector2 pixel) const;
    // The pen: converts the point and inks with Pen_Colour and Pen_Width.
    void PenBrush(engine::Vector2 world_point);
    // The buzz: shake layers on, then a medium haptic pulse every third frame until stopped.
    engine::Routine DoVibration();
    // Handler of the home screen's GunPLacedForTutorial: the gun stands at `pos` (screen pixels).
    void SetGunPositionsForPressAndHoldTutorial(engine::Vector2 pos);
    // Level end (BackToHome): counts the game and switches the pain mechanic off.
    void OnLevelFinished();

    // DrawableInk::SetLessonInk, recorded; false without an ink or for a picture of another size.
    bool SetLessonInk(std::span<const engine::Color32> pixels);
    // The ink core; null before creation or when the textures are unusable.
    [[nodiscard]] DrawableInk* ink() const { return ink_.get(); }
    // The wide pen held still: this hold's fill has grown past `radius` pixels or filled its whole
    // area (for scripted and bot fingers, which release once the fill got where it should).
    [[nodiscard]] bool FillReached(int32_t radius) const;
    // The pen's world point as this frame's input handling computed it.
    [[nodiscard]] engine::Vector2 PenPoint() const { return penPoint_; }
    // The gun model made when the canvas was last enabled; may be null.
    [[nodiscard]] engine::Object* GunModel() const { return animator_.get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The frame's steps before the stroke's own, in order.
    void DrainPain(float dt);
    void AnchorGunOnPress(engine::Vector3 pointer);
    void FollowTouch(engine::Vector3 pointer);
    void ShowPenTip();
    void HandleInput(float dt);
    // Between strokes the gun glides aside; the lessons keep it where they teach.
    void ParkGun(float dt);
    [[nodiscard]] bool TouchInBand() const;
    // Places the gun and the hold ring over the finger; false (and the gun let go) when the ring
    // would leave the screen.
    [[nodiscard]] bool PlaceGun();
    // The brush rhythm's pause: true while it lasts (no ink this frame).
    [[nodiscard]] bool RhythmPause(float dt);

    // The stroke's states.
    // A frame with the finger down; false when it ends at the hold gate.
    [[nodiscard]] bool HeldFrame(float dt);
    // The hold gate: false while the ring still counts.
    [[nodiscard]] bool HoldGate(float dt);
    void InkingFrame(float dt);
    void KeepRhythm(float dt);
    void PenOffSkin();
    void CheckStillness();
    void GrowPain(float dt);
    void Flinch();
    void PenFrame();
    void FillFrame(float dt);
    void StartBuzz();

    // The release, in order.
    void Release();
    bool PassOrRetryFillLesson();
    void CommitStroke();
    void EndTouch();

    void StopFillAndCommit();
    void StartFill();
    void Record(StrokeOp op, engine::Vector2 pixel = {0, 0});
    engine::Routine FillRounds();
    void StopBuzz(bool clearHandle);
    void SetGunShake(float layer1Weight, float layer2Weight);
    void SetPainMeter(float value);
    [[nodiscard]] float PainMeter() const;
    void ShowPainMeter(bool visible);
    void ShowHoldRing(bool visible);
    void SetFillHandOB(bool active);
    void LoadGunModel();
    [[nodiscard]] bool InFillTutorial() const;

    // The brush rhythm's countdowns (waitTime, drawTime).
    float currentWaitTime_ = 0;
    float currentDrawTime_ = 0;
    engine::RoutineHandle vibrationRoutine_;  // kept (stale) by a buzz stopped outside the band
    engine::Ref<engine::Object> animator_;    // the gun model whose animator shakes (see animations)
    DynamicSkinModel currentGun_;             // the skin's model reference; empty when none is held
    std::unique_ptr<DrawableInk> ink_;
    uint32_t resets_ = 0;
    bool parking_ = false;
    engine::Vector3 parkFrom_{0, 0, 0};
    float parkTime_ = 0;
    bool startedDrawing_ = false;
    engine::Vector2 penPoint_{0, 0};
    float painMeterValue_ = 0;  // the meter's reading when no slider is wired
    std::function<void()> unsubscribeGunPlaced_;
    ScopedSubscription backToHome_;
};

inline Drawable::Tuning Drawable::tuning;
