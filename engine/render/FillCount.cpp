/*
 * Measures how much of a triangle lies inside a rectangle. Cheap bounds tests settle triangles
 * wholly outside or wholly inside; the others are cut by the four sides in turn, and the area of
 * the remaining polygon is summed from its corners.
 */
#include "engine/render/FillCount.h"

#include <algorithm>
#include <cmath>

namespace engine::fill_count {
namespace {

// One edge of the rectangle: keeps the side where sign * (p[axis] - at) >= 0.
int ClipAgainst(const Vector2* in, int n, int axis, float at, float sign, Vector2* out) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2& p = in[i];
        const Vector2& q = in[(i + 1) % n];
        const float dp = sign * (p[axis] - at), dq = sign * (q[axis] - at);
        if (dp >= 0) out[m++] = p;
        // The edge p-q crosses the line, so dp and dq lie on different sides and their difference
        // is not 0. With dp = 3 and dq = -1 the new corner sits 3/4 of the way to q.
        if ((dp >= 0) != (dq >= 0)) out[m++] = p + (q - p) * (dp / (dp - dq));
    }
    return m;
}

}  // namespace

double TriangleInRect(Vector2 a, Vector2 b, Vector2 c, const Rect& rect) {
    if (rect.x1 <= rect.x0 || rect.y1 <= rect.y0) return 0;
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (maxX <= rect.x0 || minX >= rect.x1 || maxY <= rect.y0 || minY >= rect.y1) return 0;
    // Most triangles lie wholly inside: their own area, without clipping.
    if (minX >= rect.x0 && maxX <= rect.x1 && minY >= rect.y0 && maxY <= rect.y1) {
        const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                             (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y);
        return std::abs(cross) * 0.5;
    }
    // A triangle gains at most one corner per clipping edge: 3 + 4 points.
    Vector2 bufA[8] = {a, b, c}, bufB[8];
    int n = 3;
    // Each pass reads one buffer and writes the other, so after four passes the result is back in
    // bufA.
    n = ClipAgainst(bufA, n, 0, rect.x0, 1, bufB);
    n = ClipAgainst(bufB, n, 0, rect.x1, -1, bufA);
    n = ClipAgainst(bufA, n, 1, rect.y0, 1, bufB);
    n = ClipAgainst(bufB, n, 1, rect.y1, -1, bufA);
    // Shoelace sum, twice the signed area. Triangle (0,0), (4,0), (0,4) cut at x = 2 leaves (0,0),
    // (2,0), (2,2), (0,4): the sum is 12, the area 6. An empty polygon gives 0.
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2& p = bufA[i];
        const Vector2& q = bufA[(i + 1) % n];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::abs(twice) * 0.5;
}

}  // namespace engine::fill_count
