/*
 * Keeps float keys sorted by time and evaluates them as a cubic spline, after folding times
 * outside the keys into range by each end's wrap mode. The factories differ in the tangents they
 * set, and all of them store keys through AddKey, which maintains the order that evaluation
 * searches on.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Repeat(float t, float length) {
    // Written as !(length > 0) so that a NaN length is caught too.
    if (!(length > 0) || !std::isfinite(t)) return 0;
    // floor makes negative times wrap upwards: -0.5 with length 2 gives -0.5 + 2 = 1.5.
    const float r = t - std::floor(t / length) * length;
    // floor can leave r == length for a t just below a multiple of length.
    return r >= length ? 0.0f : r;
}

float PingPong(float t, float length) {
    if (!(length > 0)) return 0;
    // One full swing is twice the length: t = 3 with length 2 gives 2 - |3 - 2| = 1.
    const float r = Repeat(t, length * 2);
    return length - std::fabs(r - length);
}

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) {
    for (const CurveKey& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Through(const std::vector<CurveKey>& points) {
    AnimationCurve curve(points);
    std::vector<CurveKey>& k = curve.keys_;
    auto slope = [](const CurveKey& a, const CurveKey& b) {
        return b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0.0f;
    };
    // Runs after the keys are sorted, so neighbours are neighbours in time. Tangents given in
    // `points` are overwritten.
    for (size_t i = 0; i < k.size(); ++i) {
        float tangent = 0;
        if (k.size() == 1)
            tangent = 0;
        else if (i == 0)
            tangent = slope(k[0], k[1]);
        else if (i + 1 == k.size())
            tangent = slope(k[i - 1], k[i]);
        else
            tangent = slope(k[i - 1], k[i + 1]);
        k[i].inTangent = k[i].outTangent = tangent;
    }
    return curve;
}

size_t AnimationCurve::AddKey(CurveKey key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const CurveKey& k, float t) { return k.time < t; });
    // Replacing keeps the times strictly ascending, so Evaluate's dt is not zero.
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        at = keys_.insert(at, key);
    }
    return static_cast<size_t>(at - keys_.begin());
}

// Needs at least one key. For keys from 1 to 3, looping turns time 4 into 1 + Repeat(3, 2) = 2.
float AnimationCurve::WrapTime(float time) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float length = last - first;
    const bool before = time < first;
    const bool after = time > last;
    if (!before && !after) return time;
    const CurveWrap wrap = before ? preWrap : postWrap;
    switch (wrap) {
        case CurveWrap::Loop:
            return first + Repeat(time - first, length);
        case CurveWrap::PingPong:
            return first + PingPong(time - first, length);
        case CurveWrap::Clamp:
            break;
    }
    return before ? first : last;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    const float t = WrapTime(time);
    auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                  [](float v, const CurveKey& k) { return v < k.time; });
    if (right == keys_.begin()) return keys_.front().value;
    if (right == keys_.end()) return keys_.back().value;
    const CurveKey& a = *(right - 1);
    const CurveKey& b = *right;
    // Must come before the polynomial, where an infinite slope times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // The slopes are per second, so dt scales them to the segment. At s = 0.5 the weights are 0.5,
    // 0.125, 0.5 and -0.125.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
