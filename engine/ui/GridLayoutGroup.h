#pragma once
// Cells of one size in rows and columns, filled from the start corner along the start axis
// (by default: left to right, then top to bottom). With a fixed column count the rows follow
// from the child count; with a fixed row count the columns; flexible fits as many columns and
// rows as the rectangle holds.
#include <cstdint>

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int32_t constraintCount = 2;

    void LayoutChildren(Vector2 ownSize) override;

  protected:
    [[nodiscard]] Vector2 RequiredSize(Vector2 ownSize) const override;

  private:
    struct Cells {
        int perMainAxis, countX, countY;
    };
    [[nodiscard]] Cells CountCells(Vector2 ownSize, int childCount) const;
};

}  // namespace engine::ui
