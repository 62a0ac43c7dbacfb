/*
 * Places equal cells in a grid and reports the size that grid needs. CountCells turns the
 * constraint, the child count and the group's size into a cell count, which both RequiredSize and
 * LayoutChildren use, so fitting and placement follow the same rules. Only children accepted by
 * TakesPart are counted or given a cell.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GridLayoutGroup::Cells GridLayoutGroup::CountCells(Vector2 ownSize, int count) const {
    int x = 1, y = 1;
    // At least 1, as it becomes a divisor below.
    const int n = std::max(1, static_cast<int>(constraintCount));
    // Rounds up: 7 children in 3 columns give (7 + 3 - 1) / 3 = 3 rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    if (constraint == Constraint::FixedColumnCount) {
        x = n;
        y = std::max(1, ceilDiv(count, x));
    } else if (constraint == Constraint::FixedRowCount) {
        y = n;
        x = std::max(1, ceilDiv(count, y));
    } else {
        // As many cells as fit; the 0.001 keeps an exact fit from rounding down.
        const float w = ownSize.x - padding.horizontal() + spacing.x + 0.001f;
        const float h = ownSize.y - padding.vertical() + spacing.y + 0.001f;
        // n cells have only n - 1 gaps, hence the extra spacing in w: width 540, cell 100 and
        // spacing 10 give 550 / 110 = 5. A step of zero or less cannot be divided by, so all
        // children go on one line.
        x = cellSize.x + spacing.x <= 0
                ? std::max(1, count)
                : std::max(1, static_cast<int>(std::floor(w / (cellSize.x + spacing.x))));
        y = cellSize.y + spacing.y <= 0
                ? std::max(1, count)
                : std::max(1, static_cast<int>(std::floor(h / (cellSize.y + spacing.y))));
    }
    Cells cells{};
    const int c = std::max(1, count);
    if (startAxis == Axis::Horizontal) {
        cells.perMainAxis = x;
        // Counts shrink to what the children occupy, while perMainAxis keeps the wrapping width.
        // Two children in 3 fixed columns give countX 2, so alignment works on two cells, not
        // three. An empty group counts as one cell.
        cells.countX = std::clamp(x, 1, c);
        cells.countY = std::clamp(y, 1, ceilDiv(c, cells.perMainAxis));
    } else {
        cells.perMainAxis = y;
        cells.countY = std::clamp(y, 1, c);
        cells.countX = std::clamp(x, 1, ceilDiv(c, cells.perMainAxis));
    }
    return cells;
}

Vector2 GridLayoutGroup::RequiredSize(Vector2 ownSize) const {
    const int count = ActiveChildCount();
    // Fitting follows the fixed side: a column count fixes the width and grows the height.
    const Cells cells = CountCells(ownSize, count);
    const float w = cells.countX * cellSize.x + (cells.countX - 1) * spacing.x + padding.horizontal();
    const float h = cells.countY * cellSize.y + (cells.countY - 1) * spacing.y + padding.vertical();
    switch (constraint) {
        case Constraint::FixedColumnCount:
            // -1 tells FitOwnSize to leave that axis alone.
            return {-1, h};
        case Constraint::FixedRowCount:
            return {w, -1};
        case Constraint::Flexible:
            break;
    }
    return startAxis == Axis::Horizontal ? Vector2(-1, h) : Vector2(w, -1);
}

void GridLayoutGroup::LayoutChildren(Vector2 ownSize) {
    const int count = ActiveChildCount();
    if (count == 0) return;
    const Cells cells = CountCells(ownSize, count);
    // Padding is left out because StartOffset adds it.
    const Vector2 required{cells.countX * cellSize.x + (cells.countX - 1) * spacing.x,
                           cells.countY * cellSize.y + (cells.countY - 1) * spacing.y};
    const Vector2 start{StartOffset(0, required.x, ownSize), StartOffset(1, required.y, ownSize)};
    // The corner's value splits into right (remainder) and lower (quotient): LowerLeft = 2 gives 0
    // and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int i = 0;
    for (const auto& child : gameObject().children()) {
        if (!TakesPart(*child)) continue;
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // With 3 per line, child 5 lands at column 2, row 1; the vertical branch swaps these.
            px = i % cells.perMainAxis;
            py = i / cells.perMainAxis;
        } else {
            px = i / cells.perMainAxis;
            py = i % cells.perMainAxis;
        }
        // Mirrors within the occupied columns: of 3, column 0 becomes 2.
        if (cornerX == 1) px = cells.countX - 1 - px;
        if (cornerY == 1) py = cells.countY - 1 - py;
        RectTransform& rect = *child->GetComponent<RectTransform>();
        SetChildAlongAxis(rect, 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(rect, 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
        ++i;
    }
}

}  // namespace engine::ui
