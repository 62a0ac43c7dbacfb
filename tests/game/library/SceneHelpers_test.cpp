// Tag searches, layers, components over sequences and the coloured log line.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/library/Components.h"
#include "game/library/SceneObjectExt.h"
#include "game/library/Vesk.h"
#include "tests/support/AssertListener.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using engine::Runtime;
using VeskLibrary::Components;
using VeskLibrary::SceneObjectExt;
using VeskLibrary::Vesk;

// Builds small object trees and checks the helpers that search them by tag, set layers, collect
// components and find the UI under the pointer. Two empty component types serve as things to look
// for: Marker sits on every object of the tree, Other on none until a test adds it. Failures are
// seen from outside, through captured log lines and expected asserts. The runtime and the input
// state are global, so both are reset around each test.
struct Marker : engine::Component {};
struct Other : engine::Component {};

class SceneHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::Get().Reset();
        engine::Input::Reset();
    }
    void TearDown() override {
        Runtime::Get().Reset();
        engine::Input::Reset();
    }
    Runtime& rt = Runtime::Get();
};

// root(Marker, "Player") -> a(Marker, "Enemy") -> b(inactive, Marker, "Enemy"); root -> c(Marker)
struct Tree {
    // Members are initialised in the order they are declared, so each parent has to stand above
    // its children, and the objects above the markers added to them.
    Object& root = Runtime::Get().CreateObject("root");
    Object& a = Runtime::Get().CreateObject("a", &root);
    Object& b = Runtime::Get().CreateObject("b", &a);
    Object& c = Runtime::Get().CreateObject("c", &root);
    Marker& onRoot = root.AddComponent<Marker>();
    Marker& onA = a.AddComponent<Marker>();
    Marker& onB = b.AddComponent<Marker>();
    Marker& onC = c.AddComponent<Marker>();
    Tree() {
        root.tag = "Player";
        a.tag = "Enemy";
        b.tag = "Enemy";
        // Switched off only after its marker is in place. It is the one inactive object, which
        // lets the searches show whether they skip it.
        b.SetActive(false);
    }
};

TEST_F(SceneHelpersTest, TagSearchesInDepthFirstOrderAndHonourInactive) {
    Tree t;
    EXPECT_EQ(Components::FindComponentInChildWithTag<Marker>(t.root, "Enemy"), &t.onA);
    // The search begins with the given object itself, not with its children.
    EXPECT_EQ(Components::FindComponentInChildWithTag<Marker>(t.root, "Player"), &t.onRoot);
    EXPECT_EQ(Components::FindComponentInChildWithTag<Marker>(t.root, "Nobody"), nullptr);
    EXPECT_EQ(Components::FindComponentInChildWithTag<Marker>(t.b, "Enemy"), nullptr) << "inactive skipped";
    EXPECT_EQ(Components::FindComponentInChildWithTag<Marker>(t.b, "Enemy", true), &t.onB);

    // The result is an optional list; the star reads it directly because markers are known to
    // exist in this tree.
    EXPECT_EQ(*Components::FindComponentsInChildrenWithTag<Marker>(t.root, "Enemy"),
              std::vector<Marker*>{&t.onA});
    EXPECT_EQ(*Components::FindComponentsInChildrenWithTag<Marker>(t.root, "Enemy", true),
              (std::vector<Marker*>{&t.onA, &t.onB}));
}

TEST_F(SceneHelpersTest, FindAllTellsNoComponentsFromNoTaggedComponents) {
    Tree t;
    // Objects tagged "Enemy" exist but none carries an Other, so the missing list comes from the
    // type and not from the tag.
    const auto noneOfType = Components::FindComponentsInChildrenWithTag<Other>(t.root, "Enemy");
    EXPECT_FALSE(noneOfType.has_value()) << "no component of the type at all: nothing, not an empty list";
    const auto noneTagged = Components::FindComponentsInChildrenWithTag<Marker>(t.root, "Nobody");
    ASSERT_TRUE(noneTagged.has_value());
    EXPECT_TRUE(noneTagged->empty());
}

TEST_F(SceneHelpersTest, EmptyTagIsRejectedNamingTheParameter) {
    Tree t;
    testing_support::LogCapture log;
    // Both calls below raise this assert. Each still returns its empty answer, a null pointer or
    // no list, so execution goes on after the assert.
    testing_support::ExpectAsserts expect("argument 'tag' is null or empty");
    EXPECT_EQ(Components::FindComponentInChildWithTag<Marker>(t.root, ""), nullptr);
    EXPECT_FALSE(Components::FindComponentsInChildrenWithTag<Marker>(t.root, "").has_value());
    // One line for each of the two calls.
    ASSERT_EQ(log.lines().size(), 2u);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.type, engine::LogType::Assert);
        EXPECT_NE(line.message.find("'tag'"), std::string::npos) << line.message;
    }
}

TEST_F(SceneHelpersTest, LayersComponentsOverSequencesAndGetOrAdd) {
    Tree t;
    SceneObjectExt::SetLayerRecursively(t.root, 9);
    for (const Object* o : {&t.root, &t.a, &t.b, &t.c})
        EXPECT_EQ(o->layer, 9) << o->name() << ", inactive too";

    Other& added = t.a.AddComponent<Other>();
    // A null entry and an object without the component both give null, so results keep their
    // places: three objects in, three pointers out.
    std::vector<Object*> objects{&t.root, nullptr, &t.a};
    auto others = SceneObjectExt::GetComponents<Other>(objects);
    EXPECT_EQ(std::vector<Other*>(others.begin(), others.end()),
              (std::vector<Other*>{nullptr, nullptr, &added}));
    objects.push_back(&t.a);  // lazy: the view sees the sequence as it is when walked
    // The three entries plus the repeated one make 4, as duplicates are kept. Calling begin()
    // again matters: push_back may move the vector's storage, which would leave an earlier
    // iterator dangling.
    EXPECT_EQ(std::distance(others.begin(), others.end()), 4);
    auto children = SceneObjectExt::GetComponents<Marker>(t.root.children());
    // Only direct children are walked, so the marker on b, a grandchild, is not in the list.
    EXPECT_EQ(std::vector<Marker*>(children.begin(), children.end()), (std::vector<Marker*>{&t.onA, &t.onC}));

    EXPECT_EQ(&SceneObjectExt::GetOrAddComponent<Other>(t.a), &added);
    // Nothing in the tree had an Other on c, so this call adds one, and the repeat below must
    // return that same object.
    Other& fresh = SceneObjectExt::GetOrAddComponent<Other>(t.c);
    EXPECT_EQ(t.c.GetComponent<Other>(), &fresh);
    EXPECT_EQ(&SceneObjectExt::GetOrAddComponent<Other>(t.c), &fresh) << "added once";
}

TEST_F(SceneHelpersTest, LogWrapsTheMessageInAColourTag) {
    testing_support::LogCapture log;
    Vesk::Log("Page 2 unlocked");
    Vesk::Log("half", engine::Color(0.5f, 0.0f, 1.0f, 0.0f));
    ASSERT_EQ(log.lines().size(), 2u);
    // The first call names no colour and gets white.
    EXPECT_EQ(log.lines()[0].message, "<color=#FFFFFF>Page 2 unlocked</color>");
    EXPECT_EQ(log.lines()[0].type, engine::LogType::Log);
    EXPECT_EQ(log.lines()[1].message, "<color=#7F00FF>half</color>")
        << "0.5 * 255 truncates to 7F; alpha ignored";
}

TEST_F(SceneHelpersTest, PointerOverUiFindsTheTopmostTarget) {
    engine::Input::FeedPointerMove({100, 100});
    // The fed position is taken up by BeginFrame, so each move is followed by one before the
    // pointer is queried.
    engine::Input::BeginFrame();
    EXPECT_EQ(Vesk::GetUIObjectUnderPointer(), nullptr) << "no UI at all";
    EXPECT_FALSE(Vesk::IsPointerOverUIObject());

    Object& canvas = rt.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::ui::RectTransform::Of(canvas).Stretch();
    Object& panel = rt.CreateObject("Panel", &canvas);
    panel.AddComponent<engine::ui::Image>();
    // With its pivot set to 0, 0 the panel covers 0 to 200 on both axes: the pointer at 100, 100
    // is inside, and 400, 700 is not.
    engine::ui::RectTransform::Of(panel).Place({0, 0}, {0, 0}, {200, 200});
    engine::ui::RectTransform::Of(panel).pivot = {0, 0};
    EXPECT_EQ(Vesk::GetUIObjectUnderPointer(), &panel);
    EXPECT_TRUE(Vesk::IsPointerOverUIObject());

    engine::Input::FeedPointerMove({400, 700});
    engine::Input::BeginFrame();
    // The point may still be over the stretched canvas, but a canvas without an image is no
    // target.
    EXPECT_FALSE(Vesk::IsPointerOverUIObject()) << "outside the panel";
}

}  // namespace
