// The press listener: touch-down and leave reports on top of a button's own handling.
#include "game/library/PointerListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

using VeskLibrary::PointerListener;

// Feeds touches to a button-like listener and checks which reports come, and in what order. Every
// listener made here writes to one shared log, so a test compares whole sequences rather than
// separate counts. The clicked flag is checked beside the log: it is set by a press and cleared
// when the exit is reported. The base fixture's SetUp has to run before a canvas can be made.
class PointerListenerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas();
        listener = &Make(*canvas, {100, 200, 300, 400});
    }
    PointerListener& Make(Object& parent, UiRect r) {
        Object& o = MakeImage(parent, "cancel area", r, {0, 0, 0, 0}).gameObject();  // invisible, still hit
        auto& l = o.AddComponent<PointerListener>();
        // The callbacks capture the fixture, so listeners made later in a test add to the same log
        // as the first one.
        l.onPointerDown.AddListener([this] { log.push_back("down"); });
        l.onPointerExit.AddListener([this] { log.push_back("exit"); });
        l.onClick.AddListener([this] { log.push_back("click"); });
        return l;
    }
    Object* canvas = nullptr;
    PointerListener* listener = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerListenerTest, PressThenReleaseReportsDownExitAndTheClick) {
    Down({200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(listener->clicked);
    EXPECT_TRUE(listener->isPointerDown()) << "the button's own press handling runs too";
    Up({200, 300});
    // Letting go inside the area also counts as leaving, and that report comes before the click.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "exit", "click"}));
    EXPECT_FALSE(listener->clicked);
}

TEST_F(PointerListenerTest, LeavingForgetsThePressOnce) {
    Down({200, 300});
    // This point lies outside the area, so the press ends here and the later release brings
    // neither a click nor a second exit.
    Move({500, 900});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "exit"}));
    EXPECT_FALSE(listener->clicked);
    Up({500, 900});
    Move({200, 300});  // hovering back in and out without a press reports nothing
    Move({500, 900});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "exit"}));
}

TEST_F(PointerListenerTest, APressWhileNotInteractableReportsExitAndNoDown) {
    listener->interactable = false;
    listener->clicked = true;  // a stale press is forgotten too
    Down({200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"exit"}));
    EXPECT_FALSE(listener->clicked);
    Up({200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"exit"})) << "no press was remembered, and no click";

    // The same through a non-interactable canvas group above it.
    log.clear();
    // The listener itself is interactable again, so only the group above can be what blocks the
    // tap.
    listener->interactable = true;
    canvas->AddComponent<engine::ui::CanvasGroup>().interactable = false;
    Tap({200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"exit"}));
}

TEST_F(PointerListenerTest, AListTakingThePressOverReportsExit) {
    Object& list = MakeImage(*canvas, "list", {0, 0, 540, 150}).gameObject();
    auto& scroll = list.AddComponent<engine::ui::ScrollRect>();
    // The content is 1000 wide in a list 540 wide, which leaves room to scroll sideways.
    Object& content = MakeRect(list, "content", {0, 0, 1000, 150});
    scroll.content = &engine::ui::RectTransform::Of(content);
    PointerListener& inList = Make(content, {0, 0, 100, 100});
    // The finger moves 40 units left, from 50 to 10, and stays within the item's 100. The exit
    // therefore comes from the list claiming the drag, not from the pointer leaving the area.
    Drag({50, 50}, {10, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "exit"}));
    EXPECT_FALSE(inList.clicked);
}

}  // namespace
}  // namespace ui_test
