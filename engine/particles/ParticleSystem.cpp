/*
 * Simulates particles on the CPU and shows each one through a pooled SpriteRenderer on a child
 * object. LateUpdate passes scaled time to Step, which ages and moves the live particles, emits
 * what fell due in the step through EmitWindow and EmitOne, and then calls Draw to copy the result
 * to the renderers. Randomness comes from the system's own generator, so a fixed seed repeats the
 * same draws. liveTotal_ is shared by the systems and has to follow each change in the size of
 * particles_, or the common budget drifts.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FramePacing.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"

namespace engine {
namespace {

// Keeps the divisions and fmod by duration valid when it is zero or negative.
constexpr float kMinDuration = 1e-3f;
// Cycles of one looping system whose bursts one frame may fire.
constexpr int64_t kMaxBurstCyclesPerFrame = 64;
constexpr float kTwoPi = 6.28318530718f;

float Pick(RandomGenerator& random, const ParticleRange& range) {
    // A fixed range draws no random number, so changing min == max to a real range shifts the
    // later draws of a seeded system.
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A unit vector perpendicular to `axis` (axis is unit length).
Vector3 Perpendicular(const Vector3& axis) {
    const Vector3 other = std::abs(axis.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return glm::normalize(glm::cross(axis, other));
}

Vector3 RandomUnitSphere(RandomGenerator& random) {
    // Equal slices of z cover equal areas of a sphere, so a uniform z and a uniform angle give an
    // even spread without crowding at the poles.
    const float z = random.Range(-1.0f, 1.0f);
    const float a = random.Range(0.0f, kTwoPi);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

// Live particles of every system, for the quality level's budget.
int32_t ParticleSystem::liveTotal_ = 0;

ParticleSystem::~ParticleSystem() {
    liveTotal_ -= static_cast<int32_t>(particles_.size());
}

void ParticleSystem::EnsureSeeded() {
    if (seeded_) return;
    seeded_ = true;
    random_ = useAutoRandomSeed ? Random::NewGenerator() : RandomGenerator(randomSeed);
}

void ParticleSystem::Awake() {
    EnsureSeeded();
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    Clear();
    // Play returns at once for a playing system, so the flag is cleared to force a restart.
    playing_ = false;
    Play();
}

void ParticleSystem::OnDisable() {
    Stop(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnDestroy() {
    for (auto& ref : pool_)
        if (SpriteRenderer* sr = ref.get()) sr->SetEnabled(false);
}

void ParticleSystem::Play() {
    EnsureSeeded();
    if (playing_) return;
    // Each Play with a fixed seed starts the sequence afresh, whatever was drawn before.
    if (!useAutoRandomSeed) random_.Seed(randomSeed);
    playing_ = true;
    stoppedEmitting_ = false;
    // Lets the first step fire a burst set at time 0; later windows leave out their start, which
    // the window before already covered.
    includeStart_ = true;
    time_ = 0;
    rateCarry_ = 0;
    Reserve();
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = false;
    stoppedEmitting_ = true;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    liveTotal_ -= static_cast<int32_t>(particles_.size());
    particles_.clear();
    Draw();
}

bool ParticleSystem::isEmitting() const {
    if (!playing_ || stoppedEmitting_) return false;
    return looping || time_ - startDelay < std::max(duration, kMinDuration);
}

float ParticleSystem::time() const {
    const double e = std::max(0.0, time_ - startDelay);
    const double d = std::max(duration, kMinDuration);
    // At 5 s past the delay with a duration of 2, a looping system reports 1 and a non-looping one
    // stays at 2.
    return static_cast<float>(looping ? std::fmod(e, d) : std::min(e, d));
}

void ParticleSystem::Emit(int32_t count) {
    EnsureSeeded();
    Reserve();
    for (int32_t i = 0; i < count; ++i) EmitOne(0);
    Draw();
}

void ParticleSystem::Simulate(float seconds) {
    Step(std::max(0.0f, seconds));
}

void ParticleSystem::LateUpdate() {
    if (!IsAlive() && drawn_ == 0) return;
    const float dt =
        (useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * std::max(0.0f, simulationSpeed);
    Step(dt);
}

void ParticleSystem::Reserve() {
    // Sized once for the cap, so emitting never reallocates in a steady frame.
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    if (particles_.capacity() < cap) particles_.reserve(cap);
}

void ParticleSystem::Step(float seconds) {
    EnsureSeeded();
    // Gravity in the simulation space; a local system turns it with the emitter (scale aside).
    Vector3 g = gravity;
    if (simulationSpace == ParticleSimulationSpace::Local) g = glm::inverse(transform().rotation()) * gravity;

    // Survivors are moved down over the dead in one pass, keeping their order; kept never passes
    // the element being read.
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        // Position uses the velocity from before this step, which is exact for constant gravity
        // whatever the step length.
        p.position += p.velocity * seconds + 0.5f * g * seconds * seconds;
        p.velocity += g * seconds;
        p.rotation += p.angularVelocity * seconds;
        particles_[kept++] = p;
    }
    liveTotal_ -= static_cast<int32_t>(particles_.size() - kept);
    particles_.resize(kept);

    if (playing_) {
        const double t0 = time_;
        time_ += seconds;
        // Emission follows the ageing loop because EmitOne gives newborns their age within this
        // step; ageing them above as well would count it twice.
        if (!stoppedEmitting_) EmitWindow(t0, time_, includeStart_);
        includeStart_ = false;
        // A finished non-looping system plays until its last particle is gone.
        if (!looping && time_ - startDelay >= std::max(duration, kMinDuration) && particles_.empty())
            playing_ = false;
    }
    Draw();
}

void ParticleSystem::EmitWindow(double t0, double t1, bool inclusive) {
    const double d = std::max(duration, kMinDuration);
    const double e0 = t0 - startDelay, e1 = t1 - startDelay;  // emission time
    if (e1 < 0) return;

    // Bursts: each instant of each cycle inside the window; its particles have aged since then.
    for (const ParticleBurst& burst : bursts) {
        const int32_t cycles = std::max(1, burst.cycles);
        for (int32_t c = 0; c < cycles; ++c) {
            const double at = burst.time + static_cast<double>(c) * std::max(0.0f, burst.interval);
            if (at < 0 || at >= d) continue;
            const int64_t first =
                looping ? std::max<int64_t>(0, static_cast<int64_t>(std::floor(e0 / d))) : 0;
            const int64_t last =
                looping ? std::min(static_cast<int64_t>(std::floor(e1 / d)), first + kMaxBurstCyclesPerFrame)
                        : 0;
            for (int64_t k = first; k <= last; ++k) {
                // With d 2, a burst at 0.5 and a window from 1.9 to 2.6, cycles 0 and 1 are tried:
                // 0.5 is outside, 2.5 fires with an age of 0.1.
                const double instant = static_cast<double>(k) * d + at;
                const bool inside = (inclusive ? instant >= e0 : instant > e0) && instant <= e1;
                if (!inside) continue;
                for (int32_t n = 0; n < burst.count; ++n) EmitOne(static_cast<float>(e1 - instant));
            }
        }
    }

    // Rate: the j-th particle owed in [a, b] is born where the running count passes j.
    if (rateOverTime <= 0) return;
    const double a = std::max(e0, 0.0);
    const double b = looping ? e1 : std::min(e1, d);
    if (b <= a) return;
    // At rate 10, a window of 0 to 0.25 owes 2.5: two are born at 0.1 and 0.2, and 0.5 is carried.
    // The window up to 0.5 then owes 3, born at 0.3, 0.4 and 0.5, so the spacing holds across
    // frames of any length.
    const double owed = rateCarry_ + rateOverTime * (b - a);
    const auto count = static_cast<int64_t>(std::floor(owed));
    for (int64_t j = 1; j <= count; ++j) {
        const double born = a + (static_cast<double>(j) - rateCarry_) / rateOverTime;
        EmitOne(static_cast<float>(std::max(0.0, e1 - born)));
    }
    rateCarry_ = owed - static_cast<double>(count);
}

void ParticleSystem::EmitOne(float age) {
    // The refusals come before the first random draw, so a refused particle leaves the generator
    // untouched. The order of the draws below decides what a fixed seed produces.
    if (static_cast<int32_t>(particles_.size()) >= maxParticles) return;
    // The device's quality caps the particles of all systems together.
    if (liveTotal_ >= Display::quality().particleBudget) return;
    if (FramePacing::batterySaver()) return;
    Particle p;
    p.lifetime = std::max(1e-4f, Pick(random_, startLifetime));
    const float speedNow = Pick(random_, startSpeed);
    p.startSize = Pick(random_, startSize);
    p.rotation = Pick(random_, startRotation);
    p.angularVelocity = Pick(random_, angularVelocity);
    p.spriteIndex = sprites.size() > 1 ? random_.Range(0, static_cast<int32_t>(sprites.size())) : 0;

    Vector3 position{0}, direction{0, 1, 0};
    switch (shape.type) {
        case ParticleShapeType::Point:
            direction = RandomUnitSphere(random_);
            break;
        case ParticleShapeType::Circle: {
            const float a = random_.Range(0.0f, kTwoPi);
            // The square root spreads points evenly by area: a draw of 0.25 gives half the radius,
            // which encloses a quarter of the disc.
            const float r = shape.emitFromEdge ? shape.radius : shape.radius * std::sqrt(random_.Value());
            direction = {std::cos(a), std::sin(a), 0};
            position = direction * r;
            break;
        }
        case ParticleShapeType::Cone: {
            const float len = glm::length(shape.direction);
            const Vector3 axis = len > 0 ? shape.direction / len : Vector3(0, 1, 0);
            const Vector3 u = Perpendicular(axis), v = glm::cross(axis, u);
            const float a = random_.Range(0.0f, kTwoPi);
            const float r = shape.radius * std::sqrt(random_.Value());
            position = (u * std::cos(a) + v * std::sin(a)) * r;
            // Uniform over the spherical cap within the half-angle.
            const float cosMax = std::cos(glm::radians(std::clamp(shape.angle, 0.0f, 180.0f)));
            // Angle 0 gives cosMax 1 and a straight jet, 90 a hemisphere and 180 the full sphere.
            const float cosT = random_.Range(cosMax, 1.0f);
            const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
            const float b = random_.Range(0.0f, kTwoPi);
            direction = axis * cosT + (u * std::cos(b) + v * std::sin(b)) * sinT;
            break;
        }
        case ParticleShapeType::Sphere: {
            direction = RandomUnitSphere(random_);
            const float r = shape.emitFromEdge ? shape.radius : shape.radius * std::cbrt(random_.Value());
            position = direction * r;
            break;
        }
    }

    Vector3 g = gravity;
    if (simulationSpace == ParticleSimulationSpace::World) {
        position = transform().TransformPoint(position);
        // Only the rotation is applied, so the emitter's scale does not change the speed.
        direction = transform().rotation() * direction;
    } else {
        g = glm::inverse(transform().rotation()) * gravity;
    }
    p.velocity = direction * speedNow;
    p.position = position;
    if (age > 0) {
        // Same motion formula as Step, so a particle born mid-frame lands where stepping from its
        // birth would have put it.
        p.position += p.velocity * age + 0.5f * g * age * age;
        p.velocity += g * age;
        p.rotation += p.angularVelocity * age;
        p.age = age;
    }
    // Already past its lifetime within a long step: it is neither stored nor counted.
    if (p.age >= p.lifetime) return;
    particles_.push_back(p);
    ++liveTotal_;
}

void ParticleSystem::Draw() {
    const size_t count = particles_.size();
    // Grow the pool to what is alive now (never past the cap): the only allocation, once.
    while (pool_.size() < count) {
        Object& child = Runtime::Get().CreateObject("Particle", &gameObject());
        auto& sr = child.AddComponent<SpriteRenderer>();
        sr.SetEnabled(false);
        pool_.emplace_back(&sr);
    }

    const bool world = simulationSpace == ParticleSimulationSpace::World;
    Matrix4x4 toLocal(1.0f);
    Vector3 unscale{1, 1, 1};
    const Quaternion inverseRotation = glm::inverse(transform().rotation());
    if (world && count > 0) {
        toLocal = transform().WorldToLocalMatrix();
        const Vector3 s = transform().lossyScale();
        // Cancels the emitter's scale so world-space particles keep their size; a zero axis stays
        // at 1 to avoid dividing by zero.
        unscale = {s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1};
    }
    const Camera* camera = alignment == ParticleAlignment::View && count > 0 ? Camera::main() : nullptr;
    // The renderers are children of the emitter, so its rotation is undone first and the camera's
    // remains.
    const Quaternion facing =
        camera ? inverseRotation * camera->transform().rotation() : Quaternion(1, 0, 0, 0);
    const int32_t layer = gameObject().layer;

    for (size_t i = 0; i < count; ++i) {
        SpriteRenderer* sr = pool_[i].get();
        if (!sr) continue;  // someone destroyed a pool entry; that particle goes undrawn
        const Particle& p = particles_[i];
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Transform& tr = sr->transform();
        tr.localPosition = world ? Vector3(toLocal * Vector4(p.position, 1)) : p.position;
        tr.localRotation = facing * glm::angleAxis(glm::radians(p.rotation), Vector3(0, 0, 1));
        tr.localScale = unscale;
        const float size = p.startSize * (sizeAtStart + (sizeAtEnd - sizeAtStart) * life);
        // The modulo keeps the index valid if sprites has shrunk since the particle was born.
        sr->sprite = sprites.empty() ? nullptr : sprites[static_cast<size_t>(p.spriteIndex) % sprites.size()];
        const Vector2 native = sr->sprite ? sr->sprite->Size() : Vector2{1, 1};
        // size is the width and the height follows the sprite: 3 wide with a native 2 by 1 sprite
        // gives 1.5.
        sr->size = {size, native.x > 0 ? size * native.y / native.x : size};
        sr->color = Mix(startColor, endColor, life);
        sr->sortingOrder = sortingOrder;
        sr->gameObject().layer = layer;
        sr->SetEnabled(true);
    }
    // Only renderers shown by the previous Draw and not reused now need switching off.
    for (size_t i = count; i < drawn_ && i < pool_.size(); ++i)
        if (SpriteRenderer* sr = pool_[i].get()) sr->SetEnabled(false);
    drawn_ = count;
}

}  // namespace engine
