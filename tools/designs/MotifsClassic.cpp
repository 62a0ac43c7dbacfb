// Classic flash motifs: hearts, stars, anchors, skulls, roses and friends.
#include <cmath>

#include "tools/designs/MotifLibrary.h"
#include "tools/designs/SolidParts.h"

namespace designs {
namespace {

constexpr double kPi = std::numbers::pi;

void HeartMotif(const Pen& m) {
    m.Shape(m.Heart(0, 0.02, 1.0), m.C(0));
    // Both conditions matter: Shape draws an outline for kNone, so without the colour test variant
    // 1 would still show an empty inner heart.
    if (m.variant == 1 && m.C(1) != kNone) {  // a smaller heart inside
        m.Shape(m.Heart(0, 0.02, 0.5), m.C(1));
    }
    // The last argument names the colour under the line: Highlight draws nothing over white,
    // yellow or an unfilled area, so the heart's own colour is passed.
    m.Highlight(m.P().Move(-0.72, -0.2).Curve(-0.72, -0.45, -0.55, -0.62, -0.35, -0.62).Build(), m.C(0));
}

void StarMotif(const Pen& m) {
    // The centre sits 0.08 low because a five-pointed star reaches 0.98 up but just 0.98 * cos 36
    // = 0.79 down. With the shift it spans about -0.90 to 0.87.
    m.Shape(m.Star(0, 0.08, 5, 0.98, 0.45), m.C(0));
    // Both radii shrink to about 0.51 of the outer star's, so the inner edges run parallel to the
    // outer ones. Change the two pairs together.
    if (m.C(1) != kNone) m.Shape(m.Star(0, 0.08, 5, 0.5, 0.23), m.C(1));
    m.Highlight(m.Poly({{-0.1, -0.55}, {0.0, -0.72}}, false), m.C(0));
}

void DiamondMotif(const Pen& m) {
    const Pt tl{-0.55, -0.58}, tr{0.55, -0.58}, r{0.95, -0.15}, l{-0.95, -0.15}, b{0, 0.92};
    const Pt gl{-0.32, -0.15}, gr{0.32, -0.15};
    // Without a second colour all facets share the first, and just their outlines tell them apart.
    const int a = m.C(0), c = m.C(1) == kNone ? m.C(0) : m.C(1);
    // The six facets are built from the same eight named points and tile the whole stone, so no
    // base fill lies beneath. Facets that meet along an edge take different slots; keep that
    // alternation when adding one.
    m.Shape(m.Poly({tl, tr, gr, gl}), c);  // table
    m.Shape(m.Poly({l, tl, gl}), a);       // crown facets
    m.Shape(m.Poly({tr, r, gr}), a);
    m.Shape(m.Poly({l, gl, b}), c);  // pavilion facets
    m.Shape(m.Poly({gl, gr, b}), a);
    m.Shape(m.Poly({gr, r, b}), c);
    m.Highlight(m.Poly({{-0.3, -0.45}, {0.05, -0.45}}, false), c);
}

// The disc of radius R round the origin, less the disc of radius R2 round bc. The law of cosines
// gives the half angles alpha and beta at which the two circles cross, seen from either centre.
// The circles must really cross, |R - R2| < d < R + R2; otherwise acos gets a value outside [-1,
// 1] and returns NaN, and d = 0 divides by zero.
Path Crescent(const Pen& m, double R, Pt bc, double R2) {
    const double d = Length(bc), phi = std::atan2(bc.y, bc.x);
    const double alpha = std::acos((R * R + d * d - R2 * R2) / (2 * R * d));
    const double beta = std::acos((R2 * R2 + d * d - R * R) / (2 * R2 * d));
    PathBuilder b = m.P();
    // The long way round the outer circle, from one crossing to the other. For the moon, d = 0.474
    // and alpha is about 53 degrees, so the arc covers about 254.
    b.Arc(0, 0, R, phi + alpha, phi + 2 * kPi - alpha);
    // Starts at the crossing where the first arc ended and runs backwards, its end angle being the
    // smaller. That direction makes the edge hollow; swapping the angles would break the join.
    b.Arc(bc.x, bc.y, R2, phi + kPi + beta, phi + kPi - beta);
    return b.Close().Build();
}

void MoonMotif(const Pen& m) {
    m.Shape(Crescent(m, 0.9, {0.42, -0.22}, 0.72), m.C(0));
    if (m.variant == 1) {  // sleepy face on the inner edge
        m.Detail(m.P().Move(-0.62, -0.12).Quad(-0.5, -0.02, -0.4, -0.14).Build(), Black);
        m.Detail(m.P().Move(-0.52, 0.3).Quad(-0.42, 0.4, -0.3, 0.36).Build(), Black);
    }
    // Without a second colour the stars still appear, as outlines.
    const int sc = m.C(1) == kNone ? kNone : m.C(1);
    // In the crescent's hollow, clear of it: a star laid over its edge left a blob of ink.
    m.Shape(m.Star(0.48, 0.12, 5, 0.22, 0.095), sc);
    m.Shape(m.Star(0.72, -0.62, 4, 0.16, 0.06), sc);
    m.Highlight(m.P().Arc(0, 0, 0.68, Deg(150), Deg(200)).Build(), m.C(0));
}

void SunMotif(const Pen& m) {
    // The rays stand on a broad ring around the face, so they are one area wide enough to fill.
    m.Shape(m.Star(0, 0, 10, 0.98, 0.74, -90), m.C(1) == kNone ? m.C(0) : m.C(1));
    // Covers the middle of the ray star. Its valleys lie at 0.74, so the visible ring is at least
    // 0.30 wide; a bigger face would narrow it.
    m.Shape(m.Circle(0, 0, 0.44), m.C(0));
    // Variant 2 leaves the face blank; other values get eyes and a smile.
    if (m.variant != 2) {
        m.Dot(-0.16, -0.08, Black);
        m.Dot(0.16, -0.08, Black);
        m.Detail(m.P().Move(-0.19, 0.12).Quad(0, 0.29, 0.19, 0.12).Build(), Black);
    }
    m.Highlight(m.P().Arc(0, 0, 0.33, Deg(200), Deg(250)).Build(), m.C(0));
}

void BoltMotif(const Pen& m) {
    m.Shape(m.Poly({{-0.12, -0.95},
                    {0.58, -0.95},
                    {0.22, -0.22},
                    {0.62, -0.22},
                    {-0.38, 0.97},
                    {-0.08, 0.1},
                    {-0.5, 0.1}}),
            m.C(0));
    m.Highlight(m.Poly({{0.02, -0.82}, {-0.2, -0.15}}, false), m.C(0));
}

void CrownMotif(const Pen& m) {
    m.Shape(m.Poly({{-0.8, 0.35},
                    {-0.92, -0.55},
                    {-0.42, -0.08},
                    {0, -0.78},
                    {0.42, -0.08},
                    {0.92, -0.55},
                    {0.8, 0.35}}),
            m.C(0));
    // Starts at 0.25, above the body's lower edge at 0.35, so the band covers that edge and no gap
    // opens between the two.
    m.Shape(m.Rect(-0.84, 0.25, 0.84, 0.7, 0.06), m.C(1) == kNone ? m.C(0) : m.C(1));
    // The balls on the points are too small to fill: solid pen work.
    const int ball = m.C(0) == kNone || m.C(0) == White ? Black : m.C(0);
    // Each centre lies 0.07 or 0.08 above its point, less than the 0.1 radius, so the balls sit on
    // the tips instead of floating over them.
    for (Pt p : {Pt{-0.92, -0.62}, Pt{0, -0.86}, Pt{0.92, -0.62}})
        SolidSpot(m, m.Circle(p.x, p.y, 0.1), ball);
    const int jewel = m.C(2) == kNone ? Red : m.C(2);
    m.Dot(-0.45, 0.47, jewel);
    // Keeps the middle jewel different from its neighbours: red by default gives red, aqua, red,
    // while a green slot gives green, red, green.
    m.Dot(0, 0.47, jewel == Red ? Aqua : Red);
    m.Dot(0.45, 0.47, jewel);
    m.Highlight(m.Poly({{-0.55, 0.12}, {-0.62, -0.2}}, false), m.C(0));
}

void AnchorMotif(const Pen& m) {
    const int c = m.C(0);
    m.Line(m.Circle(0, -0.74, 0.17));
    // Arms: a thick arc with pointed flukes.
    PathBuilder arms = m.P();
    // Angles grow clockwise because y points down, so 160 to 20 degrees passes through the bottom.
    // The path then goes out to the right fluke and in again, returns along the inner arc in the
    // opposite direction, and closes through the left fluke.
    arms.Arc(0, 0.05, 0.86, Deg(160), Deg(20)).Line(0.98, -0.12).Line(0.62, 0.2);
    arms.Arc(0, 0.05, 0.6, Deg(14), Deg(166)).Line(-0.98, -0.12).Close();
    m.Shape(arms.Build(), c);
    m.Shape(m.Rect(-0.15, -0.58, 0.15, 0.72, 0.05), c);
    m.Shape(m.Rect(-0.52, -0.46, 0.52, -0.2, 0.1), c);
    // Comes after the shaft and crossbar so that it lies over them. It starts at the ring's lowest
    // point, -0.74 + 0.17, and is left out when the second slot is empty.
    if (m.C(1) != kNone) {  // rope around the shaft
        m.Detail(m.P()
                     .Move(-0.12, -0.74 + 0.17)
                     .Curve(-0.55, -0.2, 0.5, 0.0, -0.3, 0.3)
                     .Curve(-0.7, 0.5, 0.3, 0.55, 0.45, 0.75)
                     .Build(),
                 m.C(1));
    }
    m.Highlight(m.Poly({{-0.05, -0.1}, {-0.05, 0.4}}, false), c);
}

void CherryMotif(const Pen& m) {
    // The stalks go first, since their lower ends lie inside the cherries (0.3 against a fruit top
    // of 0.16 on the left) and filled fruit hides them. Both meet at (0.12, -0.78), which is also
    // the base of the leaf.
    m.Line(m.P().Move(-0.38, 0.3).Curve(-0.3, -0.2, -0.05, -0.55, 0.12, -0.78).Build());
    m.Line(m.P().Move(0.4, 0.36).Curve(0.35, -0.1, 0.2, -0.5, 0.12, -0.78).Build());
    m.Shape(m.Leaf({0.12, -0.78}, {0.74, -0.7}, 0.5, -0.08), m.C(1) == kNone ? Green : m.C(1));
    m.Shape(m.Circle(-0.4, 0.5, 0.34), m.C(0));
    m.Shape(m.Circle(0.42, 0.56, 0.34), m.C(0));
    m.Highlight(m.P().Arc(-0.4, 0.5, 0.22, Deg(200), Deg(260)).Build(), m.C(0));
    m.Highlight(m.P().Arc(0.42, 0.56, 0.22, Deg(200), Deg(260)).Build(), m.C(0));
}

void HorseshoeMotif(const Pen& m) {
    PathBuilder b = m.P();
    // From 208 degrees through the bottom to -28, which leaves 124 degrees open at the top. The
    // inner arc retraces the same angles backwards, making one closed band.
    b.Arc(0, -0.02, 0.88, Deg(208), Deg(-28)).Line(0.48, -0.28);
    b.Arc(0, -0.02, 0.5, Deg(-28), Deg(208)).Close();
    m.Shape(b.Build(), m.C(0));
    for (double a : {200.0, 160.0, 20.0, -20.0}) {
        // 0.69 is midway between the inner radius 0.5 and the outer 0.88; move the nails if either
        // changes.
        const Pt p = Polar({0, -0.02}, 0.69, Deg(a));
        m.Dot(p.x, p.y, Black);
    }
    if (m.C(1) != kNone) m.Shape(m.Star(0, -0.1, 5, 0.3, 0.13), m.C(1));
    m.Highlight(m.P().Arc(0, -0.02, 0.77, Deg(120), Deg(150)).Build(), m.C(0));
}

void BowlingBallMotif(const Pen& m) {
    m.Shape(m.Circle(0, 0, 0.86), m.C(0));
    m.Dot(-0.22, -0.38, Black);
    m.Dot(0.12, -0.45, Black);
    m.Dot(-0.02, -0.15, Black);
    // Follows the lower left rim, away from the finger holes in the upper half.
    m.Highlight(m.P().Arc(0, 0, 0.66, Deg(130), Deg(175)).Build(), m.C(0));
}

// Drawn in pen lines throughout, so the colour slots and the highlight flag have no effect on it.
void PalmTreeMotif(const Pen& m) {
    // Trunk: two curves meeting at the crown, with bark rings.
    m.Line(m.P().Move(-0.06, 0.66).Curve(0.0, 0.2, -0.02, -0.2, 0.12, -0.5).Build());
    m.Line(m.P().Move(0.24, 0.66).Curve(0.26, 0.2, 0.22, -0.2, 0.3, -0.48).Build());
    for (double t : {0.45, 0.2, -0.08})
        m.Line(m.Poly({{0.0 + t * -0.05, t}, {0.24 + t * -0.02, t - 0.03}}, false));
    // Fronds.
    const Pt top{0.2, -0.52};
    // The two upper fronds go out to a tip and come back to the crown, enclosing a sliver; the two
    // lower ones are single strokes.
    m.Line(m.P().Move(top.x, top.y).Quad(-0.3, -0.95, -0.85, -0.45).Quad(-0.4, -0.62, top.x, top.y).Build());
    m.Line(m.P().Move(top.x, top.y).Quad(0.6, -1.0, 0.95, -0.45).Quad(0.6, -0.65, top.x, top.y).Build());
    m.Line(m.P().Move(top.x, top.y).Quad(-0.45, -0.42, -0.62, 0.05).Build());
    m.Line(m.P().Move(top.x, top.y).Quad(0.75, -0.4, 0.86, 0.05).Build());
    // Island and sea.
    m.Line(m.P().Move(-0.7, 0.8).Quad(0.1, 0.5, 0.9, 0.8).Build());
    // One run of waves on either side, with a gap between -0.3 and 0.3 under the island.
    m.Line(m.P().Move(-0.9, 0.93).Quad(-0.75, 0.86, -0.6, 0.93).Quad(-0.45, 0.86, -0.3, 0.93).Build());
    m.Line(m.P().Move(0.3, 0.93).Quad(0.45, 0.86, 0.6, 0.93).Quad(0.75, 0.86, 0.9, 0.93).Build());
}

void SkullMotif(const Pen& m) {
    PathBuilder b = m.P();
    // Sweeps 240 degrees over the top, ending at x = 0.65 on either side. The straight lines then
    // step in to 0.5 at the cheeks and 0.42 at the jaw.
    b.Arc(0, -0.18, 0.75, Deg(150), Deg(390))
        .Line(0.5, 0.38)
        .Line(0.42, 0.86)
        .Line(-0.42, 0.86)
        .Line(-0.5, 0.38)
        .Close();
    m.Shape(b.Build(), m.C(0));
    // An empty slot and an explicit black take the same path below, with slightly smaller sockets
    // than a coloured one gets.
    const int socket = m.C(1) == kNone ? Black : m.C(1);
    // Black sockets are solid pen work; coloured ones are wide enough to fill.
    for (int s : {-1, 1}) {
        if (socket == Black)
            SolidSpot(m, m.Ellipse(s * 0.31, -0.08, 0.22, 0.2), Black);
        else
            m.Shape(m.Ellipse(s * 0.32, -0.1, 0.26, 0.24), socket);
    }
    m.Solid(m.Poly({{0, 0.16}, {0.1, 0.33}, {-0.1, 0.33}}), Black);
    // The seam between the teeth; the three strokes after it cross it from 0.5 to 0.72.
    m.Detail(m.Poly({{-0.3, 0.56}, {0.3, 0.56}}, false), Black);
    for (double x : {-0.15, 0.0, 0.15}) m.Detail(m.Poly({{x, 0.5}, {x, 0.72}}, false), Black);
    m.Highlight(m.P().Arc(0, -0.18, 0.58, Deg(200), Deg(240)).Build(), m.C(0));
}

void RoseMotif(const Pen& m) {
    const int leaf = m.C(1) == kNone ? Green : m.C(1);
    // Leaves come before the bloom, which hides their bases: they start at y = 0.35, while the
    // bloom reaches down to about 0.47. The bend changes sign to mirror them.
    m.Shape(m.Leaf({-0.2, 0.35}, {-0.95, 0.72}, 0.42, 0.05), leaf);
    m.Shape(m.Leaf({0.2, 0.35}, {0.95, 0.72}, 0.42, -0.05), leaf);
    std::vector<Pt> rim;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart from the top. Radii alternate between 0.72 and 0.64, which
        // Smooth turns into five soft lobes; the count must stay even or two equal radii would
        // meet at the wrap. The factor 0.92 flattens the bloom a little.
        const double a = 2 * kPi * i / 10 - kPi / 2;
        const double rr = i % 2 ? 0.64 : 0.72;
        rim.push_back({rr * std::cos(a), -0.12 + rr * 0.92 * std::sin(a)});
    }
    m.Shape(m.Smooth(rim), m.C(0));
    // The swirl of petals in the middle.
    m.Detail(m.P()
                 .Move(-0.05, -0.2)
                 .Curve(0.15, -0.32, 0.3, -0.12, 0.12, 0.0)
                 .Curve(-0.1, 0.12, -0.34, -0.04, -0.22, -0.3)
                 .Curve(-0.1, -0.5, 0.3, -0.52, 0.42, -0.22)
                 .Build(),
             Black);
    m.Detail(m.P().Move(-0.48, 0.05).Quad(-0.2, 0.42, 0.4, 0.18).Build(), Black);
    m.Highlight(m.P().Move(-0.5, -0.35).Quad(-0.45, -0.55, -0.25, -0.62).Build(), m.C(0));
}

}  // namespace

// Each entry is an id, a label and a draw function. FindMotif compares the id, so renaming one
// cuts off recipes that use it.
void RegisterClassic(std::vector<MotifInfo>& out) {
    out.push_back({"heart", "Heart", HeartMotif});
    out.push_back({"star", "Star", StarMotif});
    out.push_back({"diamond", "Diamond", DiamondMotif});
    out.push_back({"moon", "Moon", MoonMotif});
    out.push_back({"sun", "Sun", SunMotif});
    out.push_back({"lightning_bolt", "Bolt", BoltMotif});
    out.push_back({"crown", "Crown", CrownMotif});
    out.push_back({"anchor", "Anchor", AnchorMotif});
    out.push_back({"cherry", "Cherry", CherryMotif});
    out.push_back({"horseshoe", "Horseshoe", HorseshoeMotif});
    out.push_back({"bowling_ball", "BowlingBall", BowlingBallMotif});
    out.push_back({"palm_tree", "PalmTree", PalmTreeMotif});
    out.push_back({"skull", "Skull", SkullMotif});
    out.push_back({"rose", "Rose", RoseMotif});
}

}  // namespace designs
