#pragma once
// Runs the game without a window: fixed frame time, scripted pointer, touch and key input.
// Screen coordinates are reference-layout pixels (540 x 960), origin bottom-left.
#include <functional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class HeadlessBackend {
  public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
    explicit HeadlessBackend(float fixedDeltaTime = kDefaultFrameTime);

    [[nodiscard]] float fixedDeltaTime() const { return dt_; }

    // One frame: what was fed becomes this frame's input, then the frame loop runs.
    void Step();
    void Steps(int frames);
    // Steps until `done` is true (checked after each frame) or `maxFrames` ran; true when done.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    // Steps whole frames covering `seconds` of unscaled time.
    void StepSeconds(float seconds);

    // Scripted input, taking effect at the next Step.
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    // Press now, release after one frame.
    void Tap(Vector2 position);
    void TouchBegin(int finger, Vector2 position);
    void TouchMove(int finger, Vector2 position);
    void TouchEnd(int finger, Vector2 position);
    void KeyPress(KeyCode key);  // down this frame, up the next

  private:
    float dt_;
};

}  // namespace engine
