// The cached active-in-hierarchy state against a walk up the parents, after sequences of
// SetActive, SetParent, creation and destruction; and the behaviours it gates.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "tests/support/AssertListener.h"

namespace engine {
namespace {

// The reference answer: an object is active only if it and every ancestor have their own flag set.
// It reads only activeSelf and parent, so an error in the cached state cannot leak into it.
bool WalkedActive(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

// Remembers which callback came last. It starts as false, so an active object whose OnEnable never
// ran shows up as a mismatch.
class Probe : public Behaviour {
  public:
    bool enabledNow = false;
    void OnEnable() override { enabledNow = true; }
    void OnDisable() override { enabledNow = false; }
};

// One step of a sequence over named objects: "a" is the object acted on, "b" the new parent
// ("" for none) or the parent of a new object.
struct Op {
    // Failure messages print the kind as its number, so the order matters when reading them: "1:a>
    // " means that a was deactivated.
    enum Kind { Activate, Deactivate, Parent, Create, Destroy, DestroyNow } kind;
    std::string a, b;
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct Sequence {
    const char* name;
    std::vector<Op> ops;
};

class ActiveInHierarchyTest : public ::testing::TestWithParam<Sequence> {
  protected:
    void SetUp() override {
        // The runtime is shared by the process, so objects left by an earlier test are cleared
        // before the tree is built.
        Runtime::Get().Reset();
        // root -> a -> b -> c, and a second root "r2" with a child "d".
        Make("root", "");
        Make("a", "root");
        Make("b", "a");
        Make("c", "b");
        Make("r2", "");
        Make("d", "r2");
    }
    void TearDown() override { Runtime::Get().Reset(); }

    void Make(const std::string& name, const std::string& parent) {
        // A parent must have been made under its name beforehand; an empty name puts the object at
        // the scene root.
        Object* p = parent.empty() ? nullptr : objects_[parent].get();
        Object& o = Runtime::Get().CreateObject(name, p);
        o.AddComponent<Probe>();
        objects_[name] = &o;
    }

    void Apply(const Op& op) {
        Object* a = objects_[op.a].get();
        Object* b = op.b.empty() ? nullptr : objects_[op.b].get();
        switch (op.kind) {
            case Op::Activate:
                a->SetActive(true);
                break;
            case Op::Deactivate:
                a->SetActive(false);
                break;
            case Op::Parent:
                // Moving an object below itself would close a loop in the parent chain. The call
                // is still made, the assert is expected, and the check that follows every step
                // shows the states still agree.
                if (b && b->IsChildOf(*a)) {
                    testing_support::ExpectAsserts refused("own descendant");
                    a->SetParent(b);
                } else {
                    a->SetParent(b);
                }
                break;
            case Op::Create:
                Make(op.a, op.b);
                break;
            case Op::Destroy:
                Runtime::Get().Destroy(*a);
                // Destroy takes effect during a frame, so one is stepped to have the object gone
                // before the check. DestroyImmediate needs none.
                Runtime::Get().Step(1 / 60.f);
                break;
            case Op::DestroyNow:
                Runtime::Get().DestroyImmediate(*a);
                break;
        }
    }

    // Every live object agrees with the walk, and so do its behaviour's enabled state and
    // isActiveAndEnabled.
    void ExpectConsistent(const std::string& after) {
        for (auto& [name, ref] : objects_) {
            const Object* o = ref.get();
            // Destroyed objects keep their entry with an empty reference and are skipped, as are
            // children that went with their parent.
            if (!o) continue;
            const bool walked = WalkedActive(*o);
            EXPECT_EQ(o->ActiveInHierarchy(), walked) << name << " after " << after;
            const Probe* probe = o->GetComponent<Probe>();
            ASSERT_NE(probe, nullptr);
            EXPECT_EQ(probe->isActiveAndEnabled(), walked) << name << " after " << after;
            EXPECT_EQ(probe->enabledNow, walked) << name << " OnEnable/OnDisable after " << after;
        }
    }

    // Holds Ref and not raw pointers, because a Ref reads as null once its object is destroyed,
    // whereas a pointer would dangle.
    std::map<std::string, Ref<Object>> objects_;
};

// Checks after every step, not just at the end, since a later step could hide a wrong state. The
// growing text of steps shows in the failure which path led there.
TEST_P(ActiveInHierarchyTest, CachedStateMatchesTheWalk) {
    ExpectConsistent("creation");
    std::string done;
    for (const Op& op : GetParam().ops) {
        done += std::to_string(op.kind) + ":" + op.a + ">" + op.b + " ";
        Apply(op);
        ExpectConsistent(done);
    }
}

using K = Op;
// Each sequence aims at one way the cache could go stale. In the first, activating a brings b back
// but not c, whose own flag is still off, until c is activated as well.
const Sequence kSequences[] = {
    {"DeactivateMiddleThenLeaf",
     {{K::Deactivate, "a", ""}, {K::Deactivate, "c", ""}, {K::Activate, "a", ""}, {K::Activate, "c", ""}}},
    {"DeactivateRootAndInnerThenReactivateInnerFirst",
     {{K::Deactivate, "root", ""},
      {K::Deactivate, "b", ""},
      {K::Activate, "b", ""},
      {K::Activate, "root", ""}}},
    {"RepeatedSetActiveIsANoOp",
     {{K::Deactivate, "a", ""}, {K::Deactivate, "a", ""}, {K::Activate, "a", ""}, {K::Activate, "a", ""}}},
    {"MoveActiveSubtreeUnderInactiveParent", {{K::Deactivate, "r2", ""}, {K::Parent, "b", "d"}}},
    {"MoveInactiveSubtreeOutToTheSceneRoot",
     {{K::Deactivate, "a", ""}, {K::Parent, "c", ""}, {K::Activate, "a", ""}, {K::Parent, "c", "a"}}},
    {"MoveBetweenInactiveParentsThenActivateEach",
     {{K::Deactivate, "a", ""},
      {K::Deactivate, "r2", ""},
      {K::Parent, "b", "r2"},
      {K::Activate, "r2", ""},
      {K::Parent, "b", "a"},
      {K::Activate, "a", ""}}},
    {"MoveUnderOwnDescendantIsRefused", {{K::Deactivate, "c", ""}, {K::Parent, "a", "c"}}},
    {"CreateUnderInactiveParentThenActivate",
     {{K::Deactivate, "b", ""}, {K::Create, "e", "c"}, {K::Create, "f", "e"}, {K::Activate, "b", ""}}},
    {"CreateInactiveChildThenMoveIt",
     {{K::Create, "e", "c"},
      {K::Deactivate, "e", ""},
      {K::Create, "f", "e"},
      {K::Parent, "f", "d"},
      {K::Parent, "e", ""},
      {K::Activate, "e", ""}}},
    {"DestroyInactiveParentLeavesMovedChild",
     {{K::Deactivate, "a", ""},
      {K::Parent, "c", "r2"},
      {K::Destroy, "a", ""},
      {K::Deactivate, "r2", ""},
      {K::Activate, "r2", ""}}},
    {"DestroyImmediateMiddleThenToggleRoot",
     {{K::Deactivate, "root", ""},
      {K::DestroyNow, "b", ""},
      {K::Activate, "root", ""},
      {K::Create, "e", "a"},
      {K::Deactivate, "a", ""}}},
};

// Names each case after its sequence instead of its index, so a failure can be recognised and run
// alone.
INSTANTIATE_TEST_SUITE_P(Sequences, ActiveInHierarchyTest, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
