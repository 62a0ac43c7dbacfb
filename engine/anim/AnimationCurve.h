#pragma once
// A curve of float keys with tangents, evaluated as a cubic Hermite spline between each pair of
// keys. Outside the keys' time range each end wraps on its own: clamp (hold the end value), loop
// (repeat the range) or ping-pong (play it back and forth).
//
//     auto bounce = AnimationCurve::EaseInOut(0, 0, 1, 1);
//     bounce.postWrap = CurveWrap::PingPong;
//     float y = bounce.Evaluate(engine::Time::time);
//
// A tangent is the slope (value per second) leaving or entering a key; an infinite tangent makes
// the segment a step that holds the left key's value until the right key.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class CurveWrap : uint8_t { Clamp, Loop, PingPong };

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving this key
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time. Keys at the same time keep the later one.
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat ends: starts and stops soft.
    [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // Keys through the given (time, value) points with tangents that pass smoothly through
    // each inner key (the slope between its neighbours) and run straight into the end keys.
    [[nodiscard]] static AnimationCurve Through(const std::vector<CurveKey>& points);

    // The curve's value at `time`. No keys: 0. One key: its value. NaN: the first key's value.
    [[nodiscard]] float Evaluate(float time) const;

    // Adds a key, replacing one at the same time; returns its index.
    size_t AddKey(CurveKey key);
    [[nodiscard]] const std::vector<CurveKey>& keys() const { return keys_; }
    [[nodiscard]] bool empty() const { return keys_.empty(); }

    CurveWrap preWrap = CurveWrap::Clamp;   // before the first key
    CurveWrap postWrap = CurveWrap::Clamp;  // after the last key

  private:
    [[nodiscard]] float WrapTime(float time) const;
    std::vector<CurveKey> keys_;
};

// t folded into [0, length]: 0 → length → 0 → ... (negative t mirrors). length <= 0 gives 0.
[[nodiscard]] float PingPong(float t, float length);
// t wrapped into [0, length). length <= 0 gives 0.
[[nodiscard]] float Repeat(float t, float length);

}  // namespace engine
