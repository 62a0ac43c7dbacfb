/*
 * Moves the enabled bodies once per frame under one shared gravity vector. OnEnable and OnDisable
 * keep a process-wide list, installing the frame system with the first body and removing it with
 * the last; that system passes the frame's time to Simulate.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr Vector3 kDefaultGravity{0, -9.81f, 0};

struct State {
    std::vector<Rigidbody*> enabled;  // in the order they were enabled
    Runtime::SystemId system = 0;
    Vector3 gravity = kDefaultGravity;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

Vector3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::OnEnable() {
    State& s = S();
    if (s.enabled.empty())
        s.system = Runtime::Get().AddSystem(FramePhase::Early, [] { physics::Simulate(Time::deltaTime); });
    s.enabled.push_back(this);
}

void Rigidbody::OnDisable() {
    State& s = S();
    std::erase(s.enabled, this);
    // Id 0 marks that nothing is installed, so a disable on an already empty list removes no
    // system.
    if (s.enabled.empty() && s.system != 0) {
        Runtime::Get().RemoveSystem(s.system);
        s.system = 0;
    }
}

namespace physics {

Vector3 gravity() {
    return S().gravity;
}

void SetGravity(const Vector3& g) {
    S().gravity = g;
}

void ResetGravity() {
    S().gravity = kDefaultGravity;
}

void Simulate(float seconds) {
    // The negated test also rejects NaN, which would otherwise spread into the positions.
    if (!(seconds > 0)) return;
    const State& s = S();
    for (Rigidbody* body : s.enabled) {
        if (body->isKinematic) continue;
        const Vector3 a = body->useGravity ? s.gravity : Vector3(0);
        Transform& t = body->transform();
        // Must precede the velocity update, as the formula takes the starting velocity. From rest,
        // 0.5 s at -9.81 moves y by -1.22625 and leaves a velocity of -4.905.
        t.SetPosition(t.position() + body->velocity * seconds + 0.5f * a * seconds * seconds);
        body->velocity += a * seconds;
        // Linear drag as a per-second fraction, clamped so a large drag stops the body rather
        // than reversing it.
        if (body->drag > 0) body->velocity *= std::max(0.0f, 1.0f - body->drag * seconds);
    }
}

}  // namespace physics
}  // namespace engine
