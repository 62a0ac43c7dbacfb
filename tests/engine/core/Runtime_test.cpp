// The object model and the frame loop: life-cycle order, references that go null, deferred
// destruction, activation.
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace {

using engine::Behaviour;
using engine::Object;
using engine::Runtime;

// Recorder behaviours append "tag.Method" to this shared list, and the tests compare it with the
// exact order expected, so one call too many or too few fails as surely as a wrong order. Most
// tests set up a small tree, clear the list to drop the calls of the set-up, then act or step one
// frame and read it. The later tests let an Actor change another behaviour from inside the Update
// pass, to fix what still happens in that frame and what waits for the next.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
  public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag_ + ".Start"); }
    void Update() override { g_calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }

  private:
    std::string tag_;
};

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::Get().Reset();
        // Cleared after the reset, so that calls recorded while old behaviours are torn down do
        // not leak into this test.
        g_calls.clear();
    }
    void TearDown() override { Runtime::Get().Reset(); }
    Runtime& rt = Runtime::Get();
};

TEST_F(RuntimeTest, BuildDefersAwakeAndStartPrecedesFirstUpdate) {
    rt.BeginBuild();
    Object& a = rt.CreateObject("a");
    a.AddComponent<Recorder>("A");
    Object& b = rt.CreateObject("b");
    b.AddComponent<Recorder>("B");
    EXPECT_TRUE(g_calls.empty()) << "nothing wakes while the build is open";
    rt.EndBuild();
    // Closing the build wakes behaviours in the order they were created, and each gets its Awake
    // and OnEnable together: B.Awake comes after A.OnEnable, not before it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    g_calls.clear();
    rt.Step(1 / 60.f);
    // The frame runs in passes over all behaviours: every Start, then every Update, then every
    // LateUpdate. A behaviour's Update can therefore rely on the Start of the others that began in
    // the same frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                                 "B.LateUpdate"}));
}

TEST_F(RuntimeTest, InactiveObjectWakesOnlyWhenActivated) {
    Object& o = rt.CreateObject("o");
    // Must come before AddComponent: outside a build, a behaviour added to an active object wakes
    // at once.
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>("R");
    rt.Step(0.016f);
    EXPECT_TRUE(g_calls.empty());
    o.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    g_calls.clear();
    // Switched off before its first frame, so its Start is still owed. It is paid in the first
    // frame that finds the behaviour enabled, which is why R.Start follows R.OnEnable below.
    r.SetEnabled(false);
    rt.Step(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.OnDisable"}))
        << "a disabled behaviour neither starts nor updates";
    g_calls.clear();
    r.SetEnabled(true);
    rt.Step(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(RuntimeTest, DestroyTakesEffectAtEndOfFrameAndRefsGoNull) {
    Object& parent = rt.CreateObject("parent");
    Object& child = rt.CreateObject("child", &parent);
    auto& rec = child.AddComponent<Recorder>("C");
    engine::Ref<Object> parentRef(parent);
    engine::Ref<Recorder> recRef(rec);
    // Uses up C.Start, so that the list checked below holds the calls of the last frame alone.
    rt.Step(0.016f);
    g_calls.clear();
    engine::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    // The doomed objects still get a full frame, Update and LateUpdate, before OnDisable and
    // OnDestroy. The child goes with its parent, so the reference to its Recorder turns null as
    // well.
    rt.Step(0.016f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recRef);
    EXPECT_TRUE(recRef == nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Update", "C.LateUpdate", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_EQ(rt.BehaviourCount(), 0u);
}

TEST_F(RuntimeTest, DeactivatingParentDisablesChildrenAndInstantiateBuildsPrefab) {
    engine::Prefab prefab{"thing", [](Object& root) {
                              root.AddComponent<Recorder>("P");
                              engine::CreateObject("inner", &root).AddComponent<Recorder>("I");
                          }};
    Object& made = engine::Instantiate(prefab);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Awake", "P.OnEnable", "I.Awake", "I.OnEnable"}));
    g_calls.clear();
    made.SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.OnDisable", "I.OnDisable"}));
    // Deactivating the parent leaves the child's own flag set; the child counts as inactive
    // because of what is above it.
    EXPECT_FALSE(made.Find("inner")->ActiveInHierarchy());
    EXPECT_TRUE(made.Find("inner")->activeSelf());
}

TEST_F(RuntimeTest, SetParentKeepsWorldPosition) {
    Object& a = rt.CreateObject("a");
    a.transform().localPosition = {10, 0, 0};
    a.transform().localScale = {2, 2, 2};
    Object& b = rt.CreateObject("b");
    b.transform().localPosition = {4, 6, 0};
    b.SetParent(&a);
    EXPECT_NEAR(b.transform().position().x, 4, 1e-5);
    // The world position (4, 6, 0) is put into a's space by subtracting a's position and dividing
    // by its scale: (4 - 10) / 2 = -3 and (6 - 0) / 2 = 3.
    EXPECT_NEAR(b.transform().localPosition.x, -3, 1e-5);
    EXPECT_NEAR(b.transform().localPosition.y, 3, 1e-5);
    EXPECT_EQ(&a.GetChild(0), &b);
}

TEST_F(RuntimeTest, UnloadSceneDestroysItsObjectsAndKeepsPersistentOnes) {
    engine::Scene& scene = rt.CreateScene("Level");
    Object& keep = rt.CreateObject("keep", nullptr, &scene);
    keep.AddComponent<Recorder>("K");
    Object& drop = rt.CreateObject("drop", nullptr, &scene);
    drop.AddComponent<Recorder>("D");
    rt.DontDestroyOnLoad(keep);
    engine::Ref<Object> keepRef(keep), dropRef(drop);
    g_calls.clear();
    // Takes effect within the call, unlike Destroy: no step follows, yet the reference is null and
    // OnDisable and OnDestroy are recorded. Nothing is recorded for K, so keeping an object does
    // not switch it off and on.
    rt.UnloadScene(scene);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"D.OnDisable", "D.OnDestroy"}));
}

// A behaviour that acts on the others from its Update, once, in the frame it is armed.
class Actor : public Behaviour {
  public:
    std::function<void()> act;
    void Update() override {
        g_calls.push_back("Actor.Update");
        // The exchange empties act before the call, so the action runs once although Update comes
        // every frame, and an action could arm the next one without having it wiped.
        if (auto a = std::exchange(act, nullptr)) a();
    }
};

// Only LateUpdate: the frame loop must still find it after it stops visiting for Update.
class LateOnly : public Behaviour {
  public:
    void LateUpdate() override { g_calls.push_back("L.LateUpdate"); }
};

// One row of the table: a change made during the Update pass and the calls expected in that frame
// and the one after.
struct MidFrameCase {
    const char* name;
    // Done by the actor, created first, to B (created after it) and its object.
    std::function<void(Runtime&, Object& b, Recorder& rb)> act;
    std::vector<std::string> thisFrame;  // calls of B and L in the frame the actor acts
    // Shows that the change has settled: a B switched off is gone from here, and its OnDisable is
    // not repeated.
    std::vector<std::string> nextFrame;
    // Null in rows that need no preparation. Its calls are not checked, since the list is cleared
    // before the actor acts.
    std::function<void(Recorder& rb)> before = nullptr;  // after B's first frames, before the act
};

class MidFrameTest : public RuntimeTest, public ::testing::WithParamInterface<MidFrameCase> {};

// What one behaviour's Update does to a later one takes effect in the same pass, as when every
// behaviour was asked in turn; the frame loop now visits only listed behaviours.
TEST_P(MidFrameTest, ChangesDuringUpdateTakeEffectInTheSamePass) {
    const MidFrameCase& c = GetParam();
    // Created first, because updates run in creation order: the pass must reach the actor while B
    // is still ahead of it.
    Object& actorObject = rt.CreateObject("actor");
    auto& actor = actorObject.AddComponent<Actor>();
    Object& bObject = rt.CreateObject("b");
    auto& rb = bObject.AddComponent<Recorder>("B");
    rt.CreateObject("l").AddComponent<LateOnly>();
    rt.Step(1 / 60.f);  // everyone started, and plain behaviours found to have no Update
    rt.Step(1 / 60.f);
    if (c.before) c.before(rb);
    // Leaves out the actor's own line, the same in every row, and every OnEnable. A B that is
    // switched on again therefore shows up in the tables only through the Update that follows.
    auto recorded = [] {
        std::vector<std::string> out;
        for (const auto& call : g_calls)
            if (call.rfind("Actor", 0) != 0 && call.find("OnEnable") == std::string::npos)
                out.push_back(call);
        return out;
    };
    g_calls.clear();
    // Captures by reference, which holds because the next Step runs the action while these locals
    // are alive.
    actor.act = [&] { c.act(rt, bObject, rb); };
    rt.Step(1 / 60.f);
    EXPECT_EQ(recorded(), c.thisFrame);
    g_calls.clear();
    rt.Step(1 / 60.f);
    EXPECT_EQ(recorded(), c.nextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, MidFrameTest,
    ::testing::Values(MidFrameCase{"nothing",
                                   [](Runtime&, Object&, Recorder&) {},
                                   {"B.Update", "B.LateUpdate", "L.LateUpdate"},
                                   {"B.Update", "B.LateUpdate", "L.LateUpdate"}},
                      MidFrameCase{"disable",
                                   [](Runtime&, Object&, Recorder& rb) { rb.SetEnabled(false); },
                                   {"B.OnDisable", "L.LateUpdate"},
                                   {"L.LateUpdate"}},
                      MidFrameCase{"enable again",
                                   [](Runtime&, Object&, Recorder& rb) { rb.SetEnabled(true); },
                                   {"B.Update", "B.LateUpdate", "L.LateUpdate"},
                                   {"B.Update", "B.LateUpdate", "L.LateUpdate"},
                                   [](Recorder& rb) { rb.SetEnabled(false); }},
                      MidFrameCase{"deactivate",
                                   [](Runtime&, Object& b, Recorder&) { b.SetActive(false); },
                                   {"B.OnDisable", "L.LateUpdate"},
                                   {"L.LateUpdate"}},
                      MidFrameCase{"deactivate and reactivate",
                                   [](Runtime&, Object& b, Recorder&) {
                                       // Both calls happen before the pass gets to B, so B loses
                                       // no frame: OnDisable is recorded, then Update and
                                       // LateUpdate as usual. There is no second Start, since B
                                       // started long before.
                                       b.SetActive(false);
                                       b.SetActive(true);
                                   },
                                   {"B.OnDisable", "B.Update", "B.LateUpdate", "L.LateUpdate"},
                                   {"B.Update", "B.LateUpdate", "L.LateUpdate"}},
                      MidFrameCase{"destroy now",
                                   [](Runtime& rt, Object& b, Recorder&) { rt.DestroyImmediate(b); },
                                   {"B.OnDisable", "B.OnDestroy", "L.LateUpdate"},
                                   {"L.LateUpdate"}},
                      MidFrameCase{"add a behaviour",
                                   [](Runtime&, Object& b, Recorder&) { b.AddComponent<Recorder>("N"); },
                                   {"N.Awake", "B.Update", "B.LateUpdate", "L.LateUpdate"},
                                   {"N.Start", "B.Update", "N.Update", "B.LateUpdate", "L.LateUpdate",
                                    "N.LateUpdate"}},
                      MidFrameCase{"move under an inactive parent",
                                   [](Runtime& rt, Object& b, Recorder&) {
                                       Object& off = rt.CreateObject("off");
                                       // Comes before the move, so that B is switched off by its
                                       // new parent's state and not by a deactivation of its own
                                       // branch. The new object carries no behaviour and adds no
                                       // calls.
                                       off.SetActive(false);
                                       b.SetParent(&off);
                                   },
                                   {"B.OnDisable", "L.LateUpdate"},
                                   {"L.LateUpdate"}}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameter names, so "enable again" becomes
        // "enable_again". Names must still differ from one another after the change.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Turned off before its first frame and on again mid-pass, a behaviour starts next frame, not
// in the middle of this one.
TEST_F(RuntimeTest, BehaviourEnabledMidPassBeforeItsStartWaitsForTheNextFrame) {
    auto& actor = rt.CreateObject("actor").AddComponent<Actor>();
    auto& rb = rt.CreateObject("b").AddComponent<Recorder>("B");
    // B has already woken, since it was added to an active object, but it has not started. That is
    // the difference from the "enable again" row, where B had started earlier and so updates in
    // the same pass.
    rb.SetEnabled(false);
    rt.Step(1 / 60.f);
    g_calls.clear();
    actor.act = [&] { rb.SetEnabled(true); };
    rt.Step(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Actor.Update", "B.OnEnable"}));
    g_calls.clear();
    rt.Step(1 / 60.f);
    // The owed Start runs in the pass before the updates, hence ahead of the actor although the
    // actor was created first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B.Start", "Actor.Update", "B.Update", "B.LateUpdate"}));
}

}  // namespace
