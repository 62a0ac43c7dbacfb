/*
 * Drives the frame loop from code: the input methods queue events in Input, and Step makes them
 * current before running one runtime frame. Every other stepping method goes through Step.
 */
#include "engine/headless/HeadlessBackend.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

// Zero, negative and NaN times fall back to the default, so StepSeconds can divide by dt_.
HeadlessBackend::HeadlessBackend(float fixedDeltaTime)
    : dt_(fixedDeltaTime > 0 ? fixedDeltaTime : kDefaultFrameTime) {}

void HeadlessBackend::Step() {
    Input::BeginFrame();
    Runtime::Get().Step(dt_);
}

void HeadlessBackend::Steps(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

bool HeadlessBackend::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (done()) return true;
    }
    return false;
}

void HeadlessBackend::StepSeconds(float seconds) {
    // The small subtraction absorbs float error: if 0.5 s at 1/60 came out as 30.00001 frames, a
    // bare ceil would run 31.
    Steps(static_cast<int>(std::ceil(seconds / dt_ - 1e-4f)));
}

void HeadlessBackend::PointerDown(Vector2 p) {
    Input::FeedPointerButton(0, true, p);
}
void HeadlessBackend::PointerMove(Vector2 p) {
    Input::FeedPointerMove(p);
}
void HeadlessBackend::PointerUp(Vector2 p) {
    Input::FeedPointerButton(0, false, p);
}

// The release is only queued on return, so the caller must Step once more for the game to see it.
void HeadlessBackend::Tap(Vector2 p) {
    PointerDown(p);
    Step();
    PointerUp(p);
}

void HeadlessBackend::TouchBegin(int finger, Vector2 p) {
    Input::FeedTouch(finger, TouchPhase::Began, p);
}
void HeadlessBackend::TouchMove(int finger, Vector2 p) {
    Input::FeedTouch(finger, TouchPhase::Moved, p);
}
void HeadlessBackend::TouchEnd(int finger, Vector2 p) {
    Input::FeedTouch(finger, TouchPhase::Ended, p);
}

void HeadlessBackend::KeyPress(KeyCode key) {
    Input::FeedKey(key, true);
    Step();
    Input::FeedKey(key, false);
}

}  // namespace engine
