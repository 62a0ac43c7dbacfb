#pragma once
// How many output pixels a frame's drawing covers, counted as the renderer queues it: the area of
// each triangle within the clip rectangle it is drawn under, and every rectangle fill. A pixel
// drawn twice counts twice, so the sum over a frame divided by the screen's pixels is the overdraw.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::fill_count {

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // output pixels, x1 > x0 and y1 > y0 when not empty
};

// Area in pixels of the triangle a, b, c inside rect (either winding).
[[nodiscard]] double TriangleInRect(Vector2 a, Vector2 b, Vector2 c, const Rect& rect);

}  // namespace engine::fill_count
