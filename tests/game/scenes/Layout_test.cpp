// Layout tables: what a table builds, and how a bad entry is reported.
#include "game/scenes/Layout.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::ui::RectTransform;
using layout::Look;

// Each test builds its own "Screen" tree in the one shared runtime, so the fixture resets that
// runtime on both sides. The reset before guards against whatever ran earlier, and the one after
// keeps these objects out of later tests.
class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Runtime::Get().Reset(); }
    void TearDown() override { engine::Runtime::Get().Reset(); }
};

// Build returns the number of entries it rejected, so 0 means that all five were built. The
// entries differ in which optional fields they set, and the checks below read back both the given
// values and the defaults.
TEST_F(LayoutTest, BuildsNodesInTableOrderWithTheirPlacementAndLook) {
    engine::Object& root = engine::CreateObject("Screen");
    // The initializers must name the fields in the order the entry type declares them, or the
    // table does not compile. A parent has to stand before its children, as "Bar" does before
    // "Bar/Ok".
    const layout::Table table{
        {.path = "Bar", .anchor = {0.5f, 1}, .at = {0, -10}, .size = {540, 120}, .look = Look::Panel},
        {.path = "Bar/Ok",
         .pivot = engine::Vector2(0.5f, 0),
         .look = Look::TextButton,
         .text = "Ok",
         .textColor = uikit::kGold},
        {.path = "Band", .anchor = {0, 0.37f}, .anchorMax = engine::Vector2(1, 0.85f)},
        {.path = "Bar/Inset", .fill = layout::Insets::All(8), .look = Look::Flat, .color = uikit::kPink},
        {.path = "Hidden", .active = false},
    };
    testing_support::LogCapture log;
    EXPECT_EQ(layout::Build(root, "test", table), 0);
    EXPECT_EQ(log.ErrorCount(), 0) << log.Dump();

    engine::Object* bar = root.Find("Bar");
    // This is an ASSERT because the next line dereferences the pointer; an EXPECT would carry on
    // into a null access.
    ASSERT_NE(bar, nullptr);
    const RectTransform& barRect = RectTransform::Of(*bar);
    EXPECT_EQ(barRect.anchorMin, engine::Vector2(0.5f, 1));
    // The "Bar" entry gives no pivot, so its pivot is copied from its anchor (0.5, 1). The node
    // therefore hangs by its top centre, 10 units below the parent's top edge.
    EXPECT_EQ(barRect.pivot, engine::Vector2(0.5f, 1)) << "the pivot sits on the anchor";
    EXPECT_EQ(barRect.anchoredPosition, engine::Vector2(0, -10));
    // The panel's own parts come first, then the table's children in order.
    ASSERT_EQ(bar->childCount(), 4u);
    // The four children are the two parts that the panel look adds plus "Ok" and "Inset". "Band"
    // stands between those two in the table but goes under the root, so it does not count here.
    EXPECT_EQ(bar->GetChild(0).name(), "Shadow");
    EXPECT_EQ(bar->GetChild(1).name(), "Face");
    EXPECT_EQ(bar->GetChild(2).name(), "Ok");
    EXPECT_EQ(bar->GetChild(3).name(), "Inset");

    engine::Object* ok = root.Find("Bar/Ok");
    EXPECT_NE(ok->GetComponent<engine::ui::Button>(), nullptr);
    // A pivot given in the entry wins over the one taken from the anchor.
    EXPECT_EQ(RectTransform::Of(*ok).pivot, engine::Vector2(0.5f, 0));
    const auto* label = root.Find("Bar/Ok/Label")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->text, "Ok");
    EXPECT_EQ(label->color, uikit::kGold);

    // With anchorMax set, anchor serves as the minimum corner: the band spans the full width of
    // its parent and from 37 % to 85 % of its height.
    const RectTransform& band = RectTransform::Of(*root.Find("Band"));
    EXPECT_EQ(band.anchorMin, engine::Vector2(0, 0.37f));
    EXPECT_EQ(band.anchorMax, engine::Vector2(1, 0.85f));
    // An inset of 8 on all sides puts the lower-left corner at (8, 8) from the parent's.
    EXPECT_EQ(RectTransform::Of(*root.Find("Bar/Inset")).offsetMin(), engine::Vector2(8, 8));
    EXPECT_EQ(root.Find("Bar/Inset")->GetComponent<engine::ui::Image>()->color, uikit::kPink);
    // An inactive entry is still built, and Find still reaches it; only its active flag is off.
    EXPECT_FALSE(root.Find("Hidden")->activeSelf());
}

// Covers the looks that add parts of their own or change how an image behaves. Most checks come in
// pairs, one entry with an option and one without, so that a default applied too widely also
// fails.
TEST_F(LayoutTest, InertPanelsBarsScalesAndFilledPictures) {
    engine::Object& root = engine::CreateObject("Screen");
    const layout::Table table{
        {.path = "Plain", .look = Look::Panel},
        {.path = "Window", .size = {200, 100}, .scale = 0.5f, .look = Look::InertPanel},
        {.path = "Window/Progress",
         .size = {120, 20},
         .look = Look::Bar,
         .color = uikit::kGold,
         .trackColor = uikit::kPanel},
        {.path = "Window/Trackless", .size = {120, 20}, .look = Look::Bar},
        {.path = "Window/Star", .look = Look::Picture, .fillMethod = engine::FillMethod::Horizontal},
    };
    testing_support::LogCapture log;
    EXPECT_EQ(layout::Build(root, "test", table), 0);
    EXPECT_EQ(log.ErrorCount(), 0) << log.Dump();

    // An inert panel's face lets taps through to what lies behind it; a panel's face takes them.
    EXPECT_FALSE(root.Find("Window/Face")->GetComponent<engine::ui::Image>()->raycastTarget);
    EXPECT_TRUE(root.Find("Plain/Face")->GetComponent<engine::ui::Image>()->raycastTarget);
    // The single scale number applies to x and y only; z stays 1.
    EXPECT_EQ(root.Find("Window")->transform().localScale, engine::Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(root.Find("Plain")->transform().localScale, engine::Vector3(1, 1, 1));

    engine::Object* progress = root.Find("Window/Progress");
    const auto* bar = progress->GetComponent<engine::ui::Slider>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->interactable) << "only code moves a bar";
    // The bar look creates the FillArea and Fill nodes itself, as the table has no entries for
    // them.
    engine::Object* fill = root.Find("Window/Progress/FillArea/Fill");
    ASSERT_NE(fill, nullptr);
    // Compares addresses: the slider must drive the very rectangle of the Fill node, not merely an
    // equal one.
    EXPECT_EQ(bar->fillRect.get(), &RectTransform::Of(*fill));
    // An entry's color goes to the fill, while trackColor goes to an image on the bar's own node.
    // Without a trackColor that node gets no image at all, which the "Trackless" entry shows.
    EXPECT_EQ(fill->GetComponent<engine::ui::Image>()->color, uikit::kGold);
    EXPECT_EQ(progress->GetComponent<engine::ui::Image>()->color, uikit::kPanel) << "the track";
    EXPECT_EQ(root.Find("Window/Trackless")->GetComponent<engine::ui::Image>(), nullptr);

    const auto* star = root.Find("Window/Star")->GetComponent<engine::ui::Image>();
    // Naming a fill method is enough to make the image a filled one; the table has no separate
    // switch for it.
    EXPECT_EQ(star->type, engine::ui::Image::Type::Filled);
    EXPECT_EQ(star->fillMethod, engine::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(star->fillAmount(), 0) << "empty until code fills it";
}

// The fill method works on a flat look as it does on a picture, and the "Plain" entry shows that
// leaving it out keeps the image simple. Labels are centred vertically unless the entry asks for
// another alignment.
TEST_F(LayoutTest, FilledFlatsAndTopAlignedLabelsOnlyWhereAsked) {
    engine::Object& root = engine::CreateObject("Screen");
    const layout::Table table{
        {.path = "Bar", .look = Look::Flat, .fillMethod = engine::FillMethod::Horizontal},
        {.path = "Plain", .look = Look::Flat},
        {.path = "Top", .look = Look::Label, .valign = engine::TextVAlign::Top},
        {.path = "Middle", .look = Look::Label},
    };
    EXPECT_EQ(layout::Build(root, "test", table), 0);
    const auto* bar = root.Find("Bar")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(bar->type, engine::ui::Image::Type::Filled);
    EXPECT_EQ(bar->fillMethod, engine::FillMethod::Horizontal);
    EXPECT_EQ(bar->fillAmount(), 0);
    EXPECT_EQ(root.Find("Plain")->GetComponent<engine::ui::Image>()->type, engine::ui::Image::Type::Simple);
    EXPECT_EQ(root.Find("Top")->GetComponent<engine::ui::Text>()->verticalAlignment, engine::TextVAlign::Top);
    EXPECT_EQ(root.Find("Middle")->GetComponent<engine::ui::Text>()->verticalAlignment,
              engine::TextVAlign::Middle);
}

TEST_F(LayoutTest, EachBadEntryGivesOneLineNamingScreenAndPathAndTheRestIsBuilt) {
    engine::Object& root = engine::CreateObject("Screen");
    // Of the six entries, "Card", the first "Card/Ok" and "Card/Ok/Label" are built. The other
    // three fail for three different reasons, and none of them stops the loop.
    const layout::Table table{
        {.path = "Card"},          {.path = "Missing/Ok"},  // no such parent
        {.path = "Card/"},                                  // no name
        {.path = "Card/Ok"},       {.path = "Card/Ok"},     // twice
        {.path = "Card/Ok/Label"},
    };
    testing_support::LogCapture log;
    // The second argument is the screen name that starts each error line, hence "layout result:"
    // in the texts below.
    EXPECT_EQ(layout::Build(root, "result", table), 3);
    // A total of three, with one match for each text below, leaves no room for a repeated or an
    // extra error.
    EXPECT_EQ(log.ErrorCount(), 3) << log.Dump();
    EXPECT_EQ(log.CountContaining("layout result: \"Missing/Ok\": no parent \"Missing\""), 1) << log.Dump();
    EXPECT_EQ(log.CountContaining("layout result: \"Card/\": the entry has no name"), 1) << log.Dump();
    EXPECT_EQ(log.CountContaining("layout result: \"Card/Ok\": the path is used twice"), 1) << log.Dump();
    EXPECT_NE(root.Find("Card/Ok/Label"), nullptr) << "later entries still find their parent";
}

}  // namespace
