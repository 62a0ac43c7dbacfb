#pragma once
// A drawing canvas built headless for tests: the game's own drawing world (BuildDrawingWorld:
// the camera, the skin object with its 512 x 512 canvas sprite (layer1), the layer2 sprite, the
// collider on the skin layer, the mask texture, the buzz, the gun, the hold ring and pain meter,
// the Drawable wired to them), plus a DrawingSettings on the canvas. Nothing else of the Game
// scene is built: the rig substitutes the game manager's gun-skin catalogue, leaves out the
// world's pictures, and records the canvas's calls into the drawing screen, the home screen and
// the animators instead of wiring them.
//
// Layout (reference screen 540 x 960): the camera shows 75 screen pixels per world unit, as in the
// game, but the canvas is drawn higher, centred at screen y 667.5 (from 475.5 to 859.5, 384
// pixels for 5.12 units): with the gun 1.25 units (93.75 pixels) above the finger every canvas
// pixel is still reachable with the finger inside the band where strokes may start, and the rig's
// tests rely on a finger just above the band still having the pen on the skin. The fill lesson
// holds its pen at the screen's centre.
//
// Input is scripted as a phone delivers a finger: each press, move and release is fed both as
// touch 0 and as the primary pointer button.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/headless/HeadlessBackend.h"
#include "game/core/GameLayers.h"
#include "game/scenes/DrawingWorld.h"

class Drawable;
class DrawingSettings;
class GameManager;
class TattooGunSkinConfig;

namespace engine {
class Camera;
class Object;
class SpriteRenderer;
class Texture2D;
namespace ui {
class Slider;
}
}  // namespace engine

namespace testing_support {

struct DrawingRigOptions {
    float fixedDeltaTime = engine::HeadlessBackend::kDefaultFrameTime;
    uint64_t seed = 1;
    int32_t canvasSize = 512;
    // Of the canvas sprite: 100 draws the 512-pixel canvas 5.12 units wide.
    float pixelsPerUnit = 100;
    // Levels completed (AdHelper::LevelCompleted) when the canvas opens: 0 and 1 are the tutorial
    // levels; the default is past them.
    int32_t levelCompleted = 2;
    // The canvas's usePainThreshold as the scene sets it.
    bool usePainThreshold = false;
    // The gun-skin catalogue the game manager holds; null: one "THE NOOB" skin without a picture.
    std::shared_ptr<TattooGunSkinConfig> gunSkins;
    // Resource roots (empty: none).
    std::vector<std::filesystem::path> resourceRoots;
    // Runs on the canvas after it is wired and before it wakes (the scene builder's last word).
    std::function<void(Drawable&)> configure;
};

// What the canvas asked of the drawing screen, the home screen and the animators.
struct DrawingRigCalls {
    std::vector<std::string> session;          // "StartFirstOBStep", "FillHandOB:1", ...
    std::vector<std::string> skinAnimations;   // "Pain_0", ...
    std::map<int32_t, float> gunLayerWeights;  // last weight per layer
    engine::Object* gunModelForWeights = nullptr;
    std::function<void(engine::Vector2)> gunPlacedHandler;  // what the canvas subscribed
    int32_t gunPlacedUnsubscribed = 0;

    [[nodiscard]] int Count(const std::string& call) const;
};

class DrawingRig {
  public:
    static constexpr int32_t kSkinLayer = GameLayers::Skin;
    // The canvas centre's screen y (DrawingWorldOptions::canvasScreenY): the camera at world y -2.5.
    static constexpr float kCanvasScreenY = 667.5f;

    explicit DrawingRig(DrawingRigOptions options = {});
    ~DrawingRig();
    DrawingRig(const DrawingRig&) = delete;
    DrawingRig& operator=(const DrawingRig&) = delete;

    [[nodiscard]] Drawable& drawable() const { return *drawable_; }
    [[nodiscard]] DrawingSettings& settings() const { return *settings_; }
    [[nodiscard]] engine::Camera& camera() const { return *camera_; }
    [[nodiscard]] engine::Object& canvasObject() const { return *canvasObject_; }
    [[nodiscard]] engine::Object& brush() const { return *brush_; }
    [[nodiscard]] engine::Object& gunModelHolder() const { return *gunModelHolder_; }
    [[nodiscard]] engine::SpriteRenderer& penTip() const { return *penTip_; }
    [[nodiscard]] engine::ui::Slider& holdRing() const { return *holdRing_; }
    [[nodiscard]] engine::ui::Slider& painMeter() const { return *painMeter_; }
    [[nodiscard]] engine::Texture2D& layer1() const { return *layer1_; }
    [[nodiscard]] engine::Texture2D& layer2() const { return *layer2_; }
    [[nodiscard]] engine::Texture2D& mask() const { return *mask_; }
    [[nodiscard]] DrawingRigCalls& calls() { return calls_; }
    [[nodiscard]] engine::HeadlessBackend& backend() { return backend_; }
    [[nodiscard]] float dt() const { return backend_.fixedDeltaTime(); }

    // A design's mask picture into the mask texture (sizes must match), as the drawing screen does.
    void SetMask(const engine::Texture2D& picture);

    // ---- canvas pixels and the screen ----
    // The finger's screen point that puts the pen on this canvas pixel, through the real camera
    // and the canvas's own conversion (outside the fill tutorial).
    [[nodiscard]] engine::Vector2 FingerFor(engine::Vector2 pixel) const;
    // The canvas pixel the pen lands on for a finger at this screen point.
    [[nodiscard]] engine::Vector2 PixelUnder(engine::Vector2 finger) const;

    // ---- raw input: each takes effect at the next frame ----
    void Press(engine::Vector2 finger);
    void MoveTo(engine::Vector2 finger);
    void Lift();  // at the last finger position
    [[nodiscard]] engine::Vector2 finger() const { return finger_; }
    void Step(int frames = 1) { backend_.Steps(frames); }
    void StepSeconds(float seconds) { backend_.StepSeconds(seconds); }
    void KeyPress(int digit);  // a digit key 0..9, down one frame

    // ---- scripted drawing, in canvas pixels ----
    // Press on a pixel and hold still until ink flows (the hold time, about 0.75 s); false when it
    // did not within the hold time and a few frames.
    bool PressAndHold(engine::Vector2 pixel);
    // Drag the held finger to a pixel at `pixelsPerFrame` canvas pixels a frame (the last step shorter).
    void DragTo(engine::Vector2 pixel, float pixelsPerFrame);
    // Lift the finger and step the frame that handles it.
    void Release();
    // A whole stroke with the current pen: press and hold on the first point, drag along the
    // polyline, release. One point is a dot. False when ink never flowed.
    bool Stroke(std::span<const engine::Vector2> pixels, float pixelsPerFrame);
    // Press and hold still on a pixel for `seconds` (after the press frame), then release.
    void HoldStill(engine::Vector2 pixel, float seconds);
    // The wide pen held still on a seed until the fill's round of radius `radius` has run (or the
    // fill has covered the canvas), then released. False when no fill got that far in `maxFrames`.
    bool FillAt(engine::Vector2 seed, int32_t radius, int maxFrames = 2000);

  private:
    void Build();

    DrawingRigOptions options_;
    engine::HeadlessBackend backend_;
    DrawingRigCalls calls_;
    engine::Vector2 finger_{0, 0};
    engine::Vector2 target_{0, 0};  // the canvas pixel the script aims the pen at

    std::shared_ptr<engine::Texture2D> layer1_, layer2_, mask_;
    std::shared_ptr<TattooGunSkinConfig> gunSkins_;
    Drawable* drawable_ = nullptr;
    DrawingSettings* settings_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::Object* canvasObject_ = nullptr;
    engine::Object* brush_ = nullptr;
    engine::Object* gunModelHolder_ = nullptr;
    engine::SpriteRenderer* penTip_ = nullptr;
    engine::ui::Slider* holdRing_ = nullptr;
    engine::ui::Slider* painMeter_ = nullptr;
    GameManager* gameManager_ = nullptr;
};

// The drawing screen's colour selector (index = ColorSelection), as the pen takes it.
[[nodiscard]] engine::Color SelectorColour(int32_t index);

}  // namespace testing_support
