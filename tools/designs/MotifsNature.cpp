// Animals, plants, weather and landscapes.
#include <cmath>

#include "tools/designs/MotifLibrary.h"
#include "tools/designs/SolidParts.h"

namespace designs {
namespace {

// Draws the nature motifs from fixed coordinates in a square of about -1 to 1 on both axes, with y
// growing downwards. Each function reads its colours from the Pen by slot, puts a fallback in for
// some empty slots, then paints its parts from back to front, so the order of the calls decides
// what covers what. Marks that must stay inside a part are drawn between Clip and Unclip, and each
// motif ends with a highlight in the colour of the part it lies on. The functions share no state
// with one another; RegisterNature appends them to the catalogue, which is how they are reached.
constexpr double kPi = std::numbers::pi;

// Only kNone counts as empty, so White passes through and callers that cannot use it test for it
// themselves. The result can still be kNone when the fallback is another empty slot, as in
// Or(m.C(1), m.C(0)).
int Or(int c, int fallback) {
    return c == kNone ? fallback : c;
}

void SwallowMotif(const Pen& m) {
    // The back keeps whatever slot 0 holds, kNone included, while the belly is sure to have a
    // colour.
    const int back = m.C(0), belly = Or(m.C(1), Red);
    // Forked tail, lower wing, body, upper wing: back to front.
    m.Shape(m.Poly({{0.15, 0.2}, {0.95, 0.42}, {0.6, 0.38}, {0.82, 0.85}, {0.05, 0.42}}), back);
    // Drawn before the body because its root, the closing edge from (0.15, 0.25) to (-0.15, 0.1),
    // lies inside the body and has to be covered by it.
    m.Shape(m.P().Move(-0.15, 0.1).Quad(-0.2, 0.55, -0.72, 0.8).Quad(-0.2, 0.78, 0.15, 0.25).Close().Build(),
            back);
    const Path body = m.P()
                          .Move(-0.9, -0.2)
                          .Quad(-0.75, -0.5, -0.45, -0.42)
                          .Quad(0.1, -0.25, 0.35, 0.25)
                          .Quad(-0.2, 0.32, -0.55, 0.05)
                          .Quad(-0.7, -0.05, -0.9, -0.2)
                          .Close()
                          .Build();
    m.Shape(body, back);
    m.Clip(body);
    // The belly patch is larger than the bird on purpose: its corner at (-0.9, 0.4) is well below
    // the body. The clip trims it, so its lower edge follows the body exactly; only the upper edge
    // is shaped here.
    m.Shape(m.P()
                .Move(-0.95, -0.1)
                .Quad(-0.5, -0.15, -0.2, -0.02)
                .Quad(0.1, 0.1, 0.4, 0.3)
                .Line(-0.9, 0.4)
                .Close()
                .Build(),
            belly);
    m.Unclip();
    // The upper wing rises to y = -0.92, far outside the body, so it has to wait for Unclip.
    // Coming after the body, it also lies over the back.
    m.Shape(m.P()
                .Move(-0.3, -0.28)
                .Quad(0.2, -0.95, 0.98, -0.92)
                .Quad(0.5, -0.6, 0.22, -0.02)
                .Quad(-0.05, -0.1, -0.3, -0.28)
                .Close()
                .Build(),
            back);
    m.Solid(m.Poly({{-0.9, -0.24}, {-1.0, -0.17}, {-0.88, -0.13}}), Black);
    m.Dot(-0.65, -0.27, White);
    m.Highlight(m.P().Move(0.05, -0.45).Quad(0.35, -0.75, 0.7, -0.82).Build(), back);
}

void ButterflyMotif(const Pen& m) {
    // An empty slot 1 repeats the upper wing's colour. The spot gets no fallback, because kNone
    // there means no spots are drawn.
    const int up = m.C(0), low = Or(m.C(1), m.C(0)), spot = m.C(2);
    // Multiplying x by s mirrors one set of coordinates, so both halves stay symmetrical: the
    // wing's 0.95 becomes -0.95 on the left. The lower wing goes first in each half, so the upper
    // one overlaps it.
    for (int s : {-1, 1}) {
        m.Shape(m.P()
                    .Move(0, 0.05)
                    .Curve(s * 0.3, 0.2, s * 0.85, 0.25, s * 0.7, 0.65)
                    .Curve(s * 0.55, 0.95, s * 0.15, 0.7, 0, 0.2)
                    .Close()
                    .Build(),
                low);
        const Path wing = m.P()
                              .Move(0, -0.02)
                              .Curve(s * 0.2, -0.7, s * 1.0, -0.95, s * 0.95, -0.42)
                              .Curve(s * 0.92, -0.05, s * 0.4, 0.15, 0, 0.1)
                              .Close()
                              .Build();
        m.Shape(wing, up);
        if (spot != kNone) m.Shape(m.Circle(s * 0.58, -0.45, 0.17), spot);
    }
    // The body comes after both halves to hide the seam at x = 0. The wings meet there between y =
    // -0.02 and 0.2, and the ellipse spans -0.4 to 0.6.
    m.Solid(m.Ellipse(0, 0.1, 0.07, 0.5), Black);
    m.Line(m.P().Move(-0.03, -0.38).Quad(-0.1, -0.7, -0.3, -0.82).Build());
    m.Line(m.P().Move(0.03, -0.38).Quad(0.1, -0.7, 0.3, -0.82).Build());
    m.Highlight(m.P().Move(-0.35, -0.62).Quad(-0.6, -0.82, -0.82, -0.7).Build(), up);
    m.Highlight(m.P().Move(0.35, -0.62).Quad(0.6, -0.82, 0.82, -0.7).Build(), up);
}

// The spine runs from the tail at (0.8, 0.85) to the neck at (-0.05, -0.6). The width function and
// the spot positions both count t in that direction, so reversing the points would put the thin
// end at the head.
void SnakeMotif(const Pen& m) {
    const std::vector<Pt> spine{{0.8, 0.85},   {0.3, 0.75},   {-0.5, 0.55}, {-0.4, 0.1},
                                {0.45, -0.05}, {0.55, -0.45}, {-0.05, -0.6}};
    const Path body = m.Band(spine, std::function<double(double)>([](double t) {
                                 // The width value starts at 0.04, grows quickly and levels off at
                                 // 0.18. At t = 0.25 it is about 0.12, and from t = 0.71 on the
                                 // min holds it at its full value; without the min it would swell
                                 // to about 0.21 at the neck.
                                 return 0.04 + 0.14 * std::sqrt(std::min(1.0, t * 1.4));
                             }));
    m.Shape(body, m.C(0));
    // The head follows the body so that it covers the band's cut end, which lies inside this
    // ellipse.
    m.Shape(m.Ellipse(-0.28, -0.64, 0.3, 0.2, -12), m.C(0));
    if (m.C(1) != kNone) {
        m.Clip(body);
        for (int i = 0; i < 4; ++i) {
            // The four spots sit at t = 0.2, 0.38, 0.56 and 0.74, which leaves the thin tail and
            // the part next to the head bare.
            const double t = 0.2 + 0.18 * i;
            const Path s = m.Smooth(spine, false);
            const auto& pts = s.subs[0].pts;
            // The fraction becomes an index into the smoothed points, rounded down: with 41
            // points, 0.74 * 40 = 29.6 picks point 29. Spacing therefore follows the point count,
            // not the length along the curve. The path must hold at least one point, as size() - 1
            // would wrap round at zero.
            const Pt p = pts[static_cast<size_t>(t * (pts.size() - 1))];
            m.k.Dot(p, m.C(1));
        }
        m.Unclip();
    }
    // The first stroke is the tongue's stem and upper prong in one. The second adds the lower
    // prong from the same fork at (-0.8, -0.68), so moving the fork means changing both.
    m.Detail(m.Poly({{-0.57, -0.68}, {-0.8, -0.68}, {-0.92, -0.76}}, false), Red);
    m.Detail(m.Poly({{-0.8, -0.68}, {-0.9, -0.58}}, false), Red);
    m.Dot(-0.3, -0.7, Black);
    m.Highlight(m.P().Move(-0.45, 0.45).Quad(-0.5, 0.2, -0.3, 0.05).Build(), m.C(0));
}

void LeafMotif(const Pen& m) {
    const Path leaf = m.Leaf({-0.62, 0.7}, {0.75, -0.8}, 0.95, 0.05);
    m.Shape(leaf, m.C(0));
    m.Line(m.P().Move(-0.85, 0.92).Line(-0.62, 0.7).Build());
    m.Detail(m.P().Move(-0.55, 0.62).Quad(0.05, 0.0, 0.6, -0.65).Build(), Or(m.C(1), Black));
    // The side veins start on the straight line between the midrib's ends. That works because the
    // midrib hardly bends: its control point (0.05, 0.0) is close to the line's middle, (0.025,
    // -0.015). With a stronger curve the veins would come loose from the rib. At t = 0.5 they run
    // from that middle to (-0.295, -0.065) and (0.075, 0.305).
    for (double t : {0.25, 0.5, 0.72}) {
        const Pt a = Lerp({-0.55, 0.62}, {0.6, -0.65}, t);
        m.Detail(m.Poly({a, a + Pt{-0.32, -0.05}}, false), Or(m.C(1), Black));
        m.Detail(m.Poly({a, a + Pt{0.05, 0.32}}, false), Or(m.C(1), Black));
    }
    m.Highlight(m.P().Move(-0.2, -0.2).Quad(0.0, -0.5, 0.3, -0.62).Build(), m.C(0));
}

void FlameMotif(const Pen& m) {
    // The outline goes up the left side and down the right through three tips, at (-0.55, -0.15),
    // (0.05, -0.98) and (0.6, -0.5), with the notches between them at (-0.3, 0.05) and (0.45,
    // -0.05).
    const Path outer = m.P()
                           .Move(0, 0.95)
                           .Curve(-0.62, 0.95, -0.85, 0.35, -0.55, -0.15)
                           .Curve(-0.45, 0.1, -0.35, 0.15, -0.3, 0.05)
                           .Curve(-0.4, -0.4, -0.1, -0.7, 0.05, -0.98)
                           .Curve(0.15, -0.6, 0.55, -0.45, 0.45, -0.05)
                           .Curve(0.6, -0.2, 0.62, -0.35, 0.6, -0.5)
                           .Curve(0.95, -0.1, 0.8, 0.95, 0, 0.95)
                           .Close()
                           .Build();
    m.Shape(outer, m.C(0));
    // The inner flame begins 0.15 above the outer one's base and stays inside it without a clip,
    // leaving a rim of the outer colour. It is yellow when slot 1 is empty, even if the outer
    // flame has no colour.
    m.Shape(m.P()
                .Move(0, 0.8)
                .Curve(-0.42, 0.8, -0.5, 0.35, -0.2, -0.05)
                .Curve(-0.1, 0.15, 0.0, 0.2, 0.05, 0.05)
                .Curve(0.2, 0.2, 0.45, 0.35, 0.4, 0.5)
                .Curve(0.35, 0.75, 0.2, 0.8, 0, 0.8)
                .Close()
                .Build(),
            Or(m.C(1), Yellow));
    m.Highlight(m.P().Move(-0.5, 0.45).Quad(-0.55, 0.15, -0.42, -0.02).Build(), m.C(0));
}

void MushroomMotif(const Pen& m) {
    // The stem's flat top at y = 0.05 meets the underside of the cap, which arches up to about
    // 0.035 in the middle. Raising the cap's lower edge would open a gap between them.
    m.Shape(m.P()
                .Move(-0.3, 0.05)
                .Curve(-0.32, 0.4, -0.4, 0.7, -0.36, 0.9)
                .Line(0.36, 0.9)
                .Curve(0.4, 0.7, 0.32, 0.4, 0.3, 0.05)
                .Close()
                .Build(),
            Or(m.C(1), White));
    const Path cap = m.P()
                         .Move(-0.95, 0.12)
                         .Curve(-0.95, -0.55, -0.5, -0.9, 0, -0.9)
                         .Curve(0.5, -0.9, 0.95, -0.55, 0.95, 0.12)
                         .Quad(0, -0.05, -0.95, 0.12)
                         .Close()
                         .Build();
    m.Shape(cap, m.C(0));
    m.Clip(cap);
    const int spots = Or(m.C(2), White);
    // Big spots clear of the cap's edge: each is wide enough to fill, and so is the cap around them.
    m.Shape(m.Circle(-0.52, -0.3, 0.23), spots);
    m.Shape(m.Circle(0.1, -0.64, 0.21), spots);
    m.Shape(m.Circle(0.6, -0.24, 0.21), spots);
    m.Unclip();
    m.Highlight(m.P().Move(-0.75, -0.15).Quad(-0.72, -0.45, -0.55, -0.62).Build(), m.C(0));
}

void CactusMotif(const Pen& m) {
    const int g = m.C(0);
    // Both arms precede the trunk. They end at x = -0.2 and 0.2, and the trunk reaches 0.23 each
    // way, so it hides their inner edges and the arms seem to grow out of it.
    m.Shape(m.P()
                .Move(-0.2, 0.2)
                .Line(-0.5, 0.2)
                .Quad(-0.68, 0.2, -0.68, 0.0)
                .Line(-0.68, -0.38)
                .Arc(-0.54, -0.38, 0.14, kPi, 2 * kPi)
                .Line(-0.4, -0.06)
                .Line(-0.2, -0.06)
                .Close()
                .Build(),
            g);
    // The right arm is drawn outwards first, so its rounded end runs from 0 to -kPi where the left
    // arm's runs from kPi to 2 * kPi. Both pass over the top, since negative y is up; flipping a
    // sign would turn the cap into a dent.
    m.Shape(m.P()
                .Move(0.2, 0.05)
                .Line(0.5, 0.05)
                .Quad(0.68, 0.05, 0.68, -0.15)
                .Line(0.68, -0.5)
                .Arc(0.54, -0.5, 0.14, 0, -kPi)
                .Line(0.4, -0.2)
                .Line(0.2, -0.2)
                .Close()
                .Build(),
            g);
    m.Shape(m.Rect(-0.23, -0.85, 0.23, 0.6, 0.23), g);
    // The pot covers the trunk's foot, which reaches y = 0.6. The rim comes second because it
    // overlaps the pot's upper edge.
    m.Shape(m.Poly({{-0.5, 0.5}, {0.5, 0.5}, {0.38, 0.95}, {-0.38, 0.95}}), Or(m.C(1), Orange));
    m.Shape(m.Rect(-0.6, 0.36, 0.6, 0.64, 0.04), Or(m.C(1), Orange));
    for (Pt p : {Pt{-0.08, -0.5}, Pt{0.1, -0.2}, Pt{-0.1, 0.15}, Pt{0.08, 0.4}})
        m.Detail(m.Poly({p, p + Pt{0.06, -0.05}}, false), Black);
    if (m.C(2) != kNone) m.Shape(m.Circle(0, -0.88, 0.12), m.C(2));
    m.Highlight(m.Poly({{-0.12, -0.7}, {-0.12, -0.3}}, false), g);
}

void MountainMotif(const Pen& m) {
    // The sun is painted first so that the rear peak, whose tip is at y = -0.3, cuts into its
    // lower part. An empty slot 2 leaves the sun out.
    if (m.C(2) != kNone) m.Shape(m.Circle(0.5, -0.5, 0.3), m.C(2));
    const Path back = m.Poly({{-0.1, 0.7}, {0.45, -0.3}, {0.98, 0.7}});
    m.Shape(back, Or(m.C(1), Gray));
    const Path front = m.Poly({{-0.98, 0.7}, {-0.3, -0.75}, {0.45, 0.7}});
    m.Shape(front, m.C(0));
    // The snow's top at y = -0.9 is above the peak at -0.75, and its sides reach past both slopes.
    // Clipping to the front mountain makes the snow's sides run exactly along the slopes; only the
    // toothed lower edge shows as written.
    m.Clip(front);
    // A big cap with shallow teeth, so the snow is one wide area.
    m.Shape(m.Poly({{-0.8, 0.12},
                    {-0.3, -0.9},
                    {0.2, 0.12},
                    {0.05, 0.04},
                    {-0.12, 0.14},
                    {-0.3, 0.04},
                    {-0.48, 0.14},
                    {-0.65, 0.04}}),
            White);
    m.Unclip();
    m.Line(m.P().Move(-0.98, 0.85).Quad(-0.5, 0.75, 0, 0.85).Quad(0.5, 0.95, 0.98, 0.85).Build());
    m.Highlight(m.Poly({{-0.55, 0.1}, {-0.7, 0.4}}, false), m.C(0));
}

void WaveMotif(const Pen& m) {
    const Path body = m.P()
                          .Move(-0.95, 0.72)
                          .Line(-0.95, 0.25)
                          .Curve(-0.62, 0.2, -0.45, -0.6, 0.1, -0.82)
                          .Curve(0.6, -0.98, 1.0, -0.55, 0.82, -0.18)
                          .Curve(0.7, 0.02, 0.38, 0.0, 0.38, -0.28)
                          .Curve(0.1, -0.2, 0.05, 0.2, 0.38, 0.32)
                          .Curve(0.6, 0.42, 0.8, 0.35, 0.95, 0.3)
                          .Line(0.95, 0.72)
                          .Close()
                          .Build();
    m.Shape(body, m.C(0));
    m.Clip(body);
    // The lower water runs out to x = -1 and 1 and down to y = 1, past the wave's own edges at
    // 0.95 and 0.72, and the clip cuts it back. Only its wavy top edge is visible as drawn.
    m.Shape(m.P()
                .Move(-1, 0.34)
                .Quad(-0.5, 0.2, 0, 0.4)
                .Quad(0.5, 0.6, 1, 0.36)
                .Line(1, 1)
                .Line(-1, 1)
                .Close()
                .Build(),
            Or(m.C(1), Aqua));
    m.Unclip();
    // Spray off the crest, over skin: white would not show there.
    for (Pt p : {Pt{0.55, -0.75}, Pt{0.75, -0.6}, Pt{0.3, -0.78}}) m.Dot(p.x, p.y, Black);
    m.Highlight(m.P().Move(-0.55, -0.05).Quad(-0.35, -0.5, 0.0, -0.65).Build(), m.C(0));
}

void FishMotif(const Pen& m) {
    const int b = m.C(0), fin = Or(m.C(1), m.C(0));
    // The tail's root at x = 0.35 lies inside the body, which reaches 0.55, so the fins have to be
    // drawn before the body covers them.
    m.Shape(m.Poly({{0.35, 0.0}, {0.98, -0.62}, {0.85, 0.0}, {0.98, 0.62}}), fin);
    m.Shape(m.P().Move(-0.35, -0.55).Quad(0.0, -1.0, 0.4, -0.45).Close().Build(), fin);
    const Path body = m.P()
                          .Move(-0.95, 0.0)
                          .Curve(-0.75, -0.85, 0.25, -0.95, 0.55, 0.0)
                          .Curve(0.25, 0.95, -0.75, 0.85, -0.95, 0.0)
                          .Close()
                          .Build();
    m.Shape(body, b);
    m.Clip(body);
    if (m.C(2) != kNone) {
        // The stripe is a plain bar taller than the fish; the clip gives it the curve of the back
        // and belly. The clip is opened and closed outside the test, so the pair stays balanced
        // when slot 2 is empty.
        m.Shape(m.Rect(-0.3, -1, -0.04, 1), m.C(2));
    }
    m.Unclip();
    // The gill line needs no clip: it ends at y = -0.52 and 0.52, just short of the body's edge at
    // about 0.56.
    m.Line(m.P().Move(-0.58, -0.52).Quad(-0.42, 0.0, -0.58, 0.52).Build());
    m.Dot(-0.72, -0.12, Black);
    m.Highlight(m.P().Move(-0.1, -0.35).Quad(0.1, -0.38, 0.25, -0.25).Build(), b);
}

void CatHeadMotif(const Pen& m) {
    const Path head = m.P()
                          .Move(-0.8, 0.1)
                          .Line(-0.78, -0.88)
                          .Line(-0.3, -0.52)
                          .Quad(0, -0.62, 0.3, -0.52)
                          .Line(0.78, -0.88)
                          .Line(0.8, 0.1)
                          .Curve(0.8, 0.65, 0.4, 0.85, 0, 0.85)
                          .Curve(-0.4, 0.85, -0.8, 0.65, -0.8, 0.1)
                          .Close()
                          .Build();
    m.Shape(head, m.C(0));
    const int inner = m.C(2);
    // An empty slot 2 leaves the ears plain. White is replaced by Pink, so these solid spots are
    // never asked for in White.
    if (inner != kNone) {
        SolidSpot(m, m.Poly({{-0.66, -0.65}, {-0.64, -0.2}, {-0.4, -0.42}}), inner == White ? Pink : inner);
        SolidSpot(m, m.Poly({{0.66, -0.65}, {0.64, -0.2}, {0.4, -0.42}}), inner == White ? Pink : inner);
    }
    // Empty and White both end up as Yellow, the first here and the second in the calls below.
    const int eye = Or(m.C(1), Yellow);
    // Eyes are solid pen work, with the slit pupils on top.
    SolidSpot(m, m.Ellipse(-0.34, 0.0, 0.2, 0.16), eye == White ? Yellow : eye);
    SolidSpot(m, m.Ellipse(0.34, 0.0, 0.2, 0.16), eye == White ? Yellow : eye);
    m.Detail(m.Poly({{-0.34, -0.08}, {-0.34, 0.08}}, false), Black);
    m.Detail(m.Poly({{0.34, -0.08}, {0.34, 0.08}}, false), Black);
    m.Solid(m.Poly({{-0.1, 0.28}, {0.1, 0.28}, {0, 0.4}}), Pink);
    m.Detail(m.P().Move(-0.18, 0.5).Quad(-0.08, 0.58, 0, 0.46).Quad(0.08, 0.58, 0.18, 0.5).Build(), Black);
    // The whiskers start at x = 0.82, just outside the cheek's widest point at 0.8, so they stand
    // clear of the face.
    for (int s : {-1, 1}) {
        m.Line(m.Poly({{s * 0.82, 0.32}, {s * 1.0, 0.26}}, false));
        m.Line(m.Poly({{s * 0.82, 0.45}, {s * 1.0, 0.5}}, false));
    }
    m.Highlight(m.P().Move(-0.62, -0.3).Quad(-0.6, -0.5, -0.52, -0.6).Build(), m.C(0));
}

void FeatherMotif(const Pen& m) {
    // The short straight step from (0.4, -0.2) to (0.52, -0.08) cuts a nick into the vane. The
    // path starts and ends at (-0.62, 0.72), the point where the quill stroke below begins.
    const Path f = m.P()
                       .Move(-0.62, 0.72)
                       .Curve(-0.85, 0.1, -0.45, -0.65, 0.72, -0.9)
                       .Curve(0.55, -0.55, 0.62, -0.3, 0.4, -0.2)
                       .Line(0.52, -0.08)
                       .Curve(0.3, 0.4, -0.1, 0.55, -0.62, 0.72)
                       .Close()
                       .Build();
    m.Shape(f, m.C(0));
    m.Line(m.Poly({{-0.62, 0.72}, {-0.9, 0.95}}, false));
    m.Detail(m.P().Move(-0.6, 0.68).Quad(-0.1, 0.0, 0.68, -0.85).Build(), Or(m.C(1), Black));
    m.Highlight(m.P().Move(-0.45, 0.2).Quad(-0.4, -0.2, -0.1, -0.5).Build(), m.C(0));
}

void RainCloudMotif(const Pen& m) {
    for (double x : {-0.45, 0.0, 0.45}) m.Line(m.Poly({{x, 0.45}, {x - 0.12, 0.72}}, false));
    // The bolt is too thin to fill: solid pen work.
    const int bolt = Or(m.C(2), Yellow);
    // Drawn before the cloud so that the bolt's upper left corner at (0.25, 0.38) is tucked under
    // it. White is swapped for Black here, while an empty slot gives Yellow.
    SolidSpot(m,
              m.P()
                  .Move(0.25, 0.38)
                  .Line(0.05, 0.7)
                  .Line(0.22, 0.68)
                  .Line(0.05, 0.98)
                  .Line(0.42, 0.58)
                  .Line(0.25, 0.6)
                  .Line(0.4, 0.38)
                  .Close()
                  .Build(),
              bolt == White ? Black : bolt);
    m.Shape(m.Blob({{{-0.52, 0.05, 0.32},
                     {-0.1, -0.25, 0.42},
                     {0.42, -0.12, 0.36},
                     {0.65, 0.12, 0.25},
                     {0.05, 0.12, 0.35},
                     {-0.72, 0.15, 0.2}}}),
            m.C(0));
    // The drops hang at x = -0.7, -0.25 and 0.7, leaving the space between for the bolt. Each is
    // two mirrored curves sharing their end points; a control point 0.12 out gives a bulge of
    // 0.06, so a drop is 0.12 wide.
    for (double x : {-0.7, -0.25, 0.7})
        m.Shape(m.P().Move(x, 0.62).Quad(x - 0.12, 0.8, x, 0.86).Quad(x + 0.12, 0.8, x, 0.62).Close().Build(),
                Or(m.C(1), Blue));
    // This arc shares its centre with the cloud's largest lobe, at (-0.1, -0.25), and lies inside
    // it with radius 0.28 against 0.42. Moving that lobe means moving the arc too.
    m.Highlight(m.P().Arc(-0.1, -0.25, 0.28, Deg(200), Deg(260)).Build(), m.C(0));
}

void PlanetMotif(const Pen& m) {
    // Only the ring is tilted. The ball, stars and highlight go through the unrotated pen.
    const Pen r = m.Sub(Affine::Rotation(Deg(-18)));
    PathBuilder ring = r.P();
    // A broad ring: its ends beside the ball and its front over it are wide enough to fill.
    ring.EllipseArc(0, 0, 0.95, 0.44, 0, 2 * kPi).Close().EllipseArc(0, 0, 0.52, 0.1, 0, 2 * kPi).Close();
    const Path band = ring.Build();
    const int rc = Or(m.C(1), Orange);
    // The ring is painted twice to pass round the ball: whole here, then its front half again once
    // the ball has covered the middle. Both ellipses run the same way round, so the hole between
    // them depends on the true argument.
    r.Shape(band, rc, true);
    const Path ball = m.Circle(0, 0, 0.52);
    m.Shape(ball, m.C(0));
    // The clip is set in the ring's own tilted frame, so y = 0 is its long axis and only the near
    // half is repainted. The cut falls beyond the ball, between 0.52 and 0.95 from the centre,
    // where it lands on the ring already there.
    r.Clip(r.Rect(-1.2, 0.0, 1.2, 1.2));
    r.Shape(band, rc, true);
    r.Unclip(false);
    m.Dot(-0.8, -0.7, Or(m.C(2), Yellow));
    m.Dot(0.75, 0.72, Or(m.C(2), Yellow));
    m.Highlight(m.P().Arc(0, 0, 0.42, Deg(195), Deg(250)).Build(), m.C(0));
}

void PawMotif(const Pen& m) {
    m.Shape(m.P()
                .Move(0, 0.05)
                .Curve(0.45, 0.05, 0.7, 0.6, 0.45, 0.8)
                .Curve(0.25, 0.92, 0.1, 0.75, 0, 0.75)
                .Curve(-0.1, 0.75, -0.25, 0.92, -0.45, 0.8)
                .Curve(-0.7, 0.6, -0.45, 0.05, 0, 0.05)
                .Close()
                .Build(),
            m.C(0));
    // Each entry is x, y and tilt in degrees. The toes form mirrored pairs, -25 with 25 and -8
    // with 8, so they fan outwards; a change to one side needs its twin changed as well.
    for (auto [x, y, a] :
         {std::array<double, 3>{-0.72, -0.16, -25}, {-0.29, -0.6, -8}, {0.29, -0.6, 8}, {0.72, -0.16, 25}})
        m.Shape(m.Ellipse(x, y, 0.26, 0.31, a), Or(m.C(1), m.C(0)));
    m.Highlight(m.P().Move(-0.3, 0.35).Quad(-0.2, 0.22, 0.0, 0.2).Build(), m.C(0));
}

void DaisyMotif(const Pen& m) {
    // Stem and leaf come first: the petal pointing down spans y = 0.03 to 0.67 and hides the
    // stem's start at 0.3.
    m.Line(m.P().Move(0, 0.3).Quad(0.1, 0.7, -0.05, 0.98).Build());
    m.Shape(m.Leaf({0.02, 0.8}, {0.55, 0.55}, 0.28), Or(m.C(2), Green));
    for (int i = 0; i < 8; ++i) {
        // The angle stays in degrees because Ellipse takes its tilt that way, while Polar needs
        // Deg. For i = 2 it is 90, which puts the centre at (0, 0.35) with the long axis pointing
        // down and away from the flower's middle.
        const double a = i * 45;
        const Pt c = Polar({0, -0.15}, 0.5, Deg(a));
        m.Shape(m.Ellipse(c.x, c.y, 0.32, 0.17, a), m.C(0));
    }
    // The petals reach inwards to 0.18 from the middle, so this disc of radius 0.3 must come last
    // to cover their overlapping inner ends.
    m.Shape(m.Circle(0, -0.15, 0.3), Or(m.C(1), Yellow));
    m.Highlight(m.P().Arc(0, -0.15, 0.18, Deg(200), Deg(260)).Build(), Or(m.C(1), Yellow));
}

}  // namespace

// Entries are appended in this order and existing ones are left alone, with no check for
// duplicates. The first two strings can differ by more than case, as in "cat_head" and "Cat", so
// one cannot be derived from the other.
void RegisterNature(std::vector<MotifInfo>& out) {
    out.push_back({"swallow", "Swallow", SwallowMotif});
    out.push_back({"butterfly", "Butterfly", ButterflyMotif});
    out.push_back({"snake", "Snake", SnakeMotif});
    out.push_back({"leaf", "Leaf", LeafMotif});
    out.push_back({"flame", "Flame", FlameMotif});
    out.push_back({"mushroom", "Mushroom", MushroomMotif});
    out.push_back({"cactus", "Cactus", CactusMotif});
    out.push_back({"mountain", "Mountain", MountainMotif});
    out.push_back({"wave", "Wave", WaveMotif});
    out.push_back({"fish", "Fish", FishMotif});
    out.push_back({"cat_head", "Cat", CatHeadMotif});
    out.push_back({"feather", "Feather", FeatherMotif});
    out.push_back({"rain_cloud", "Cloud", RainCloudMotif});
    out.push_back({"planet", "Planet", PlanetMotif});
    out.push_back({"paw", "Paw", PawMotif});
    out.push_back({"daisy", "Daisy", DaisyMotif});
}

}  // namespace designs
