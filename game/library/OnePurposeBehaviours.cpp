/*
 * Small independent behaviours, each with one job: turning, timed hiding or destruction, delayed
 * events, staggered animation starts, facing a camera, pinning a transform and picking a random
 * point. They share no state with each other. Most delays are routines, but OnDisabled watches a
 * deadline from a runtime system, because its event has to come after the component was disabled.
 * Systems registered here capture their component, so each is removed again by its owner.
 */
#include "game/library/OnePurposeBehaviours.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace VeskLibrary {

void Rotator::Update() {
    const engine::Vector3 step = rotationSpeed * engine::Time::deltaTime;
    if (step == engine::Vector3(0, 0, 0)) return;
    // The speed is in degrees a second: 90 over a 0.02 second frame turns 1.8 degrees.
    const engine::Quaternion turn = glm::quat(glm::radians(step));
    engine::Transform& t = transform();
    if (rotationSpace == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        t.localRotation = t.localRotation * turn;
    } else {
        t.SetRotation(turn * t.rotation());
    }
}

void DisableTimed::OnEnable() {
    // Stopping the earlier countdown makes each enabling start the full time again.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown(disableAfterSeconds, destroy));
}

void DisableTimed::OnDisable() {
    StopRoutine(countdown_);
}

// Both settings are copied when the routine starts, so editing the fields does not change a
// countdown already running.
engine::Routine DisableTimed::Countdown(float seconds, bool destroyObject) {
    co_await engine::Seconds(seconds);
    if (destroyObject) {
        engine::Runtime::Get().Destroy(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

namespace {
// The routine keeps only a pointer, so the event must outlive the wait.
engine::Routine RaiseAfter(engine::ui::Event<>* event, float seconds) {
    if (seconds > 0) co_await engine::Seconds(seconds);
    event->Invoke();
}
}  // namespace

void OnEnabled::OnEnable() {
    if (delayTime <= 0) {
        enable.Invoke();
        return;
    }
    StartRoutine(RaiseAfter(&enable, delayTime));
}

void OnDisabled::OnDisable() {
    if (delayTime <= 0) {
        disabled.Invoke();
        return;
    }
    // One system per component, kept while it lives: it only watches the deadline, and removing
    // a system from inside the system pass would make the pass skip its neighbour for a frame.
    // The deadline lives here, not in the system: the pass may run a copy of the system.
    deadline_ = engine::Time::time + delayTime;
    // Disabling again before the deadline only moves it: with a delay of 2, disabling at 10 and at
    // 11 raises the event once, at 13 or just after.
    if (systemId_ != 0) return;
    systemId_ = engine::Runtime::Get().AddSystem(engine::FramePhase::Late, [this] {
        if (deadline_ < 0 || engine::Time::time < deadline_) return;
        // A negative deadline means nothing is pending. It is cleared before the event is raised,
        // so a listener that sets a new deadline does not have it wiped afterwards.
        deadline_ = -1;
        disabled.Invoke();
    });
}

void OnDisabled::OnDestroy() {
    if (systemId_ != 0) engine::Runtime::Get().RemoveSystem(systemId_);
    systemId_ = 0;
}

void AnimStartOffset::Start() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    animator->SetEnabled(false);
    // The animator stays off for a random time, so that objects sharing an animation fall out of
    // step.
    StartRoutine(EnableAfter(animator, engine::Random::Range(minSec, maxSec)));
}

engine::Routine AnimStartOffset::EnableAfter(engine::Animator* animator, float seconds) {
    co_await engine::Seconds(seconds);
    animator->SetEnabled(true);
}

void RandomizeAnimStart::Start() {
    if (anim) anim->Advance(engine::Random::Range(0.0f, 10.0f));
}

void FaceCamera::Start() {
    if (!playerCamera) playerCamera = engine::Camera::main();
    // This turns the component's own object once, whereas Update turns target.
    transform().SetEulerAngles(initialRotation);
}

void FaceCamera::Update() {
    if (!target || !playerCamera) return;
    const engine::Vector3 toCamera = playerCamera->transform().position() - target->position();
    // Normalizing a zero-length direction would give NaN, so the target keeps its rotation when
    // the camera sits on it.
    if (glm::length(toCamera) < 1e-6f) return;
    // The engine's forward is +z with y up, so a look rotation is the left-handed one.
    target->SetRotation(glm::quatLookAtLH(glm::normalize(toCamera), engine::Vector3(0, 1, 0)));
}

void FixedTransform::OnEnable() {
    physicsSystem_ = engine::Runtime::Get().AddSystem(engine::FramePhase::Early,
                                                      [this] { Apply(UpdateType::PhysicsStep); });
}

void FixedTransform::OnDisable() {
    if (physicsSystem_ != 0) engine::Runtime::Get().RemoveSystem(physicsSystem_);
    physicsSystem_ = 0;
}

// Each of the three values names the pass that writes it, so one call may set none, some or all of
// them.
void FixedTransform::Apply(UpdateType pass) {
    engine::Transform& t = transform();
    if (fixedPosition.updateType == pass) t.SetPosition(fixedPosition.value);
    if (fixedRotation.updateType == pass) t.SetEulerAngles(fixedRotation.value);
    if (fixedScale.updateType == pass) {
        engine::Vector3 parentScale{1, 1, 1};
        if (engine::Transform* parent = t.parent()) parentScale = parent->localScale;
        // A flattened parent axis has no inverse; that axis keeps its scale.
        engine::Vector3 s = t.localScale;
        // A wanted scale of 2 under a parent scaled by 4 gives a local 0.5. Only the direct
        // parent's local scale is divided out.
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0) s[i] = fixedScale.value[i] / parentScale[i];
        t.localScale = s;
    }
}

engine::Vector3 RandomPositionRange::GetPosition() const {
    const engine::Transform& t = transform();
    const engine::Vector3 scale = t.lossyScale();
    if (useBox) {
        // The scale acts as a half extent: 3 on x reaches from -3 to 3 along the object's own
        // right axis, so the box turns with the object.
        const float across = engine::Random::Range(-scale.x, scale.x);
        const float along = engine::Random::Range(-scale.z, scale.z);
        return t.position() + t.right() * across + t.forward() * along;
    }
    // A point inside the unit sphere, by rejection, flattened onto the ground.
    engine::Vector3 p;
    do {
        p = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
             engine::Random::Range(-1.0f, 1.0f)};
    } while (glm::dot(p, p) > 1.0f);
    // The largest axis sets the radius, so a scale of (1, 2, 5) still gives a round patch of
    // radius 5 at the object's height.
    const float radius = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return t.position() + engine::Vector3(p.x, 0, p.z) * radius;
}

}  // namespace VeskLibrary
