// Emptying a transform: last child first, deferred or at once, and robust to a child whose
// teardown takes a sibling with it.
#include "game/library/TransformExt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

using engine::Object;
using engine::Runtime;
using VeskLibrary::TransformExt;

// Records the order in which objects are torn down, to check how a transform is emptied. Recorder
// components append their object's name to this shared list, which SetUp clears, and each test
// then compares the list and the child count after a sweep. The deferred sweep shows its effect
// only after a Step, the immediate one on return.
std::vector<std::string> destroyed;

struct Recorder : engine::Behaviour {
    void OnDestroy() override { destroyed.push_back(gameObject().name()); }
};

// Takes the first child of its parent down with it.
struct TakesFirstSibling : Recorder {
    void OnDestroy() override {
        Recorder::OnDestroy();
        Object* parent = gameObject().parent();
        // Without this check the component would destroy its own object again when it is itself
        // the first child.
        if (parent && &parent->GetChild(0) != &gameObject())
            Runtime::Get().DestroyImmediate(parent->GetChild(0));
    }
};

class TransformExtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::Get().Reset();
        destroyed.clear();
        parent = &rt.CreateObject("parent");
        for (const char* name : {"a", "b", "c"}) rt.CreateObject(name, parent).AddComponent<Recorder>();
        // Child 1 is b, which makes the tree a, b with a grandchild, and c.
        rt.CreateObject("grandchild", &parent->GetChild(1)).AddComponent<Recorder>();
    }
    void TearDown() override { Runtime::Get().Reset(); }

    Runtime& rt = Runtime::Get();
    Object* parent = nullptr;
};

TEST_F(TransformExtTest, DestroyAllChildrenWaitsForTheEndOfTheFrame) {
    TransformExt::DestroyAllChildren(parent->transform());
    EXPECT_EQ(parent->childCount(), 3u);
    EXPECT_TRUE(destroyed.empty());
    rt.Step(1 / 60.0f);
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(destroyed.size(), 4u);  // the grandchild goes with its parent
    EXPECT_EQ(destroyed.front(), "c");
    EXPECT_TRUE(parent->activeSelf());
}

TEST_F(TransformExtTest, DestroyImmediateAllChildrenGoesLastFirstAtOnce) {
    TransformExt::DestroyImmediateAllChildren(parent->transform());
    EXPECT_EQ(parent->childCount(), 0u);
    // The grandchild's teardown runs before that of its parent b.
    const std::vector<std::string> expected{"c", "grandchild", "b", "a"};
    EXPECT_EQ(destroyed, expected);
}

TEST_F(TransformExtTest, NoChildrenIsNothingToDo) {
    Object& lone = rt.CreateObject("lone");
    TransformExt::DestroyAllChildren(lone.transform());
    TransformExt::DestroyImmediateAllChildren(lone.transform());
    rt.Step(1 / 60.0f);
    EXPECT_TRUE(destroyed.empty());
}

TEST_F(TransformExtTest, AChildThatTakesASiblingWithItDoesNotDerailTheSweep) {
    rt.CreateObject("d", parent).AddComponent<TakesFirstSibling>();
    // The sweep starts with four children. Tearing down d records it and takes a along, leaving b
    // and c, so a position remembered from before would be out of date; c and then b must still
    // go, each exactly once.
    TransformExt::DestroyImmediateAllChildren(parent->transform());
    EXPECT_EQ(parent->childCount(), 0u);
    const std::vector<std::string> expected{"d", "a", "c", "grandchild", "b"};
    EXPECT_EQ(destroyed, expected);
}

}  // namespace
