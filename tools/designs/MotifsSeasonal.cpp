// Motifs for the seasonal pages: Halloween and winter.
#include <cmath>

#include "tools/designs/MotifLibrary.h"

namespace designs {
namespace {

constexpr double kPi = std::numbers::pi;

// Keeps the motif's own default where a colour slot holds kNone; any other value wins.
int Or(int c, int fallback) {
    return c == kNone ? fallback : c;
}

// Local coordinates run roughly from -1 to 1 with y growing downward. Parts are painted back to
// front: the stem first, so that the ribs hide its foot, then the side ribs, then the centre one
// over both.
void PumpkinMotif(const Pen& m) {
    const int c = Or(m.C(0), Orange);
    m.Shape(m.P()
                .Move(-0.06, -0.5)
                .Quad(-0.08, -0.8, 0.12, -0.95)
                .Line(0.22, -0.85)
                .Quad(0.08, -0.75, 0.1, -0.5)
                .Close()
                .Build(),
            Or(m.C(1), Green));
    m.Shape(m.Ellipse(-0.45, 0.12, 0.5, 0.68), c);
    m.Shape(m.Ellipse(0.45, 0.12, 0.5, 0.68), c);
    m.Shape(m.Ellipse(0, 0.12, 0.5, 0.72), c);
    const int face = Or(m.C(2), kNone);
    // The face appears when slot 2 has a colour or variant is 1; with variant 1 alone it is black.
    if (face != kNone || m.variant == 1) {
        const int f = face == kNone ? Black : face;
        m.Solid(m.Poly({{-0.42, -0.02}, {-0.18, -0.02}, {-0.3, -0.24}}), f);
        m.Solid(m.Poly({{0.42, -0.02}, {0.18, -0.02}, {0.3, -0.24}}), f);
        m.Detail(m.Poly({{-0.45, 0.3},
                         {-0.3, 0.45},
                         {-0.15, 0.32},
                         {0, 0.47},
                         {0.15, 0.32},
                         {0.3, 0.45},
                         {0.45, 0.3}},
                        false),
                 f);
    }
    m.Highlight(m.P().Move(-0.78, 0.1).Quad(-0.78, -0.2, -0.62, -0.38).Build(), c);
}

// One closed outline, traced down the left side to (0, 0.45) and back up the right. The right half
// repeats the left with x negated and the points in reverse order, so a change to one side needs
// the same change on the other.
void BatMotif(const Pen& m) {
    PathBuilder b = m.P();
    b.Move(0, -0.2)
        .Line(-0.1, -0.42)
        .Line(-0.16, -0.2)
        .Quad(-0.5, -0.5, -0.98, -0.38)
        .Quad(-0.72, -0.15, -0.75, 0.25);
    b.Quad(-0.58, 0.08, -0.42, 0.2)
        .Quad(-0.3, 0.05, -0.15, 0.35)
        .Quad(-0.06, 0.3, 0, 0.45)
        .Quad(0.06, 0.3, 0.15, 0.35);
    b.Quad(0.3, 0.05, 0.42, 0.2)
        .Quad(0.58, 0.08, 0.75, 0.25)
        .Quad(0.72, -0.15, 0.98, -0.38)
        .Quad(0.5, -0.5, 0.16, -0.2)
        .Line(0.1, -0.42)
        .Close();
    m.Shape(b.Build(), Or(m.C(0), Black));
    const int eye = Or(m.C(1), Yellow);
    m.Dot(-0.07, -0.15, eye);
    m.Dot(0.07, -0.15, eye);
}

void WitchHatMotif(const Pen& m) {
    const int hat = Or(m.C(0), Purple);
    m.Shape(m.Ellipse(0, 0.6, 0.95, 0.22), hat);
    const Path cone = m.P()
                          .Move(-0.5, 0.6)
                          .Quad(-0.3, -0.1, -0.05, -0.55)
                          .Quad(0.2, -0.85, 0.7, -0.92)
                          .Quad(0.3, -0.6, 0.5, 0.6)
                          .Close()
                          .Build();
    m.Shape(cone, hat);
    // The band is a rectangle wider than the hat, and the clip trims it to the curved sides of the
    // cone. Unclip must follow, or later drawing would be cut as well.
    m.Clip(cone);
    m.Shape(m.Rect(-1, 0.22, 1, 0.48), Or(m.C(1), Orange));
    m.Unclip();
    m.Shape(m.Rect(-0.12, 0.2, 0.12, 0.5), Or(m.C(2), Yellow));
    m.Highlight(m.P().Move(-0.3, 0.1).Quad(-0.2, -0.2, -0.05, -0.4).Build(), hat);
}

void TombstoneMotif(const Pen& m) {
    // With y downward, the arc from pi to 2 pi goes over the top: it leaves (-0.55, -0.3), peaks
    // at (0, -0.85) and lands at (0.55, -0.3), where the straight sides end.
    m.Shape(m.P()
                .Move(-0.55, 0.8)
                .Line(-0.55, -0.3)
                .Arc(0, -0.3, 0.55, kPi, 2 * kPi)
                .Line(0.55, 0.8)
                .Close()
                .Build(),
            Or(m.C(0), Gray));
    // R, I, P as pen lines.
    m.Detail(
        m.Poly({{-0.35, 0.15}, {-0.35, -0.3}, {-0.18, -0.3}, {-0.15, -0.15}, {-0.2, -0.05}, {-0.35, -0.05}},
               false),
        Black);
    m.Detail(m.Poly({{-0.25, -0.05}, {-0.15, 0.15}}, false), Black);
    m.Detail(m.Poly({{0.0, -0.3}, {0.0, 0.15}}, false), Black);
    m.Detail(
        m.Poly({{0.15, 0.15}, {0.15, -0.3}, {0.32, -0.3}, {0.35, -0.15}, {0.3, -0.05}, {0.15, -0.05}}, false),
        Black);
    PathBuilder g = m.P();
    g.Move(-0.9, 0.98).Line(-0.9, 0.66);
    // Nine grass blades, 0.2 apart, each a peak followed by a valley; i % 2 alternates the peaks
    // between y 0.56 and 0.60. For i = 8 the peak is at x 0.8 and the valley at 0.9, which meets
    // the right edge added below.
    for (int i = 0; i < 9; ++i)
        g.Line(-0.9 + 0.1 + i * 0.2, 0.56 + (i % 2) * 0.04).Line(-0.9 + 0.2 + i * 0.2, 0.66);
    g.Line(0.9, 0.98).Close();
    m.Shape(g.Build(), Or(m.C(1), Green));
    m.Highlight(m.P().Arc(0, -0.3, 0.42, Deg(200), Deg(250)).Build(), Or(m.C(0), Gray));
}

void CandleMotif(const Pen& m) {
    const int wax = Or(m.C(0), White);
    m.Shape(m.Ellipse(0, 0.82, 0.7, 0.16), Or(m.C(2), Gray));
    m.Shape(m.P()
                .Move(-0.3, 0.82)
                .Line(-0.3, -0.2)
                .Quad(-0.22, -0.05, -0.15, -0.2)
                .Quad(0.05, -0.3, 0.15, -0.15)
                .Quad(0.25, 0.05, 0.3, -0.2)
                .Line(0.3, 0.82)
                .Close()
                .Build(),
            wax);
    // The wick ends at -0.38, where the flame curves start and finish, so these values must move
    // together.
    m.Line(m.Poly({{0, -0.24}, {0, -0.38}}, false));
    m.Shape(m.P()
                .Move(0, -0.38)
                .Curve(-0.3, -0.4, -0.28, -0.75, 0, -0.98)
                .Curve(0.28, -0.75, 0.3, -0.4, 0, -0.38)
                .Close()
                .Build(),
            Or(m.C(1), Orange));
    m.Highlight(m.Poly({{-0.18, 0.0}, {-0.18, 0.55}}, false), wax);
}

void PineTreeMotif(const Pen& m) {
    const int g = Or(m.C(0), Green);
    m.Shape(m.Rect(-0.14, 0.62, 0.14, 0.95), Or(m.C(1), Brown));
    // Tiers go from bottom to top, so each hides the tip of the one below: the middle tier reaches
    // down to 0.25 and covers the lowest tip at -0.05.
    m.Shape(m.Poly({{-0.85, 0.7}, {0, -0.05}, {0.85, 0.7}}), g);
    m.Shape(m.Poly({{-0.68, 0.25}, {0, -0.45}, {0.68, 0.25}}), g);
    m.Shape(m.Poly({{-0.5, -0.18}, {0, -0.78}, {0.5, -0.18}}), g);
    m.Shape(m.Star(0, -0.8, 5, 0.2, 0.09), Or(m.C(2), Yellow));
    // Ornament colours are fixed, not taken from the slots. The index i++ % 3 repeats them, so the
    // six dots come out red, blue, yellow, red, blue, yellow.
    const int o[3] = {Red, Blue, Yellow};
    int i = 0;
    for (Pt p :
         {Pt{-0.35, 0.5}, Pt{0.2, 0.55}, Pt{0.05, 0.1}, Pt{-0.22, -0.25}, Pt{0.3, 0.05}, Pt{0.1, -0.42}})
        m.Dot(p.x, p.y, o[i++ % 3]);
}

void SnowmanMotif(const Pen& m) {
    const int snow = Or(m.C(0), White);
    m.Shape(m.Circle(0, 0.5, 0.45), snow);
    m.Shape(m.Circle(0, -0.22, 0.34), snow);
    m.Shape(m.Band({{-0.4, 0.06}, {0, 0.14}, {0.4, 0.06}}, 0.12), Or(m.C(1), Red));
    m.Shape(m.Rect(-0.42, -0.58, 0.42, -0.48), Black);
    // The crown reaches down to -0.56, inside the brim's -0.58 to -0.48, so no gap shows. Slot 2
    // colours the crown; the brim stays black.
    m.Shape(m.Rect(-0.26, -0.98, 0.26, -0.56), Or(m.C(2), Black));
    m.Dot(-0.12, -0.3, Black);
    m.Dot(0.12, -0.3, Black);
    m.Solid(m.Poly({{-0.02, -0.22}, {0.3, -0.15}, {-0.02, -0.1}}), Orange);
    for (double y : {0.35, 0.55, 0.75}) m.Dot(0, y, Black);
    m.Line(m.Poly({{-0.42, 0.3}, {-0.85, 0.0}}, false));
    m.Line(m.Poly({{0.42, 0.3}, {0.85, 0.0}}, false));
}

void GiftMotif(const Pen& m) {
    // The box colour has no fallback, so a kNone in slot 0 is passed on to Shape and Highlight.
    const int box = m.C(0), ribbon = Or(m.C(1), Yellow);
    // s mirrors one bow loop to the left and right. Both come before the lid, whose top edge at
    // -0.52 covers their ends at -0.5.
    for (int s : {-1, 1}) {
        PathBuilder loop = m.P();
        loop.Move(0, -0.5).Curve(s * 0.3, -1.0, s * 0.75, -0.85, s * 0.45, -0.5).Close();
        m.Shape(loop.Build(), ribbon);
    }
    m.Shape(m.Rect(-0.72, -0.2, 0.72, 0.95), box);
    m.Shape(m.Rect(-0.85, -0.52, 0.85, -0.18), box);
    m.Shape(m.Rect(-0.15, -0.52, 0.15, 0.95), ribbon);
    m.Highlight(m.Poly({{-0.55, 0.1}, {-0.55, 0.6}}, false), box);
}

void CandyCaneMotif(const Pen& m) {
    const std::vector<Pt> spine{{0.3, 0.95},  {0.3, 0.2},     {0.25, -0.45},
                                {0.0, -0.75}, {-0.35, -0.72}, {-0.5, -0.45}};
    m.Shape(m.Band(spine, 0.17), Or(m.C(0), White));
    const Path s = m.Smooth(spine, false);
    const auto& pts = s.subs[0].pts;
    const int stripe = Or(m.C(1), Red);
    for (int i = 1; i < 7; ++i) {
        // Takes samples at sevenths of the list, leaving out both ends: with 70 points, indices
        // 10, 20 and so on to 60. q lies two samples further on, clamped to the last, and gives
        // the local direction.
        const Pt p = pts[pts.size() * i / 7];
        const Pt q = pts[std::min(pts.size() - 1, pts.size() * i / 7 + 2)];
        const Pt d = q - p;
        const double len = Length(d);
        const Pt n{-d.y / len, d.x / len};
        // The points from Smooth already carry the pen's transform, so 0.14 must be scaled to
        // match them.
        const double w = 0.14 * m.xf.Scale();
        Path line;
        // The stripe crosses the spine along the normal n, with its ends pushed opposite ways
        // along the spine to slant it. As d / len has length 1, the push is 1.5 * 8 = 12 units
        // whatever the sample spacing; unlike w, it does not grow with the pen's scale.
        line.subs.push_back({{p + n * w + d * (1.5 / len * 8), p - n * w - d * (1.5 / len * 8)}, false});
        m.k.Detail(line, stripe);
    }
}

void BellMotif(const Pen& m) {
    const int b = Or(m.C(0), Yellow);
    m.Shape(m.Circle(0, 0.72, 0.16), Or(m.C(2), Brown));
    m.Shape(m.P()
                .Move(-0.8, 0.62)
                .Quad(-0.55, 0.45, -0.55, -0.1)
                .Curve(-0.55, -0.65, -0.25, -0.8, 0, -0.8)
                .Curve(0.25, -0.8, 0.55, -0.65, 0.55, -0.1)
                .Quad(0.55, 0.45, 0.8, 0.62)
                .Close()
                .Build(),
            b);
    m.Shape(m.Band({{-0.5, -0.95}, {-0.2, -0.82}, {0.0, -0.85}}, 0.09), Or(m.C(1), Red));
    m.Shape(m.Band({{0.5, -0.95}, {0.2, -0.82}, {0.0, -0.85}}, 0.09), Or(m.C(1), Red));
    m.Highlight(m.P().Move(-0.35, 0.3).Quad(-0.4, -0.2, -0.2, -0.55).Build(), b);
}

void SnowflakeMotif(const Pen& m) {
    for (int i = 0; i < 6; ++i) {
        // Subtracting 90 degrees points the first arm straight up.
        const double a = Deg(i * 60 - 90);
        const Pt tip = Polar({0, 0}, 0.95, a);
        m.Line(m.Poly({Polar({0, 0}, 0.3, a), tip}, false));
        for (double r : {0.5, 0.75}) {
            const Pt base = Polar({0, 0}, r, a);
            m.Line(m.Poly({Polar(base, 0.2, a - Deg(45)), base, Polar(base, 0.2, a + Deg(45))}, false));
        }
    }
    // Drawn last to cover the inner arm ends, which start at 0.3, within the star's 0.34 points.
    // The -90 lines those points up with the arms.
    m.Shape(m.Star(0, 0, 6, 0.34, 0.22, -90), Or(m.C(0), Aqua));
}

}  // namespace

// The motif functions are local to this file, so a new one cannot be reached from outside until it
// has a row here.
void RegisterSeasonal(std::vector<MotifInfo>& out) {
    out.push_back({"pumpkin", "Pumpkin", PumpkinMotif});
    out.push_back({"bat", "Bat", BatMotif});
    out.push_back({"witch_hat", "WitchHat", WitchHatMotif});
    out.push_back({"tombstone", "Tombstone", TombstoneMotif});
    out.push_back({"candle", "Candle", CandleMotif});
    out.push_back({"pine_tree", "PineTree", PineTreeMotif});
    out.push_back({"snowman", "Snowman", SnowmanMotif});
    out.push_back({"gift", "Gift", GiftMotif});
    out.push_back({"candy_cane", "CandyCane", CandyCaneMotif});
    out.push_back({"bell", "Bell", BellMotif});
    out.push_back({"snowflake", "Snowflake", SnowflakeMotif});
}

}  // namespace designs
