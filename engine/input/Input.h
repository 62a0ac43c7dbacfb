#pragma once
// Pointer, touch and key input as the game reads it each frame. Screen space has its origin at
// the bottom-left and y growing upwards, in pixels of the game's reference layout (the window
// backend maps window pixels into it; the headless backend feeds it directly).
//
// A backend feeds events between frames with the Feed* calls; BeginFrame() (called by the
// backend right before Runtime::Step) turns them into this frame's state.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode : int32_t {
    None = 0,
    Escape,  // the device's back key
    Return,
    Space,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    F11,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

enum class TouchPhase : int32_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // ---- what the game reads ----
    // Button 0 is the primary pointer (left mouse button or the first finger).
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static Vector3 mousePosition();  // z is 0
    [[nodiscard]] static int32_t touchCount();
    [[nodiscard]] static Touch GetTouch(int32_t index);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);

    // ---- what a backend feeds ----
    static void FeedPointerMove(Vector2 position);
    static void FeedPointerButton(int button, bool down, Vector2 position);
    static void FeedTouch(int32_t fingerId, TouchPhase phase, Vector2 position);
    static void FeedKey(KeyCode key, bool down);
    // Applies what was fed since the last frame. A press and release fed in the same frame
    // both show: down and up are reported in the same frame.
    static void BeginFrame();
    static void Reset();

    // Typed text (UTF-8), as a keyboard or an on-screen keyboard composes it: what was fed since
    // the last frame shows in this frame's inputString. Editing keys (Backspace, Return) come as keys.
    [[nodiscard]] static const std::string& inputString();
    static void FeedText(std::string_view utf8);
};

}  // namespace engine
