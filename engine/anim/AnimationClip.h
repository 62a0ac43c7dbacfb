#pragma once
// An animation clip: keyframed tracks on objects below an animator, plus events at times.
//
// A track animates one property of the object at `path` (child names joined by '/', relative
// to the animator's object; "" is that object itself). Clips are immutable once built and are
// shared between animators as std::shared_ptr<const AnimationClip>; build them in code with
// AnimationClip::Builder:
//
//     auto walkIn = AnimationClip::Builder("WalkIn")
//                       .Position("", {{0, {-3, 0, 0}}, {1.5f, {0, 0, 0}}}, Interpolation::Smooth)
//                       .Rotation("Body", {{0, {0, 0, 0}}, {1.5f, {0, 90, 0}}})
//                       .Event(1.5f, 1)
//                       .Build();
//
// Sampling before the first key gives the first key's value, after the last key the last one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

// What a track drives. Each property names the component it binds to on the target object.
enum class TrackProperty : uint8_t {
    LocalPosition,     // Transform::localPosition (x, y, z)
    LocalRotation,     // Transform::localRotation, keyed as Euler angles in degrees (x, y, z)
    LocalScale,        // Transform::localScale (x, y, z)
    AnchoredPosition,  // ui::RectTransform::anchoredPosition (x, y)
    Color,             // SpriteRenderer::color, else ui::Graphic::color (r, g, b, a)
    Alpha,             // the alpha of that same colour
    GroupAlpha,        // ui::CanvasGroup::alpha
    Sprite,            // SpriteRenderer::sprite, else ui::Image::sprite (always stepped)
    Active,            // Object::SetActive (always stepped)
};

// Number of float channels a property's keys use (sprite keys carry a picture instead).
[[nodiscard]] int ChannelCount(TrackProperty property);
[[nodiscard]] const char* TrackPropertyName(TrackProperty property);

enum class Interpolation : uint8_t {
    Linear,
    Step,    // hold each key's value until the next key
    Smooth,  // ease in and out between each pair of keys (smoothstep): starts and stops soft
};

template <class T>
struct Keyframe {
    float time = 0;  // seconds from the clip's start
    T value{};
};

// Fired when a playing state's time passes `time`. The receivers get the whole record; the game
// mostly reads `intParameter` (which moment of the clip this is).
struct AnimationEvent {
    float time = 0;
    int32_t intParameter = 0;
    std::string name;  // optional label, for receivers that tell events apart by name
    float floatParameter = 0;
    std::string stringParameter;
};

struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;     // ascending
    std::vector<Vector4> values;  // one per time; unused channels are zero (numeric properties)
    std::vector<std::shared_ptr<Sprite>> sprites;  // one per time (Sprite tracks only; may be null)

    // Index of the key in force at `time` for stepped tracks: the last key at or before it, or 0.
    [[nodiscard]] size_t KeyAt(float time) const;
    [[nodiscard]] Vector4 Sample(float time) const;
    [[nodiscard]] bool IsDiscrete() const {
        return property == TrackProperty::Sprite || property == TrackProperty::Active;
    }
};

class AnimationClip {
  public:
    class Builder;

    [[nodiscard]] const std::string& name() const { return name_; }
    // Seconds. The latest key or event unless the builder set it; zero for an empty clip.
    [[nodiscard]] float length() const { return length_; }
    // A looping clip wraps its time; a clip of zero length never loops.
    [[nodiscard]] bool isLooping() const { return loop_ && length_ > 0; }
    [[nodiscard]] const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    // Sorted by time (events at one time keep the order they were added in).
    [[nodiscard]] const std::vector<AnimationEvent>& events() const { return events_; }

    // The clip's own time for a state time in seconds: wrapped when looping, else clamped to
    // [0, length].
    [[nodiscard]] float ClipTime(float stateTime) const;

  private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

// Collects tracks and events, then Build() freezes them into a shareable clip. Keys may be given
// in any order (they are sorted by time); negative times count as 0. A track without keys is
// dropped with an error line.
class AnimationClip::Builder {
  public:
    explicit Builder(std::string name);

    Builder& Position(std::string path, std::vector<Keyframe<Vector3>> keys,
                      Interpolation interpolation = Interpolation::Linear);
    // Euler angles in degrees, interpolated as angles (0 to 720 turns twice).
    Builder& Rotation(std::string path, std::vector<Keyframe<Vector3>> keys,
                      Interpolation interpolation = Interpolation::Linear);
    Builder& Scale(std::string path, std::vector<Keyframe<Vector3>> keys,
                   Interpolation interpolation = Interpolation::Linear);
    Builder& AnchoredPosition(std::string path, std::vector<Keyframe<Vector2>> keys,
                              Interpolation interpolation = Interpolation::Linear);
    Builder& Tint(std::string path, std::vector<Keyframe<engine::Color>> keys,
                  Interpolation interpolation = Interpolation::Linear);
    Builder& Alpha(std::string path, std::vector<Keyframe<float>> keys,
                   Interpolation interpolation = Interpolation::Linear);
    Builder& GroupAlpha(std::string path, std::vector<Keyframe<float>> keys,
                        Interpolation interpolation = Interpolation::Linear);
    Builder& SpriteSwap(std::string path, std::vector<Keyframe<std::shared_ptr<engine::Sprite>>> keys);
    Builder& Active(std::string path, std::vector<Keyframe<bool>> keys);

    Builder& Event(float time, int32_t intParameter, std::string name = {});
    Builder& Event(AnimationEvent event);

    Builder& Loop(bool loop = true);
    // Overrides the length taken from the keys and events (a pause after the last key, say).
    Builder& Length(float seconds);

    [[nodiscard]] std::shared_ptr<const AnimationClip> Build();

  private:
    Builder& AddNumeric(std::string path, TrackProperty property, Interpolation interpolation,
                        std::vector<Keyframe<Vector4>> keys);

    std::string name_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
    bool loop_ = false;
    float length_ = -1;  // negative: from the keys
};

}  // namespace engine
