// Pointer routing: which object the pointer hits, which handler gets each event, clicks.
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"

namespace ui_test {
namespace {

using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::EventSystem;
using engine::ui::PointerEventData;

// Two buttons overlapping in x 200..300 (B is the later sibling, so on top), a third one
// under a panel.
class RoutingTest : public UiTest {
  protected:
    // The table test below calls this again for each case, so it has to rebuild the whole layout
    // and zero the counts every time.
    void SetUp() override {
        UiTest::SetUp();
        clicksA = clicksB = clicksC = 0;
        canvas = &MakeCanvas();
        // Rects are x, y, width and height. A covers x 100..300 and B 200..400, both at y
        // 100..200, so a tap at x 150 hits A alone and one at 250 hits both.
        a = &MakeButton(*canvas, "A", {100, 100, 200, 100}, &clicksA);
        b = &MakeButton(*canvas, "B", {200, 100, 200, 100}, &clicksB);
        c = &MakeButton(*canvas, "C", {100, 400, 100, 100}, &clicksC);
        // Made after C and therefore in front of it. It spans y 350..550 and so covers C's
        // 400..500.
        panel = &MakeImage(*canvas, "panel", {0, 350, 540, 200}, {0, 0, 0, 0.5f}).gameObject();
    }
    Object* canvas = nullptr;
    Button *a = nullptr, *b = nullptr, *c = nullptr;
    Object* panel = nullptr;
    int clicksA = 0, clicksB = 0, clicksC = 0;
};

TEST_F(RoutingTest, TapReachesOnlyTheTopMostTarget) {
    struct Case {
        const char* name;
        // Runs after SetUp, so it may use the fixture's pointers. Null leaves the layout as it is.
        std::function<void()> setup;
        Vector2 tap;
        // Clicks expected on each button after one tap.
        int a, b, c;
        const char* hit;  // object under the pointer, or "" for none
    };
    const Case cases[] = {
        {"overlap: the later sibling", nullptr, {250, 150}, 0, 1, 0, "B"},
        {"A alone", nullptr, {150, 150}, 1, 0, 0, "A"},
        {"empty canvas", nullptr, {500, 50}, 0, 0, 0, ""},
        {"a panel blocks what is under it", nullptr, {150, 450}, 0, 0, 0, "panel"},
        {"an inactive panel does not", [this] { panel->SetActive(false); }, {150, 450}, 0, 0, 1, "C"},
        {"a disabled image does not",
         [this] { panel->GetComponent<engine::ui::Image>()->SetEnabled(false); },
         {150, 450},
         0,
         0,
         1,
         "C"},
        {"nor one that is no raycast target",
         [this] { panel->GetComponent<engine::ui::Image>()->raycastTarget = false; },
         {150, 450},
         0,
         0,
         1,
         "C"},
        {"nor one in a group that lets the pointer through",
         [this] { panel->AddComponent<CanvasGroup>().blocksRaycasts = false; },
         {150, 450},
         0,
         0,
         1,
         "C"},
        {"an inactive top button lets the lower one click",
         [this] { b->gameObject().SetActive(false); },
         {250, 150},
         1,
         0,
         0,
         "A"},
        {"a non-interactable group still blocks, and nothing clicks",
         [this] { b->gameObject().AddComponent<CanvasGroup>().interactable = false; },
         {250, 150},
         0,
         0,
         0,
         "B"},
        {"a non-interactable button does not click",
         [this] { b->interactable = false; },
         {250, 150},
         0,
         0,
         0,
         "B"},
        {"a canvas with a higher sort order is on top, whatever the creation order",
         [this] {
             // The canvas made next would win by creation order, and its cover spans the whole 540
             // by 960 area, so B gets the click only if sort order is compared first.
             canvas->GetComponent<engine::ui::Canvas>()->sortOrder = 5;
             Object& low = MakeCanvas(1, "low");
             MakeImage(low, "cover", {0, 0, 540, 960});
         },
         {250, 150},
         0,
         1,
         0,
         "B"},
        // Scaled around its pivot, the lower-left corner: it now covers 200..300 x 100..150.
        {"a scaled-down button is hit only inside its scaled rectangle",
         [this] {
             // The tap at y 175 lies above the shrunken B, which ends at 150, but still inside A,
             // which reaches 200.
             b->transform().localScale = {0.5f, 0.5f, 1};
         },
         {250, 175},
         1,
         0,
         0,
         "A"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Setups switch off, rescale or cover objects, so each case starts from a reset engine.
        // The lambdas read the pointers that SetUp assigns anew.
        engine::ResetEngine();
        SetUp();
        if (k.setup) k.setup();
        backend.PointerMove(k.tap);
        // The move has to be processed by a step before the object under the pointer can be asked
        // for.
        backend.Step();
        Object* under = EventSystem::GetObjectUnderPointer();
        EXPECT_EQ(under ? under->name() : std::string(), k.hit);
        // Blocking counts as being over the UI even where nothing clicks, as with the panel and
        // the non-interactable buttons.
        EXPECT_EQ(EventSystem::IsPointerOverUI(), std::string(k.hit) != "");
        Tap(k.tap);
        EXPECT_EQ(clicksA, k.a);
        EXPECT_EQ(clicksB, k.b);
        EXPECT_EQ(clicksC, k.c);
    }
}

TEST_F(RoutingTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    Down({150, 150});
    Up({350, 150});  // released on B
    // The press chose A and the release found B, so neither of them may count a click.
    EXPECT_EQ(clicksA + clicksB, 0);
    Down({150, 150});
    Move({500, 500});  // out and back in: still the same press
    Move({120, 120});
    Up({120, 120});
    EXPECT_EQ(clicksA, 1);
    Down({500, 50});  // pressed on nothing, released on A
    Up({150, 150});
    // Still 1 from the tap before: a release alone, without a press on A, adds nothing.
    EXPECT_EQ(clicksA, 1);
    // Press and release fed within one frame still click.
    backend.PointerDown({150, 150});
    // One step handles both events, so the press must survive until then; keeping only the latest
    // pointer state would lose the click.
    backend.PointerUp({150, 150});
    backend.Step();
    EXPECT_EQ(clicksA, 2);
}

TEST_F(RoutingTest, ALabelOnTheButtonPassesTheClickUp) {
    // Placed from A's corner at (100, 100), the label covers 110..160 both ways, so the tap at
    // (120, 120) falls on it.
    auto& label = MakeRect(a->gameObject(), "label", {10, 10, 50, 50}).AddComponent<engine::ui::Text>();
    label.text = "GO";
    label.raycastTarget = true;
    backend.PointerMove({120, 120});
    backend.Step();
    EXPECT_EQ(EventSystem::GetObjectUnderPointer(), &label.gameObject());
    Tap({120, 120});
    // The label handles no clicks itself, so the event climbs to its parent, the button.
    EXPECT_EQ(clicksA, 1);
}

TEST_F(RoutingTest, ClickHandlersMayRewireTheButton) {
    // A handler that replaces the button's listeners (as a prompt does when shown again).
    int second = 0;
    // Clears the listener that counts into clicksA, so the one added below is the only one that
    // does.
    a->onClick.RemoveAllListeners();
    a->onClick.AddListener([&] {
        ++clicksA;
        // Removes the listener that is running right now. The lambda uses its captures again on
        // the next line, so onClick has to keep it alive until it returns.
        a->onClick.RemoveAllListeners();
        a->onClick.AddListener([&] { ++second; });
    });
    Tap({150, 150});
    EXPECT_EQ(clicksA, 1);
    // A listener added during a click waits for the next one; calling it at once would make this
    // 1.
    EXPECT_EQ(second, 0);
    Tap({150, 150});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(second, 1);
}

// Records the events an object receives.
class Probe : public engine::Behaviour,
              public engine::ui::IPointerEnterHandler,
              public engine::ui::IPointerExitHandler,
              public engine::ui::IPointerDownHandler,
              public engine::ui::IPointerUpHandler {
  public:
    Probe(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(log) {}
    void OnPointerEnter(PointerEventData&) override { log_.push_back(tag_ + ".enter"); }
    void OnPointerExit(PointerEventData&) override { log_.push_back(tag_ + ".exit"); }
    void OnPointerDown(PointerEventData&) override { log_.push_back(tag_ + ".down"); }
    void OnPointerUp(PointerEventData&) override { log_.push_back(tag_ + ".up"); }

  private:
    std::string tag_;
    // One vector shared by all probes, so the order of events across different objects can be
    // checked.
    std::vector<std::string>& log_;
};

TEST_F(UiTest, EnterAndExitWalkToTheCommonAncestor) {
    std::vector<std::string> log;
    Object& canvas = MakeCanvas();
    canvas.AddComponent<Probe>("canvas", log);
    Object& card = MakeRect(canvas, "card", {0, 0, 300, 300});
    card.AddComponent<Probe>("card", log);
    Object& left = MakeImage(card, "left", {0, 0, 100, 100}).gameObject();
    left.AddComponent<Probe>("left", log);
    Object& right = MakeImage(card, "right", {200, 0, 100, 100}).gameObject();
    right.AddComponent<Probe>("right", log);
    Object& other = MakeImage(canvas, "other", {400, 400, 100, 100}).gameObject();
    other.AddComponent<Probe>("other", log);

    Move({50, 50});
    // Enter goes to the object hit and then up through each parent.
    EXPECT_EQ(log, (std::vector<std::string>{"left.enter", "card.enter", "canvas.enter"}));
    log.clear();
    Move({250, 50});
    // Card and canvas contain both images, so the pointer never left them and they hear nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"left.exit", "right.enter"}));
    log.clear();
    Move({450, 450});
    // Only the canvas is common to both now, so the exits climb from right to card and stop below
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"right.exit", "card.exit", "other.enter"}));
    log.clear();
    // Down goes to the nearest handler only; deactivating the hovered object sends no exit to it.
    Down({450, 450});
    // The canvas has a down handler too but gets no event, unlike enter, which reaches every
    // ancestor.
    EXPECT_EQ(log, (std::vector<std::string>{"other.down"}));
    log.clear();
    other.SetActive(false);
    Up({450, 450});
    // The inactive object gets neither exit nor up. An empty canvas is no hit by itself, so the
    // pointer has left the canvas as well.
    EXPECT_EQ(log, (std::vector<std::string>{"canvas.exit"}));
}

TEST_F(UiTest, RoutingNeedsNoSetUpAndGoesWithTheLastCanvas) {
    EXPECT_FALSE(EventSystem::installed());
    Object& canvas = MakeCanvas();
    EXPECT_TRUE(EventSystem::installed());
    Object& second = MakeCanvas(1, "second");
    canvas.SetActive(false);
    // The second canvas is still active, and one is enough to keep the routing installed.
    EXPECT_TRUE(EventSystem::installed());
    // Destroys at once, so the next line can check the result without a frame in between. The
    // first canvas still exists but is inactive, which shows that only active ones count.
    engine::Runtime::Get().DestroyImmediate(second);
    EXPECT_FALSE(EventSystem::installed());
    canvas.SetActive(true);
    int clicks = 0;
    MakeButton(canvas, "b", {0, 0, 100, 100}, &clicks);
    // Checks that routing works again after being removed and reinstalled, not just that it
    // reports itself installed.
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_test
