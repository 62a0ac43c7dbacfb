// Things: blades, dice, keys, cups, instruments and toys.
#include <cmath>

#include "tools/designs/MotifLibrary.h"
#include "tools/designs/SolidParts.h"

namespace designs {
namespace {

// Draws the object motifs from fixed coordinates in a square of about -1 to 1, y growing
// downwards. Each function takes its colours from the Pen's slots, with fallbacks for many of the
// empty ones, and paints back to front, so later parts hide the joints of earlier ones. Tilted
// things are laid out upright and drawn through a rotated sub-pen, and parts too narrow to fill go
// through the solid calls, often with White swapped for a colour. No state passes between the
// functions, and RegisterObjects puts them in the catalogue.
constexpr double kPi = std::numbers::pi;

// Being in the unnamed namespace, this helper is private to its source file and can share its name
// with helpers elsewhere. It replaces kNone alone; White is kept.
int Or(int c, int fallback) {
    return c == kNone ? fallback : c;
}

void DaggerMotif(const Pen& m) {
    // The dagger is laid out pointing straight down, with its tip at (0, 0.98), and turned by this
    // pen. A part drawn through m instead of d would stay upright and come away from the rest.
    const Pen d = m.Sub(Affine::Rotation(Deg(28)));
    const int blade = Or(m.C(0), Gray), guard = Or(m.C(1), Yellow), grip = Or(m.C(2), Brown);
    d.Shape(d.P()
                .Move(-0.26, -0.18)
                .Line(0.26, -0.18)
                .Line(0.2, 0.55)
                .Line(0, 0.98)
                .Line(-0.2, 0.55)
                .Close()
                .Build(),
            blade);
    // Grip and guard are too narrow to fill: solid pen work, as on a flash dagger.
    auto solid = [](int c) { return c == White ? Black : c; };
    // The order hides the joints: the guard covers the grip's lower end at y = -0.25 and the
    // blade's flat top at -0.18, and the pommel reaches down to -0.68, over the grip's top at
    // -0.72.
    SolidSpot(d, d.Rect(-0.17, -0.72, 0.17, -0.25, 0.04), solid(grip));
    SolidSpot(d,
              d.P()
                  .Move(-0.58, -0.36)
                  .Quad(-0.62, -0.12, -0.45, -0.1)
                  .Line(0.45, -0.1)
                  .Quad(0.62, -0.12, 0.58, -0.36)
                  .Quad(0, -0.26, -0.58, -0.36)
                  .Close()
                  .Build(),
              solid(guard));
    SolidSpot(d, d.Circle(0, -0.82, 0.14), solid(guard));
    d.Detail(d.Poly({{-0.1, -0.6}, {0.1, -0.48}}, false), Black);
    d.Detail(d.Poly({{-0.1, -0.48}, {0.1, -0.36}}, false), Black);
    d.Highlight(d.Poly({{-0.07, -0.02}, {-0.05, 0.55}}, false), blade);
}

void DiceMotif(const Pen& m) {
    // The seven corners are shared by the three faces, and c belongs to all of them. Moving a
    // corner here keeps the faces joined, and the side pips follow because they are placed from
    // the same points.
    const Pt top{0, -0.92}, l{-0.82, -0.48}, r{0.82, -0.48}, c{0, -0.04}, bl{-0.82, 0.45}, br{0.82, 0.45},
        b{0, 0.92};
    const int face = m.C(0), side = Or(m.C(1), m.C(0));
    m.Shape(m.Poly({top, r, c, l}), face);
    m.Shape(m.Poly({l, c, b, bl}), side);
    m.Shape(m.Poly({c, r, br, b}), side);
    const int pip = Or(m.C(2), Black);
    // The single top pip turns Red when the pips are Black, which includes an empty slot 2. Any
    // other pip colour is used on all three faces.
    m.Solid(m.Ellipse(0, -0.48, 0.16, 0.1), pip == Black ? Red : pip);
    // Turns face coordinates into picture coordinates: u runs from l to c and v from l down to bl,
    // both 0 to 1, so the pips follow the slant. For example (0.28, 0.28) lands at about (-0.59,
    // -0.10).
    auto onLeft = [&](double u, double v) { return l + (c - l) * u + (bl - l) * v; };
    // The same for the right face, starting at c, with u towards r and v towards b. Its middle pip
    // (0.5, 0.5) lands at (0.41, 0.22).
    auto onRight = [&](double u, double v) { return c + (r - c) * u + (b - c) * v; };
    auto pipAt = [&](Pt p) { m.Solid(m.Ellipse(p.x, p.y, 0.1, 0.12), pip); };
    for (auto [u, v] : {std::pair{0.28, 0.28}, {0.72, 0.72}}) pipAt(onLeft(u, v));
    for (auto [u, v] : {std::pair{0.25, 0.22}, {0.5, 0.5}, {0.75, 0.78}}) pipAt(onRight(u, v));
    m.Highlight(m.Poly({{-0.3, -0.62}, {0.0, -0.8}}, false), face);
}

void EyeMotif(const Pen& m) {
    // An open eye: lids tall enough that the white beside the iris holds the fill pen.
    const double open = 0.55;
    // A quadratic curve rises only half way to its control point, hence 2 * open: the lids peak at
    // y = -0.55 and 0.55.
    const Path lids =
        m.P().Move(-0.95, 0.0).Quad(0, -2 * open, 0.95, 0.0).Quad(0, 2 * open, -0.95, 0.0).Close().Build();
    m.Shape(lids, Or(m.C(1), White));
    if (m.C(0) == kNone) {
        // An open iris is line work over the white, so the corners of the eye are not cut off
        // from it into slivers; the pupil is solid pen work on top.
        m.Detail(m.Circle(0, 0, 0.36), Black);
        m.Solid(m.Circle(0, 0, 0.16), Black);
    } else {
        m.Clip(lids);
        m.Shape(m.Circle(0, 0, 0.36), m.C(0));
        SolidSpot(m, m.Circle(0, 0, 0.16), Black);
        m.Unclip();
    }
    // The upper lid is stroked again once the iris and pupil are in place, and the lashes then
    // start from it.
    m.Line(m.P().Move(-0.95, 0.0).Quad(0, -2 * open, 0.95, 0.0).Build());
    for (int i = -2; i <= 2; ++i) {
        // This is the lid's own curve written as a function of x, so each lash starts exactly on
        // it. For i = 1, x = 0.3 gives y of about -0.495 and a tip at (0.375, -0.735); the factor
        // 1.25 fans the lashes out. The 0.95 must match the eye corners used in the lid paths.
        const double x = i * 0.3, y = -open * (1 - x * x / (0.95 * 0.95));
        m.Line(m.Poly({{x, y}, {x * 1.25, y - 0.24}}, false));
    }
    m.Dot(0.13, -0.13, White);
    m.Highlight(m.P().Arc(0, 0, 0.27, Deg(120), Deg(170)).Build(), m.C(0));
}

void ShipWheelMotif(const Pen& m) {
    const int wood = m.C(0), hub = Or(m.C(1), m.C(0));
    for (int i = 0; i < 8; ++i) {
        const double a = Deg(22.5 + 45 * i);
        // Each spoke is two pieces, from the hub to 0.42 and from 0.68 to the handle, leaving out
        // the rim's width. No spoke line therefore crosses the rim, even when the wood has no
        // colour.
        m.Line(m.Poly({Polar({0, 0}, 0.2, a), Polar({0, 0}, 0.42, a)}, false));
        m.Line(m.Poly({Polar({0, 0}, 0.68, a), Polar({0, 0}, 0.82, a)}, false));
        const Pt k = Polar({0, 0}, 0.9, a);
        m.Shape(m.Circle(k.x, k.y, 0.09), wood);
    }
    PathBuilder ring = m.P();
    // Two full circles in one path make the rim. Both run in the same direction, so the inner one
    // becomes a hole only through the true passed to Shape.
    ring.Arc(0, 0, 0.7, 0, 2 * kPi).Close().Arc(0, 0, 0.42, 0, 2 * kPi).Close();
    m.Shape(ring.Build(), wood, true);
    m.Shape(m.Circle(0, 0, 0.2), hub);
    m.Highlight(m.P().Arc(0, 0, 0.56, Deg(200), Deg(240)).Build(), wood);
}

void CompassMotif(const Pen& m) {
    // Slot 2 falls back to slot 1, and the ring stays without a colour if both are empty.
    const int ring = Or(m.C(2), m.C(1));
    for (int i = 0; i < 4; ++i) {
        // The ticks sit on the diagonals, 45, 135, 225 and 315 degrees, between the four star
        // points. They start at the ring's outer edge, 0.74.
        const double a = Deg(45 + 90 * i);
        m.Line(m.Poly({Polar({0, 0}, 0.74, a), Polar({0, 0}, 0.9, a)}, false));
    }
    PathBuilder band = m.P();
    band.Arc(0, 0, 0.74, 0, 2 * kPi).Close().Arc(0, 0, 0.48, 0, 2 * kPi).Close();
    m.Shape(band.Build(), ring, true);
    // The star comes after the ring because its points reach 0.98 and have to cross over it.
    m.Shape(m.Star(0, 0, 4, 0.98, 0.3, -90), m.C(0));
    if (m.C(1) != kNone) m.Shape(m.Circle(0, 0, 0.16), m.C(1));
    // The needle's light stripe only shows on an inked star; on an open one it is line work.
    m.Detail(m.Poly({{0, -0.86}, {0, -0.4}}, false), m.C(0) == kNone ? Black : m.C(0) == White ? Red : White);
    m.Highlight(m.Poly({{-0.1, 0.35}, {-0.05, 0.7}}, false), m.C(0));
}

void KeyMotif(const Pen& m) {
    // The key is laid out upright, bow at the top and teeth at the lower right, and this pen tilts
    // the whole of it.
    const Pen k = m.Sub(Affine::Rotation(Deg(-35)));
    const int c = m.C(0);
    k.Shape(k.Rect(-0.11, -0.3, 0.11, 0.95, 0.04), c);
    // The teeth start at x = 0.11, the shaft's right side, so the two values must change together.
    // The step in to 0.3 between y = 0.68 and 0.78 separates the two teeth.
    k.Shape(k.Poly({{0.11, 0.55},
                    {0.42, 0.55},
                    {0.42, 0.68},
                    {0.3, 0.68},
                    {0.3, 0.78},
                    {0.42, 0.78},
                    {0.42, 0.92},
                    {0.11, 0.92}}),
            c);
    PathBuilder bow = k.P();
    // The bow reaches down to y = -0.18 and is drawn after the shaft, so it covers the shaft's top
    // end at -0.3.
    bow.Arc(0, -0.58, 0.4, 0, 2 * kPi).Close().Arc(0, -0.58, 0.13, 0, 2 * kPi).Close();
    k.Shape(bow.Build(), c, true);
    // The heart is centred in the bow's hole and takes the hole's radius, 0.13, as its size. An
    // empty slot 1 leaves the hole open.
    if (m.C(1) != kNone) k.Shape(k.Heart(0, -0.58, 0.13), m.C(1));
    k.Highlight(k.P().Arc(0, -0.58, 0.28, Deg(190), Deg(250)).Build(), c);
}

void LockHeartMotif(const Pen& m) {
    // A chunky shackle, wide enough to fill; its legs go down behind the heart.
    const double cy = -0.42, outer = 0.54, inner = 0.14;
    PathBuilder sh = m.P();
    // One continuous outline: up the outer left side, over the top, down the right, then back
    // along the inside. The inner arc runs from 0 to -kPi, against the outer one, so the path
    // never crosses itself and no hole rule is needed. The band is 0.54 - 0.14 = 0.4 thick.
    sh.Move(-outer, 0.0)
        .Line(-outer, cy)
        .Arc(0, cy, outer, kPi, 2 * kPi)
        .Line(outer, 0.0)
        .Line(inner, 0.0)
        .Line(inner, cy);
    sh.Arc(0, cy, inner, 0, -kPi).Line(-inner, 0.0).Close();
    m.Shape(sh.Build(), Or(m.C(1), Gray));
    m.Shape(m.Heart(0, 0.28, 0.72), m.C(0));
    // The keyhole's slot starts at y = 0.22, inside the round part added next, which reaches down
    // to 0.28, so the two join without a gap.
    m.Solid(m.P().Move(-0.05, 0.22).Line(-0.11, 0.5).Line(0.11, 0.5).Line(0.05, 0.22).Close().Build(), Black);
    SolidSpot(m, m.Circle(0, 0.16, 0.12), Black);
    m.Highlight(m.P().Move(-0.5, 0.1).Quad(-0.5, -0.06, -0.38, -0.14).Build(), m.C(0));
}

void CoffeeCupMotif(const Pen& m) {
    const int cup = m.C(0);
    for (double x : {-0.3, 0.0, 0.3})
        m.Line(m.P().Move(x, -0.45).Quad(x + 0.12, -0.6, x, -0.72).Quad(x - 0.12, -0.85, x, -0.95).Build());
    PathBuilder h = m.P();
    // The handle's ends, at x = 0.5 and 0.42, lie inside the cup's wall, so the cup is drawn later
    // to cover them.
    h.Move(0.5, -0.15)
        .Curve(1.0, -0.2, 1.0, 0.42, 0.42, 0.45)
        .Line(0.45, 0.3)
        .Curve(0.78, 0.28, 0.78, -0.02, 0.5, 0.0)
        .Close();
    m.Shape(h.Build(), cup);
    // The saucer comes before the cup, whose base at y = 0.7 then stands in front of it. Without a
    // colour of its own it takes the cup's.
    m.Shape(m.Ellipse(0, 0.72, 0.85, 0.18), Or(m.C(1), cup));
    m.Shape(m.P()
                .Move(-0.62, -0.35)
                .Line(0.62, -0.35)
                .Curve(0.62, 0.3, 0.45, 0.7, 0, 0.7)
                .Curve(-0.45, 0.7, -0.62, 0.3, -0.62, -0.35)
                .Close()
                .Build(),
            cup);
    // The coffee is always Brown. Its half width of 0.62 equals the cup's at the rim, y = -0.35,
    // so resizing one means resizing the other.
    m.Shape(m.Ellipse(0, -0.35, 0.62, 0.12), Brown);
    if (m.C(2) != kNone) m.Shape(m.Heart(0, 0.15, 0.28), m.C(2));
    m.Highlight(m.P().Move(-0.45, -0.12).Quad(-0.45, 0.25, -0.3, 0.45).Build(), cup);
}

void RocketMotif(const Pen& m) {
    const Pen r = m.Sub(Affine::Rotation(Deg(30)));
    const int body = Or(m.C(0), White), trim = Or(m.C(1), Red);
    // Flame and fins are drawn before the hull, which covers their upper parts. The flame is
    // Orange whatever the slots hold, and its tip comes to about y = 0.83, half way to the control
    // point.
    r.Shape(r.P().Move(-0.2, 0.6).Quad(0, 1.05, 0.2, 0.6).Close().Build(), Orange);
    r.Shape(r.Poly({{-0.25, -0.05}, {-0.72, 0.7}, {-0.18, 0.55}}), trim);
    r.Shape(r.Poly({{0.25, -0.05}, {0.72, 0.7}, {0.18, 0.55}}), trim);
    const Path hull = r.P()
                          .Move(0, -0.98)
                          .Curve(0.42, -0.65, 0.38, 0.2, 0.25, 0.62)
                          .Line(-0.25, 0.62)
                          .Curve(-0.38, 0.2, -0.42, -0.65, 0, -0.98)
                          .Close()
                          .Build();
    r.Shape(hull, body);
    r.Clip(hull);
    // The nose colour is a block reaching far past the hull on three sides, and the clip reduces
    // it to the tip. Only its lower edge shows as drawn, sagging from -0.55 to about -0.49 in the
    // middle.
    r.Shape(r.P().Move(-1, -0.55).Quad(0, -0.42, 1, -0.55).Line(1, -1.2).Line(-1, -1.2).Close().Build(),
            trim);
    r.Unclip();
    r.Shape(r.Circle(0, -0.12, 0.17), Or(m.C(2), Aqua));
    r.Highlight(r.P().Move(-0.22, 0.05).Quad(-0.25, 0.3, -0.2, 0.45).Build(), body);
}

void MusicNoteMotif(const Pen& m) {
    const int c = m.C(0);
    // Beam and stems are one outlined part, solid pen work: too narrow to fill.
    const double yb0 = -0.3 - 0.3 * (0.14 / 1.14), yb1 = -0.3 - 0.3 * (1.0 / 1.14);
    // The inner corners yb0 and yb1 lie on the beam's underside, which climbs 0.3 over a width of
    // 1.14. The left stem's inner side is 0.14 along it, giving about -0.337, and the right one's
    // is 1.0 along, giving about -0.563. If the beam's slope changes, both have to be worked out
    // again.
    const Path stems = m.Poly({{-0.42, 0.55},
                               {-0.42, -0.55},
                               {0.72, -0.85},
                               {0.72, 0.3},
                               {0.58, 0.3},
                               {0.58, yb1},
                               {-0.28, yb0},
                               {-0.28, 0.55}});
    // Beam and stems turn Black for an empty or White slot, but the heads below use the slot as it
    // is, so they can stay open.
    const int ink = c == kNone || c == White ? Black : c;
    m.Fill(stems, kClear);
    m.Line(stems);
    m.Solid(m.Poly({{-0.42, -0.55}, {0.72, -0.85}, {0.72, -0.6}, {-0.42, -0.3}}), ink);
    // The stems start slightly below the beam's upper edge, at -0.5 and -0.78, so their square
    // tops do not poke out above its slope.
    m.Solid(m.Rect(-0.42, -0.5, -0.28, 0.55), ink);
    m.Solid(m.Rect(0.58, -0.78, 0.72, 0.3), ink);
    m.Shape(m.Ellipse(-0.58, 0.6, 0.3, 0.22, -22), c);
    m.Shape(m.Ellipse(0.42, 0.35, 0.3, 0.22, -22), c);
    m.Highlight(m.P().Arc(-0.58, 0.6, 0.16, Deg(190), Deg(250)).Build(), c);
    m.Highlight(m.P().Arc(0.42, 0.35, 0.16, Deg(190), Deg(250)).Build(), c);
}

void SpiderWebMotif(const Pen& m) {
    const Pt c{-0.05, -0.1};
    for (int i = 0; i < 8; ++i) m.Line(m.Poly({c, Polar(c, 0.92, Deg(i * 45 + 10))}, false));
    for (double r : {0.32, 0.58, 0.86}) {
        PathBuilder b = m.P();
        for (int i = 0; i <= 8; ++i) {
            const Pt a = Polar(c, r, Deg(i * 45 + 10)), bb = Polar(c, r, Deg((i + 1) * 45 + 10));
            // The middle of each straight piece is pulled 12% towards the centre and used as the
            // control point, which makes the thread sag inwards. On the 0.58 ring the control
            // point is about 0.47 from the centre and the thread's middle about 0.50.
            const Pt mid = Lerp(Lerp(a, bb, 0.5), c, 0.12);
            if (i == 0) b.Move(a.x, a.y);
            // Eight curves make the ring. The last one, i = 7, ends at 370 degrees, the same point
            // as the start at 10.
            if (i < 8) b.Quad(mid.x, mid.y, bb.x, bb.y);
        }
        m.Line(b.Build());
    }
    // The spider's thread ends at y = 0.42, inside the small upper circle of the body drawn next,
    // so its end is hidden.
    m.Line(m.Poly({{0.62, -0.98}, {0.62, 0.42}}, false));
    SolidSpot(m, m.Blob({{{0.62, 0.62, 0.22}, {0.62, 0.38, 0.12}}}), Or(m.C(0), Black));
    for (int s : {-1, 1})
        for (double y : {0.5, 0.62, 0.74})
            m.Line(m.Poly({{0.62 + s * 0.2, y}, {0.62 + s * 0.38, y + (y - 0.62) * 1.5 - 0.06}}, false));
    if (m.C(1) != kNone) m.Dot(0.62, 0.68, m.C(1));
}

void GhostMotif(const Pen& m) {
    PathBuilder b = m.P();
    // The outline goes up the left side, over the round head and down to the right corner of the
    // hem. The loop continues from there.
    b.Move(-0.68, 0.82).Line(-0.68, -0.2).Arc(0, -0.2, 0.68, kPi, 2 * kPi).Line(0.68, 0.82);
    for (int i = 0; i < 4; ++i) {
        // The hem is four scallops running right to left, each 0.34 wide. Together they span 1.36,
        // twice the half width of 0.68, so the last ends at the starting corner; a new count or
        // width has to keep that product.
        const double x0 = 0.68 - i * 0.34;
        b.Quad(x0 - 0.17, 0.6, x0 - 0.34, 0.82);
    }
    m.Shape(b.Close().Build(), Or(m.C(0), White));
    SolidSpot(m, m.Ellipse(-0.25, -0.2, 0.13, 0.2), Black);
    SolidSpot(m, m.Ellipse(0.25, -0.2, 0.13, 0.2), Black);
    m.Solid(m.Ellipse(0, 0.22, 0.08, 0.12), Black);
    if (m.C(1) != kNone) {
        m.Dot(-0.45, 0.08, m.C(1));
        m.Dot(0.45, 0.08, m.C(1));
    }
    m.Highlight(m.P().Arc(0, -0.2, 0.5, Deg(200), Deg(240)).Build(), Or(m.C(0), White));
}

void IceCreamMotif(const Pen& m) {
    const Path cone = m.Poly({{-0.45, 0.0}, {0.45, 0.0}, {0, 0.98}});
    m.Shape(cone, Or(m.C(2), Orange));
    // Waffle lines from the rim to the sides, kept inside the cone.
    auto left = [](double t) { return Pt{-0.45 + 0.45 * t, 0.98 * t}; };
    auto right = [](double t) { return Pt{0.45 - 0.45 * t, 0.98 * t}; };
    auto rim = [](double s) { return Pt{-0.45 + 0.9 * s, 0.0}; };
    // Cuts 18% off each end of a line, which keeps the strokes away from the cone's outline.
    auto inset = [](Pt a, Pt b) { return std::vector<Pt>{Lerp(a, b, 0.18), Lerp(a, b, 0.82)}; };
    for (double s : {0.3, 0.65}) {
        // For s = 0.3 the line goes from (-0.18, 0) on the rim towards (0.12, 0.72) on the right
        // side before it is shortened. The next call mirrors it with 1.0 - s and left, so the two
        // sets cross.
        m.Detail(m.Poly(inset(rim(s), right(1.0 - s * 0.9)), false), Brown);
        m.Detail(m.Poly(inset(rim(1.0 - s), left(1.0 - s * 0.9)), false), Brown);
    }
    // The scoops follow the cone to cover its rim. The lower pair takes the top scoop's colour
    // when slot 1 is empty.
    m.Shape(m.Blob({{{-0.25, -0.15, 0.32}, {0.25, -0.15, 0.32}, {0, -0.2, 0.3}}}), Or(m.C(1), m.C(0)));
    m.Shape(m.Circle(0, -0.58, 0.34), m.C(0));
    SolidSpot(m, m.Circle(0.05, -0.95 + 0.08, 0.1), Red);
    m.Highlight(m.P().Arc(0, -0.58, 0.22, Deg(200), Deg(250)).Build(), m.C(0));
}

void UmbrellaMotif(const Pen& m) {
    // The shaft starts at y = -0.1, under the canopy drawn next. The arc goes from kPi down to 0,
    // which with y downwards passes below its centre and forms the hook.
    m.Line(m.P().Move(0, -0.1).Line(0, 0.75).Arc(0.15, 0.75, 0.15, kPi, 0).Build());
    const Path canopy = m.P()
                            .Move(-0.95, 0.0)
                            .Curve(-0.95, -0.6, -0.5, -0.9, 0, -0.9)
                            .Curve(0.5, -0.9, 0.95, -0.6, 0.95, 0.0)
                            .Quad(0.71, -0.15, 0.48, 0.0)
                            .Quad(0.24, -0.15, 0, 0.0)
                            .Quad(-0.24, -0.15, -0.48, 0.0)
                            .Quad(-0.71, -0.15, -0.95, 0.0)
                            .Close()
                            .Build();
    m.Shape(canopy, m.C(0));
    // Two equal colours count as one, and so do two empty slots.
    if (m.C(1) == kNone || m.C(1) == m.C(0)) {
        // One colour: the ribs are line work over a single canopy, not slivers of their own.
        for (int s : {-1, 1})
            m.Detail(m.P().Move(s * 0.48, 0.0).Quad(s * 0.42, -0.55, 0, -0.88).Build(), Black);
    } else {
        m.Clip(canopy);
        const int alt = m.C(1);
        // The two coloured panels overshoot the canopy, from y = -0.95 to 0.1, and the clip gives
        // them its top and its scalloped hem. Their outer corners use x = -0.48 and 0.48, where
        // the scallops meet.
        m.Shape(m.P().Move(-0.48, 0.1).Quad(-0.45, -0.6, 0, -0.95).Quad(-0.2, -0.5, 0, 0.1).Close().Build(),
                alt);
        m.Shape(m.P().Move(0.48, 0.1).Quad(0.45, -0.6, 0, -0.95).Quad(0.2, -0.5, 0, 0.1).Close().Build(),
                alt);
        m.Unclip();
    }
    m.Line(m.Poly({{0, -0.9}, {0, -1.0}}, false));
    m.Highlight(m.P().Move(-0.78, -0.2).Quad(-0.75, -0.5, -0.55, -0.68).Build(), m.C(0));
}

void BalloonMotif(const Pen& m) {
    // The ropes end at y = 0.62, just below the basket's top edge at 0.6, so the basket has to be
    // drawn after them.
    for (int s : {-1, 1}) m.Line(m.Poly({{s * 0.3, 0.38}, {s * 0.2, 0.62}}, false));
    m.Shape(m.Rect(-0.26, 0.6, 0.26, 0.95, 0.05), Or(m.C(2), Brown));
    const Path env = m.P()
                         .Move(0, 0.42)
                         .Curve(-0.3, 0.3, -0.75, -0.1, -0.75, -0.45)
                         .Curve(-0.75, -0.8, -0.4, -0.98, 0, -0.98)
                         .Curve(0.4, -0.98, 0.75, -0.8, 0.75, -0.45)
                         .Curve(0.75, -0.1, 0.3, 0.3, 0, 0.42)
                         .Close()
                         .Build();
    m.Shape(env, m.C(0));
    m.Clip(env);
    // The middle panel runs past the envelope at both ends, to y = 0.5 and -1.0, and is clipped to
    // it. It is drawn even when slot 1 is empty, in the main colour.
    m.Shape(m.P()
                .Move(-0.1, 0.5)
                .Quad(-0.32, -0.4, -0.15, -1.0)
                .Line(0.15, -1.0)
                .Quad(0.32, -0.4, 0.1, 0.5)
                .Close()
                .Build(),
            Or(m.C(1), m.C(0)));
    m.Unclip();
    m.Highlight(m.P().Move(-0.55, -0.35).Quad(-0.55, -0.65, -0.35, -0.8).Build(), m.C(0));
}

}  // namespace

// Appends one entry for each motif and leaves what is already in the list untouched. A new motif
// function has no effect until it gets a line here.
void RegisterObjects(std::vector<MotifInfo>& out) {
    out.push_back({"dagger", "Dagger", DaggerMotif});
    out.push_back({"dice", "Dice", DiceMotif});
    out.push_back({"eye", "Eye", EyeMotif});
    out.push_back({"ship_wheel", "ShipWheel", ShipWheelMotif});
    out.push_back({"compass", "Compass", CompassMotif});
    out.push_back({"key", "Key", KeyMotif});
    out.push_back({"lock_heart", "LockHeart", LockHeartMotif});
    out.push_back({"coffee_cup", "Coffee", CoffeeCupMotif});
    out.push_back({"rocket", "Rocket", RocketMotif});
    out.push_back({"music_note", "Music", MusicNoteMotif});
    out.push_back({"spider_web", "SpiderWeb", SpiderWebMotif});
    out.push_back({"ghost", "Ghost", GhostMotif});
    out.push_back({"ice_cream", "IceCream", IceCreamMotif});
    out.push_back({"umbrella", "Umbrella", UmbrellaMotif});
    out.push_back({"balloon", "Balloon", BalloonMotif});
}

}  // namespace designs
