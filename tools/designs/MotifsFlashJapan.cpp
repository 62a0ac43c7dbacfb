// Japanese-inspired flash: a crane in flight, a dragon's head, a peony, a chrysanthemum, a great
// wave, a maple leaf and a folding fan with a rising sun. Petals and panels are one broad area
// each with their divisions drawn as black line work on top.
#include <cmath>

#include "tools/designs/FlashParts.h"
#include "tools/designs/MotifLibrary.h"

namespace designs {
namespace {

// Draws seven motifs on a Pen whose coordinates run roughly from -1 to 1, with y growing downward.
// Calls run from back to front, so moving one changes what covers what: hidden roots and joints go
// down first, then the main areas, then black detail and the highlight. Where an area must follow
// another's edge, it is drawn oversized between Clip and Unclip. The functions share no state and
// differ only in the pen they receive. RegisterFlashJapan at the end hands them out as entries in
// a list.
constexpr double kPi = std::numbers::pi;
using flash::Eye;
using flash::Or;
using flash::Patch;

// A red-crowned crane flying left, wings raised, black wing tips and neck, legs trailing.
void CraneMotif(const Pen& m) {
    const int plume = Or(m.C(0), White), tips = Or(m.C(1), Black), crown = Or(m.C(2), Red);
    // The legs go first because their upper ends, at x = 0.64, reach under the right end of the
    // body ellipse drawn later, which hides the joint.
    for (double dy : {0.0, 0.1}) m.Line(m.Poly({{0.64, 0.36 + dy}, {0.98, 0.5 + dy}}, false));
    // The far wing, behind the body; its feather tips are solid pen work.
    const Path far = m.P()
                         .Move(0.0, 0.1)
                         .Curve(-0.3, -0.4, -0.6, -0.72, -0.98, -0.84)
                         .Line(-0.84, -0.56)
                         .Line(-0.96, -0.44)
                         .Line(-0.64, -0.16)
                         .Quad(-0.44, 0.06, -0.24, 0.22)
                         .Close()
                         .Build();
    m.Shape(far, plume);
    // The tip area is a plain box, much larger than the feathers, and the clip cuts it to the
    // jagged wing edge. Unclip has to come before the neck, which lies mostly below this wing and
    // would otherwise be cut off.
    m.Clip(far);
    m.Solid(m.Poly({{-1, -1}, {-0.74, -1}, {-0.74, -0.2}, {-1, -0.2}}), tips);
    m.Unclip();
    const Path neck = m.Band({{-0.2, 0.2}, {-0.5, 0.32}, {-0.72, 0.3}}, 0.07);
    Patch(m, neck, tips);
    m.Shape(m.Ellipse(0.16, 0.3, 0.54, 0.32, 12), plume);
    // The near wing, over the body.
    const Path nearW = m.P()
                           .Move(-0.12, 0.12)
                           .Curve(-0.22, -0.46, 0.2, -0.86, 0.64, -0.98)
                           .Line(0.58, -0.74)
                           .Line(0.84, -0.72)
                           .Line(0.66, -0.5)
                           .Line(0.9, -0.42)
                           .Line(0.62, -0.24)
                           .Quad(0.46, 0.0, 0.32, 0.14)
                           .Close()
                           .Build();
    m.Shape(nearW, plume);
    m.Clip(nearW);
    // The slanted left edge, from x = 0.5 at the top to 0.56 at the bottom, decides where black
    // begins. The six outer corners of the wing lie to its right, so they all turn black.
    m.Solid(m.Poly({{0.5, -1}, {1, -1}, {1, -0.2}, {0.56, -0.2}}), tips);
    m.Unclip();
    m.Detail(m.P().Move(0.02, -0.06).Quad(0.14, -0.36, 0.34, -0.56).Build(), Black);
    Patch(m, m.Circle(-0.8, 0.28, 0.13), tips);
    // The two base corners lie inside the head circle and the point reaches x = -1.0, past the
    // head's left edge at -0.93. Moving the head means moving the beak and crown with it.
    m.Solid(m.Poly({{-0.9, 0.24}, {-1.0, 0.34}, {-0.88, 0.34}}), Or(m.C(3), Yellow));
    m.Solid(m.Circle(-0.78, 0.2, 0.06), crown);
    m.Highlight(m.P().Move(-0.1, 0.5).Quad(0.1, 0.58, 0.3, 0.56).Build(), plume);
}

// A dragon's head in profile facing left: horns, a flame mane, an open jaw with fangs, whiskers.
void DragonHeadMotif(const Pen& m) {
    const int scale = Or(m.C(0), Green), mane = Or(m.C(1), Red), horn = Or(m.C(2), Yellow);
    std::vector<Pt> flames;
    // Eleven points run from -110 to 90 degrees in steps of 20, switching between radius 0.72 and
    // 0.6 to give the flame tips and dips. The left side gets no points, since the head and jaw
    // are drawn there afterwards.
    for (int i = 0; i < 11; ++i) {
        const double a = Deg(-110 + 20 * i);
        flames.push_back(Polar({0.28, -0.06}, i % 2 ? 0.6 : 0.72, a));
    }
    m.Shape(m.Smooth(flames), mane);
    // The width function tapers the horn: 0.3 at t = 0, about 0.19 at t = 0.5 and 0.075 at t = 1.
    m.Shape(m.Band({{0.22, -0.4}, {0.38, -0.82}, {0.8, -0.96}},
                   std::function<double(double)>([](double t) { return 0.3 * (1 - 0.75 * t); })),
            horn);
    const Path jaw =
        m.Smooth({{-0.78, 0.28}, {-0.3, 0.2}, {0.24, 0.28}, {0.3, 0.5}, {-0.2, 0.56}, {-0.7, 0.44}});
    m.Shape(jaw, scale);
    // One path serves the clear fill, the outline and the red, so the three cover the same wedge.
    // It comes after the jaw and before the head, whose lower edge then overlaps the top of the
    // wedge.
    const Path mouth = m.Poly({{-0.86, 0.02}, {0.26, 0.14}, {-0.7, 0.28}});
    m.Fill(mouth, kClear);
    m.Line(mouth);
    m.Solid(mouth, Red);
    const Path head = m.Smooth({{-0.96, -0.12},
                                {-0.74, -0.36},
                                {-0.36, -0.38},
                                {-0.12, -0.64},
                                {0.28, -0.62},
                                {0.58, -0.3},
                                {0.54, 0.14},
                                {0.26, 0.16},
                                {-0.3, 0.06},
                                {-0.9, 0.04}});
    m.Shape(head, scale);
    // The fangs follow the head so that they hang over its lower edge. Their tips at y = 0.16 stay
    // inside the mouth: for x = -0.1 the tip is at x = -0.06, where the wedge runs from about 0.11
    // to 0.19.
    for (double x : {-0.72, -0.4, -0.1})
        m.Solid(m.Poly({{x, 0.04}, {x + 0.1, 0.05}, {x + 0.04, 0.16}}), Yellow);
    Eye(m, -0.06, -0.34, 0.12, 0.08, Or(m.C(3), Yellow), -10);
    m.Solid(m.Poly({{-0.26, -0.44}, {0.14, -0.5}, {0.1, -0.42}}), Black);
    m.Dot(-0.82, -0.18, Black);
    m.Line(m.P().Move(-0.9, -0.06).Curve(-0.9, 0.5, -0.5, 0.7, -0.82, 0.96).Build());
    m.Line(m.P().Move(-0.78, -0.3).Curve(-0.9, -0.8, -0.5, -0.7, -0.6, -0.98).Build());
    // With y pointing down, 200 to 340 degrees is the upper side of a circle, so these scales are
    // small arches.
    for (Pt c : {Pt{0.2, -0.26}, Pt{0.38, -0.16}, Pt{0.26, -0.02}})
        m.Detail(m.P().Arc(c.x, c.y, 0.07, Deg(200), Deg(340)).Build(), Black);
    m.Highlight(m.P().Move(-0.6, -0.24).Quad(-0.44, -0.3, -0.3, -0.28).Build(), scale);
}

// A peony: layers of ruffled petals round a cupped heart, three broad leaves behind.
void PeonyMotif(const Pen& m) {
    const int petal = Or(m.C(0), Pink), inner = Or(m.C(1), Red), leaf = Or(m.C(2), Green);
    // The side leaves start from the same point and mirror each other, which is why the last
    // argument changes sign along with the tip's x. Their shared root is covered by the bloom.
    m.Shape(m.Leaf({0, 0.3}, {-0.98, 0.76}, 0.5, 0.1), leaf);
    m.Shape(m.Leaf({0, 0.3}, {0.98, 0.76}, 0.5, -0.1), leaf);
    m.Shape(m.Leaf({0, 0.4}, {0.08, 0.98}, 0.44), leaf);
    // Makes a wavy rim from two points per lobe: even ones lie at r + amp, odd ones at r - amp,
    // and heights are squashed by 0.86. With 7 lobes, r = 0.84 and amp = 0.08, that is 14 points
    // switching between 0.92 and 0.76. The first point sits at angle phase, so -kPi / 2 puts a
    // lobe at the top.
    auto ruffle = [&](double cx, double cy, double r, int lobes, double amp, double phase) {
        std::vector<Pt> rim;
        for (int i = 0; i < lobes * 2; ++i) {
            const double a = phase + kPi * i / lobes;
            rim.push_back({cx + (r + (i % 2 ? -amp : amp)) * std::cos(a),
                           cy + (r + (i % 2 ? -amp : amp)) * 0.86 * std::sin(a)});
        }
        return m.Smooth(rim);
    };
    m.Shape(ruffle(0, -0.1, 0.84, 7, 0.08, -kPi / 2), petal);
    // Six lobes and a phase shift of 0.3 radians keep the inner ruffle from lining up with the
    // seven lobes outside it.
    m.Shape(ruffle(0, -0.04, 0.46, 6, 0.06, -kPi / 2 + 0.3), inner);
    for (int i = 0; i < 7; ++i) {
        // The factor 2 * i + 1 picks the odd rim angles of the outer ruffle, so each line points
        // at a notch between two lobes. It starts outside the inner ruffle, whose reach is 0.52,
        // and stops just short of the notch at 0.76. Changing the outer lobe count means changing
        // the 7 here as well.
        const double a = -kPi / 2 + kPi * (2 * i + 1) / 7;
        m.Detail(m.Poly({{0.56 * std::cos(a), -0.1 + 0.5 * std::sin(a)},
                         {0.74 * std::cos(a), -0.1 + 0.64 * std::sin(a)}},
                        false),
                 Black);
    }
    m.Detail(m.P().Move(-0.24, -0.1).Curve(-0.2, -0.36, 0.22, -0.36, 0.24, -0.1).Build(), Black);
    m.Detail(m.P().Move(-0.14, 0.12).Quad(0, 0.2, 0.14, 0.12).Build(), Black);
    m.Highlight(m.P().Arc(0, -0.1, 0.66, Deg(200), Deg(235)).Build(), petal);
}

// A chrysanthemum: a full head of pointed petals round a tight button, two leaves.
void ChrysanthemumMotif(const Pen& m) {
    const int petal = Or(m.C(0), Yellow), heart = Or(m.C(1), Orange), leaf = Or(m.C(2), Green);
    for (int s : {-1, 1}) m.Shape(m.Leaf({s * 0.2, 0.5}, {s * 0.9, 0.94}, 0.42, s * 0.06), leaf);
    // Sixteen petals need 32 rim points, 11.25 degrees apart: tips at 0.94 and notches at 0.7.
    // Point 0 faces straight up and reaches y = -1.0. Poly is used here, while the button goes
    // through Smooth.
    const int n = 16;
    std::vector<Pt> rim;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = -kPi / 2 + kPi * i / n;
        rim.push_back(Polar({0, -0.06}, i % 2 ? 0.7 : 0.94, a));
    }
    const Path head = m.Poly(rim);
    m.Shape(head, petal);
    for (int i = 0; i < n; ++i) {
        // These are the odd rim angles again, and the outer radius equals the notch radius of 0.7,
        // so each petal division ends exactly in a notch.
        const double a = -kPi / 2 + kPi * (2 * i + 1) / n;
        m.Detail(m.Poly({Polar({0, -0.06}, 0.56, a), Polar({0, -0.06}, 0.7, a)}, false), Black);
    }
    std::vector<Pt> bud;
    for (int i = 0; i < 16; ++i)
        bud.push_back(Polar({0, -0.06}, i % 2 ? 0.21 : 0.25, -kPi / 2 + kPi * i / 8));
    m.Shape(m.Smooth(bud), heart);
    // An angle of -112.5 degrees is two rim steps left of the top, which is a tip angle. The
    // stroke therefore runs along the middle of a petal and ends at 0.82, short of its tip at
    // 0.94.
    m.Highlight(m.Poly({Polar({0, -0.06}, 0.7, Deg(-112.5)), Polar({0, -0.06}, 0.82, Deg(-112.5))}, false),
                petal);
}

// A great wave curling over to the left, clawed white foam on its crest, spray dots.
void GreatWaveMotif(const Pen& m) {
    const int water = Or(m.C(0), Blue), foam = Or(m.C(1), White), low = Or(m.C(2), Aqua);
    // The outline goes along the base, up the back at the right, over the crest and down to the
    // claw at (-0.66, -0.14). It then turns back under the crest, which leaves the hollow open to
    // the left.
    const Path wave = m.P()
                          .Move(-0.98, 0.96)
                          .Line(0.98, 0.96)
                          .Line(0.98, 0.3)
                          .Curve(0.9, -0.5, 0.3, -0.98, -0.3, -0.86)
                          .Curve(-0.74, -0.76, -0.94, -0.34, -0.66, -0.14)
                          .Curve(-0.5, -0.04, -0.36, -0.2, -0.44, -0.36)
                          .Curve(-0.14, -0.42, 0.14, -0.1, 0.04, 0.22)
                          .Curve(-0.1, 0.5, -0.6, 0.5, -0.98, 0.5)
                          .Close()
                          .Build();
    m.Shape(wave, water);
    m.Clip(wave);
    // The foam is everything above its lower curve and runs out to x = -1 and 1, so the clip gives
    // it the wave's crest line. The four spray dots further down lie outside the wave and would
    // vanish if the clip were still on.
    m.Shape(m.P()
                .Move(-1, -1)
                .Line(1, -1)
                .Line(1, 0.1)
                .Curve(0.72, -0.16, 0.3, -0.44, -0.2, -0.4)
                .Quad(-0.5, -0.36, -0.6, -0.04)
                .Line(-1, -0.04)
                .Close()
                .Build(),
            foam);
    m.Unclip();
    m.Shape(m.P()
                .Move(-0.98, 0.96)
                .Line(0.5, 0.96)
                .Quad(0.4, 0.66, 0.1, 0.6)
                .Quad(-0.3, 0.56, -0.5, 0.72)
                .Quad(-0.7, 0.62, -0.98, 0.7)
                .Close()
                .Build(),
            low);
    for (Pt p : {Pt{-0.84, -0.56}, Pt{-0.92, -0.2}, Pt{-0.6, -0.86}, Pt{0.7, -0.7}}) m.Dot(p.x, p.y, water);
    // One formula places three ripples, each further left and lower. For t = 0.2 the line runs
    // from (0.7, 0.4) to (0.24, 0.4); for t = 0.7 it runs from (0.2, 0.65) to (-0.16, 0.55).
    for (double t : {0.2, 0.45, 0.7})
        m.Detail(m.P()
                     .Move(0.9 - t, 0.3 + t * 0.5)
                     .Quad(0.6 - t, 0.2 + t * 0.3, 0.4 - t * 0.8, 0.34 + t * 0.3)
                     .Build(),
                 Black);
    m.Highlight(m.P().Move(0.7, 0.0).Quad(0.76, 0.3, 0.7, 0.6).Build(), water);
}

// A maple leaf: seven pointed lobes, veins drawn in, a short stem.
void MapleLeafMotif(const Pen& m) {
    const int leaf = Or(m.C(0), Red);
    m.Line(m.P().Move(0, 0.6).Quad(0.04, 0.8, 0.14, 0.98).Build());
    // The 24 points start at the top tip and go round by the right. Point k and point 24 - k are
    // mirror images, as with (0.14, -0.62) and (-0.14, -0.62), so edit them in pairs. The lowest
    // point, at y = 0.62, covers the start of the stem at 0.6.
    const std::vector<Pt> pts = {{0, -0.98},    {0.14, -0.62},  {0.32, -0.7},  {0.28, -0.32},  {0.7, -0.66},
                                 {0.64, -0.42}, {0.94, -0.36},  {0.7, -0.12},  {0.8, 0.02},    {0.4, 0.14},
                                 {0.56, 0.4},   {0.1, 0.3},     {0.0, 0.62},   {-0.1, 0.3},    {-0.56, 0.4},
                                 {-0.4, 0.14},  {-0.8, 0.02},   {-0.7, -0.12}, {-0.94, -0.36}, {-0.64, -0.42},
                                 {-0.7, -0.66}, {-0.28, -0.32}, {-0.32, -0.7}, {-0.14, -0.62}};
    m.Shape(m.Poly(pts), leaf);
    for (Pt v : {Pt{0, -0.8}, Pt{0.74, -0.4}, Pt{-0.74, -0.4}, Pt{0.44, 0.3}, Pt{-0.44, 0.3}})
        m.Detail(m.Poly({{0, 0.44}, v}, false), Black);
    m.Highlight(m.Poly({{-0.12, -0.52}, {-0.08, -0.26}}, false), leaf);
}

// A folding fan opened to a half circle, a rising sun on its paper, a tassel from the rivet.
void FanMotif(const Pen& m) {
    const int paper = Or(m.C(0), White), sun = Or(m.C(1), Red), tassel = Or(m.C(2), Red);
    const Pt pivot{0, 0.62};
    // The fan spans 144 degrees, centred on straight up at -90.
    const double a0 = Deg(-162), a1 = Deg(-18);
    m.Line(m.P().Move(0, 0.62).Quad(0.1, 0.82, 0.02, 0.92).Build());
    Patch(m, m.Poly({{0.02, 0.86}, {0.14, 0.98}, {-0.1, 0.98}}), tassel);
    PathBuilder pb = m.P();
    // The inner arc runs backwards, from a1 to a0, so the outline goes round the paper strip
    // without crossing itself.
    pb.Arc(pivot.x, pivot.y, 1.12, a0, a1).Arc(pivot.x, pivot.y, 0.44, a1, a0).Close();
    const Path p = pb.Build();
    m.Shape(p, paper);
    m.Clip(p);
    // The sun reaches down to y = 0.22, but the paper's inner edge at x = 0 is at 0.62 - 0.44 =
    // 0.18, so the clip trims its lowest part.
    m.Shape(m.Circle(0, -0.08, 0.3), sun);
    m.Unclip();
    // Seven sticks, 24 degrees apart, divide the paper into six panels. The fold marks skip the
    // first and last stick because those lie on the paper's side edges.
    for (int i = 0; i <= 6; ++i) {
        const double a = a0 + (a1 - a0) * i / 6;
        m.Line(m.Poly({pivot, Polar(pivot, 0.44, a)}, false));
        if (i > 0 && i < 6) m.Detail(m.Poly({Polar(pivot, 0.5, a), Polar(pivot, 0.62, a)}, false), Black);
    }
    m.Solid(m.Circle(pivot.x, pivot.y, 0.06), Black);
    m.Highlight(m.P().Arc(pivot.x, pivot.y, 1.0, Deg(-150), Deg(-130)).Build(), paper);
}

}  // namespace

// Appends seven entries and leaves what the list already holds in place, so a second call would
// add them again.
void RegisterFlashJapan(std::vector<MotifInfo>& out) {
    out.push_back({"crane", "Crane", CraneMotif});
    out.push_back({"dragon_head", "DragonHead", DragonHeadMotif});
    out.push_back({"peony", "Peony", PeonyMotif});
    out.push_back({"chrysanthemum", "Chrysanthemum", ChrysanthemumMotif});
    out.push_back({"great_wave", "GreatWave", GreatWaveMotif});
    out.push_back({"maple_leaf", "MapleLeaf", MapleLeafMotif});
    out.push_back({"fan", "Fan", FanMotif});
}

}  // namespace designs
