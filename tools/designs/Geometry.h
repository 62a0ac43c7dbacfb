#pragma once
// Plane geometry for the design generator: points, affine placements and paths that are
// flattened into polylines as they are built.
//
// Coordinates. Motifs are written in a unit box [-1, 1] x [-1, 1] with y growing downwards (as
// Cairo and PNG rows do); a placement (Affine) takes them to canvas pixel-index space, where the
// integer point (i, j) is the centre of pixel column i, top-down row j.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace designs {

struct Pt {
    double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
inline Pt operator-(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
inline Pt operator*(Pt a, double s) {
    return {a.x * s, a.y * s};
}
inline Pt Lerp(Pt a, Pt b, double t) {
    return a + (b - a) * t;
}
inline double Length(Pt a) {
    return std::hypot(a.x, a.y);
}
inline double Deg(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
// The point at angle `a` (radians, 0 = right, growing clockwise on screen since y is down).
inline Pt Polar(Pt c, double r, double a) {
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}
// Points on an elliptic arc from a0 to a1 (degrees, clockwise on screen from the right): one every
// `stepDegrees`, and at least `minSteps` steps.
inline std::vector<Pt> ArcPoints(double cx, double cy, double rx, double ry, double a0, double a1,
                                 double stepDegrees, int minSteps) {
    std::vector<Pt> pts;
    const int n = std::max(minSteps, static_cast<int>(std::abs(a1 - a0) / stepDegrees));
    for (int i = 0; i <= n; ++i) {
        const double a = Deg(a0 + (a1 - a0) * i / n);
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

// x' = a x + c y + e, y' = b x + d y + f (Cairo's matrix layout).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    [[nodiscard]] Pt Apply(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // this after other: (this * other)(p) = this(other(p)).
    [[nodiscard]] Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    // Mean linear scale, used to pick how finely curves are flattened.
    [[nodiscard]] double Scale() const { return std::sqrt(std::abs(a * d - b * c)); }

    static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotation(double radians) {
        const double cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Unit box to pixels: centred on (cx, cy), half size s, turned by `degrees`.
    static Affine Place(double cx, double cy, double s, double degrees = 0) {
        return Translate(cx, cy) * Rotation(Deg(degrees)) * Scaling(s, s);
    }
};

// A path already in pixel space: subpaths of points, each open or closed.
struct Path {
    struct Sub {
        std::vector<Pt> pts;
        bool closed = false;
    };
    std::vector<Sub> subs;

    [[nodiscard]] bool Empty() const { return subs.empty(); }
    Path& Append(const Path& o) {
        subs.insert(subs.end(), o.subs.begin(), o.subs.end());
        return *this;
    }
};

// Builds a Path in motif coordinates through a placement, flattening curves as it goes.
class PathBuilder {
  public:
    explicit PathBuilder(const Affine& xf) : xf_(xf) {}

    PathBuilder& Move(double x, double y) {
        path_.subs.push_back({});
        open_ = true;
        cur_ = {x, y};
        start_ = cur_;
        Emit(cur_);
        return *this;
    }
    PathBuilder& Line(double x, double y) {
        cur_ = {x, y};
        Emit(cur_);
        return *this;
    }
    PathBuilder& Curve(double x1, double y1, double x2, double y2, double x3, double y3) {
        const Pt p0 = cur_, p1{x1, y1}, p2{x2, y2}, p3{x3, y3};
        const double len = (Length(p1 - p0) + Length(p2 - p1) + Length(p3 - p2)) * xf_.Scale();
        const int n = std::max(4, static_cast<int>(len / 3.0));
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            Emit(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
        }
        cur_ = p3;
        return *this;
    }
    PathBuilder& Quad(double x1, double y1, double x2, double y2) {
        const Pt p0 = cur_;
        return Curve(p0.x + (x1 - p0.x) * 2 / 3, p0.y + (y1 - p0.y) * 2 / 3, x2 + (x1 - x2) * 2 / 3,
                     y2 + (y1 - y2) * 2 / 3, x2, y2);
    }
    // Circular arc around (cx, cy) from angle a0 to a1 (radians, clockwise on screen when a1 > a0);
    // continues the subpath being drawn with a line to its start, or starts a new one after Close.
    PathBuilder& Arc(double cx, double cy, double r, double a0, double a1) {
        return EllipseArc(cx, cy, r, r, a0, a1);
    }
    PathBuilder& EllipseArc(double cx, double cy, double rx, double ry, double a0, double a1) {
        const double len = std::abs(a1 - a0) * std::max(rx, ry) * xf_.Scale();
        const int n = std::max(6, static_cast<int>(len / 3.0));
        for (int i = 0; i <= n; ++i) {
            const double a = a0 + (a1 - a0) * i / n;
            const Pt p{cx + rx * std::cos(a), cy + ry * std::sin(a)};
            if (i == 0 && !open_)
                Move(p.x, p.y);
            else
                Line(p.x, p.y);
        }
        return *this;
    }
    PathBuilder& Close() {
        if (!path_.subs.empty()) path_.subs.back().closed = true;
        open_ = false;
        cur_ = start_;
        return *this;
    }
    [[nodiscard]] Path Build() const { return path_; }

  private:
    void Emit(Pt p) {
        if (!open_) {
            path_.subs.push_back({});
            open_ = true;
        }
        path_.subs.back().pts.push_back(xf_.Apply(p));
    }

    Affine xf_;
    Path path_;
    Pt cur_, start_;
    bool open_ = false;  // a subpath is being drawn: Arc and Line continue it
};

}  // namespace designs
