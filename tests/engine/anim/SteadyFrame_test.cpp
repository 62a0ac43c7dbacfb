// A steady frame of animators (layers, events, a crossfade) and particle systems allocates
// nothing. This program's global operator new counts (tests/support/AllocationCounter.h).
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "tests/support/AllocationCounter.h"

namespace anim_test {
namespace {

// Builds everything that allocates first, then counts heap use over 120 further frames. The checks
// at the end guard against a hollow pass: a scene where nothing played would allocate nothing too.
TEST_F(AnimTest, SteadyFramesOfAnimatorsAndParticlesAllocateNothing) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    auto a = engine::Sprite::Create(texture, "a");
    auto b = engine::Sprite::Create(texture, "b");
    // The clip mixes movement, rotation, sprite, colour and event tracks, so that each of these
    // kinds of track is driven in the measured frames.
    auto walk =
        AnimationClip::Builder("walk")
            .Position("", {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1, {0, 0, 0}}}, engine::Interpolation::Smooth)
            .Rotation("Arm", {{0, {0, 0, -20}}, {0.5f, {0, 0, 20}}, {1, {0, 0, -20}}})
            .SpriteSwap("Face", {{0, a}, {0.5f, b}})
            .Tint("Face", {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 1}}})
            .Event(0.25f, 1)
            .Loop()
            .Build();
    auto pause = AnimationClip::Builder("pause").Scale("", {{0, {1, 1, 1}}, {0.3f, {1.1f, 1.1f, 1}}}).Build();
    auto shake = AnimationClip::Builder("shake")
                     .Position("Arm", {{0, {0, 0, 0}}, {0.1f, {0, 0.1f, 0}}})
                     .Loop()
                     .Build();
    // The two transitions form a cycle, Walk to Pause and back, so crossfades can recur instead of
    // happening once, while the additive layer plays over both.
    auto controller = AnimatorController::Builder("c")
                          .State("Walk", walk)
                          .State("Pause", pause)
                          .Transition("Walk", "Pause")
                          .ExitTime(2)
                          .Duration(0.2f)
                          .Transition("Pause", "Walk")
                          .ExitTime(1)
                          .Duration(0.1f)
                          .Layer("Shake", engine::LayerBlending::Additive, 0.5f)
                          .State("Shake", shake)
                          .Build();

    // The log sits on the root, above the animated bodies, and the event check at the end relies
    // on their events arriving there.
    Object& root = Make("root");
    auto& log = root.AddComponent<EventLog>();
    // The child names must match the "Arm" and "Face" paths in the clips. Face carries a
    // SpriteRenderer to give the sprite and tint tracks something to change.
    for (int i = 0; i < 4; ++i) {
        Object& body = Make("body", &root);
        Make("Arm", &body);
        Make("Face", &body).AddComponent<engine::SpriteRenderer>();
        AnimatorOn(body, controller);
    }
    auto& ps = Make("vfx", &root).AddComponent<engine::ParticleSystem>();
    ps.sprites = {a, b};
    ps.rateOverTime = 40;
    ps.startLifetime = engine::ParticleRange(0.5f, 1.5f);
    ps.bursts = {engine::ParticleBurst{0, 10}};
    ps.duration = 1;
    ps.gravity = {0, -2, 0};
    ps.simulationSpace = engine::ParticleSimulationSpace::World;

    // 300 frames are 5 s, over three times the longest particle lifetime of 1.5 s, so births and
    // deaths have long since balanced.
    Frames(300, 1.0f / 60);  // warm up: tracks bound, particle pool at its largest
    const size_t eventsBefore = log.events.size();
    // Made after the warm-up and read directly after the frames, so that neither the setup nor the
    // later checks add to the count.
    const testing_support::AllocationCounter counter;
    Frames(120, 1.0f / 60);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GT(log.events.size(), eventsBefore);  // the measured frames did fire events
    EXPECT_GT(ps.particleCount(), 0);
}

}  // namespace
}  // namespace anim_test
