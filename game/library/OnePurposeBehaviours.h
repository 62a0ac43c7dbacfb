#pragma once
// Small behaviours that each do one thing to the object they sit on, with no game logic:
// spinning, turning to the camera, switching itself off after a while, raising an event when
// switched on or off, holding fixed world values, staggering animations, random spots nearby.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Event.h"

namespace engine {
class Animator;
class Camera;
class Transform;
}  // namespace engine

namespace VeskLibrary {

// Spins at `rotationSpeed` degrees a second about each axis, in its own or the world's space.
class Rotator : public engine::Behaviour {
  public:
    enum class Space { Self, World };
    engine::Vector3 rotationSpeed{0, 0, 0};
    Space rotationSpace = Space::Self;

    [[nodiscard]] engine::Vector3 RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(engine::Vector3 speed) { rotationSpeed = speed; }
    [[nodiscard]] Space RotationSpace() const { return rotationSpace; }
    void SetRotationSpace(Space space) { rotationSpace = space; }

    void Update() override;
};

// Each time it is switched on, switches its object off (or destroys it) after a while.
class DisableTimed : public engine::Behaviour {
  public:
    float disableAfterSeconds = 1;
    bool destroy = false;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Countdown(float seconds, bool destroyObject);
    engine::RoutineHandle countdown_;
};

// Raises `enable` a while after each time it is switched on.
class OnEnabled : public engine::Behaviour {
  public:
    engine::ui::Event<> enable;
    float delayTime = 0;
    void OnEnable() override;
};

// Raises `disabled` a while after each time it is switched off. The delay runs on the engine's
// routine step, which an object switched off does not get, so it is timed by a system instead.
class OnDisabled : public engine::Behaviour {
  public:
    engine::ui::Event<> disabled;
    float delayTime = 0;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    uint64_t systemId_ = 0;
    double deadline_ = -1;  // when `disabled` is due; negative when nothing is
};

// Starts the object's animator after a random wait between `minSec` and `maxSec` seconds, so a
// row of identical animations does not move in step.
class AnimStartOffset : public engine::Behaviour {
  public:
    float minSec = 0;
    float maxSec = 1;
    void Start() override;

  private:
    engine::Routine EnableAfter(engine::Animator* animator, float seconds);
};

// Advances `anim` by a random 0-10 seconds at start, for the same reason.
class RandomizeAnimStart : public engine::Behaviour {
  public:
    engine::Animator* anim = nullptr;
    void Start() override;
};

// Faces its own object to `initialRotation` at start, then keeps `target` looking at the main
// camera (a speech bubble that stays readable as the camera moves).
class FaceCamera : public engine::Behaviour {
  public:
    engine::Vector3 initialRotation{-28, 141, 0};
    engine::Transform* target = nullptr;
    engine::Camera* playerCamera = nullptr;
    void Start() override;
    void Update() override;
};

// Holds the object at fixed world values, each applied in the frame pass it names.
class FixedTransform : public engine::Behaviour {
  public:
    enum class UpdateType { None = 0, PhysicsStep = 1, Frame = 2, LateFrame = 3 };
    struct FixedData {
        UpdateType updateType = UpdateType::None;
        engine::Vector3 value{0, 0, 0};
    };
    FixedData fixedPosition;
    FixedData fixedRotation;
    FixedData fixedScale;

    void Update() override { Apply(UpdateType::Frame); }
    void LateUpdate() override { Apply(UpdateType::LateFrame); }
    void OnEnable() override;
    void OnDisable() override;
    void Apply(UpdateType pass);

  private:
    uint64_t physicsSystem_ = 0;
};

// A random spot around the object: inside its box (right and forward axes, ± its scale) or
// inside a circle on the ground as wide as its largest world scale.
class RandomPositionRange : public engine::Behaviour {
  public:
    bool useBox = false;
    [[nodiscard]] engine::Vector3 GetPosition() const;
};

}  // namespace VeskLibrary
