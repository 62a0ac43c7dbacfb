/*
 * Turns keyframe lists into shareable clips and answers what a track holds at a given time.
 * Numeric builder calls widen their keys to four floats and pass them to AddNumeric, so one track
 * layout and one Sample serve positions, colours and flags alike; sprite keys take a parallel path
 * that stores pictures beside placeholder values. Build sorts the events, settles the length and
 * moves everything collected into the clip. A player maps its running state time through ClipTime
 * first and samples the tracks with the result.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Sprite.h"

namespace engine {

int ChannelCount(TrackProperty property) {
    switch (property) {
        case TrackProperty::LocalPosition:
        case TrackProperty::LocalRotation:
        case TrackProperty::LocalScale:
            return 3;
        case TrackProperty::AnchoredPosition:
            return 2;
        case TrackProperty::Color:
            return 4;
        case TrackProperty::Alpha:
        case TrackProperty::GroupAlpha:
        case TrackProperty::Active:
            return 1;
        case TrackProperty::Sprite:
            return 0;
    }
    // Reached just by a value outside the enumerators. The switch has no default label, so a
    // compiler can point out a property that was added without a case.
    return 0;
}

const char* TrackPropertyName(TrackProperty property) {
    switch (property) {
        case TrackProperty::LocalPosition:
            return "position";
        case TrackProperty::LocalRotation:
            return "rotation";
        case TrackProperty::LocalScale:
            return "scale";
        case TrackProperty::AnchoredPosition:
            return "anchored position";
        case TrackProperty::Color:
            return "colour";
        case TrackProperty::Alpha:
            return "alpha";
        case TrackProperty::GroupAlpha:
            return "group alpha";
        case TrackProperty::Sprite:
            return "sprite";
        case TrackProperty::Active:
            return "active";
    }
    return "?";
}

// ---------------------------------------------------------------- tracks

size_t AnimationTrack::KeyAt(float time) const {
    // upper_bound finds the first key strictly later than `time`, so the one before it is in
    // force. With times 0, 1, 1, 2 and time 1 it stops at index 3 and gives 2: of keys at one time
    // the last wins.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

Vector4 AnimationTrack::Sample(float time) const {
    if (values.empty()) return {};
    // These two clamps also protect the code below: a time strictly between the first and last key
    // has a later key, so index i + 1 exists.
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    const size_t i = KeyAt(time);
    // Sprite and Active tracks hold their key even if their interpolation says otherwise, as half
    // a flag has no meaning.
    if (interpolation == Interpolation::Step || IsDiscrete()) return values[i];
    const float span = times[i + 1] - times[i];
    float t = span > 0 ? (time - times[i]) / span : 1.0f;
    // Smoothstep has zero slope at both ends: a quarter of the way gives 0.0625 * 2.5 = 0.156,
    // while halfway stays 0.5.
    if (interpolation == Interpolation::Smooth) t = t * t * (3.0f - 2.0f * t);
    return glm::mix(values[i], values[i + 1], t);
}

// With length 2, a state time of 5 gives 1 when looping and 2 when not. At exact multiples of the
// length a looping clip is back at 0, so it shows its start rather than its end.
float AnimationClip::ClipTime(float stateTime) const {
    if (stateTime <= 0 || length_ <= 0) return 0;
    if (!isLooping()) return std::min(stateTime, length_);
    const float wrapped = std::fmod(stateTime, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

// ---------------------------------------------------------------- builder

AnimationClip::Builder::Builder(std::string name) : name_(std::move(name)) {}

namespace {

// Converts each value with `widen` and keeps times and order as given; AddNumeric does the sorting
// and clamping afterwards.
template <class T, class F>
std::vector<Keyframe<Vector4>> Widen(const std::vector<Keyframe<T>>& keys, F widen) {
    std::vector<Keyframe<Vector4>> out;
    out.reserve(keys.size());
    for (const auto& k : keys) out.push_back({k.time, widen(k.value)});
    return out;
}

}  // namespace

AnimationClip::Builder& AnimationClip::Builder::AddNumeric(std::string path, TrackProperty property,
                                                           Interpolation interpolation,
                                                           std::vector<Keyframe<Vector4>> keys) {
    // A stored track has at least one key. Build relies on that when it calls times.back(), and
    // additive sampling when it takes values.front().
    if (keys.empty()) {
        Log::Error("AnimationClip '" + name_ + "': the " + TrackPropertyName(property) + " track of '" +
                   path + "' has no keys and is dropped");
        return *this;
    }
    // The sort is stable because order matters between keys at one time: values 5 and then 9, both
    // at second 1, ramp towards 5 and jump to 9.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    AnimationTrack track;
    track.path = std::move(path);
    track.property = property;
    track.interpolation = interpolation;
    for (const auto& k : keys) {
        // Clamping after the sort keeps the times ascending: -2, -1, 1 become 0, 0, 1.
        track.times.push_back(std::max(0.0f, k.time));
        track.values.push_back(k.value);
    }
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Position(std::string path,
                                                         std::vector<Keyframe<Vector3>> keys,
                                                         Interpolation interpolation) {
    return AddNumeric(std::move(path), TrackProperty::LocalPosition, interpolation,
                      Widen(keys, [](Vector3 v) { return Vector4(v, 0); }));
}

AnimationClip::Builder& AnimationClip::Builder::Rotation(std::string path,
                                                         std::vector<Keyframe<Vector3>> keys,
                                                         Interpolation interpolation) {
    // The angles stay plain numbers here, so halfway from 0 to 720 is 360; the player makes a
    // quaternion from them after sampling.
    return AddNumeric(std::move(path), TrackProperty::LocalRotation, interpolation,
                      Widen(keys, [](Vector3 v) { return Vector4(v, 0); }));
}

AnimationClip::Builder& AnimationClip::Builder::Scale(std::string path, std::vector<Keyframe<Vector3>> keys,
                                                      Interpolation interpolation) {
    return AddNumeric(std::move(path), TrackProperty::LocalScale, interpolation,
                      Widen(keys, [](Vector3 v) { return Vector4(v, 0); }));
}

AnimationClip::Builder& AnimationClip::Builder::AnchoredPosition(std::string path,
                                                                 std::vector<Keyframe<Vector2>> keys,
                                                                 Interpolation interpolation) {
    return AddNumeric(std::move(path), TrackProperty::AnchoredPosition, interpolation,
                      Widen(keys, [](Vector2 v) { return Vector4(v, 0, 0); }));
}

AnimationClip::Builder& AnimationClip::Builder::Tint(std::string path,
                                                     std::vector<Keyframe<engine::Color>> keys,
                                                     Interpolation interpolation) {
    return AddNumeric(std::move(path), TrackProperty::Color, interpolation,
                      Widen(keys, [](const engine::Color& c) { return Vector4(c.r, c.g, c.b, c.a); }));
}

AnimationClip::Builder& AnimationClip::Builder::Alpha(std::string path, std::vector<Keyframe<float>> keys,
                                                      Interpolation interpolation) {
    // The alpha travels in x, not in w where a Color track holds it, so code reading or writing
    // this property must use x.
    return AddNumeric(std::move(path), TrackProperty::Alpha, interpolation,
                      Widen(keys, [](float a) { return Vector4(a, 0, 0, 0); }));
}

AnimationClip::Builder& AnimationClip::Builder::GroupAlpha(std::string path,
                                                           std::vector<Keyframe<float>> keys,
                                                           Interpolation interpolation) {
    return AddNumeric(std::move(path), TrackProperty::GroupAlpha, interpolation,
                      Widen(keys, [](float a) { return Vector4(a, 0, 0, 0); }));
}

AnimationClip::Builder& AnimationClip::Builder::Active(std::string path, std::vector<Keyframe<bool>> keys) {
    return AddNumeric(std::move(path), TrackProperty::Active, Interpolation::Step,
                      Widen(keys, [](bool on) { return Vector4(on ? 1.0f : 0.0f, 0, 0, 0); }));
}

AnimationClip::Builder& AnimationClip::Builder::SpriteSwap(
    std::string path, std::vector<Keyframe<std::shared_ptr<engine::Sprite>>> keys) {
    // The same rules as in AddNumeric apply here, repeated because these keys carry a pointer that
    // does not fit a Vector4.
    if (keys.empty()) {
        Log::Error("AnimationClip '" + name_ + "': the sprite track of '" + path +
                   "' has no keys and is dropped");
        return *this;
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    AnimationTrack track;
    track.path = std::move(path);
    track.property = TrackProperty::Sprite;
    track.interpolation = Interpolation::Step;
    for (auto& k : keys) {
        track.times.push_back(std::max(0.0f, k.time));
        // The zero placeholder keeps `values` as long as `times`, so Sample does not take a sprite
        // track for an empty one.
        track.values.emplace_back(0.0f);
        track.sprites.push_back(std::move(k.value));
    }
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Event(float time, int32_t intParameter, std::string name) {
    AnimationEvent e;
    e.time = time;
    e.intParameter = intParameter;
    e.name = std::move(name);
    return Event(std::move(e));
}

AnimationClip::Builder& AnimationClip::Builder::Event(AnimationEvent event) {
    // Keeps an early event at the clip's start. Events stay in call order until Build sorts them.
    event.time = std::max(0.0f, event.time);
    events_.push_back(std::move(event));
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Loop(bool loop) {
    loop_ = loop;
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Length(float seconds) {
    // Clamping matters beyond tidiness: a negative length_ tells Build to use the keys, so
    // Length(-3) asks for a zero-length clip instead.
    length_ = std::max(0.0f, seconds);
    return *this;
}

// Tracks and events move out, while name, loop flag and length stay. A second call without new
// tracks gives an empty clip of the same name.
std::shared_ptr<const AnimationClip> AnimationClip::Builder::Build() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = name_;
    clip->loop_ = loop_;
    std::stable_sort(events_.begin(), events_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    float latest = 0;
    // The times are sorted, so back() is a track's latest key.
    for (const auto& t : tracks_) latest = std::max(latest, t.times.back());
    for (const auto& e : events_) latest = std::max(latest, e.time);
    // A last key at 1.5 and an event at 2 give length 2. An explicit length wins even when it is
    // shorter than the keys.
    clip->length_ = length_ >= 0 ? length_ : latest;
    clip->tracks_ = std::move(tracks_);
    clip->events_ = std::move(events_);
    // A moved-from vector has unspecified contents, so clearing makes the builder reusable.
    tracks_.clear();
    events_.clear();
    return clip;
}

}  // namespace engine
