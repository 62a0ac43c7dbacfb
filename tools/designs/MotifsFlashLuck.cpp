// Luck, time and sky flash: hourglass, cards, dice, moon and sun faces, lotus, koi in waves and a
// scroll for lettering.
#include <cmath>

#include "tools/designs/FlashParts.h"
#include "tools/designs/Lettering.h"
#include "tools/designs/MotifLibrary.h"

namespace designs {
namespace {

// Draws eight motifs with a Pen, from back to front, in a space of about -1 to 1 where y grows
// downward. Tilted or repeated parts such as the cards and dice use sub-pens, so their shapes are
// written upright round their own centre and turned as a whole. Left and right pairs come from
// loops over s = -1 and 1. The scroll is the one motif here that reads the pen's word and draws
// lettering. RegisterFlashLuck appends the functions to the caller's list.
constexpr double kPi = std::numbers::pi;
using flash::Or;

// Hourglass in a black frame: the top bulb full of sand, a mound of it below.
void HourglassMotif(const Pen& m) {
    const int glass = Or(m.C(1), Aqua), sand = Or(m.C(2), Yellow);
    const Path top = m.P()
                         .Move(-0.56, -0.8)
                         .Line(0.56, -0.8)
                         .Curve(0.6, -0.3, 0.1, -0.15, 0.06, 0)
                         .Line(-0.06, 0)
                         .Curve(-0.1, -0.15, -0.6, -0.3, -0.56, -0.8)
                         .Close()
                         .Build();
    // This is the top bulb with the sign of y reversed. The two meet at y = 0 in a neck 0.12 wide,
    // so a change to one outline belongs in the other too.
    const Path bottom = m.P()
                            .Move(-0.56, 0.8)
                            .Line(0.56, 0.8)
                            .Curve(0.6, 0.3, 0.1, 0.15, 0.06, 0)
                            .Line(-0.06, 0)
                            .Curve(-0.1, 0.15, -0.6, 0.3, -0.56, 0.8)
                            .Close()
                            .Build();
    m.Shape(top, sand);
    m.Shape(bottom, glass);
    // The mound is drawn over the glass colour. Its base at y = 0.76 stays just above the bulb's
    // floor at 0.8, and the curve peaks at about 0.6, since it only reaches halfway to its control
    // point.
    m.Solid(m.P().Move(-0.4, 0.76).Quad(0, 0.45, 0.4, 0.76).Close().Build(), sand);
    m.Detail(m.Poly({{0, 0.04}, {0, 0.5}}, false), sand);
    const int frame = Or(m.C(0), Black);
    // Half the post width is added after the sign, so left stays smaller than right on both sides:
    // s = -1 gives -0.77 to -0.67. The caps come afterwards and close the frame at y = -0.8 and
    // 0.8.
    for (int s : {-1, 1}) m.Solid(m.Rect(s * 0.72 - 0.05, -0.8, s * 0.72 + 0.05, 0.8), frame);
    m.Solid(m.Rect(-0.9, -0.98, 0.9, -0.8, 0.04), frame);
    m.Solid(m.Rect(-0.9, 0.8, 0.9, 0.98, 0.04), frame);
    m.Highlight(m.P().Move(-0.3, 0.3).Quad(-0.4, 0.45, -0.4, 0.6).Build(), glass);
}

// One card of a fanned pair: a plain face with the suit low in the middle and a corner mark.
void Card(const Pen& m, double degrees, int face, int suit, bool spade) {
    // The caller has already moved the pen to the card's place, so this turns the card about its
    // own centre, and the face, suit and corner mark tilt together.
    const Pen c = m.Sub(Affine::Rotation(Deg(degrees)));
    c.Shape(c.Rect(-0.5, -0.75, 0.5, 0.75, 0.1), face);
    if (spade) {
        // The spade is a heart turned upside down by the negative y scale. Its foot is drawn with
        // c rather than s, so it keeps its upright coordinates and widens downward from 0.12 to
        // 0.32.
        const Pen s = c.Sub(Affine::Translate(0, 0.22) * Affine::Scaling(0.4, -0.4));
        s.Shape(s.Heart(0, 0, 1), suit);
        c.Solid(c.Poly({{-0.06, 0.4}, {0.06, 0.4}, {0.16, 0.6}, {-0.16, 0.6}}), suit);
    } else {
        c.Shape(c.Heart(0, 0.28, 0.4), suit);
    }
    c.Detail(c.Poly({{0.34, 0.62}, {0.34, 0.5}}, false), suit);
}

// An ace of spades fanned over an ace of hearts.
void CardsMotif(const Pen& m) {
    const int face = Or(m.C(1), White);
    // The heart card goes first so that the spade card lies over it. Their centres are 0.72 apart
    // and a card is 1.0 wide, which leaves an overlap even before the tilt.
    Card(m.Sub(Affine::Translate(0.36, 0.05)), 14, face, Or(m.C(0), Red), false);
    Card(m.Sub(Affine::Translate(-0.36, 0.0)), -12, face, Or(m.C(2), Black), true);
}

// A pair of dice in a tumble, their sides in black, pips as dots.
void DiceMotif(const Pen& m) {
    const int body = Or(m.C(0), White), pip = Or(m.C(1), Black);
    const Pen a = m.Sub(Affine::Translate(-0.4, 0.22) * Affine::Rotation(Deg(-14)));
    const Pen b = m.Sub(Affine::Translate(0.42, -0.3) * Affine::Rotation(Deg(18)));
    // The order b, then a puts the lower left die in front. Within a die the front face comes last
    // and overlaps the top and side by 0.02, for example 0.34 against 0.32, so no gap shows at the
    // edges.
    for (const Pen* d : {&b, &a}) {
        d->Solid(d->Poly({{-0.46, -0.32}, {-0.28, -0.54}, {0.54, -0.54}, {0.32, -0.32}}), Or(m.C(2), Black));
        d->Solid(d->Poly({{0.32, -0.32}, {0.54, -0.54}, {0.54, 0.28}, {0.32, 0.48}}), Or(m.C(2), Black));
        d->Shape(d->Rect(-0.5, -0.34, 0.34, 0.5, 0.04), body);
    }
    // Pips are set round the front face's centre at (-0.08, 0.08) with a spacing of 0.2: three on
    // a diagonal for one die, four at the corners for the other.
    for (Pt p : {Pt{-0.28, -0.12}, Pt{-0.08, 0.08}, Pt{0.12, 0.28}}) a.Dot(p.x, p.y, pip);
    for (Pt p : {Pt{-0.28, -0.12}, Pt{0.12, -0.12}, Pt{-0.28, 0.28}, Pt{0.12, 0.28}}) b.Dot(p.x, p.y, pip);
}

// Crescent moon with a sleeping face in profile, a star hanging off its tip.
void MoonFaceMotif(const Pen& m) {
    const int moon = Or(m.C(0), Yellow);
    // The arc goes from -70 down to -290 degrees, 220 degrees round the left side, and ends at
    // about (0.31, 0.86). The profile then climbs from chin to brow and finishes at (0.31, -0.86),
    // where the arc began. A new radius therefore needs new end points for the profile.
    const Path face = m.P()
                          .Arc(0, 0, 0.92, Deg(-70), Deg(-290))
                          .Curve(0.05, 0.7, -0.05, 0.45, 0.05, 0.32)
                          .Line(-0.12, 0.22)
                          .Line(-0.02, 0.1)
                          .Curve(-0.1, -0.1, -0.12, -0.2, 0.0, -0.3)
                          .Curve(-0.05, -0.5, 0.05, -0.7, 0.31, -0.86)
                          .Close()
                          .Build();
    m.Shape(face, moon);
    m.Detail(m.P().Move(-0.28, -0.18).Quad(-0.2, -0.08, -0.1, -0.15).Build(), Black);
    m.Detail(m.P().Move(-0.22, 0.4).Quad(-0.14, 0.46, -0.08, 0.4).Build(), Black);
    m.Dot(-0.35, 0.08, Or(m.C(2), Red));
    m.Shape(m.Star(0.6, 0.36, 5, 0.38, 0.22), Or(m.C(1), moon));
    // The thread starts at y = -0.02, the star's top point, which is its centre 0.36 less its
    // radius 0.38. Move the two together.
    m.Line(m.Poly({{0.6, -0.02}, {0.6, -0.55}}, false));
    m.Highlight(m.P().Arc(0, 0, 0.72, Deg(150), Deg(210)).Build(), moon);
}

// Sun with a face and a ring of pointed rays.
void SunFaceMotif(const Pen& m) {
    const int sun = Or(m.C(0), Yellow), rays = Or(m.C(1), Orange);
    std::vector<Pt> rim;
    // Thirty-two points give 16 rays, with tips at 0.99, notches at 0.84 and the first ray
    // straight up. The face disc, radius 0.46, then covers the middle.
    for (int i = 0; i < 32; ++i)
        rim.push_back(Polar({0, 0}, i % 2 ? 0.84 : 0.99, 2 * kPi * i / 32 - kPi / 2));
    m.Shape(m.Poly(rim), rays);
    m.Shape(m.Circle(0, 0, 0.46), sun);
    for (int s : {-1, 1}) {
        m.Detail(m.P().Move(s * 0.28, -0.06).Quad(s * 0.18, 0.02, s * 0.08, -0.06).Build(), Black);
        m.Dot(s * 0.26, 0.16, Or(m.C(2), Red));
    }
    m.Detail(m.P().Move(-0.16, 0.26).Quad(0, 0.36, 0.16, 0.26).Build(), Black);
    m.Highlight(m.P().Arc(0, 0, 0.34, Deg(205), Deg(235)).Build(), sun);
}

// Lotus: three rows of petals on a pad.
void LotusMotif(const Pen& m) {
    const int petal = Or(m.C(0), Pink), inner = Or(m.C(1), petal), pad = Or(m.C(2), Green);
    m.Shape(m.Ellipse(0, 0.66, 0.98, 0.24), pad);
    // The petal rows go from the lowest and widest to the upright centre petal, each over the one
    // before. Their bases crowd together near (0, 0.5), where the later petals cover the earlier
    // roots.
    for (int s : {-1, 1}) m.Shape(m.Leaf({s * 0.1, 0.5}, {s * 0.99, 0.14}, 0.72, s * 0.05), petal);
    for (int s : {-1, 1}) m.Shape(m.Leaf({s * 0.05, 0.5}, {s * 0.7, -0.56}, 0.58, s * 0.06), inner);
    m.Shape(m.Leaf({0, 0.55}, {0, -0.97}, 0.64), petal);
    m.Highlight(m.P().Move(-0.1, -0.2).Quad(-0.14, -0.45, -0.05, -0.65).Build(), petal);
}

// Koi leaping over a curling wave.
void KoiMotif(const Pen& m) {
    const int fish = Or(m.C(0), Orange), fin = Or(m.C(1), fish), water = Or(m.C(2), Blue);
    // The tail comes before the body because its root at (0.35, -0.42) lies inside the body
    // outline, which then hides the join.
    m.Shape(m.P()
                .Move(0.35, -0.42)
                .Quad(0.7, -1.02, 0.98, -0.85)
                .Quad(0.78, -0.45, 0.98, 0.0)
                .Quad(0.6, -0.1, 0.35, -0.42)
                .Close()
                .Build(),
            fin);
    const Path body = m.P()
                          .Move(-0.8, 0.1)
                          .Curve(-0.8, -0.45, -0.3, -0.75, 0.15, -0.65)
                          .Quad(0.45, -0.6, 0.62, -0.4)
                          .Quad(0.4, -0.05, 0.05, 0.05)
                          .Curve(-0.25, 0.15, -0.5, 0.3, -0.8, 0.1)
                          .Close()
                          .Build();
    m.Shape(body, fish);
    m.Dot(-0.6, -0.12, Black);
    m.Detail(m.P().Move(-0.4, -0.4).Quad(-0.25, -0.15, -0.4, 0.12).Build(), Black);
    m.Line(m.P().Move(-0.8, 0.0).Quad(-0.95, 0.12, -0.98, 0.0).Build());
    const Path wave = m.P()
                          .Move(-0.98, 0.99)
                          .Line(-0.98, 0.5)
                          .Curve(-0.6, 0.15, -0.1, 0.12, 0.3, 0.22)
                          .Curve(0.7, 0.34, 0.9, 0.2, 0.98, 0.1)
                          .Line(0.98, 0.99)
                          .Close()
                          .Build();
    m.Shape(wave, water);
    // The lighter water is drawn out to x = -1 and 1 and trimmed to the wave. The clip must end
    // before the splash drops, whose centres lie above the wave's surface.
    m.Clip(wave);
    m.Shape(m.P().Move(-1, 0.66).Quad(0, 0.52, 1, 0.66).Line(1, 1).Line(-1, 1).Close().Build(),
            Or(m.C(3), Aqua));
    m.Unclip();
    for (Pt p : {Pt{-0.75, 0.28}, Pt{0.75, 0.12}, Pt{0.9, -0.05}}) m.Dot(p.x, p.y, water);
    m.Highlight(m.P().Move(-0.1, -0.5).Quad(0.1, -0.55, 0.3, -0.48).Build(), fish);
}

// A blank scroll, wide enough for a word.
void ScrollMotif(const Pen& m) {
    const int band = Or(m.C(0), White), fold = Or(m.C(1), band);
    for (int s : {-1, 1}) {
        const double x = s;
        m.Shape(m.Poly({{x * 0.3, -0.26}, {x * 0.98, -0.18}, {x * 0.98, 0.4}, {x * 0.3, 0.34}}), fold);
        m.Solid(m.Poly({{x * 0.98, -0.06}, {x * 0.84, 0.1}, {x * 0.98, 0.26}}), Black);
    }
    // The band and the lettering both use this spine, so the word follows the same bend as the
    // scroll. Change the curve here and both move.
    const std::vector<Pt> spine{{-0.55, 0.0}, {-0.25, -0.12}, {0.25, 0.12}, {0.55, 0.0}};
    m.Shape(m.Band(spine, 0.27), band);
    m.Highlight(m.P().Move(-0.6, -0.12).Quad(-0.45, -0.22, -0.3, -0.25).Build(), band);
    // An empty word leaves the scroll blank. Otherwise the letters are drawn last, on top of the
    // band and its highlight.
    if (!m.word.empty())
        lettering::DrawWord(m, m.word, {{0, 0}, 1.5, 0.34, lettering::SpineLift(m, spine, {0, 0})},
                            lettering::Style::Ink, Or(m.C(2), Black));
}

}  // namespace

// Adds eight entries to the end of the list without checking for repeats. DiceMotif is entered as
// dice_flash, so its entry does not match the function's name.
void RegisterFlashLuck(std::vector<MotifInfo>& out) {
    out.push_back({"hourglass", "Hourglass", HourglassMotif});
    out.push_back({"cards", "Cards", CardsMotif});
    out.push_back({"dice_flash", "DiceFlash", DiceMotif});
    out.push_back({"moon_face", "MoonFace", MoonFaceMotif});
    out.push_back({"sun_face", "SunFace", SunFaceMotif});
    out.push_back({"lotus", "Lotus", LotusMotif});
    out.push_back({"koi", "Koi", KoiMotif});
    out.push_back({"scroll", "Scroll", ScrollMotif});
}

}  // namespace designs
