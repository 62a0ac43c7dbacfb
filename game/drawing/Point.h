#pragma once
// A pixel position as the flood fill queues it: two signed 16-bit coordinates, so canvases are at
// most 32767 pixels per side.
#include <cstdint>

struct Point {
    int16_t x = 0;
    int16_t y = 0;

    constexpr Point() = default;
    constexpr Point(int16_t x_, int16_t y_) : x(x_), y(y_) {}
    // Narrowing on purpose: callers pass coordinates that lie on a canvas.
    constexpr Point(int32_t x_, int32_t y_) : x(static_cast<int16_t>(x_)), y(static_cast<int16_t>(y_)) {}

    friend constexpr bool operator==(const Point&, const Point&) = default;
};
