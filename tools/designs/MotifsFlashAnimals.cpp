// Animal flash: panther and tiger heads, eagle, wolf, owl, a snake round a dagger, a moth.
// Faces are big flat areas with the features as black line work and dots on top.
#include <cmath>

#include "tools/designs/FlashParts.h"
#include "tools/designs/MotifLibrary.h"

namespace designs {
namespace {

using flash::Dagger;
using flash::Eye;
using flash::Or;

// Snarling panther head, black on purpose: yellow eyes, a red mouth with white fangs.
void PantherHeadMotif(const Pen& m) {
    const int fur = Or(m.C(0), Black), eye = Or(m.C(1), Yellow), mouth = Or(m.C(2), Red);
    // Head and ears form one outline. The ear centres are 0.84 from the head's, so their 0.3 discs
    // overlap its 0.86 disc yet stand out by 0.28. Blob needs the union to stay star-shaped, so
    // ears moved much further out would not work.
    m.Shape(m.Blob({{0, -0.05, 0.86}, {-0.62, -0.62, 0.3}, {0.62, -0.62, 0.3}}), fur);
    // With s as -1 and 1, the factor s on x mirrors a feature; the slant is multiplied too, or
    // both eyes would lean the same way.
    for (int s : {-1, 1}) {
        Eye(m, s * 0.38, -0.26, 0.2, 0.12, eye, s * -15.0);
        m.Solid(m.Circle(s * 0.6, -0.66, 0.1), Or(m.C(3), Pink));
    }
    // The first curve is the upper lip, bowed upwards; the other two meet at the chin, (0, 0.98).
    const Path jaw = m.P()
                         .Move(-0.52, 0.22)
                         .Quad(0, 0.04, 0.52, 0.22)
                         .Quad(0.45, 0.98, 0, 0.98)
                         .Quad(-0.45, 0.98, -0.52, 0.22)
                         .Close()
                         .Build();
    // The mouth must come before the fangs and nose, which are laid over or against its upper
    // edge.
    m.Shape(jaw, mouth);
    // Too small for a flood fill, hence Solid. The bases sit near the lip and the points hang down
    // to 0.5.
    for (int s : {-1, 1}) m.Solid(m.Poly({{s * 0.4, 0.22}, {s * 0.22, 0.18}, {s * 0.3, 0.5}}), White);
    m.Solid(m.Poly({{-0.14, -0.04}, {0.14, -0.04}, {0, 0.1}}), Or(m.C(3), Pink));
    // Gray, because black lines would vanish on the default black fur.
    for (int s : {-1, 1})
        m.Detail(m.P().Move(s * 0.82, 0.22).Quad(s * 0.72, 0.08, s * 0.58, 0.06).Build(), Gray);
    // Lies inside the mouth, so the mouth colour, not the fur, decides whether it is drawn.
    m.Highlight(m.P().Move(0.15, 0.5).Quad(0.25, 0.62, 0.2, 0.78).Build(), mouth);
}

// Tiger head, orange with black stripes laid on top, white muzzle.
void TigerHeadMotif(const Pen& m) {
    const int fur = Or(m.C(0), Orange), muzzle = Or(m.C(1), White), eye = Or(m.C(2), Green);
    m.Shape(m.Blob({{0, 0.06, 0.9}, {-0.64, -0.64, 0.3}, {0.64, -0.64, 0.3}}), fur);
    // Two cheek discs and a chin disc merged into one area. It goes down before the nose and lips,
    // which are drawn across it.
    m.Shape(m.Blob({{-0.26, 0.46, 0.3}, {0.26, 0.46, 0.3}, {0, 0.66, 0.28}}), muzzle);
    for (int s : {-1, 1}) {
        m.Solid(m.Circle(s * 0.64, -0.68, 0.12), Black);
        Eye(m, s * 0.38, -0.12, 0.2, 0.13, eye, s * -12.0);
        // Stripes from the cheeks and forehead, black on the fur.
        m.Detail(m.Poly({{s * 0.9, -0.2}, {s * 0.68, -0.1}, {s * 0.76, 0.02}}, false), Black);
        // A bent stroke with its corner towards the nose, so it reads as a stripe coming in from
        // the cheek.
        m.Detail(m.Poly({{s * 0.86, 0.5}, {s * 0.66, 0.34}, {s * 0.72, 0.58}}, false), Black);
        m.Detail(m.Poly({{s * 0.16, -0.78}, {s * 0.12, -0.58}}, false), Black);
    }
    // The middle stripe lies on the axis and stays outside the mirrored loop, which would draw it
    // twice.
    m.Detail(m.Poly({{0, -0.8}, {0, -0.55}}, false), Black);
    m.Solid(m.Poly({{-0.16, 0.2}, {0.16, 0.2}, {0, 0.34}}), Or(m.C(3), Pink));
    // This path carries the line down from the nose and the left half of the mouth. The next adds
    // just the right half from the same point, (0, 0.5).
    m.Detail(m.P().Move(0, 0.34).Line(0, 0.5).Quad(-0.12, 0.64, -0.26, 0.54).Build(), Black);
    m.Detail(m.P().Move(0, 0.5).Quad(0.12, 0.64, 0.26, 0.54).Build(), Black);
    m.Highlight(m.P().Move(-0.5, -0.5).Quad(-0.4, -0.62, -0.22, -0.66).Build(), fur);
}

// Eagle with spread wings, white head, yellow beak and talons.
void EagleMotif(const Pen& m) {
    const int wing = Or(m.C(0), Brown), head = Or(m.C(1), White), beak = Or(m.C(2), Yellow);
    for (int s : {-1, 1}) {
        // From the shoulder up to the wing tip, down a zigzag of feather ends, and back to the
        // body. The ends at (0.12, -0.15) and (0.2, 0.4) both fall inside the body ellipse, which
        // is drawn later and hides the joins.
        m.Shape(m.P()
                    .Move(s * 0.12, -0.15)
                    .Curve(s * 0.4, -0.6, s * 0.7, -0.9, s * 0.98, -0.95)
                    .Line(s * 0.92, -0.55)
                    .Line(s * 0.98, -0.42)
                    .Line(s * 0.84, -0.2)
                    .Line(s * 0.92, -0.05)
                    .Line(s * 0.72, 0.08)
                    .Line(s * 0.76, 0.22)
                    .Quad(s * 0.4, 0.28, s * 0.2, 0.4)
                    .Close()
                    .Build(),
                wing);
        m.Detail(m.P().Move(s * 0.32, -0.22).Quad(s * 0.55, -0.45, s * 0.8, -0.62).Build(), Black);
    }
    // Wings, tail, body, head is a back-to-front order. The tail starts at y = 0.36, above the
    // body's lower end at 0.56, so the body covers the middle of its top edge.
    m.Shape(m.Poly({{-0.3, 0.36}, {0.3, 0.36}, {0.62, 0.98}, {0, 0.92}, {-0.62, 0.98}}), wing);
    m.Shape(m.Ellipse(0, 0.18, 0.32, 0.38), wing);
    m.Shape(m.Ellipse(0, -0.44, 0.33, 0.32), head);
    // The beak leans to the right of centre and there is a single eye on the left, which turns the
    // head sideways.
    m.Solid(m.Poly({{-0.06, -0.4}, {0.18, -0.4}, {0.12, -0.2}, {0.0, -0.28}}), beak);
    m.Dot(-0.1, -0.5, Black);
    // The talons start at 0.62, below the body, and lie on the tail.
    for (int s : {-1, 1})
        m.Solid(m.Poly({{s * 0.08, 0.62}, {s * 0.3, 0.62}, {s * 0.2, 0.76}}), Or(m.C(3), Yellow));
    m.Highlight(m.P().Move(-0.14, 0.04).Quad(-0.18, 0.2, -0.14, 0.36).Build(), wing);
}

// Wolf head facing front, ears up, a pale muzzle.
void WolfHeadMotif(const Pen& m) {
    const int fur = Or(m.C(0), Gray), mask = Or(m.C(1), White), eye = Or(m.C(2), Yellow);
    // Sixteen points, clockwise from the crown. Point i mirrors point 16 - i, and points 0 and 8
    // (crown and chin) lie on the axis; a change to one side needs the same change at its partner
    // with x negated.
    const Path head = m.Poly({{0, -0.6},
                              {0.2, -0.58},
                              {0.6, -0.98},
                              {0.74, -0.36},
                              {0.95, -0.05},
                              {0.72, 0.2},
                              {0.85, 0.35},
                              {0.42, 0.6},
                              {0, 0.98},
                              {-0.42, 0.6},
                              {-0.85, 0.35},
                              {-0.72, 0.2},
                              {-0.95, -0.05},
                              {-0.74, -0.36},
                              {-0.6, -0.98},
                              {-0.2, -0.58}});
    m.Shape(head, fur);
    m.Shape(m.Poly({{0, 0.02}, {0.42, 0.3}, {0.3, 0.6}, {0, 0.9}, {-0.3, 0.6}, {-0.42, 0.3}}), mask);
    for (int s : {-1, 1}) {
        // The dark inside of the ear, placed a little within the ear tip at (0.6, -0.98).
        m.Solid(m.Poly({{s * 0.56, -0.78}, {s * 0.64, -0.5}, {s * 0.4, -0.56}}), Black);
        Eye(m, s * 0.36, -0.2, 0.2, 0.1, eye, s * -20.0);
    }
    m.Solid(m.Ellipse(0, 0.66, 0.12, 0.08), Black);
    // Starts at 0.72, inside the nose, which ends at 0.74, so the two join without a gap.
    m.Detail(m.Poly({{0, 0.72}, {0, 0.84}}, false), Black);
    m.Highlight(m.Poly({{-0.55, 0.1}, {-0.35, 0.05}}, false), fur);
}

// Owl perched, big eyes in a round face, wings folded.
void OwlMotif(const Pen& m) {
    const int body = Or(m.C(0), Brown), face = Or(m.C(1), Yellow), belly = Or(m.C(2), Orange);
    const Path b = m.P()
                       .Move(-0.3, -0.58)
                       .Line(-0.62, -0.95)
                       .Curve(-0.85, -0.5, -0.85, 0.2, -0.62, 0.6)
                       .Quad(0, 0.95, 0.62, 0.6)
                       .Curve(0.85, 0.2, 0.85, -0.5, 0.62, -0.95)
                       .Line(0.3, -0.58)
                       .Quad(0, -0.65, -0.3, -0.58)
                       .Close()
                       .Build();
    m.Shape(b, body);
    // The belly ellipse reaches 0.96, but the body's lower edge is at 0.775 in the middle, so the
    // belly is cut to the body. The clip must be popped before the perch and claws, which lie
    // outside it.
    m.Clip(b);
    m.Shape(m.Ellipse(0, 0.54, 0.5, 0.42), belly);
    m.Unclip();
    for (int s : {-1, 1}) {
        Eye(m, s * 0.31, -0.3, 0.25, 0.25, face);
        // Drawn after Eye at the same centre, so the pupil lies on top of the coloured round.
        m.Solid(m.Circle(s * 0.31, -0.3, 0.1), Black);
        m.Detail(m.P().Move(s * 0.72, -0.05).Quad(s * 0.82, 0.3, s * 0.56, 0.66).Build(), Black);
    }
    m.Solid(m.Poly({{-0.09, -0.16}, {0.09, -0.16}, {0, 0.04}}), Or(m.C(3), Orange));
    for (Pt p : {Pt{-0.3, 0.36}, Pt{0.3, 0.36}})
        m.Detail(m.P().Move(p.x - 0.07, p.y).Quad(p.x, p.y + 0.08, p.x + 0.07, p.y).Build(), Black);
    m.Line(m.Poly({{-0.75, 0.92}, {0.75, 0.92}}, false));
    // The claws start at 0.78, just under the body, and end on the perch at 0.92. Move them along
    // with either.
    for (double x : {-0.22, -0.12, 0.12, 0.22}) m.Line(m.Poly({{x, 0.78}, {x, 0.92}}, false));
    m.Highlight(m.P().Move(-0.62, -0.4).Quad(-0.7, -0.15, -0.66, 0.05).Build(), body);
}

// Snake wound round a dagger, head up, tongue out.
void SnakeDaggerMotif(const Pen& m) {
    const int snake = Or(m.C(0), Green), blade = Or(m.C(1), Gray);
    // The dagger goes first so that the coils pass in front of the blade.
    Dagger(m, {0.0, -0.98}, {0.0, 0.98}, blade);
    // Runs from the tail at the lower left, across the blade, up to the neck. Its direction
    // matters, because the width below depends on t counted from the first point.
    const std::vector<Pt> spine{{-0.42, 0.8}, {-0.66, 0.45}, {-0.2, 0.12},
                                {0.5, -0.02}, {0.68, -0.3},  {0.5, -0.55}};
    const Path body = m.Band(spine, std::function<double(double)>([](double t) {
                                 // Half the body's width: 0.05 at the tail, 0.115 at t = 0.125,
                                 // and 0.18 from the middle on. The cap at 1 keeps the second half
                                 // even; without it the neck would swell to 0.23.
                                 return 0.05 + 0.13 * std::sqrt(std::min(1.0, t * 2.0));
                             }));
    m.Shape(body, snake);
    // Covers the blunt end of the band, whose last spine point, (0.5, -0.55), lies inside this
    // ellipse.
    m.Shape(m.Ellipse(0.42, -0.7, 0.3, 0.22, 15), snake);
    m.Dot(0.38, -0.76, Black);
    m.Detail(m.Poly({{0.12, -0.76}, {-0.1, -0.82}, {-0.2, -0.92}}, false), Red);
    // The second prong leaves the first line at its bend, (-0.1, -0.82), which forms the fork.
    m.Detail(m.Poly({{-0.1, -0.82}, {-0.22, -0.76}}, false), Red);
    m.Highlight(m.P().Move(-0.55, 0.36).Quad(-0.42, 0.22, -0.25, 0.15).Build(), snake);
}

// Moth with broad wings and eye spots.
void MothMotif(const Pen& m) {
    // An empty second slot takes the upper wings' resolved colour, so one colour is enough for all
    // four. This is why up must be set before low.
    const int up = Or(m.C(0), Brown), low = Or(m.C(1), up), spot = Or(m.C(2), Yellow);
    for (int s : {-1, 1}) {
        // The lower wing comes first, so that the upper one overlaps it along their shared edge.
        m.Shape(m.P()
                    .Move(0, 0.1)
                    .Curve(s * 0.35, 0.2, s * 0.98, 0.3, s * 0.8, 0.85)
                    .Quad(s * 0.4, 1.0, 0, 0.3)
                    .Close()
                    .Build(),
                low);
        m.Shape(m.P()
                    .Move(0, -0.1)
                    .Curve(s * 0.3, -0.75, s * 0.98, -0.8, s * 0.98, -0.35)
                    .Curve(s * 0.98, 0.08, s * 0.5, 0.22, 0, 0.12)
                    .Close()
                    .Build(),
                up);
        // Placed on the upper wing and drawn after it.
        m.Shape(m.Circle(s * 0.6, -0.32, 0.22), spot);
    }
    // Follows both sides because it hides the seam where the wings meet at x = 0; it spans -0.38
    // to 0.62, while the wing roots lie between -0.1 and 0.3.
    m.Solid(m.Ellipse(0, 0.12, 0.08, 0.5), Black);
    for (int s : {-1, 1}) {
        m.Line(m.P().Move(s * 0.04, -0.36).Quad(s * 0.15, -0.7, s * 0.38, -0.9).Build());
        m.Detail(m.P().Move(s * 0.15, 0.45).Quad(s * 0.35, 0.5, s * 0.5, 0.68).Build(), Black);
    }
    m.Highlight(m.P().Move(-0.22, -0.28).Quad(-0.3, -0.42, -0.42, -0.5).Build(), up);
}

}  // namespace

// Appends without checking for ids that are already in the table, so a new id must be unique
// across families.
void RegisterFlashAnimals(std::vector<MotifInfo>& out) {
    out.push_back({"panther_head", "PantherHead", PantherHeadMotif});
    out.push_back({"tiger_head", "TigerHead", TigerHeadMotif});
    out.push_back({"eagle", "Eagle", EagleMotif});
    out.push_back({"wolf_head", "WolfHead", WolfHeadMotif});
    out.push_back({"owl", "Owl", OwlMotif});
    out.push_back({"snake_dagger", "SnakeDagger", SnakeDaggerMotif});
    out.push_back({"moth", "Moth", MothMotif});
}

}  // namespace designs
