/*
 * Keeps input in two halves of one static state: what has been fed, and what the current frame
 * reports. Feed calls write only the pending half, BeginFrame turns it into the frame half, and
 * the getters read only the frame half, so answers stay the same throughout a frame. Nothing here
 * locks, so feeding and reading belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr int kButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct PendingTouch {
    int32_t fingerId;
    TouchPhase phase;
    Vector2 position;
};

struct InputState {
    // Fed since the last frame.
    Vector2 pendingPointer{0, 0};
    // Held flags carry over from frame to frame as the current level; the pressed and released
    // flags are edges that BeginFrame clears.
    std::array<bool, kButtons> pendingHeld{};
    std::array<bool, kButtons> pendingPressed{};
    std::array<bool, kButtons> pendingReleased{};
    std::array<bool, kKeys> pendingKeyHeld{};
    std::array<bool, kKeys> pendingKeyPressed{};
    std::array<bool, kKeys> pendingKeyReleased{};
    std::vector<PendingTouch> pendingTouches;
    std::string pendingText;

    // This frame.
    Vector2 pointer{0, 0};
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::vector<Touch> touches;
    std::string text;
};

InputState& S() {
    static InputState s;
    return s;
}

bool ValidButton(int b) {
    return b >= 0 && b < kButtons;
}
size_t KeyIndex(KeyCode k) {
    // Keeps the index inside the key arrays: anything from Count up, and a negative value, which
    // turns huge as size_t, lands on the last slot.
    return std::min(static_cast<size_t>(k), kKeys - 1);
}

}  // namespace

bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().down[b];
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().held[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().up[b];
}
Vector3 Input::mousePosition() {
    return {S().pointer.x, S().pointer.y, 0};
}
int32_t Input::touchCount() {
    return static_cast<int32_t>(S().touches.size());
}
Touch Input::GetTouch(int32_t i) {
    const auto& t = S().touches;
    return i >= 0 && i < static_cast<int32_t>(t.size()) ? t[i] : Touch{};
}
bool Input::GetKeyDown(KeyCode k) {
    return S().keyDown[KeyIndex(k)];
}
bool Input::GetKey(KeyCode k) {
    return S().keyHeld[KeyIndex(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return S().keyUp[KeyIndex(k)];
}

void Input::FeedPointerMove(Vector2 position) {
    S().pendingPointer = position;
}

void Input::FeedPointerButton(int b, bool down, Vector2 position) {
    if (!ValidButton(b)) return;
    InputState& s = S();
    s.pendingPointer = position;
    // Only a change of level makes an edge, so feeding down twice reports one press, and a release
    // without a press reports none.
    if (down && !s.pendingHeld[b]) s.pendingPressed[b] = true;
    if (!down && s.pendingHeld[b]) s.pendingReleased[b] = true;
    s.pendingHeld[b] = down;
}

void Input::FeedTouch(int32_t fingerId, TouchPhase phase, Vector2 position) {
    S().pendingTouches.push_back({fingerId, phase, position});
}

void Input::FeedKey(KeyCode k, bool down) {
    InputState& s = S();
    const size_t i = KeyIndex(k);
    if (down && !s.pendingKeyHeld[i]) s.pendingKeyPressed[i] = true;
    if (!down && s.pendingKeyHeld[i]) s.pendingKeyReleased[i] = true;
    s.pendingKeyHeld[i] = down;
}

void Input::BeginFrame() {
    InputState& s = S();
    s.pointer = s.pendingPointer;
    for (int b = 0; b < kButtons; ++b) {
        s.down[b] = s.pendingPressed[b];
        s.up[b] = s.pendingReleased[b];
        // A press and release within one frame still counts as held for that frame.
        s.held[b] = s.pendingHeld[b] || s.pendingPressed[b];
        s.pendingPressed[b] = s.pendingReleased[b] = false;
    }
    for (size_t k = 0; k < kKeys; ++k) {
        s.keyDown[k] = s.pendingKeyPressed[k];
        s.keyUp[k] = s.pendingKeyReleased[k];
        s.keyHeld[k] = s.pendingKeyHeld[k] || s.pendingKeyPressed[k];
        s.pendingKeyPressed[k] = s.pendingKeyReleased[k] = false;
    }
    // Touches: ended ones go; the rest become stationary unless an event moved them.
    std::erase_if(s.touches, [](const Touch& t) {
        // Ended touches stayed in the list for one frame so the game could read the ending; they
        // leave at the start of the next.
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    for (const PendingTouch& p : s.pendingTouches) {
        auto it = std::find_if(s.touches.begin(), s.touches.end(),
                               [&](const Touch& t) { return t.fingerId == p.fingerId; });
        if (it == s.touches.end()) {
            // An unknown finger can enter only with Began; stray moves and ends are dropped.
            if (p.phase != TouchPhase::Began) continue;
            s.touches.push_back({p.fingerId, p.position, {0, 0}, TouchPhase::Began});
            continue;
        }
        // Deltas add up over a frame's events: a finger at x 10 fed 14 and then 20 gets 4 + 6 =
        // 10.
        it->deltaPosition += p.position - it->position;
        it->position = p.position;
        // Began outlasts a move in the same frame, so the game doesn't miss the start; only an end
        // or cancel replaces it.
        if (it->phase != TouchPhase::Began)
            it->phase = p.phase;
        else if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled)
            it->phase = p.phase;
    }
    s.pendingTouches.clear();
    // Swapping and then clearing lets the two strings trade buffers; last frame's text must be
    // cleared or it would show up again as new input.
    s.text.swap(s.pendingText);
    s.pendingText.clear();
}

void Input::Reset() {
    S() = InputState{};
}

const std::string& Input::inputString() {
    return S().text;
}

void Input::FeedText(std::string_view utf8) {
    S().pendingText.append(utf8);
}

}  // namespace engine
