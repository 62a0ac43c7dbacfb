#pragma once
// The root of a UI tree. Every enabled canvas on an active object is painted and hit-tested,
// lower sortOrder first (equal orders: the canvas created first is below). A canvas covers its
// reference resolution: the window backend letterboxes that layout, so engine::Input's pointer
// is already in canvas space. A canvas on an object below another canvas's object is its own
// tree: the outer canvas skips that subtree.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Canvas : public UiBehaviour {
  public:
    static constexpr float kReferenceWidth = 540;
    static constexpr float kReferenceHeight = 960;

    Canvas();

    int32_t sortOrder = 0;
    Vector2 referenceResolution{kReferenceWidth, kReferenceHeight};

    // Enabled canvases on active objects, bottom first. The vector is reused between calls.
    [[nodiscard]] static const std::vector<Canvas*>& SortedCanvases();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t sequence_;
};

}  // namespace engine::ui
