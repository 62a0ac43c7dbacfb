// The animator in the frame loop: events, triggers and exit times, layers, overrides, time modes,
// deactivation, and the properties it can drive.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"

namespace anim_test {
namespace {

using engine::AnimatorOverrideController;
using engine::AnimatorUpdateMode;
using engine::LayerBlending;

// Runs animators through the fixture's frame loop and checks the poses, states and events that
// come out. A test builds clips, puts them into a controller, adds an animator to an object and
// steps frames. The first frame shows the entry pose at time 0, so after n frames the animator
// stands at (n - 1) x dt; the expected values below rest on this. Events travel from the
// animator's object upwards to an EventLog, which notes the frame. Tests with several parts reset
// the runtime between them and make new objects, while the controllers are reused.
std::shared_ptr<const AnimatorController> OneState(std::shared_ptr<const AnimationClip> clip) {
    return AnimatorController::Builder("one").State("Only", std::move(clip)).Build();
}

// ---------------------------------------------------------------- events

struct EventCase {
    const char* label;
    float dt;
    int frames;
    bool loop;
    // Order matters as well as content, since the whole list is compared with the log.
    std::vector<Received> expected;  // frame numbers count from 1 (the entry frame)
};

// A frame fires the events after its old time up to and including its new one. With 2.5 s steps,
// frame 2 goes from 0 to 2.5 and passes 0.25, 0.75, 1, 1.25, 1.75, 2 and 2.25, hence seven entries
// for that frame. The event at 0 fires on entry and again at each wrap, but a clip that does not
// loop never returns to it.
TEST_F(AnimTest, EventsFireOncePerPassAtTheFrameThatReachesThem) {
    // Events at 0 (entry), 0.25 and 0.75 of a one-second clip.
    const EventCase cases[] = {
        {"small steps", 0.125f, 10, true, {{1, 0}, {3, 1}, {7, 2}, {9, 0}}},
        {"one frame jumps a whole loop",
         1.0f,
         3,
         true,
         {{1, 0}, {2, 1}, {2, 2}, {2, 0}, {3, 1}, {3, 2}, {3, 0}}},
        {"one frame jumps two loops",
         2.5f,
         2,
         true,
         {{1, 0}, {2, 1}, {2, 2}, {2, 0}, {2, 1}, {2, 2}, {2, 0}, {2, 1}}},
        {"no loop: each event once", 0.3f, 12, false, {{1, 0}, {2, 1}, {4, 2}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts the frame count afresh, as the expected frames of each row count from 1.
        engine::Runtime::Get().Reset();
        auto clip = AnimationClip::Builder("Tick")
                        .Alpha("", {{0, 0.0f}, {1, 1.0f}})
                        .Event(0, 0)
                        .Event(0.25f, 1)
                        .Event(0.75f, 2)
                        .Loop(c.loop)
                        .Build();
        // The log sits on the parent and the animator on the child, so the events also have to
        // find their way up.
        Object& root = Make("root");
        auto& log = root.AddComponent<EventLog>();
        Object& body = Make("body", &root);
        // The alpha track needs a component on the object that has a colour to drive.
        body.AddComponent<engine::SpriteRenderer>();
        AnimatorOn(body, OneState(clip));
        Frames(c.frames, c.dt);
        EXPECT_EQ(log.events, c.expected);
    }
}

TEST_F(AnimTest, EventsGoToTheNearestObjectWithReceiversAndForwardUpwards) {
    auto clip = AnimationClip::Builder("c").Event(0, 7).Build();
    // manager (receiver) > model > customer (animator, forwarding receiver on its own object)
    Object& manager = Make("manager");
    auto& top = manager.AddComponent<EventLog>();
    Object& model = Make("model", &manager);
    Object& customer = Make("customer", &model);
    // Counts what it receives and passes it on. The search is restarted from the parent so that it
    // continues above this object. The parent is dereferenced unchecked, so a Forwarder must not
    // sit on a root object.
    struct Forwarder : engine::Behaviour, engine::AnimationEventReceiver {
        int seen = 0;
        void AnimStateReceive(const engine::AnimationEvent& e) override {
            ++seen;
            SendUpwards(*gameObject().parent(), e);
        }
    };
    auto& forwarder = customer.AddComponent<Forwarder>();
    AnimatorOn(customer, OneState(clip));
    // The only event is at time 0, so the entry frame is enough to deliver it.
    Frames(1);
    EXPECT_EQ(forwarder.seen, 1);
    EXPECT_EQ(top.Parameters(), std::vector<int>{7});

    // Without the forwarder the search goes straight up and stops at the first receiver.
    engine::Runtime::Get().Reset();
    Object& a = Make("a");
    auto& far = a.AddComponent<EventLog>();
    Object& b = Make("b", &a);
    auto& near = b.AddComponent<EventLog>();
    Object& c = Make("c", &b);
    AnimatorOn(c, OneState(clip));
    Frames(1);
    EXPECT_EQ(near.Parameters(), std::vector<int>{7});
    // A receiver ends the search unless it forwards the event itself, so the outer log stays
    // empty.
    EXPECT_TRUE(far.events.empty());
}

// ---------------------------------------------------------------- triggers and exit times

std::shared_ptr<const AnimatorController> CustomerController() {
    // A single key holds one pose, and Length gives the state a duration to loop over.
    auto idle = AnimationClip::Builder("Idle").Position("", {{0, {-3, 0, 0}}}).Length(1).Loop().Build();
    auto walkIn =
        AnimationClip::Builder("WalkIn").Position("", {{0, {-3, 0, 0}}, {1, {0, 0, 0}}}).Event(1, 1).Build();
    auto sit = AnimationClip::Builder("Sit").Position("", {{0, {0, 0, 0}}}).Length(2).Loop().Build();
    auto walkOut =
        AnimationClip::Builder("WalkOut").Position("", {{0, {0, 0, 0}}, {1, {3, 0, 0}}}).Event(1, 4).Build();
    // The first state added is the entry state. OnTrigger and ExitTime apply to the transition
    // named just before them. The triggers share their names with the states they lead to, but
    // IsInState asks for a state while SetTrigger and GetBool use the parameter.
    return AnimatorController::Builder("Customer")
        .State("Idle", idle)
        .State("WalkIn", walkIn)
        .State("Sit", sit)
        .State("WalkOut", walkOut)
        .Transition("Idle", "WalkIn")
        .OnTrigger("WalkIn")
        .Transition("WalkIn", "Sit")
        .ExitTime(1)
        .Transition("Sit", "WalkOut")
        .OnTrigger("WalkOut")
        .Transition("WalkOut", "Idle")
        .ExitTime(1)
        .Build();
}

TEST_F(AnimTest, TriggersAndExitTimesRunTheCustomerCycle) {
    Object& manager = Make("manager");
    auto& log = manager.AddComponent<EventLog>();
    Object& customer = Make("customer", &manager);
    Animator& anim = AnimatorOn(customer, CustomerController());
    Frames(2);
    EXPECT_TRUE(anim.IsInState("Idle"));

    anim.SetTrigger("WalkIn");
    Frames(1);  // frame 3: the first pose of the walk
    EXPECT_TRUE(anim.IsInState("WalkIn"));
    EXPECT_FALSE(anim.GetBool("WalkIn")) << "the transition consumes its trigger";
    EXPECT_FLOAT_EQ(customer.transform().localPosition.x, -3);
    Frames(4);
    // Frame 7 is 4 x 0.125 = 0.5 s into the one-second walk, half way from -3 to 0.
    EXPECT_FLOAT_EQ(customer.transform().localPosition.x, -1.5f);
    EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 0.5f);

    // A trigger that no transition of the current state uses waits until one does.
    anim.SetTrigger("WalkOut");
    Frames(4);  // frame 11: the walk ends, event 1, and the pending trigger leaves at once
    // Only the event at the end of the walk in has come; the one in WalkOut lies a second after
    // that state is entered.
    EXPECT_EQ(log.events, (std::vector<Received>{{11, 1}}));
    Frames(1);
    EXPECT_TRUE(anim.IsInState("WalkOut")) << anim.GetCurrentStateName();

    // ResetTrigger takes back a trigger nobody consumed.
    engine::Runtime::Get().Reset();
    Object& again = Make("again");
    Animator& second = AnimatorOn(again, CustomerController());
    Frames(1);
    second.SetTrigger("WalkOut");
    second.ResetTrigger("WalkOut");
    second.SetTrigger("WalkIn");
    // Frame 2 enters the walk and frame 10 reaches its end at 8 x 0.125 = 1 s, which leads to Sit.
    Frames(9);
    EXPECT_TRUE(second.IsInState("Sit"));
    // Had the reset trigger still been pending, Sit would have been left for WalkOut during these
    // frames.
    Frames(4);
    EXPECT_TRUE(second.IsInState("Sit"));
}

// Time left over when a state ends is spent in the next one, so the length of a chain does not
// depend on the frame rate.
TEST_F(AnimTest, ExitTimeCarriesTheOvershootIntoTheNextState) {
    // All three clips last 0.5 s, so normalized time is the seconds spent in the state, times its
    // speed, divided by 0.5.
    auto half = [](const char* name) {
        return AnimationClip::Builder(name).Alpha("", {{0, 0.0f}, {0.5f, 1.0f}}).Build();
    };
    auto controller = AnimatorController::Builder("chain")
                          .State("A", half("a"))
                          .State("B", half("b"))
                          .State("C", half("c"), 2.0f)  // plays twice as fast
                          .Transition("A", "B")
                          .ExitTime(1)
                          .Transition("B", "C")
                          .ExitTime(1)
                          .Build();
    // Second row: five frames make 4 x 0.3 = 1.2 s. A and B use up 1.0, and the remaining 0.2
    // counts double in C: 0.4 / 0.5 = 0.8. Third row: one step of 0.3 s at speed 2 is 0.6 s, which
    // leaves 0.1 for B, or 0.2 of its length.
    struct Row {
        float speed;
        int frames;
        const char* state;
        float normalized;
    };
    // 0.3 s frames; frame 1 shows A's first pose.
    const Row rows[] = {
        {1, 3, "B", 0.2f},  // A ends at 0.5, B has run 0.1
        {1, 5, "C", 0.8f},  // B ends at 1.0 of animator time, C has run 0.2 at double speed
        {2, 2, "B", 0.2f},  // animator speed 2: 0.6 s per frame
    };
    for (const Row& r : rows) {
        // Removes the previous row's object. The controller can serve all rows because the current
        // state and time belong to the animator.
        engine::Runtime::Get().Reset();
        Object& o = Make("o");
        o.AddComponent<engine::SpriteRenderer>();
        Animator& anim = AnimatorOn(o, controller);
        anim.speed = r.speed;
        Frames(r.frames, 0.3f);
        SCOPED_TRACE(testing::Message() << "speed " << r.speed << ", " << r.frames << " frames");
        EXPECT_EQ(anim.GetCurrentStateName(), r.state);
        // Steps of 0.3 are not exact in binary, so a small tolerance is needed here; the default
        // step of 0.125 is exact.
        EXPECT_NEAR(anim.GetNormalizedTime(), r.normalized, 1e-4f);
    }
}

// The transition needs both its exit time and its condition. The exit time is a point within each
// loop: once reached, it stays open until that loop ends, and then it has to be reached again.
TEST_F(AnimTest, LoopingExitTimeWaitsForItsPointInTheLoop) {
    auto loop = AnimationClip::Builder("idle").Alpha("", {{0, 0.0f}, {1, 1.0f}}).Loop().Build();
    auto wave = AnimationClip::Builder("wave").Alpha("", {{0, 1.0f}}).Length(1).Build();
    auto controller = AnimatorController::Builder("c")
                          .State("Idle", loop)
                          .State("Wave", wave)
                          .Transition("Idle", "Wave")
                          .ExitTime(0.5f)
                          .When("Wave", true)
                          .Build();
    Object& o = Make("o");
    o.AddComponent<engine::SpriteRenderer>();
    Animator& anim = AnimatorOn(o, controller);
    // Ten steps of 0.125 put Idle a quarter into its second loop. The point passed during the
    // first loop no longer counts.
    Frames(11);  // Idle at 1.25: past this loop's 0.5
    anim.SetBool("Wave", true);
    Frames(1);  // 1.375: still before the next loop's 0.5
    EXPECT_TRUE(anim.IsInState("Idle"));
    Frames(1);  // 1.5: the point
    EXPECT_TRUE(anim.IsInState("Wave"));
    // The point is met exactly at 1.5, so nothing is left over to carry into Wave.
    EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 0.0f);

    // Set while the loop is already past its point: goes at once.
    engine::Runtime::Get().Reset();
    Object& p = Make("p");
    p.AddComponent<engine::SpriteRenderer>();
    Animator& late = AnimatorOn(p, controller);
    // Six steps put Idle at 0.75 of its first loop, with 0.5 already behind it.
    Frames(7);  // 0.75
    late.SetBool("Wave", true);
    Frames(1);
    EXPECT_TRUE(late.IsInState("Wave"));
}

TEST_F(AnimTest, PlayAndCrossFadeEnterStatesByName) {
    // Makes a clip that holds one x position, so that the position alone tells which state is
    // showing and how far a fade has come.
    auto at = [](const char* name, float x) {
        return AnimationClip::Builder(name).Position("", {{0, {x, 0, 0}}}).Length(1).Loop().Build();
    };
    auto controller = AnimatorController::Builder("c")
                          .State("Idle", at("idle", 0))
                          .State("Pain_0", at("p0", 10))
                          .State("Pain_1", at("p1", 20))
                          .Build();
    testing_support::LogCapture log;
    Object& skin = Make("skin");
    Animator& anim = AnimatorOn(skin, controller);
    Frames(1);
    // Enters the state half way through its clip. The state and its time change within the call,
    // before a frame runs; the pose is checked after the next frame.
    anim.Play("Pain_1", -1, 0.5f);
    EXPECT_TRUE(anim.IsInState("Pain_1"));
    EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(skin.transform().localPosition.x, 20);

    anim.CrossFade("Pain_0", 0.5f);
    Frames(1);  // the fade's first frame shows the old pose
    EXPECT_TRUE(anim.IsInTransition());
    EXPECT_FLOAT_EQ(skin.transform().localPosition.x, 20);
    // The fade is now 2 x 0.125 = 0.25 s into its 0.5 s, so the pose is the mean of 20 and 10.
    Frames(2);
    EXPECT_NEAR(skin.transform().localPosition.x, 15, 1e-4f);
    // At 0.5 s the fade is complete: the new state stands alone and the transition has ended.
    Frames(2);
    EXPECT_FALSE(anim.IsInTransition());
    EXPECT_FLOAT_EQ(skin.transform().localPosition.x, 10);

    // An unknown state name is logged and leaves the current state as it is.
    anim.Play("Pain_9");
    EXPECT_TRUE(anim.IsInState("Pain_0"));
    EXPECT_EQ(log.CountContaining("no state 'Pain_9'"), 1) << log.Dump();
    // Unknown parameters are logged too, and are not created by setting them.
    anim.SetTrigger("Nope");
    EXPECT_EQ(log.CountContaining("no parameter 'Nope'"), 1) << log.Dump();
}

TEST_F(AnimTest, AReceiverMayDestroyTheAnimatorOrPlayAnotherState) {
    // Two events share the time 0.25, so the first callback can change things while the second is
    // still due in the same frame.
    auto clip = AnimationClip::Builder("c").Event(0.25f, 1).Event(0.25f, 2).Event(0.5f, 3).Length(1).Build();
    auto other = AnimationClip::Builder("o").Event(0, 9).Length(1).Build();
    auto controller = AnimatorController::Builder("c").State("A", clip).State("B", other).Build();

    Object& root = Make("root");
    auto& log = root.AddComponent<EventLog>();
    Object& child = Make("child", &root);
    Animator& anim = AnimatorOn(child, controller);
    // The callback runs while the animator is still handling its events. It reacts to event 1
    // only, since event 9 from the new state comes through it as well.
    log.onEvent = [&](const engine::AnimationEvent& e) {
        if (e.intParameter == 1) anim.Play("B");
    };
    // The third frame reaches 0.25. Event 9 sits at the start of B and so follows from entering
    // that state.
    Frames(3);
    // Event 2 of the same instant and event 3 belong to the state that was left.
    EXPECT_EQ(log.Parameters(), (std::vector<int>{1, 9}));

    engine::Runtime::Get().Reset();
    Object& r2 = Make("r2");
    auto& log2 = r2.AddComponent<EventLog>();
    Object& doomed = Make("doomed", &r2);
    AnimatorOn(doomed, controller);
    // Destroys the animator's object from inside the animator's own event. The log and this
    // callback live on the parent, so they outlast the call.
    log2.onEvent = [&](const engine::AnimationEvent&) { engine::Runtime::Get().DestroyImmediate(doomed); };
    Frames(4);  // must not touch the destroyed animator
    // Event 2 is due at the same instant as event 1, but must not arrive once its animator is
    // gone.
    EXPECT_EQ(log2.Parameters(), std::vector<int>{1});
    EXPECT_EQ(r2.childCount(), 0u);
}

// ---------------------------------------------------------------- layers

TEST_F(AnimTest, LayersBlendByWeightOnTopOfTheBase) {
    // The gun: code places the model; layer 1 shakes it up, layer 2 sideways; layer 3 overrides z.
    auto still = AnimationClip::Builder("still").Scale("", {{0, {1, 1, 1}}}).Length(1).Build();
    auto up = AnimationClip::Builder("up").Position("Model", {{0, {0, 0, 0}}, {1, {0, 2, 0}}}).Build();
    // Starts at x 1 on purpose: an additive layer applies the movement since the first key, not
    // the key values. At 0.5 s x is 3, so the offset is 2.
    auto side = AnimationClip::Builder("side").Position("Model", {{0, {1, 0, 0}}, {1, {5, 0, 0}}}).Build();
    auto depth = AnimationClip::Builder("depth").Position("Model", {{0, {0, 0, 8}}}).Length(1).Build();
    // States added before the first Layer call belong to layer 0, and later ones to the layer
    // named last. Shake, Wobble and Depth are therefore layers 1, 2 and 3. The base layer drives
    // only the scale, which leaves the position to code.
    auto controller = AnimatorController::Builder("gun")
                          .State("Still", still)
                          .Layer("Shake", LayerBlending::Additive, 0)
                          .State("Up", up)
                          .Layer("Wobble", LayerBlending::Additive, 0)
                          .State("Side", side)
                          .Layer("Depth", LayerBlending::Override, 0)
                          .State("Depth", depth)
                          .Build();
    struct Row {
        float shake, wobble, depth;
        Vector3 expected;  // at t = 0.5, model placed at (10, 10, 0) by code
    };
    // In the last row Depth at full weight replaces the placement with (0, 0, 8). The offsets then
    // come on top, 2 in x from Wobble and 1 in y from Shake, which gives (2, 1, 8). With the
    // offsets applied before the override they would be lost.
    const Row rows[] = {
        {0, 0, 0, {10, 10, 0}},
        {1, 0, 0, {10, 11, 0}},
        {1, 0.5f, 0, {11, 11, 0}},  // side moved 2 from its first pose; half of it
        {0.5f, 1, 0, {12, 10.5f, 0}},
        {0, 0, 0.5f, {5, 5, 4}},  // override half way from the code's placement to (0, 0, 8)
        {1, 1, 1, {2, 1, 8}},     // additive offsets go on after every override layer
    };
    for (const Row& r : rows) {
        engine::Runtime::Get().Reset();
        Object& gun = Make("gun");
        Object& model = Make("Model", &gun);
        // Placed before the animator runs, so this is the pose that the layers start from.
        model.transform().localPosition = {10, 10, 0};
        Animator& anim = AnimatorOn(gun, controller);
        anim.SetLayerWeight(anim.GetLayerIndex("Shake"), r.shake);
        anim.SetLayerWeight(2, r.wobble);
        anim.SetLayerWeight(3, r.depth);
        Frames(5);  // t = 0.5
        SCOPED_TRACE(testing::Message() << "weights " << r.shake << " " << r.wobble << " " << r.depth);
        const Vector3 p = model.transform().localPosition;
        EXPECT_NEAR(p.x, r.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, r.expected.y, 1e-4f);
        EXPECT_NEAR(p.z, r.expected.z, 1e-4f);
    }
}

TEST_F(AnimTest, AdditiveOffsetComesOffAtWeightZeroAndFollowsCodeMovingTheBase) {
    auto shake = AnimationClip::Builder("shake")
                     .Position("", {{0, {0, 0, 0}}, {0.25f, {0, 1, 0}}, {0.5f, {0, 0, 0}}})
                     .Rotation("", {{0, {0, 0, 0}}, {0.25f, {0, 0, 10}}, {0.5f, {0, 0, 0}}})
                     .Loop()
                     .Build();
    // The base state has no clip, so nothing but code decides where the gun rests.
    auto controller = AnimatorController::Builder("gun")
                          .State("Idle", nullptr)
                          .Layer("Shake", LayerBlending::Additive, 0)
                          .State("Shake", shake)
                          .Build();
    Object& gun = Make("gun");
    gun.transform().localPosition = {5, 5, 0};
    Animator& anim = AnimatorOn(gun, controller);
    anim.SetLayerWeight(1, 1);
    // The third frame stands at 0.25 s, where the offset is one unit up and ten degrees round z.
    Frames(3);  // 0.25: the top of the shake
    EXPECT_NEAR(gun.transform().localPosition.y, 6, 1e-4f);
    EXPECT_NEAR(gun.transform().eulerAngles().z, 10, 1e-3f);

    // The position now holds an offset, and code overwrites both together. The animator has to
    // take (7, 7, 0) as the new resting place; taking the old offset off it, or keeping y 5 as the
    // base, would give a wrong height in the next frame.
    gun.transform().localPosition = {7, 7, 0};  // code moves it while it shakes
    Frames(1);                                  // 0.375: half way down
    EXPECT_NEAR(gun.transform().localPosition.x, 7, 1e-4f);
    // The new base of 7 plus half of the one-unit offset.
    EXPECT_NEAR(gun.transform().localPosition.y, 7.5f, 1e-4f);

    anim.SetLayerWeight(1, 0);
    Frames(1);
    EXPECT_NEAR(gun.transform().localPosition.y, 7, 1e-4f);
    // A w of 1 means no rotation, so the offset in angle is gone as well.
    EXPECT_NEAR(gun.transform().localRotation.w, 1, 1e-5f);
    // The shake's own time would now be 0.875, which is 0.375 within its loop; at full weight y
    // would be 7.5 there.
    Frames(3);  // and stays there
    EXPECT_NEAR(gun.transform().localPosition.y, 7, 1e-4f);
}

// ---------------------------------------------------------------- overrides

TEST_F(AnimTest, OverrideControllerSwapsClipsByName) {
    auto base = CustomerController();
    // Differs from the base walk in start and length, so position and timing both show which clip
    // is playing.
    auto rosaWalk = AnimationClip::Builder("RosaWalkIn")
                        .Position("", {{0, {-6, 0, 0}}, {0.5f, {0, 0, 0}}})
                        .Event(0.5f, 1)
                        .Build();
    // Wraps the base controller without copying the swap into it. States, transitions and triggers
    // still come from the base, and only clips are replaced.
    auto rosa = std::make_shared<AnimatorOverrideController>("Rosa", base);
    rosa->Override("WalkIn", rosaWalk);

    Object& manager = Make("manager");
    auto& log = manager.AddComponent<EventLog>();
    Object& customer = Make("customer", &manager);
    Object& plain = Make("plain", &manager);
    Animator& anim = AnimatorOn(customer, rosa);
    Animator& other = AnimatorOn(plain, base);
    Frames(1);
    anim.SetTrigger("WalkIn");
    other.SetTrigger("WalkIn");
    Frames(1);
    EXPECT_FLOAT_EQ(customer.transform().localPosition.x, -6);
    EXPECT_FLOAT_EQ(plain.transform().localPosition.x, -3);  // the base is untouched
    Frames(4);                                               // 0.5 s: Rosa's shorter walk is over
    EXPECT_TRUE(anim.IsInState("Sit"));
    EXPECT_TRUE(other.IsInState("WalkIn"));
    // The one event is from the shorter walk. The plain customer is only half way through its
    // second and has not reached its own.
    EXPECT_EQ(log.events.size(), 1u);

    // Changing an entry while playing keeps the state and takes effect next frame.
    auto rosaSit = AnimationClip::Builder("RosaSit").Position("", {{0, {0, 1, 0}}}).Length(2).Loop().Build();
    // The entry is changed on the controller alone, with no call to the animator that is using it.
    rosa->Override("Sit", rosaSit);
    Frames(1);
    EXPECT_TRUE(anim.IsInState("Sit"));
    EXPECT_FLOAT_EQ(customer.transform().localPosition.y, 1);
    EXPECT_EQ(rosa->GetOverride("Sit"), rosaSit);
    // A null clip removes the entry, so only the one for WalkIn is left.
    rosa->Override("Sit", nullptr);
    EXPECT_EQ(rosa->overridesCount(), 1u);
}

// ---------------------------------------------------------------- time and life cycle

TEST_F(AnimTest, UnscaledTimeKeepsAnimatingWhileTheGameIsPaused) {
    auto pulse = AnimationClip::Builder("pulse").Scale("", {{0, {1, 1, 1}}, {1, {2, 2, 2}}}).Loop().Build();
    Object& scaled = Make("scaled");
    Object& ui = Make("ui");
    AnimatorOn(scaled, OneState(pulse));
    AnimatorOn(ui, OneState(pulse)).updateMode = AnimatorUpdateMode::UnscaledTime;
    // Scaled time stands still from here on, while each frame still advances unscaled time by its
    // full step.
    engine::Time::timeScale = 0;
    Frames(5);
    EXPECT_FLOAT_EQ(scaled.transform().localScale.x, 1);
    // Four steps after the entry frame make 0.5 s, half way from 1 to 2. The scaled object stays
    // at its first pose.
    EXPECT_FLOAT_EQ(ui.transform().localScale.x, 1.5f);
}

// Covers two different switches: SetActive on the object, which resets the animator unless
// keepStateOnDisable is set, and SetEnabled on the component, which only pauses it. With
// restoreOnDisable the driven values are put back as well.
TEST_F(AnimTest, DeactivationResetsStateDisablingPausesAndRestoreOnDisablePutsValuesBack) {
    auto controller = CustomerController();
    Object& customer = Make("customer");
    Animator& anim = AnimatorOn(customer, controller);
    Frames(1);
    anim.SetTrigger("WalkIn");
    Frames(3);
    anim.SetTrigger("WalkOut");  // pending
    // Switching the object off and on returns the animator to its entry state and clears waiting
    // triggers. Both are checked before another frame runs.
    customer.SetActive(false);
    customer.SetActive(true);
    EXPECT_TRUE(anim.IsInState("Idle"));
    EXPECT_FALSE(anim.GetBool("WalkOut"));

    anim.keepStateOnDisable = true;
    anim.SetTrigger("WalkIn");
    // The first of these frames takes the trigger and shows the walk at 0, so the third stands at
    // 0.25.
    Frames(3);
    customer.SetActive(false);
    customer.SetActive(true);
    EXPECT_TRUE(anim.IsInState("WalkIn"));
    EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 0.25f);

    anim.SetEnabled(false);  // a disabled component holds still
    Frames(3);
    EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 0.25f);
    anim.SetEnabled(true);

    // The done button: its pulse stops at its normal size.
    auto pulse =
        AnimationClip::Builder("pulse").Scale("", {{0, {1, 1, 1}}, {0.5f, {1.2f, 1.2f, 1}}}).Loop().Build();
    Object& done = Make("done");
    Animator& doneAnimator = AnimatorOn(done, OneState(pulse));
    doneAnimator.restoreOnDisable = true;
    // One step into the pulse: 0.125 of 0.5 s is a quarter of the way to 1.2, so the scale is
    // about 1.05.
    Frames(2);
    EXPECT_GT(done.transform().localScale.x, 1.0f);
    // The value is put back by the call itself, with no further frame needed.
    doneAnimator.SetEnabled(false);
    EXPECT_FLOAT_EQ(done.transform().localScale.x, 1.0f);
}

// Advance works without the frame loop: it applies the pose and sends the events passed on the way
// before it returns. Event 4 lies between 0 and 6.5, and the clip of ten seconds does not wrap.
TEST_F(AnimTest, AdvanceMovesAnAnimatorByHand) {
    auto clip = AnimationClip::Builder("c")
                    .Position("", {{0, {0, 0, 0}}, {10, {10, 0, 0}}})
                    .Event(4, 4)
                    .Loop()
                    .Build();
    Object& root = Make("root");
    auto& log = root.AddComponent<EventLog>();
    Animator& anim = AnimatorOn(root, OneState(clip));
    anim.Advance(6.5f);  // before any frame: the whole time counts
    EXPECT_FLOAT_EQ(root.transform().localPosition.x, 6.5f);
    EXPECT_EQ(log.Parameters(), std::vector<int>{4});
}

// ---------------------------------------------------------------- properties

TEST_F(AnimTest, DrivesSpritesColoursAlphasActiveFlagsAndUiRectangles) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    auto happy = engine::Sprite::Create(texture, "happy");
    auto sad = engine::Sprite::Create(texture, "sad");
    // One clip drives every kind of target at once, with values that are easy to tell apart at 0.5
    // s. Sprite swaps and tints are used on both a SpriteRenderer and a UI Image. The last two
    // tracks cannot bind: one path leads to no object, the other to an object without anything to
    // tint.
    auto clip = AnimationClip::Builder("all")
                    .Tint("Face", {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}})
                    .SpriteSwap("Face", {{0, happy}, {0.5f, sad}})
                    .Alpha("Shadow", {{0, 1.0f}, {1, 0.0f}})
                    .SpriteSwap("Emoji", {{0, sad}, {0.5f, happy}})
                    .Tint("Emoji", {{0, {1, 1, 1, 0}}, {1, {1, 1, 1, 1}}})
                    .GroupAlpha("Panel", {{0, 0.0f}, {1, 1.0f}})
                    .AnchoredPosition("Panel", {{0, {0, -100}}, {1, {0, 0}}})
                    .Active("Sparkle", {{0, false}, {0.75f, true}})
                    .Position("Missing/Arm", {{0, {1, 1, 1}}})
                    .Tint("Bare", {{0, {1, 1, 1, 1}}})
                    .Length(1)
                    .Build();
    Object& root = Make("root");
    auto& face = Make("Face", &root).AddComponent<engine::SpriteRenderer>();
    auto& shadow = Make("Shadow", &root).AddComponent<engine::SpriteRenderer>();
    // A colour other than white shows whether the alpha track leaves red, green and blue alone.
    shadow.color = {0.2f, 0.3f, 0.4f, 1};
    auto& emoji = Make("Emoji", &root).AddComponent<engine::ui::Image>();
    Object& panel = Make("Panel", &root);
    auto& group = panel.AddComponent<engine::ui::CanvasGroup>();
    auto& rect = engine::ui::RectTransform::Of(panel);
    Object& sparkle = Make("Sparkle", &root);
    Make("Bare", &root);

    // Has to exist before the first frame, because the warnings about unbound tracks are counted
    // below.
    testing_support::LogCapture log;
    AnimatorOn(root, OneState(clip));
    Frames(1);
    EXPECT_EQ(face.sprite, happy);
    EXPECT_EQ(emoji.sprite, sad);
    // The track switches its own target off, yet must still reach it later to switch it on.
    EXPECT_FALSE(sparkle.activeSelf());
    // At 0.5 s the swaps have changed at their key, while the other values are half way between
    // theirs: red and blue meet at 0.5 each, and y at -50.
    Frames(4);  // 0.5
    EXPECT_EQ(face.sprite, sad);
    EXPECT_EQ(emoji.sprite, happy);
    EXPECT_EQ(face.color, (engine::Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(shadow.color, (engine::Color{0.2f, 0.3f, 0.4f, 0.5f}));  // alpha alone
    EXPECT_FLOAT_EQ(emoji.color.a, 0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -50);
    EXPECT_FALSE(sparkle.activeSelf());
    // The sixth step reaches 0.75, the key that turns the flag on.
    Frames(2);
    EXPECT_TRUE(sparkle.activeSelf());
    // One warning per track that binds to nothing, not one per frame.
    EXPECT_EQ(log.CountContaining("'Missing/Arm'"), 1) << log.Dump();
    EXPECT_EQ(log.CountContaining("'Bare'"), 1) << log.Dump();
    // No other lines at all, so the two tracks that cannot bind do not disturb the rest.
    EXPECT_EQ(log.lines().size(), 2u) << log.Dump();
}

// Tracks look up their targets once and do not search again in later frames, so code that adds a
// child under an animated object has to call Rebind.
TEST_F(AnimTest, RebindFindsChildrenAddedAfterTheFirstFrame) {
    auto clip = AnimationClip::Builder("c").Position("Late", {{0, {3, 0, 0}}}).Length(1).Build();
    testing_support::LogCapture log;
    Object& root = Make("root");
    Animator& anim = AnimatorOn(root, OneState(clip));
    Frames(1);
    Object& late = Make("Late", &root);
    Frames(1);
    // The clip asks for x 3, but the path was looked up before this child existed.
    EXPECT_FLOAT_EQ(late.transform().localPosition.x, 0);
    anim.Rebind();
    Frames(1);
    EXPECT_FLOAT_EQ(late.transform().localPosition.x, 3);
}

}  // namespace
}  // namespace anim_test
