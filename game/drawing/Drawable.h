#pragma once
// The tattoo canvas: a component on the customer's skin sprite that turns the finger into ink.
//
// The finger steers the gun (`brush`), which floats offsetX/offsetY world units from it. After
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

    // Tuning, in world units, seconds and screen pixels.
    static inline float offsetX = 0;
    static inline float offsetY = 1.25f;
    static inline float holdWait = 0.75f;
    static inline bool moveToTouch = false;
    static inline float fillingMovOffset = 15;
    static inline float fillingHoldTimer = 0.3f;
    static inline int32_t painMechanicLevelTrigger = 4;
    static inline float painFillRate = 1.0f;
    static inline float painUnfillRate = 0.5f;
    static inline float painLimit = 5.0f;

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
    DrawableSession session;
    DrawableAnimations animations;

    int32_t fillingFrameSkip = 4;
    bool mouse_was_previously_held_down = false;
    bool no_drawing_on_current_drag = false;
    bool mouse_held_down = false;
    bool resetBrush = true;
    bool filled = false;
    bool canVibrate = true;
    bool saveFillingPosition = true;
    bool releaseOB = false;
    bool forceFilling = false;
    bool isDrawing = false;
    float currentWaitTime = 0;
    float currentDrawTime = 0;
    float currentHoldWait = 0;
    float currentFillingHold = 0;
    float fillingCounter = 0;
    engine::Ref<engine::ui::RectTransform> holdTrans;
    engine::RoutineHandle vibrationRoutine;
    engine::RoutineHandle floodFillRoutine;
    engine::Ref<engine::AudioSource> source;
    engine::Vector2 prevMousePos{0, 0};
    engine::Vector2 mouseZero{0, 0};
    engine::Vector2 mouseOffsetPos{0, 0};
    engine::Vector2 mousePos{0, 0};
    engine::Vector3 prevFillingPosition{0, 0, 0};
    engine::Ref<engine::Object> animator;  // the gun model whose animator shakes (see animations)
    DynamicSkinModel currentGun;           // the skin's model reference; empty when none is held
    bool usePainThreshold = false;
    bool painCoolingDown = false;
    bool drew = false;
    float currentPainFill = 0;

    // Ink or fill has been applied at least once since the canvas was enabled.
    [[nodiscard]] bool StartedDrawing() const { return startedDrawing_; }

    // ---- operations ----
    // Clears both layers (and restarts the stillness countdown).
    void ResetCanvas();
    void SetPenBrush();
    // The pixel under a world point (rounded half to even); (0, 0) without a canvas.
    [[nodiscard]] engine::Vector2 WorldToPixelCoordinates(engine::Vector3 world_position) const;
    // The finger's screen point that puts the pen on this canvas pixel: the inverse of the
    // finger-to-pen path outside the fill tutorial (gun offset, canvas scale, uiCamera). (0, 0)
    // without a canvas or a camera.
    [[nodiscard]] engine::Vector2 FingerForPixel(engine::Vector2 pixel) const;
    // The pen: converts the point and inks with Pen_Colour and Pen_Width.
    void PenBrush(engine::Vector2 world_point);
    // The animated flood fill from a pixel in aFillColor, one round a frame. `outline` is unused.
    engine::Routine FloodFillArea(int32_t aX, int32_t aY, engine::Color aFillColor, bool outline = false);
    // The buzz: shake layers on, then a medium haptic pulse every third frame until stopped.
    engine::Routine DoVibration();
    // Handler of the home screen's GunPLacedForTutorial: the gun stands at `pos` (screen pixels).
    void SetGunPositionsForPressAndHoldTutorial(engine::Vector2 pos);
    // Level end (BackToHome): counts the game and switches the pain mechanic off.
    void OnLevelFinished();

    // The ink core; null before creation or when the textures are unusable.
    [[nodiscard]] DrawableInk* ink() const { return ink_.get(); }
    // The wide pen held still: this hold's fill has grown past `radius` pixels or filled its whole
    // area (for scripted and bot fingers, which release once the fill got where it should).
    [[nodiscard]] bool FillReached(int32_t radius) const;
    // The pen's world point as this frame's input handling computed it.
    [[nodiscard]] engine::Vector2 PenPoint() const { return penPoint_; }
    // The gun model made when the canvas was last enabled; may be null.
    [[nodiscard]] engine::Object* GunModel() const { return animator.get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Steps 12 to 19 of a frame: false when the frame stops inside (hold gate).
    bool Ink(float dt);
    void Release();
    void StopFillAndCommit();
    void StartFill();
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

    std::unique_ptr<DrawableInk> ink_;
    bool startedDrawing_ = false;
    engine::Vector2 penPoint_{0, 0};
    float painMeterValue_ = 0;  // the meter's reading when no slider is wired
    std::function<void()> unsubscribeGunPlaced_;
    ScopedSubscription backToHome_;
};
