#pragma once
// A sprite, or without one a flat (optionally rounded) rectangle in `color`: panels, buttons,
// bars. A Filled image shows only fillAmount of itself along fillMethod (progress bars, the
// result screen's filling pictures and stars, hold rings).
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };

    std::shared_ptr<Sprite> sprite;  // null: a flat rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0;  // flat rectangles only

    // Kept within [0, 1]: a fill set above 1 reads back as 1 (a full star).
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The sprite's pixel size becomes the rectangle's size.
    void SetNativeSize();

    void Paint(UiPainter& painter, const GraphicPlacement& at) override;

  private:
    float fillAmount_ = 1;
};

}  // namespace engine::ui
