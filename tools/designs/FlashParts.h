#pragma once
// Parts shared by the flash motifs. Flash is bold: every coloured area is wide enough for the
// fill pen, and small features (eyes, grips, guards, thorns) are solid pen work instead of fills.
#include "tools/designs/Motifs.h"

namespace designs::flash {

inline int Or(int c, int fallback) {
    return c == kNone ? fallback : c;
}

// A small eye: an outlined opening over skin, solid colour inside, a black pupil. Drawn as pen
// work, so it never leaves a sliver of the face colour that the fill pen could not reach.
inline void Eye(const Pen& m, double cx, double cy, double rx, double ry, int color, double degrees = 0) {
    const Path e = m.Ellipse(cx, cy, rx, ry, degrees);
    m.Fill(e, kClear);
    m.Line(e);
    m.Solid(e, color);
    m.Dot(cx, cy, Black);
}

// A dagger with a black hilt, from the pommel at `a` to the point at `b`; widths are in motif units whatever
// its length, so the blade stays wide enough to fill when the dagger is long.
inline void Dagger(const Pen& m, Pt a, Pt b, int blade) {
    const Pt d = b - a;
    const double len = Length(d);
    const Pt u = d * (1 / len), n{-u.y, u.x};
    auto at = [&](double along, double side) { return a + u * along + n * side; };
    const double guard = 0.36;  // distance of the guard from the pommel
    m.Shape(
        m.Poly({at(guard, -0.22), at(guard, 0.22), at(len - 0.45, 0.2), at(len, 0), at(len - 0.45, -0.2)}),
        blade);
    m.Solid(m.Poly({at(0.1, -0.07), at(0.1, 0.07), at(guard, 0.07), at(guard, -0.07)}), Black);
    m.Solid(m.Poly({at(guard - 0.06, -0.38), at(guard - 0.06, 0.38), at(guard + 0.04, 0.38),
                    at(guard + 0.04, -0.38)}),
            Black);
    const Pt p = at(0.06, 0);
    m.Solid(m.Circle(p.x, p.y, 0.09), Black);
}

// A shape too small to flood fill: outlined over skin, then covered in colour by the pen.
inline void Patch(const Pen& m, const Path& p, int color) {
    m.Fill(p, kClear);
    m.Line(p);
    m.Solid(p, color);
}

}  // namespace designs::flash
