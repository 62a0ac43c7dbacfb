// Compositions: where motifs go on the 512 x 512 canvas and the frames around them.
#include <cmath>
#include <stdexcept>

#include "tools/designs/Lettering.h"
#include "tools/designs/Motifs.h"

namespace designs {
namespace {

// Looks the motif up by id and lets it draw itself through a pen made of the placement, the
// colours and the recipe's highlight, variant and word. An unknown id throws, by which time a
// frame drawn earlier is already on the sketch.
void Draw(Sketch& k, const Recipe& r, const std::string& id, const Affine& xf,
          const std::array<int, 4>& col) {
    const MotifInfo* m = FindMotif(id);
    if (!m) throw std::runtime_error("unknown motif '" + id + "'");
    m->draw(Pen{k, xf, col, r.highlight, r.variant, r.word});
}

// The frame pen: unit box = the whole canvas.
Pen FramePen(Sketch& k, const Recipe& r) {
    // Half size 256 around (256, 256) takes -1 to 0 and 1 to 512. The recipe's word is not put in
    // this pen, so Compose hands it to the ribbon itself.
    return Pen{
        k, Affine::Place(256, 256, 256), {r.frame[0], r.frame[1], kNone, kNone}, r.highlight, r.variant};
}

void Banner(const Pen& f, double y, int color) {
    // Tails first, so the band lies over them. The band stops short of the tails' notch, so what
    // shows of each tail is wide enough to fill; a wider pen's outline takes more of it.
    const double end = 0.65 - 0.008 * (f.k.PenRadius() - 5), notch = 0.88 + 0.004 * (f.k.PenRadius() - 5);
    // With pen radius 5 the band ends at 0.65 and the notch lies at 0.88, which leaves 0.23 of
    // tail in view. Radius 10 gives 0.61 and 0.90, so 0.29.
    for (int side : {-1, 1}) {
        const double s = side;
        f.Shape(f.Poly({{s * 0.5, y - 0.08},
                        {s * 0.94, y - 0.04},
                        {s * notch, y + 0.15},
                        {s * 0.94, y + 0.36},
                        {s * 0.48, y + 0.31}}),
                color);
    }
    const Path band = f.Band({{-end, y - 0.05}, {0, y + 0.04}, {end, y - 0.05}}, 0.165);
    f.Shape(band, color);
    if (f.highlight) {
        f.Detail(f.Star(0.15 - end, y - 0.02, 5, 0.06, 0.025), White);
        f.Detail(f.Star(end - 0.15, y - 0.02, 5, 0.06, 0.025), White);
    }
}

// Both contours swell by the same bump, the outer one outwards and the inner one inwards, so the
// ring is thinnest between lobes: 0.25 there and 0.30 at a lobe's peak for the wreath's values.
// They run the same way round, so the hole stays open only under an even-odd fill.
Path LobedRing(const Pen& f, double r0, double r1, int lobes, double amp) {
    PathBuilder b = f.P();
    for (int ring = 0; ring < 2; ++ring) {
        const double r = ring == 0 ? r1 : r0;
        const int steps = 720;
        // Steps of half a degree give 18 lobes 40 steps each, so the cusps between them fall
        // exactly on points.
        for (int i = 0; i <= steps; ++i) {
            const double a = 2 * std::numbers::pi * i / steps;
            const double bump = amp * std::abs(std::sin(a * lobes / 2.0));
            const double rr = ring == 0 ? r + bump : r - bump;
            const Pt p = Polar({0, 0}, rr, a);
            i == 0 ? b.Move(p.x, p.y) : b.Line(p.x, p.y);
        }
        b.Close();
    }
    return b.Build();
}

// The tip moves up 1.4 times the inset while `mid` stays put, so nested shields start to curve at
// the same height. Inset 0.24 gives sides at 0.6, top at -0.64 and tip at 0.584.
Path ShieldPath(const Pen& f, double inset) {
    const double x = 0.84 - inset, top = -0.88 + inset, mid = 0.15, bottom = 0.92 - inset * 1.4;
    PathBuilder b = f.P();
    b.Move(-x, top)
        .Quad(0, top + 0.12, x, top)
        .Line(x, mid)
        .Curve(x, 0.55 - inset * 0.3, 0.35, 0.8 - inset, 0, bottom);
    // Runs back up from the tip with the right side's control points mirrored, in reverse order;
    // closing supplies the straight left edge.
    b.Curve(-0.35, 0.8 - inset, -x, 0.55 - inset * 0.3, -x, mid).Close();
    return b.Build();
}

}  // namespace

// Part 0 is the left motif, anything else the right one. At scale 1, before tilting, their boxes
// span columns 28 to 272 and 240 to 484, so they overlap and the order of the calls decides which
// lies on top. The tilt is mirrored: 5 turns them by -7 and 7 degrees.
void ComposePairPart(Sketch& k, const Recipe& r, int which) {
    if (r.motif2.empty()) throw std::runtime_error("a pair needs motif2");
    if (which == 0)
        Draw(k, r, r.motif, Affine::Place(150, 270, 122 * r.scale, -12 + r.tilt), r.colors);
    else
        Draw(k, r, r.motif2, Affine::Place(362, 244, 122 * r.scale, 12 - r.tilt),
             r.colors2[0] == kNone ? r.colors : r.colors2);
}

void Compose(Sketch& k, const Recipe& r) {
    const Pen f = FramePen(k, r);
    if (r.layout == "single") {
        Draw(k, r, r.motif, Affine::Place(256, 256, 208 * r.scale, r.tilt), r.colors);
    } else if (r.layout == "banner") {
        Draw(k, r, r.motif, Affine::Place(256, 210, 168 * r.scale, r.tilt), r.colors);
        if (r.word.empty())
            Banner(f, 0.56, r.frame[0]);
        else
            lettering::WordRibbon(f, 0.54, r.frame[0], r.frame[1] == kNone ? Black : r.frame[1], r.word);
    } else if (r.layout == "pair") {
        // "back" puts the second motif behind the first; any other value leaves it in front.
        if (r.overlap == "back") {
            ComposePairPart(k, r, 1);
            ComposePairPart(k, r, 0);
        } else {
            ComposePairPart(k, r, 0);
            ComposePairPart(k, r, 1);
        }
    } else if (r.layout == "badge") {
        // The smaller disc covers the middle of the larger one, leaving a ring from 0.71 to 0.93
        // that carries the highlight dots.
        f.Shape(f.Circle(0, 0, 0.93), r.frame[0]);
        f.Shape(f.Circle(0, 0, 0.71), r.frame[1]);
        if (r.highlight)
            for (int i = 0; i < 8; ++i) {
                const Pt p = Polar({0, 0}, 0.83, Deg(22.5 + 45 * i));
                f.Dot(p.x, p.y, White);
            }
        Draw(k, r, r.motif, Affine::Place(256, 256, 150 * r.scale, r.tilt), r.colors);
    } else if (r.layout == "shield") {
        f.Shape(ShieldPath(f, 0), r.frame[0]);
        f.Shape(ShieldPath(f, 0.24), r.frame[1]);
        Draw(k, r, r.motif, Affine::Place(256, 236, 138 * r.scale, r.tilt), r.colors);
    } else if (r.layout == "wreath") {
        f.Shape(LobedRing(f, 0.65, 0.9, 18, 0.025), r.frame[0], true);
        // Lobes peak at 10, 30, 50 degrees and so on, so each vein sits on a lobe, leaning by 0.12
        // radians.
        for (int i = 0; i < 18; ++i) {
            const double a = Deg(10 + 20 * i);
            f.Detail(f.Poly({Polar({0, 0}, 0.77, a), Polar({0, 0}, 0.84, a + 0.12)}, false), Black);
        }
        Draw(k, r, r.motif, Affine::Place(256, 256, 158 * r.scale, r.tilt), r.colors);
    } else {
        throw std::runtime_error("unknown layout '" + r.layout + "'");
    }
}

}  // namespace designs
