// Routine waits in scaled and real time, nesting, and stop semantics.
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

using engine::Behaviour;
using engine::Routine;
using engine::Runtime;

// Small coroutines note the frame at which each of their steps runs, and the tests start them on a
// Host and step the runtime by hand to see when they resume. StartRoutine runs a routine up to its
// first wait before it returns; later steps happen inside Runtime::Step. The routines report
// through pointers to locals of the test, so those locals must live as long as a routine may still
// write to them.
class Host : public Behaviour {};

struct Trace {
    std::vector<int> frames;  // frame at which each step ran
    bool finished = false;
    void Mark() { frames.push_back(engine::Time::frameCount); }
};

Routine WaitFrames(Trace* t) {
    t->Mark();
    co_await engine::NextFrame();
    t->Mark();
    co_await engine::NextFrame();
    t->Mark();
    t->finished = true;
}

Routine WaitScaled(Trace* t, float seconds) {
    co_await engine::Seconds(seconds);
    t->Mark();
    t->finished = true;
}

Routine WaitReal(Trace* t, float seconds) {
    co_await engine::RealSeconds(seconds);
    t->Mark();
    t->finished = true;
}

Routine Inner(Trace* t) {
    t->Mark();
    co_await engine::NextFrame();
    t->Mark();
}

// Started at frame 0, Inner marks 0 at once and 1 after its wait. Outer then goes on within frame
// 1 and the end-of-frame wait resumes in it as well, which gives 0, 1, 1, 1.
Routine Outer(Trace* t) {
    co_await Inner(t);
    t->Mark();  // same frame as the inner routine's end
    co_await engine::EndOfFrame();
    t->Mark();
    t->finished = true;
}

// A local of the coroutine, so its destructor runs when the coroutine's frame is destroyed. The
// routines using it never finish by themselves, so a set flag proves that they were stopped. The
// bool must outlive the routine.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

Routine Forever(bool* destroyed) {
    Guard g{destroyed};
    while (true) co_await engine::NextFrame();
}

Routine NestedForever(bool* outerDestroyed, bool* innerDestroyed) {
    Guard g{outerDestroyed};
    co_await Forever(innerDestroyed);
}

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::Get().Reset();
        host = &Runtime::Get().CreateObject("host").AddComponent<Host>();
    }
    void TearDown() override { Runtime::Get().Reset(); }
    void Frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) Runtime::Get().Step(dt);
    }
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    Trace t;
    host->StartRoutine(WaitFrames(&t));
    EXPECT_EQ(t.frames, (std::vector<int>{0}));
    Frames(3);
    EXPECT_EQ(t.frames, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(t.finished);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
    Trace scaled, real;
    host->StartRoutine(WaitScaled(&scaled, 1.0f));
    host->StartRoutine(WaitReal(&real, 1.0f));
    // Set after both routines have begun waiting. The 120 steps add two seconds of real time and
    // none of scaled time, so the scaled wait still needs its full 60 steps afterwards: 59 are too
    // few and one more ends it.
    engine::Time::timeScale = 0;
    Frames(120);
    EXPECT_FALSE(scaled.finished) << "scaled time does not pass at time scale 0";
    ASSERT_TRUE(real.finished);
    EXPECT_EQ(real.frames, (std::vector<int>{60})) << "1 s at 60 fps ends on frame 60, not 61";
    engine::Time::timeScale = 1;
    Frames(59);
    EXPECT_FALSE(scaled.finished);
    Frames(1);
    EXPECT_TRUE(scaled.finished);
}

TEST_F(RoutineTest, HalfSpeedDoublesScaledWait) {
    Trace t;
    // Each step of 1/60 s now adds 1/120 s of scaled time, so half a second takes 60 steps instead
    // of 30.
    engine::Time::timeScale = 0.5f;
    host->StartRoutine(WaitScaled(&t, 0.5f));
    Frames(59);
    EXPECT_FALSE(t.finished);
    Frames(1);
    EXPECT_TRUE(t.finished);
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsOneFrame) {
    Trace t;
    host->StartRoutine(WaitScaled(&t, 0));
    EXPECT_FALSE(t.finished);
    Frames(1);
    EXPECT_TRUE(t.finished);
}

TEST_F(RoutineTest, AwaitingARoutineContinuesWhenItEndsAndEndOfFrameResumesSameFrame) {
    Trace t;
    host->StartRoutine(Outer(&t));
    Frames(1);
    EXPECT_EQ(t.frames, (std::vector<int>{0, 1, 1, 1}));
    EXPECT_TRUE(t.finished);
}

TEST_F(RoutineTest, UntilChecksEveryFrame) {
    int counter = 0;
    bool done = false;
    // The pointers are parameters, not captures: a coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object and dangle if that goes first.
    auto routine = [](int* c, bool* d) -> Routine {
        co_await engine::Until([c] { return *c >= 3; });
        *d = true;
    };
    host->StartRoutine(routine(&counter, &done));
    for (int i = 0; i < 5 && !done; ++i) {
        // Raised before the step, so the third step is the first to see 3. The limit of five
        // rounds ends the loop even if the routine never finishes.
        ++counter;
        Frames(1);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(counter, 3);
}

TEST_F(RoutineTest, StopDestroysNestedFramesAndDeactivationStopsButDisablingDoesNot) {
    bool outer = false, inner = false;
    auto h = host->StartRoutine(NestedForever(&outer, &inner));
    Frames(2);
    host->StopRoutine(h);
    EXPECT_TRUE(outer);
    EXPECT_TRUE(inner);
    EXPECT_FALSE(h);

    bool kept = false;
    auto h2 = host->StartRoutine(Forever(&kept));
    host->SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(host->IsRoutineRunning(h2)) << "disabling a behaviour leaves its routines running";
    host->gameObject().SetActive(false);
    // No step lies between the deactivation and this check, so the routine is destroyed within
    // SetActive itself.
    EXPECT_TRUE(kept);
    EXPECT_FALSE(host->IsRoutineRunning(h2));
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    struct Self {
        Host* host;
        engine::RoutineHandle handle;
        int steps = 0;
    } self{host, {}};
    auto routine = [](Self* s) -> Routine {
        while (true) {
            ++s->steps;
            // The first step runs inside StartRoutine, before the handle has been assigned, so the
            // stop waits for the second. The body still runs on to its next wait after the call,
            // and is never resumed from there.
            if (s->steps == 2) s->host->StopRoutine(s->handle);
            co_await engine::NextFrame();
        }
    };
    self.handle = host->StartRoutine(routine(&self));
    Frames(5);
    EXPECT_EQ(self.steps, 2);
    EXPECT_EQ(Runtime::Get().routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    bool destroyed = false;
    host->StartRoutine(Forever(&destroyed));
    engine::Destroy(host->gameObject());
    // Destroy is deferred to the end of the frame, so one step is needed before the routine goes.
    Frames(1);
    EXPECT_TRUE(destroyed);
}

}  // namespace
