// Layout groups: grid cells in order, rows and columns, alignment, fitting, and the row / column
// groups.
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace ui_test {
namespace {

using engine::ui::GridLayoutGroup;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

// Three 100-wide columns with two gaps of 10 need 320. The width of 340 less 5 of left padding
// leaves 335, so 15 remain for the alignment cases to distribute.
class GridTest : public UiTest {
  protected:
    // A 340 x 700 grid at (20, 100) (top edge at 800) with `count` cells.
    GridLayoutGroup& MakeGrid(int count) {
        // Each call builds a new canvas and points gridObject and cells at the new tree, so a
        // reference kept from an earlier call no longer belongs to the fixture's current grid.
        Object& canvas = MakeCanvas();
        gridObject = &MakeRect(canvas, "grid", {20, 100, 340, 700});
        auto& grid = gridObject->AddComponent<GridLayoutGroup>();
        grid.cellSize = {100, 120};
        grid.spacing = {10, 10};
        grid.padding.left = 5;
        grid.padding.top = 5;
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 3;
        cells.clear();
        // The 1 x 1 starting size differs from cellSize on purpose: a cell that measures 100 x 120
        // later must have been sized by the layout.
        for (int i = 0; i < count; ++i)
            cells.push_back(&RectTransform::Of(MakeRect(*gridObject, "cell", {0, 0, 1, 1})));
        return grid;
    }
    Object* gridObject = nullptr;
    std::vector<RectTransform*> cells;
};

TEST_F(GridTest, FifteenCellsInThreeColumnsTopLeftFirst) {
    MakeGrid(15);
    backend.Step();  // layout runs as part of the frame's UI walk
    for (int i = 0; i < 15; ++i) {
        // Columns advance by 100 + 10 and rows by 120 + 10, filling a row before starting the
        // next. Cell 4 is column 1 of row 1, so x is 135, its top is 665 and its lower edge is
        // 545.
        const float x = 20 + 5 + (i % 3) * 110.0f;
        const float top = 800 - 5 - (i / 3) * 130.0f;
        ExpectRect(cells[i]->worldRect(), {x, top - 120, 100, 120}, "cell " + std::to_string(i));
    }
}

TEST_F(GridTest, ConstraintsAlignmentAndCornersPlaceTheFirstCells) {
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        int count;
        TextAnchor alignment;
        GridLayoutGroup::Corner corner;
        // Two cells show both the starting point and the direction: from the upper-right corner
        // the second lies 110 to the left of the first.
        Vector2 first, second;  // lower-left corners of cells 0 and 1, canvas space
    };
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    // Upper rows hang from 800 - 5, so their lower edge is 795 - 120 = 675. In the lower-left case
    // six cells make two rows, 250 tall together, standing on the grid's bottom at 100, which puts
    // the first row at 100 + 130 = 230.
    const Case cases[] = {
        {"flexible fits three columns",
         C::Flexible,
         4,
         TextAnchor::UpperLeft,
         K::UpperLeft,
         {25, 675},
         {135, 675}},
        {"two rows fixed: columns follow",
         C::FixedRowCount,
         4,
         TextAnchor::UpperLeft,
         K::UpperLeft,
         {25, 675},
         {135, 675}},
        {"centred: the 15 px surplus is split",
         C::FixedColumnCount,
         3,
         TextAnchor::UpperCenter,
         K::UpperLeft,
         {32.5f, 675},
         {142.5f, 675}},
        {"from the upper-right corner",
         C::FixedColumnCount,
         3,
         TextAnchor::UpperLeft,
         K::UpperRight,
         {245, 675},
         {135, 675}},
        {"lower-left alignment",
         C::FixedColumnCount,
         6,
         TextAnchor::LowerLeft,
         K::UpperLeft,
         {25, 230},
         {135, 230}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // MakeGrid adds a canvas on every call, so the engine is reset first to keep the trees of
        // earlier cases out of this one.
        engine::ResetEngine();
        GridLayoutGroup& grid = MakeGrid(k.count);
        grid.constraint = k.constraint;
        grid.childAlignment = k.alignment;
        grid.startCorner = k.corner;
        // The layout is applied directly, without a frame step, and only after the case's settings
        // have replaced those from MakeGrid.
        grid.ApplyLayout();
        const UiRect a = cells[0]->worldRect(), b = cells[1]->worldRect();
        EXPECT_NEAR(a.x, k.first.x, 1e-3f);
        EXPECT_NEAR(a.y, k.first.y, 1e-3f);
        EXPECT_NEAR(b.x, k.second.x, 1e-3f);
        EXPECT_NEAR(b.y, k.second.y, 1e-3f);
    }
}

TEST_F(GridTest, InactiveChildrenAreSkippedAndFittingGrowsTheRows) {
    GridLayoutGroup& grid = MakeGrid(7);
    cells[1]->gameObject().SetActive(false);
    grid.fitContent = true;
    grid.ApplyLayout();
    // Places are counted over active cells only, so cell 2 moves from the third column to the
    // second, at x = 135.
    EXPECT_NEAR(cells[2]->worldRect().x, 20 + 5 + 110, 1e-3f) << "cell 2 takes the free place";
    // Six active cells: two rows of 120, 10 apart, 5 of top padding.
    EXPECT_NEAR(RectTransform::Of(*gridObject).size().y, 5 + 120 + 10 + 120, 1e-3f);
    // With the column count fixed, fitting changes the height alone: 700 becomes 255 while the
    // width stays.
    EXPECT_NEAR(RectTransform::Of(*gridObject).size().x, 340, 1e-3f);
}

TEST_F(UiTest, RowGroupPlacesChildrenOneAfterAnother) {
    Object& canvas = MakeCanvas();
    Object& row = MakeRect(canvas, "row", {0, 0, 400, 100});
    auto& group = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
    group.spacing = 10;
    group.padding.left = 5;
    group.childAlignment = TextAnchor::MiddleLeft;
    group.fitContent = true;
    std::vector<RectTransform*> items;
    for (float w : {50.0f, 80.0f, 30.0f})
        items.push_back(&RectTransform::Of(MakeRect(row, "item", {0, 0, w, 40})));
    // Each left edge is the previous one plus its width and the spacing: 5, then 5 + 50 + 10 = 65,
    // then 65 + 80 + 10 = 155. Middle alignment puts the 40-high items at (100 - 40) / 2 = 30.
    group.ApplyLayout();
    ExpectRect(items[0]->worldRect(), {5, 30, 50, 40});
    ExpectRect(items[1]->worldRect(), {65, 30, 80, 40});
    ExpectRect(items[2]->worldRect(), {155, 30, 30, 40});
    // Fitting can shrink as well as grow: 5 + 50 + 10 + 80 + 10 + 30 = 185, down from 400.
    EXPECT_NEAR(RectTransform::Of(row).size().x, 185, 1e-3f);

    Object& column = MakeRect(canvas, "column", {0, 500, 100, 300});
    auto& vertical = column.AddComponent<engine::ui::VerticalLayoutGroup>();
    // The cross axis of a column is its width, so the 20-wide children are stretched to 100 while
    // their heights stay 50.
    vertical.childControlCrossSize = true;
    auto& first = RectTransform::Of(MakeRect(column, "first", {0, 0, 20, 50}));
    auto& second = RectTransform::Of(MakeRect(column, "second", {0, 0, 20, 50}));
    vertical.ApplyLayout();
    // The column's top edge is 500 + 300 = 800. Children stack downwards from there, and with no
    // spacing set the second touches the first.
    ExpectRect(first.worldRect(), {0, 750, 100, 50});
    ExpectRect(second.worldRect(), {0, 700, 100, 50});
}

}  // namespace
}  // namespace ui_test
