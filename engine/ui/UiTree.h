#pragma once
// The walks over every canvas's tree: layout, hit-testing and painting. Canvases go bottom
// first; within one, an object's graphics come before its children, and earlier siblings before
// later ones, so what is painted last is on top and is what the pointer hits.
#include "engine/core/Math.h"
#include "engine/ui/UiPainter.h"

namespace engine {
class Object;
}

namespace engine::ui {

class UiTree {
  public:
    UiTree() = delete;

    // Runs the layout groups of every canvas.
    static void Layout();
    // Lays out, then returns the object of the top-most raycast target at `point`, or null.
    static Object* Raycast(Vector2 point);
    // Applies every selectable's look, lays out, and paints every canvas back to front with
    // canvas-group alpha and scroll-list clipping. A steady frame allocates nothing here.
    static void Paint(UiPainter& painter);
};

// What a renderer calls once per frame: UiTree::Paint.
inline void PaintAllCanvases(UiPainter& painter) {
    UiTree::Paint(painter);
}

}  // namespace engine::ui
