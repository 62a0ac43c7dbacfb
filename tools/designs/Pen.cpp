/*
 * Builds the outlines that motifs are made of, given in a pen's local coordinates and returned as
 * Paths with the pen's transform applied. The simple figures go through the path builder from P(),
 * while stars, blobs and bands compute their own points and hand them to Poly. Shapes with a
 * centre of their own use a nested pen from Sub, so that they can be written around the origin.
 * Solid is the one that draws: it takes a finished Path and sends a hatch line to the canvas k.
 */
#include <algorithm>
#include <cmath>

#include "tools/designs/Motifs.h"

namespace designs {

Path Pen::Circle(double cx, double cy, double r) const {
    return Ellipse(cx, cy, r, r);
}

Path Pen::Ellipse(double cx, double cy, double rx, double ry, double degrees) const {
    // Rotation is applied before the translation, so the ellipse turns about its own centre.
    const Pen local = Sub(Affine::Translate(cx, cy) * Affine::Rotation(Deg(degrees)));
    return local.P().EllipseArc(0, 0, rx, ry, 0, 2 * std::numbers::pi).Close().Build();
}

Path Pen::Poly(const std::vector<Pt>& pts, bool closed) const {
    PathBuilder b = P();
    for (size_t i = 0; i < pts.size(); ++i) i == 0 ? b.Move(pts[i].x, pts[i].y) : b.Line(pts[i].x, pts[i].y);
    if (closed) b.Close();
    return b.Build();
}

Path Pen::Rect(double x0, double y0, double x1, double y1, double r) const {
    if (r <= 0) return Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    const double pi = std::numbers::pi;
    PathBuilder b = P();
    // Corners run top right, bottom right, bottom left, top left; the straight sides are the joins
    // between arcs. r is not clamped, so it should be at most half the shorter side.
    b.Arc(x1 - r, y0 + r, r, -pi / 2, 0).Arc(x1 - r, y1 - r, r, 0, pi / 2).Arc(x0 + r, y1 - r, r, pi / 2, pi);
    b.Arc(x0 + r, y0 + r, r, pi, 1.5 * pi).Close();
    return b.Build();
}

Path Pen::Star(double cx, double cy, int n, double r1, double r2, double degrees) const {
    std::vector<Pt> pts;
    // Vertices alternate between r1 at even i and r2 at odd i, pi / n apart: n = 5 gives ten
    // vertices in steps of 36 degrees.
    for (int i = 0; i < 2 * n; ++i)
        pts.push_back(Polar({cx, cy}, i % 2 ? r2 : r1, Deg(degrees) + i * std::numbers::pi / n));
    return Poly(pts);
}

Path Pen::Smooth(const std::vector<Pt>& pts, bool closed) const {
    PathBuilder b = P();
    const size_t n = pts.size();
    if (n < 2) return b.Build();
    // Neighbour lookup past the ends. A closed curve wraps, with n added because % keeps the sign
    // of a negative index: for n = 4, at(-1) is point 3. An open curve repeats its end point
    // instead.
    auto at = [&](long i) {
        if (closed)
            return pts[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                           static_cast<long>(n))];
        return pts[static_cast<size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
    };
    b.Move(pts[0].x, pts[0].y);
    const long segs = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segs; ++i) {
        const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Catmull-Rom to Bezier conversion: the tangent at a point follows the line between its
        // two neighbours, so the curve passes through every given point without a kink.
        const Pt c1 = p1 + (p2 - p0) * (1.0 / 6), c2 = p2 - (p3 - p1) * (1.0 / 6);
        b.Curve(c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    if (closed) b.Close();
    return b.Build();
}

// Outlines the union of the discs as seen from their centre, weighted by radius: each of 360 rays
// keeps its farthest exit. Gaps along a ray are filled in. The radii must not sum to zero, since
// they are the divisor.
Path Pen::Blob(const std::vector<std::array<double, 3>>& discs) const {
    double cx = 0, cy = 0, wsum = 0;
    for (auto& d : discs) {
        cx += d[0] * d[2];
        cy += d[1] * d[2];
        wsum += d[2];
    }
    cx /= wsum;
    cy /= wsum;
    std::vector<Pt> pts;
    const int steps = 360;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * std::numbers::pi * i / steps, dx = std::cos(a), dy = std::sin(a);
        double best = 0;
        for (auto& d : discs) {  // exit distance of the ray from (cx, cy) through disc d
            const double ox = cx - d[0], oy = cy - d[1];
            const double bq = ox * dx + oy * dy, cq = ox * ox + oy * oy - d[2] * d[2];
            const double disc = bq * bq - cq;
            if (disc < 0) continue;
            // Larger root of t * t + 2 * bq * t + cq = 0. For a disc of radius 0.5 centred 1 ahead
            // on the ray, bq = -1 and cq = 0.75, giving 1 + 0.5 = 1.5.
            best = std::max(best, -bq + std::sqrt(disc));
        }
        pts.push_back({cx + best * dx, cy + best * dy});
    }
    return Poly(pts);
}

Path Pen::Band(const std::vector<Pt>& spine, const std::function<double(double)>& w) const {
    // Sample the smooth spine densely, then offset both sides along the normals.
    const Path s = Pen{k, Affine{}, col}.Smooth(spine, false);
    const std::vector<Pt>& c = s.subs.front().pts;
    std::vector<double> acc(c.size(), 0);
    for (size_t i = 1; i < c.size(); ++i) acc[i] = acc[i - 1] + Length(c[i] - c[i - 1]);
    std::vector<Pt> left, right;
    for (size_t i = 0; i < c.size(); ++i) {
        const Pt d = c[std::min(i + 1, c.size() - 1)] - c[i == 0 ? 0 : i - 1];
        const double len = std::max(1e-9, Length(d));
        const Pt nrm{-d.y / len, d.x / len};
        // w receives the distance along the spine as a fraction from 0 to 1 and returns the half
        // width there.
        const double hw = w(acc[i] / std::max(1e-9, acc.back()));
        left.push_back(c[i] + nrm * hw);
        right.push_back(c[i] - nrm * hw);
    }
    std::vector<Pt> all(left);
    // The right side is added in reverse, so the outline goes out along one side and comes back
    // along the other without crossing itself at the ends.
    all.insert(all.end(), right.rbegin(), right.rend());
    return Poly(all);
}

// Runs from a to b, which must differ because len is a divisor. It is widest 45% of the way along,
// where bend shifts it sideways: a = (0, 0), b = (1, 0), width 0.4 and bend 0 put l and r at
// (0.45, 0.2) and (0.45, -0.2). The control points beside l and r lie parallel to d, which keeps
// those joins smooth.
Path Pen::Leaf(Pt a, Pt b, double width, double bend) const {
    const Pt d = b - a;
    const double len = Length(d);
    const Pt n{-d.y / len, d.x / len};
    const Pt m = Lerp(a, b, 0.45) + n * bend;
    const Pt l = m + n * (width * 0.5), r = m - n * (width * 0.5);
    PathBuilder p = P();
    p.Move(a.x, a.y);
    p.Curve(Lerp(a, l, 0.5).x + n.x * width * 0.25, Lerp(a, l, 0.5).y + n.y * width * 0.25, l.x + d.x * -0.15,
            l.y + d.y * -0.15, l.x, l.y);
    p.Curve(l.x + d.x * 0.25, l.y + d.y * 0.25, b.x + n.x * width * 0.1, b.y + n.y * width * 0.1, b.x, b.y);
    p.Curve(b.x - n.x * width * 0.1, b.y - n.y * width * 0.1, r.x + d.x * 0.25, r.y + d.y * 0.25, r.x, r.y);
    p.Curve(r.x + d.x * -0.15, r.y + d.y * -0.15, Lerp(a, r, 0.5).x - n.x * width * 0.25,
            Lerp(a, r, 0.5).y - n.y * width * 0.25, a.x, a.y);
    return p.Close().Build();
}

Path Pen::Heart(double cx, double cy, double s) const {
    const Pen h = Sub(Affine::Translate(cx, cy) * Affine::Scaling(s, s));
    PathBuilder p = h.P();
    p.Move(0, 0.85).Curve(-0.35, 0.55, -0.95, 0.2, -0.95, -0.25).Curve(-0.95, -0.7, -0.4, -0.95, 0, -0.5);
    p.Curve(0.4, -0.95, 0.95, -0.7, 0.95, -0.25).Curve(0.95, 0.2, 0.35, 0.55, 0, 0.85).Close();
    return p.Build();
}

void Pen::Solid(const Path& path, int color) const {
    // Hatch rows spaced one pen radius apart, each shortened by the radius at both ends, joined
    // into a zigzag where consecutive rows overlap: the pen discs then cover the shape.
    const int r = k.PenRadius();
    double y0 = 1e9, y1 = -1e9;
    for (auto& s : path.subs)
        for (auto& p : s.pts) {
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    auto span = [&](double y, double& xa, double& xb) {
        std::vector<double> xs;
        for (auto& s : path.subs)
            for (size_t i = 0; i < s.pts.size(); ++i) {
                const Pt a = s.pts[i], b = s.pts[(i + 1) % s.pts.size()];
                // The half-open test counts a shared vertex once and skips horizontal edges, which
                // would divide by zero. Only the outermost crossings are used later, so holes and
                // notches within a row are filled.
                if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        if (xs.size() < 2) return false;
        std::sort(xs.begin(), xs.end());
        xa = xs.front() + r;
        xb = xs.back() - r;
        if (xa > xb) xa = xb = (xs.front() + xs.back()) / 2;
        return true;
    };
    std::vector<Pt> zig;
    const double top = y0 + r, bottom = y1 - r;
    // No taller than the pen's diameter: a single row through the middle has to do. An empty path
    // also lands here, finds no crossings and draws nothing.
    if (bottom <= top) {
        double xa, xb;
        const double y = (y0 + y1) / 2;
        if (span(y, xa, xb)) zig = {{xa, y}, {xb, y}};
    } else {
        // Rounding up keeps the spacing at or below r: a height of 30 with r = 4 leaves 22, so 6
        // steps of about 3.7.
        const int rows = std::max(1, static_cast<int>(std::ceil((bottom - top) / r)));
        for (int i = 0; i <= rows; ++i) {
            const double y = top + (bottom - top) * i / rows;
            double xa, xb;
            if (!span(y, xa, xb)) continue;
            if (i % 2) std::swap(xa, xb);
            zig.push_back({xa, y});
            zig.push_back({xb, y});
        }
    }
    if (zig.empty()) return;
    Path p;
    p.subs.push_back({zig, false});
    k.Detail(p, color);
}

}  // namespace designs
