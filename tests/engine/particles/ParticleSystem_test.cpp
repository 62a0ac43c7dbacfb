// Particle emission over time, bursts, lifetimes, shapes, spaces, drawing through the pooled
// sprite renderers, and repeatability under a seed.
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace anim_test {
namespace {

using engine::ParticleBurst;
using engine::ParticleRange;
using engine::ParticleShapeType;
using engine::ParticleSimulationSpace;
using engine::ParticleSystem;

// Fixture for the tests below. Frames(n) without a length advances n steps of 0.125 s, so
// Frames(16) is two seconds; the expected counts are worked out from that step.
class ParticleTest : public AnimTest {
  protected:
    // The 100 s lifetime far outlasts the few seconds a test simulates, so a particle count equals
    // the number emitted unless the test shortens the life. The reference stays valid only until
    // Runtime::Reset destroys the object.
    ParticleSystem& MakeSystem(Object* parent = nullptr) {
        Object& o = Make("vfx", parent);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.sprites = {sprite};
        ps.startLifetime = 100;
        return ps;
    }
    // Looks at the direct children of the system's object, where the pooled renderers sit. A
    // renderer that is switched off is waiting for reuse and does not count, so the result should
    // equal the number of living particles.
    static int EnabledRenderers(const ParticleSystem& ps) {
        int n = 0;
        for (const auto& child : ps.gameObject().children())
            if (auto* sr = child->GetComponent<engine::SpriteRenderer>(); sr && sr->enabled()) ++n;
        return n;
    }
    // The picture is 8 by 4, not square, so that the size test can tell width from height.
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 4), "spark");
};

TEST_F(ParticleTest, RateEmitsEvenlyWhateverTheFrameLength) {
    // Two seconds at 10 a second; each particle has moved for exactly the time since its birth.
    for (const float dt : {1.0f / 64, 0.125f, 0.5f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        // Drops the system of the previous pass, so each frame length starts from an empty scene.
        engine::Runtime::Get().Reset();
        ParticleSystem& ps = MakeSystem();
        ps.rateOverTime = 10;
        ps.startSpeed = 1;
        ps.shape.type = ParticleShapeType::Cone;
        // With no spread, all particles leave along the cone's axis, which makes the height a
        // direct measure of the time moved.
        ps.shape.angle = 0;
        // The step counts come to 128, 16, 4 and 1, always two seconds in total.
        Frames(static_cast<int>(std::lround(2.0f / dt)), dt);
        ASSERT_EQ(ps.particleCount(), 20);
        for (int j = 0; j < 20; ++j) {
            const auto& p = ps.particles()[static_cast<size_t>(j)];
            // Births fall at 0.1, 0.2 and so on up to 2.0, oldest first, so particle 0 is 1.9 s
            // old and particle 19 has age 0. With a single 2 s frame this holds only if births are
            // dated back to their moment within the frame.
            EXPECT_NEAR(p.age, 2.0f - 0.1f * static_cast<float>(j + 1), 1e-4f);
            EXPECT_NEAR(p.position.y, p.age, 1e-4f);  // straight up at speed 1
        }
    }
}

TEST_F(ParticleTest, LifetimeLimitsTheLivingAndANonLoopingSystemEnds) {
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = 10;
    ps.startLifetime = 0.5f;
    ps.looping = false;
    ps.duration = 1;
    // Emission ends at 1 s and a particle born then is gone by 1.5 s, so two seconds leave nothing
    // alive.
    Frames(16);  // 2 s
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(EnabledRenderers(ps), 0);

    engine::Runtime::Get().Reset();
    ParticleSystem& steady = MakeSystem();
    steady.rateOverTime = 10;
    steady.startLifetime = 0.5f;
    Frames(16);
    // 10 a second times a life of 0.5 s gives 5.
    EXPECT_EQ(steady.particleCount(), 5);  // born in the last half second
    EXPECT_EQ(EnabledRenderers(steady), 5);
    // Another second changes nothing: births and deaths balance.
    Frames(8);
    EXPECT_EQ(steady.particleCount(), 5);

    // Stop lets the living finish; the system is then stopped.
    steady.Stop();
    EXPECT_FALSE(steady.isPlaying());
    EXPECT_TRUE(steady.IsAlive());
    // At 3.0 s the living were born at 2.6 to 3.0. A quarter of a second later those from 2.6 and
    // 2.7 have passed their half second, and 2.8, 2.9 and 3.0 remain.
    Frames(2);
    EXPECT_EQ(steady.particleCount(), 3);
    Frames(4);
    EXPECT_TRUE(steady.isStopped());
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesEachCycle) {
    struct Row {
        const char* label;
        float dt;
        int frames;
        bool looping;
        int expected;
    };
    // Bursts: 5 at 0; 3 at 0.5 and again at 0.75. Cycles of 1 s.
    const Row rows[] = {
        {"first frame", 0.125f, 1, true, 5},
        {"at 0.5", 0.125f, 5, true, 8},
        {"at 0.75", 0.125f, 7, true, 11},
        {"next cycle", 0.125f, 9, true, 16},
        {"one frame over two cycles", 2.0f, 1, true, 27},
        {"no loop: once", 0.125f, 24, false, 11},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        engine::Runtime::Get().Reset();
        ParticleSystem& ps = MakeSystem();
        // Without a steady rate, the count comes from the bursts alone.
        ps.rateOverTime = 0;
        ps.duration = 1;
        ps.looping = r.looping;
        ps.bursts = {ParticleBurst{0, 5}, ParticleBurst{0.5f, 3, 2, 0.25f}};
        Frames(r.frames, r.dt);
        EXPECT_EQ(ps.particleCount(), r.expected);
    }
}

TEST_F(ParticleTest, StartDelayMaxParticlesAndEmit) {
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = 0;
    ps.startDelay = 0.5f;
    ps.bursts = {ParticleBurst{0, 50}};
    ps.maxParticles = 30;
    // Three frames are 0.375 s, still inside the delay. The fourth reaches 0.5 s, and the burst at
    // time 0 fires in that same frame.
    Frames(3);
    EXPECT_EQ(ps.particleCount(), 0);
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 30);  // the cap

    engine::Runtime::Get().Reset();
    ParticleSystem& hand = MakeSystem();
    hand.playOnAwake = false;
    // Leaves the system out of play before the manual Emit, whatever it did when it was added.
    hand.Stop();
    hand.startLifetime = 0.25f;
    hand.Emit(4);
    EXPECT_FALSE(hand.isPlaying());
    EXPECT_EQ(hand.particleCount(), 4);
    // The renderers are switched on by Emit itself; no frame has run yet.
    EXPECT_EQ(EnabledRenderers(hand), 4);
    // Two frames are exactly the 0.25 s lifetime, so a particle whose age reaches its lifetime is
    // already gone.
    Frames(2);  // emitted particles age and die even though the system is not playing
    EXPECT_EQ(hand.particleCount(), 0);
    EXPECT_EQ(EnabledRenderers(hand), 0);
}

TEST_F(ParticleTest, ActivationPlaysFromTheStartAndDeactivationClears) {
    Object& holder = Make("heartVfx");
    // The object is inactive before the component is added, so the system must wait for activation
    // instead of playing at once.
    holder.SetActive(false);
    auto& ps = holder.AddComponent<ParticleSystem>();
    ps.sprites = {sprite};
    ps.rateOverTime = 8;
    Frames(4);
    EXPECT_FALSE(ps.isPlaying());
    holder.SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    Frames(4);
    // 8 a second for 0.5 s; the four frames spent inactive add nothing.
    EXPECT_EQ(ps.particleCount(), 4);
    holder.SetActive(false);
    // Clearing happens within SetActive, without waiting for a frame.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    holder.SetActive(true);
    Frames(2);
    EXPECT_EQ(ps.particleCount(), 2);  // a fresh start, not a continuation
}

// No frame runs in this test, so positions and velocities are those given at birth.
TEST_F(ParticleTest, ShapesPlaceAndAimParticles) {
    ParticleSystem& ring = MakeSystem();
    ring.rateOverTime = 0;
    ring.startSpeed = 3;
    ring.shape.type = ParticleShapeType::Circle;
    ring.shape.radius = 2;
    ring.shape.emitFromEdge = true;
    ring.Emit(20);
    for (const auto& p : ring.particles()) {
        EXPECT_NEAR(glm::length(p.position), 2, 1e-4f);
        EXPECT_FLOAT_EQ(p.position.z, 0);
        // The dot product with the outward unit vector equals the start speed only when the
        // velocity has its full length along the radius.
        EXPECT_NEAR(glm::dot(glm::normalize(p.position), p.velocity), 3, 1e-4f);  // outwards
    }

    ParticleSystem& cone = MakeSystem();
    cone.startSpeed = ParticleRange(1, 2);
    cone.shape.type = ParticleShapeType::Cone;
    cone.shape.direction = {1, 0, 0};
    cone.shape.angle = 30;
    cone.Emit(50);
    for (const auto& p : cone.particles()) {
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 1 - 1e-5f);
        EXPECT_LE(speed, 2 + 1e-5f);
        // The x share of a unit direction is the cosine of its angle to the axis, so within 30
        // degrees it is at least about 0.866.
        EXPECT_GE(p.velocity.x / speed, std::cos(glm::radians(30.0f)) - 1e-5f);
    }

    ParticleSystem& ball = MakeSystem();
    ball.shape.type = ParticleShapeType::Sphere;
    ball.shape.radius = 1;
    ball.Emit(50);
    for (const auto& p : ball.particles()) EXPECT_LE(glm::length(p.position), 1 + 1e-5f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindWhenTheEmitterMoves) {
    for (const auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        engine::Runtime::Get().Reset();
        Object& rig = Make("rig");
        ParticleSystem& ps = MakeSystem(&rig);
        ps.simulationSpace = space;
        ps.rateOverTime = 0;
        // No speed and a point shape keep the particle on the emitter, so a change in x can come
        // only from the simulation space.
        ps.startSpeed = 0;
        ps.shape.type = ParticleShapeType::Point;
        rig.transform().localPosition = {1, 0, 0};
        Frames(1);
        ps.Emit(1);
        // The rig moves and doubles after the birth at x = 1. A local particle is carried along to
        // 5; a world one must keep both its place and its size, although its renderer is still a
        // child of the scaled rig.
        rig.transform().localPosition = {5, 0, 0};
        rig.transform().localScale = {2, 2, 2};
        Frames(1);
        const Object& drawn = ps.gameObject().GetChild(0);
        const float x = drawn.transform().position().x;
        EXPECT_NEAR(x, space == ParticleSimulationSpace::World ? 1 : 5, 1e-4f);
        if (space == ParticleSimulationSpace::World) {
            EXPECT_NEAR(drawn.transform().lossyScale().x, 1, 1e-5f);
        }
    }
}

TEST_F(ParticleTest, ColourSizeGravityAndSpriteFollowTheParticlesLife) {
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = 0;
    ps.startLifetime = 1;
    ps.startSpeed = 0;
    ps.startSize = 2;
    ps.sizeAtStart = 1;
    ps.sizeAtEnd = 0;
    ps.startColor = {1, 1, 1, 1};
    ps.endColor = {1, 0, 0, 0};
    ps.gravity = {0, -10, 0};
    ps.sortingOrder = 7;
    ps.gameObject().layer = 5;
    ps.Emit(1);
    Frames(4);  // half its life
    const auto& p = ps.particles()[0];
    // The exact fall after 0.5 s is 1.25. Moving by the end-of-frame speed in four steps would
    // give 1.5625, so the step has to account for the speed changing within the frame.
    EXPECT_NEAR(p.position.y, -0.5f * 10 * 0.25f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -5, 1e-4f);
    const auto* sr = ps.gameObject().GetChild(0).GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(sr && sr->enabled());
    // Half way from opaque white to transparent red. The 0.125 s steps are exact in binary, which
    // allows comparing without a tolerance.
    EXPECT_EQ(sr->color, (engine::Color{1, 0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sr->size.x, 1);     // 2 x half way from 1 to 0
    EXPECT_FLOAT_EQ(sr->size.y, 0.5f);  // the sprite is twice as wide as tall
    EXPECT_EQ(sr->sprite, sprite);
    EXPECT_EQ(sr->sortingOrder, 7);
    EXPECT_EQ(sr->gameObject().layer, 5);

    // A new picture re-dresses the living particle (the reaction's mood).
    auto mad = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), "mad");
    ps.sprites = {mad};
    // The age is now 0.625 s of 1 s, so the particle still lives and the same renderer can be read
    // again.
    Frames(1);
    EXPECT_EQ(sr->sprite, mad);
}

TEST_F(ParticleTest, SeededRunsRepeatExactly) {
    // Runs a new system from a given state of the shared generator and returns seven floats per
    // particle, for comparison bit for bit in effect.
    auto run = [&](uint64_t seed, bool autoSeed) {
        engine::Runtime::Get().Reset();
        engine::Random::InitState(seed);
        ParticleSystem& ps = MakeSystem();
        ps.useAutoRandomSeed = autoSeed;
        ps.randomSeed = 99;
        ps.rateOverTime = 30;
        ps.startSpeed = ParticleRange(1, 4);
        ps.startSize = ParticleRange(0.1f, 0.3f);
        ps.startRotation = ParticleRange(0, 360);
        ps.shape.type = ParticleShapeType::Sphere;
        ps.shape.radius = 1;
        ps.gravity = {0, -3, 0};
        // The settings above change a system that already exists, so it is emptied and started
        // again to make the whole run use them and the seed.
        ps.Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
        ps.Play();  // a fixed seed applies at each Play
        Frames(20, 1.0f / 60);
        std::vector<float> state;
        for (const auto& p : ps.particles()) {
            state.insert(state.end(), {p.position.x, p.position.y, p.position.z, p.velocity.x, p.startSize,
                                       p.rotation, p.lifetime});
        }
        return state;
    };
    const auto a = run(7, true);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, run(7, true));
    EXPECT_NE(a, run(8, true));
    EXPECT_EQ(run(1, false), run(2, false));  // randomSeed wins over the shared generator
}

TEST_F(ParticleTest, QualityBudgetCapsAllSystemsTogetherAndFreesAsParticlesGo) {
    engine::Display::SetQualityLevel(0);  // 32 live particles in all
    ParticleSystem& a = MakeSystem();
    ParticleSystem& b = MakeSystem();
    a.Emit(30);
    b.Emit(30);
    EXPECT_EQ(a.particleCount(), 30);
    EXPECT_EQ(b.particleCount(), 2);
    EXPECT_EQ(ParticleSystem::liveParticleTotal(), 32);
    // Returns 30 to the shared budget, so b can grow from 2 to 32.
    a.Clear();
    b.Emit(30);
    EXPECT_EQ(b.particleCount(), 32);
    engine::Runtime::Get().Reset();  // destroyed systems give their share back
    EXPECT_EQ(ParticleSystem::liveParticleTotal(), 0);
    // The quality level is global; left at 0, it would cap the particles of later tests.
    engine::Display::Reset();
}

}  // namespace
}  // namespace anim_test
