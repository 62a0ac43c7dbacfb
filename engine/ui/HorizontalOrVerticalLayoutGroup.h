#pragma once
// Children one after another along a row (Horizontal) or a column (Vertical, from the top),
// `spacing` apart, each keeping its own size; on the other axis they are placed by
// childAlignment, or stretched to the group's size with childControlCrossSize.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlCrossSize = false;

    void LayoutChildren(Vector2 ownSize) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    [[nodiscard]] Vector2 RequiredSize(Vector2 ownSize) const override;

  private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine::ui
