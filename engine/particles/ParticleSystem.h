#pragma once
// Simple CPU particles: reaction hearts, star sparkles, cash bursts.
//
// Particles are drawn as sprites in the world: the system keeps a pool of child objects named
// "Particle", each with a SpriteRenderer, and puts one particle on each enabled one every frame
// (in its LateUpdate, after the frame's movement). The pool grows up to maxParticles as particles
// are needed and is then reused, so a steady frame allocates nothing. The children take the
// system's layer and sortingOrder; with View alignment each quad turns to face the main camera.
//
// Emission, while playing: `rateOverTime` particles a second, spread evenly in time (a particle
// born part way through a frame has already moved for the rest of it, so the look does not
// depend on the frame rate), plus `bursts` at fixed times of each cycle of `duration` seconds
// (every cycle when looping, once otherwise), after `startDelay`. Each particle draws its
// lifetime, speed, size, rotation and spin from their ranges, and its place and direction from
// `shape`; it falls with `gravity` (world axes), fades from startColor to endColor and scales by
// sizeAtStart to sizeAtEnd over its life, and dies when its lifetime is up.
//
// Random numbers come from the system's own generator, seeded from the engine's shared one when
// the system wakes (or from `randomSeed` at every Play when useAutoRandomSeed is off), so a
// seeded run repeats exactly and an effect being hidden does not change the game's own draws.
//
// With playOnAwake the system restarts every time its object becomes active; deactivating it (or
// disabling the component) stops it and clears its particles.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {

class Sprite;
class SpriteRenderer;

// A value drawn uniformly from [min, max] for each particle.
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as one value
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleShapeType : uint8_t {
    Point,   // from the origin, in any direction
    Circle,  // from a disc of `radius` in the local x-y plane, outwards in that plane
    Cone,    // from a disc of `radius` across `direction`, within `angle` degrees of it
    Sphere,  // from a ball of `radius`, outwards
};

// In the system's local space.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 0;
    float angle = 25;  // cone half-angle, degrees
    Vector3 direction{0, 1, 0};
    bool emitFromEdge = false;  // Circle and Sphere: from the rim only
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int32_t count = 10;
    int32_t cycles = 1;  // how many times, `interval` seconds apart
    float interval = 0.1f;
};

enum class ParticleSimulationSpace : uint8_t {
    Local,  // particles move with the system
    World,  // particles stay where they were born when the system moves
};

enum class ParticleAlignment : uint8_t {
    View,   // quads face the main camera (in the system's plane when there is none)
    Local,  // quads lie in the system's local x-y plane
};

enum class ParticleStopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position{0};  // in the simulation space
    Vector3 velocity{0};
    float age = 0;  // seconds
    float lifetime = 1;
    float startSize = 1;  // world units across
    float rotation = 0;   // degrees about the quad's normal
    float angularVelocity = 0;
    int32_t spriteIndex = 0;
};

class ParticleSystem : public Behaviour {
  public:
    ParticleSystem() = default;
    ~ParticleSystem() override;

    // ---- main
    float duration = 5;  // seconds per cycle; at least 0.001
    bool looping = true;
    float startDelay = 0;
    bool playOnAwake = true;
    ParticleRange startLifetime{1};
    ParticleRange startSpeed{2};
    ParticleRange startSize{0.2f};
    ParticleRange startRotation{0};    // degrees
    ParticleRange angularVelocity{0};  // degrees a second
    Vector3 gravity{0, 0, 0};          // world units a second squared, world axes
    int32_t maxParticles = 100;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    float simulationSpeed = 1;

    // ---- emission and shape
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    // ---- over the lifetime (linear from birth to death)
    Color startColor = Color::White();
    Color endColor = Color::White();
    float sizeAtStart = 1;  // multiplies startSize
    float sizeAtEnd = 1;

    // ---- drawing. Each particle picks one of `sprites` at birth; none: nothing is drawn.
    // Swapping the list re-dresses living particles too (a reaction's mood picture).
    std::vector<std::shared_ptr<Sprite>> sprites;
    int32_t sortingOrder = 0;
    ParticleAlignment alignment = ParticleAlignment::View;

    // ---- random
    bool useAutoRandomSeed = true;
    uint64_t randomSeed = 0;

    // Starts from the beginning of the first cycle; does nothing while already playing.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Kills every particle now.
    void Clear();
    // Emits `count` particles at once, playing or not (up to maxParticles).
    void Emit(int32_t count);
    // Advances by `seconds` now, as a frame would (also while the component is disabled).
    void Simulate(float seconds);

    // Playing: emitting, or a finished non-looping cycle's particles still alive. Stop ends it
    // at once (the particles live out their lives).
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmitting() const;
    [[nodiscard]] bool isStopped() const { return !playing_ && particles_.empty(); }
    [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
    [[nodiscard]] int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
    // Live particles across all systems; new ones stop at Display::quality().particleBudget.
    [[nodiscard]] static int32_t liveParticleTotal() { return liveTotal_; }
    // Seconds into the current cycle (the start delay not counted).
    [[nodiscard]] float time() const;
    // Oldest first.
    [[nodiscard]] std::span<const Particle> particles() const { return particles_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    void EnsureSeeded();
    void Step(float seconds);
    void EmitWindow(double t0, double t1, bool inclusive);
    void EmitOne(float age);
    void Draw();
    void Reserve();

    RandomGenerator random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool stoppedEmitting_ = false;
    static int32_t liveTotal_;
    bool includeStart_ = true;  // the first frame after Play counts its own start (bursts at 0)
    double time_ = 0;           // seconds since Play, start delay included
    double rateCarry_ = 0;      // fraction of a particle owed by the rate emission
    std::vector<Particle> particles_;
    std::vector<Ref<SpriteRenderer>> pool_;
    size_t drawn_ = 0;  // pool entries enabled by the last Draw
};

}  // namespace engine
