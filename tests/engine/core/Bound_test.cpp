// A view's Bound fields are filled from its widget tree by path and type; a wrong path or a
// wrong type is an assert naming the view, the path and the type.
#include "engine/core/Bound.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/AssertListener.h"
#include "tests/support/LogCapture.h"

namespace {

// Each test builds the tree Screen > Card > Ok, puts a PanelView on Screen, calls Bind and
// compares the fields with the objects it made. Paths start at the view's own object, so an empty
// path gives Screen itself, and the field's type chooses among the components at the path's end.
// Bind returns how many fields it could not fill, and UnboundSlots lists them.
class PanelView : public engine::View {
  public:
    engine::Bound<engine::Object> root{this, ""};
    engine::Bound<engine::ui::Button> ok{this, "Card/Ok"};
    engine::Bound<engine::ui::Image> face{this, "Card/Ok"};
};

class BoundTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Runtime::Get().Reset(); }
    void TearDown() override { engine::Runtime::Get().Reset(); }
};

TEST_F(BoundTest, ResolvesEveryFieldByPathAndType) {
    engine::Object& screen = engine::CreateObject("Screen");
    engine::Object& card = engine::CreateObject("Card", &screen);
    engine::Object& ok = engine::CreateObject("Ok", &card);
    auto& image = ok.AddComponent<engine::ui::Image>();
    auto& button = ok.AddComponent<engine::ui::Button>();
    auto& view = screen.AddComponent<PanelView>();

    testing_support::LogCapture log;
    EXPECT_EQ(view.Bind(), 0);
    EXPECT_EQ(view.root.get(), &screen);
    EXPECT_EQ(view.ok.get(), &button);
    EXPECT_EQ(view.face.get(), &image);
    EXPECT_TRUE(view.UnboundSlots().empty());
    EXPECT_EQ(log.ErrorCount(), 0) << log.Dump();
}

TEST_F(BoundTest, WrongPathOrTypeAssertsNamingViewPathAndType) {
    engine::Object& screen = engine::CreateObject("Screen");
    engine::Object& card = engine::CreateObject("Card", &screen);
    engine::CreateObject("Ok", &card).AddComponent<engine::ui::Image>();  // an image, no button
    auto& view = screen.AddComponent<PanelView>();

    testing_support::LogCapture log;
    // Declared before Bind, since an undeclared assert fails the test. The text is cut short after
    // "no " so that it covers both messages below, the missing component and the missing object.
    testing_support::ExpectAsserts expected("PanelView: no ");
    EXPECT_EQ(view.Bind(), 1);
    EXPECT_FALSE(view.ok);
    ASSERT_EQ(view.UnboundSlots().size(), 1u);
    EXPECT_EQ(view.UnboundSlots()[0]->path(), "Card/Ok");
    EXPECT_EQ(log.CountContaining("PanelView: no engine::ui::Button on \"Screen/Card/Ok\""), 1) << log.Dump();

    card.SetName("Frame");  // every path under it is now wrong
    // The count rises from 1 to 2 because face, filled by the first Bind, now fails too: a second
    // Bind looks everything up afresh. The empty path of root names no child, so the rename does
    // not touch it.
    EXPECT_EQ(view.Bind(), 2);
    EXPECT_EQ(log.CountContaining("no object at \"Screen/Card/Ok\" (wanted a engine::ui::Image)"), 1)
        << log.Dump();
    EXPECT_EQ(view.root.get(), &screen) << "the view's own object is still found";
}

}  // namespace
