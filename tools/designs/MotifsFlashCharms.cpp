// Charms and zodiac flash: a nailed horseshoe, pocket watch, potion, gem, crossed swords, ace of
// spades, eight ball, ladybug, skeleton key, a pillar candle, the sun-and-moon zodiac wheel and
// star-sign medallions.
#include <cmath>

#include "tools/designs/FlashParts.h"
#include "tools/designs/Lettering.h"
#include "tools/designs/MotifLibrary.h"

namespace designs {
namespace {

constexpr double kPi = std::numbers::pi;
using flash::Or;

// Angles are in degrees and y points down, so 90 is the bottom and 270 the top. The radii may
// differ, and an end angle beyond 360 carries the arc on past the right-hand side.
std::vector<Pt> ArcPts(double cx, double cy, double rx, double ry, double a0, double a1) {
    return ArcPoints(cx, cy, rx, ry, a0, a1, 8, 4);
}

// A pen line made bolder by two more passes either side of it.
void BoldLine(const Pen& m, const std::vector<Pt>& pts, int color, bool closed = false) {
    // The pen radius is divided by the scale to express it in motif units, which keeps the
    // boldness the same on the canvas at any motif size. With a radius of 5 the side passes lie
    // 3.5 away, and the ink grows from 10 to about 17 wide.
    const double off = 0.7 * m.k.PenRadius() / m.xf.Scale();
    m.Detail(m.Poly(pts, closed), color);
    for (double side : {-off, off}) {
        std::vector<Pt> moved;
        for (size_t i = 0; i < pts.size(); ++i) {
            // The direction at a point runs from its predecessor to its successor. The ends of an
            // open line use themselves as the missing neighbour, while a closed line wraps round.
            // For (0,0), (1,0), (1,1) the middle point is shifted along the diagonal.
            const Pt a = pts[i == 0 ? (closed ? pts.size() - 1 : 0) : i - 1];
            const Pt b = pts[i + 1 == pts.size() ? (closed ? 0 : i) : i + 1];
            const Pt d = b - a;
            // Coinciding neighbours give a zero direction. The floor avoids dividing by zero, and
            // the point then stays where it is.
            const double len = std::max(1e-9, Length(d));
            moved.push_back(pts[i] + Pt{-d.y / len, d.x / len} * side);
        }
        m.Detail(m.Poly(moved, closed), color);
    }
}

// A horseshoe open at the top with black nails and a star in its bend.
void HorseshoeFlashMotif(const Pen& m) {
    const int shoe = Or(m.C(0), Gray), star = Or(m.C(1), Yellow);
    // Covers 304 degrees through the bottom and leaves 56 open at the top. The first point is the
    // right end and the last the left, which the caps below rely on.
    const std::vector<Pt> spine = ArcPts(0, 0.02, 0.62, 0.7, -62, 242);
    m.Shape(m.Band(spine, 0.2), shoe);
    for (double a : {-20.0, 20.0, 60.0, 120.0, 160.0, 200.0}) {
        // The spine is an ellipse of 0.62 by 0.7, so a circle of 0.66 keeps the nails near the
        // middle of the band, three on each side.
        const Pt p = Polar({0, 0.02}, 0.66, Deg(a));
        m.Dot(p.x, p.y, Black);
    }
    for (int s : {-1, 1}) {
        // For the left side take the spine's last point, for the right its first; the black caps
        // follow if the opening is changed.
        const Pt tip = spine[s < 0 ? spine.size() - 1 : 0];
        m.Solid(m.Rect(tip.x - 0.17, tip.y - 0.1, tip.x + 0.17, tip.y + 0.04), Black);
    }
    // The band's inner edge is 0.42 from the centre at the sides, which leaves just enough room
    // for a radius of 0.38.
    m.Shape(m.Star(0, 0.08, 5, 0.38, 0.21), star);
    m.Highlight(m.P().Arc(0, 0.02, 0.62, Deg(110), Deg(150)).Build(), shoe);
}

// A pocket watch on its bow, the hands at ten to two, a short chain off to the side.
void PocketWatchMotif(const Pen& m) {
    const int caseColour = Or(m.C(0), Yellow), face = Or(m.C(1), White);
    m.Line(m.Circle(0, -0.84, 0.14));
    m.Solid(m.Rect(-0.12, -0.78, 0.12, -0.62, 0.03), Black);
    // The case comes after the stem and covers its foot: the stem ends at -0.62 and the case
    // begins at -0.76.
    m.Shape(m.Circle(0, 0.1, 0.86), caseColour);
    m.Shape(m.Circle(0, 0.1, 0.5), face);
    for (int i = 0; i < 12; ++i) {
        // One mark every 30 degrees, at 0.38 to stay inside the face's 0.5.
        const Pt p = Polar({0, 0.1}, 0.38, 2 * kPi * i / 12);
        m.Dot(p.x, p.y, Black);
    }
    // Both hands are one line bent at the middle of the face, (0, 0.1).
    m.Detail(m.Poly({{-0.2, -0.04}, {0, 0.1}, {0.14, -0.12}}, false), Black);
    // The links step 0.18 right and 0.05 up. The first just touches the bow: the centres are 0.209
    // apart and the radii add up to 0.21. Later links leave small gaps.
    for (int i = 0; i < 4; ++i) m.Line(m.Circle(0.2 + 0.18 * i, -0.78 - 0.05 * i, 0.07));
    m.Highlight(m.P().Arc(0, 0.1, 0.68, Deg(200), Deg(240)).Build(), caseColour);
}

// A round potion flask with a cork, half full, bubbles rising.
void PotionBottleMotif(const Pen& m) {
    const int glass = Or(m.C(0), Aqua), potion = Or(m.C(1), Purple), cork = Or(m.C(2), Brown);
    // The cork goes in first, so the neck, starting at -0.64, overlaps its lower end at -0.6. The
    // round body in turn covers the foot of the neck.
    m.Shape(m.Rect(-0.24, -1.0, 0.24, -0.6, 0.05), cork);
    const Path neck = m.Rect(-0.2, -0.64, 0.2, -0.15);
    const Path body = m.Circle(0, 0.32, 0.6);
    m.Shape(neck, glass);
    m.Shape(body, glass);
    m.Clip(body);
    // Far larger than the flask on purpose: its sides and bottom are cut by the clip, which leaves
    // the slightly curved surface near y = 0.1 as the visible edge. Without the clip it would
    // spill out to x = 1.
    m.Shape(m.P().Move(-1, 0.14).Quad(0, 0.04, 1, 0.14).Line(1, 1).Line(-1, 1).Close().Build(), potion);
    m.Unclip();
    // The bubbles depend on the highlight flag alone, whatever colour the potion has.
    if (m.highlight)
        for (Pt p : {Pt{-0.15, 0.4}, Pt{0.12, 0.55}, Pt{0.2, 0.3}}) m.Dot(p.x, p.y, White);
    m.Highlight(m.P().Arc(0, 0.32, 0.46, Deg(200), Deg(245)).Build(), glass);
}

// A cut gem in two shades, with sparkles.
void GemMotif(const Pen& m) {
    const int light = Or(m.C(0), Aqua), dark = Or(m.C(1), Blue);
    // Four facets meet at (0, -0.22). Light and dark are swapped between the upper and lower
    // halves, so facets that share an edge differ.
    m.Shape(m.Poly({{-0.95, -0.22}, {-0.55, -0.64}, {0, -0.64}, {0, -0.22}}), light);
    m.Shape(m.Poly({{0, -0.64}, {0.55, -0.64}, {0.95, -0.22}, {0, -0.22}}), dark);
    m.Shape(m.Poly({{-0.95, -0.22}, {0, -0.22}, {0, 0.94}}), dark);
    m.Shape(m.Poly({{0, -0.22}, {0.95, -0.22}, {0, 0.94}}), light);
    // Each sparkle is a cross 0.24 wide, placed outside the stone.
    for (Pt c : {Pt{-0.78, -0.82}, Pt{0.82, 0.4}}) {
        m.Detail(m.Poly({{c.x - 0.12, c.y}, {c.x + 0.12, c.y}}, false), Black);
        m.Detail(m.Poly({{c.x, c.y - 0.12}, {c.x, c.y + 0.12}}, false), Black);
    }
    m.Highlight(m.Poly({{-0.6, -0.4}, {-0.4, -0.52}}, false), light);
}

// Two swords crossed, hilts down.
void CrossedSwordsMotif(const Pen& m) {
    const int blade = Or(m.C(0), Gray);
    flash::Dagger(m, {-0.7, 0.86}, {0.78, -0.9}, blade);
    // Drawn second, so this sword passes over the first; without its own colour it takes the first
    // one's.
    flash::Dagger(m, {0.7, 0.86}, {-0.78, -0.9}, Or(m.C(1), blade));
    m.Highlight(m.Poly({{0.3, -0.4}, {0.55, -0.68}}, false), blade);
}

// The ace of spades: one big spade on a tilted card, an A in its corner.
void AceSpadeMotif(const Pen& m) {
    const int face = Or(m.C(0), White), suit = Or(m.C(1), Black);
    // Everything on the card goes through this tilted pen, so the spade, stem and letter lean with
    // it.
    const Pen c = m.Sub(Affine::Rotation(Deg(8)));
    c.Shape(c.Rect(-0.66, -0.94, 0.66, 0.94, 0.12), face);
    // The negative y scale turns a heart upside down to make the spade. The right-hand transform
    // applies first, so the heart is flipped and shrunk, then moved: a point at (0, 1) lands at
    // (0, -0.56).
    const Pen s = c.Sub(Affine::Translate(0, 0.04) * Affine::Scaling(0.6, -0.6));
    s.Shape(s.Heart(0, 0, 1), suit);
    c.Solid(c.Poly({{-0.08, 0.38}, {0.08, 0.38}, {0.2, 0.64}, {-0.2, 0.64}}), suit);
    lettering::DrawWord(c, "A", {{-0.44, -0.7}, 0.3, 0.26, {}}, lettering::Style::Ink, Or(m.C(2), suit));
    // The path is built with the card's pen and so is already tilted; drawing it through m adds no
    // second transform.
    m.Highlight(c.Poly({{-0.2, -0.4}, {-0.34, -0.22}}, false), suit);
}

// A black eight ball with its number in a white disc.
void EightBallMotif(const Pen& m) {
    const int ball = Or(m.C(0), Black), disc = Or(m.C(1), White);
    m.Shape(m.Circle(0, 0, 0.92), ball);
    m.Shape(m.Circle(0.08, -0.12, 0.4), disc);
    // A pen with its origin at the disc's centre, so the figure can be laid out around (0, 0).
    const Pen n = m.Sub(Affine::Translate(0.08, -0.12));
    // The 8 is two outlined rings, a smaller one above a larger. They nearly meet, the upper
    // ending at -0.02 and the lower starting at 0.01.
    n.Detail(n.Ellipse(0, -0.11, 0.1, 0.09), Or(m.C(2), Black));
    n.Detail(n.Ellipse(0, 0.12, 0.13, 0.11), Or(m.C(2), Black));
    m.Highlight(m.P().Arc(0, 0, 0.74, Deg(120), Deg(160)).Build(), ball);
}

// A ladybug from above: two wings, black spots, head, legs and feelers.
void LadybugMotif(const Pen& m) {
    const int wing = Or(m.C(0), Red);
    for (int s : {-1, 1})
        for (int i = 0; i < 3; ++i) {
            // The legs come before the wings, which hide their inner ends: even the hindmost
            // starts 0.63 from the body's centre, within its 0.7 radius. The terms in i bend each
            // later pair further down.
            const double y = -0.05 + 0.3 * i;
            m.Line(m.Poly({{s * 0.5, y}, {s * 0.86, y - 0.08 + 0.1 * i}, {s * 0.94, y + 0.06 + 0.1 * i}},
                          false));
        }
    for (int s : {-1, 1}) {
        m.Line(m.Poly({{s * 0.1, -0.64}, {s * 0.3, -0.9}}, false));
        m.Dot(s * 0.3, -0.9, Black);
    }
    // The head reaches down to -0.35 and the wings begin at -0.54, so the wings, drawn later,
    // overlap it.
    m.Solid(m.Ellipse(0, -0.55, 0.32, 0.2), Black);
    const Path body = m.Circle(0, 0.16, 0.7);
    for (int s : {-1, 1}) {
        const double x = s;
        // Half a disc. Both sides start at the top, -90 degrees; the right runs on to 90, the left
        // back to -270, which is the same bottom point. Closing the path draws the straight seam
        // between the wings.
        const Path half = m.P()
                              .Move(0, -0.54)
                              .Arc(0, 0.16, 0.7, x < 0 ? -kPi / 2 : -kPi / 2, x < 0 ? -1.5 * kPi : kPi / 2)
                              .Close()
                              .Build();
        m.Shape(half, wing);
    }
    m.Line(body);
    for (int s : {-1, 1})
        for (Pt p : {Pt{0.34, -0.12}, Pt{0.42, 0.32}, Pt{0.18, 0.6}})
            m.Solid(m.Circle(s * p.x, p.y, 0.1), Black);
    m.Highlight(m.P().Arc(0, 0.16, 0.56, Deg(200), Deg(235)).Build(), wing);
}

// A skeleton key, bow up left, bit down right.
void KeyFlashMotif(const Pen& m) {
    const int metal = Or(m.C(0), Yellow);
    // The key is laid out along the x axis and turned as a whole: the bow's centre at (-0.7, 0)
    // ends up near (-0.49, -0.49), at the upper left.
    const Pen k = m.Sub(Affine::Rotation(Deg(45)));
    k.Shape(k.Rect(-0.3, -0.19, 1.02, 0.19, 0.04), metal);
    // The teeth start at 0.12, inside the shank, whose edge is at 0.19, so no gap shows between
    // them.
    for (double x : {0.62, 0.86}) k.Solid(k.Rect(x, 0.12, x + 0.14, 0.42), Black);
    k.Solid(k.Rect(-0.3, -0.26, -0.18, 0.26, 0.03), Black);
    const Path bow = k.Circle(-0.7, 0, 0.52);
    // Fill the bow, knock the hole out to the ground behind, then trace both circles. The lines
    // come last so that neither the fill nor the knock-out eats into them.
    k.Fill(bow, metal);
    k.Fill(k.Circle(-0.7, 0, 0.13), kClear);
    k.Line(bow);
    k.Line(k.Circle(-0.7, 0, 0.13));
    k.Highlight(k.P().Arc(-0.7, 0, 0.36, Deg(200), Deg(250)).Build(), metal);
}

// A pillar candle on a dish, its flame burning in two colours.
void CandleFlashMotif(const Pen& m) {
    const int wax = Or(m.C(0), Red), flame = Or(m.C(1), Yellow), core = Or(m.C(2), Orange);
    const int dish = Or(m.C(3), Gray);
    m.Shape(m.Rect(-0.32, -0.2, 0.32, 0.76, 0.05), wax);
    // The dish covers the foot of the candle, which ends at the dish's middle, y = 0.76.
    m.Shape(m.Ellipse(0, 0.76, 0.86, 0.22), dish);
    // Most of the wick lies under the flame, which starts at -0.24 and is drawn after it.
    m.Line(m.Poly({{0, -0.2}, {0, -0.3}}, false));
    m.Shape(m.Leaf({0, -0.24}, {0, -1.0}, 0.8), flame);
    m.Shape(m.Circle(0, -0.4, 0.18), core);
    for (int s : {-1, 1}) m.Detail(m.Poly({{s * 0.5, -0.56}, {s * 0.66, -0.66}}, false), Black);
    m.Highlight(m.Poly({{-0.2, 0.0}, {-0.2, 0.4}}, false), wax);
}

// The zodiac wheel: a ring of twelve marks around a face split into sun and moon.
void ZodiacWheelMotif(const Pen& m) {
    const int sun = Or(m.C(0), Yellow), moon = Or(m.C(1), Gray), ring = Or(m.C(2), Blue);
    const Path outer = m.Circle(0, 0, 0.98), inner = m.Circle(0, 0, 0.6);
    m.Shape(outer, ring);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12 - kPi / 2;
        // 0.8 is close to the middle of the ring, which runs from 0.6 to 0.98.
        const Pt p = Polar({0, 0}, 0.8, a);
        // Marks 0, 3, 6 and 9, at the top, right, bottom and left, are small stars; the eight
        // others are dots.
        if (i % 3 == 0)
            m.Solid(m.Star(p.x, p.y, 4, 0.11, 0.04, Deg(a * 180 / kPi)), Black);
        else
            m.Dot(p.x, p.y, Black);
    }
    m.Shape(inner, sun);
    // The moon's area is a box reaching x = 1 with an S-shaped left edge. The clip cuts it to the
    // inner disc, and since the curve starts and ends at 0.7, beyond the radius of 0.6, the
    // dividing line crosses the whole face.
    m.Clip(inner);
    m.Shape(
        m.P().Move(0, -0.7).Curve(0.3, -0.3, -0.3, 0.3, 0, 0.7).Line(1, 0.7).Line(1, -0.7).Close().Build(),
        moon);
    m.Unclip();
    // The sun's half gets an open eye and a smile, the moon's a closed eye and its own mouth.
    m.Dot(-0.26, -0.12, Black);
    m.Detail(m.P().Move(-0.38, 0.16).Quad(-0.26, 0.26, -0.14, 0.16).Build(), Black);
    m.Detail(m.P().Move(0.16, -0.12).Quad(0.26, -0.04, 0.36, -0.12).Build(), Black);
    m.Detail(m.P().Move(0.18, 0.22).Quad(0.28, 0.28, 0.38, 0.2).Build(), Black);
    m.Highlight(m.P().Arc(0, 0, 0.9, Deg(200), Deg(235)).Build(), ring);
}

// A star-sign medallion: the sign in bold ink on a disc inside a broad ring.
using Sign = std::vector<std::vector<Pt>>;

void Medallion(const Pen& m, const Sign& sign) {
    const int disc = Or(m.C(0), Purple), ring = Or(m.C(1), Yellow), ink = Or(m.C(2), Black);
    m.Shape(m.Circle(0, 0, 0.99), ring);
    m.Shape(m.Circle(0, 0, 0.62), disc);
    if (m.highlight)
        for (int i = 0; i < 4; ++i) {
            // Four dots on the diagonals, midway across the ring.
            const Pt p = Polar({0, 0}, 0.8, kPi / 4 + kPi / 2 * i);
            m.Dot(p.x, p.y, White);
        }
    for (const auto& line : sign) BoldLine(m, line, ink);
}

// Joins two runs into one line, so the pen draws a straight segment from the end of a to the start
// of b. Taking a by value leaves the caller's points unchanged.
std::vector<Pt> Cat(std::vector<Pt> a, const std::vector<Pt>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void AriesMotif(const Pen& m) {
    // The left horn ends at (0, -0.14), drops down the stem to (0, 0.38), and the right horn
    // starts from that same upper point.
    Medallion(m, {Cat(ArcPts(-0.16, -0.14, 0.16, 0.16, 150, 360), {{0, 0.38}}),
                  ArcPts(0.16, -0.14, 0.16, 0.16, 180, 390)});
}
void TaurusMotif(const Pen& m) {
    // The ring's top and the bottom of the horns both lie at y = -0.06, so they touch; shift them
    // together.
    Medallion(m, {ArcPts(0, 0.14, 0.2, 0.2, 0, 360), ArcPts(0, -0.3, 0.3, 0.24, 0, 180)});
}
void GeminiMotif(const Pen& m) {
    Medallion(m, {{{-0.34, -0.36}, {0, -0.27}, {0.34, -0.36}},
                  {{-0.34, 0.36}, {0, 0.27}, {0.34, 0.36}},
                  {{-0.14, -0.3}, {-0.14, 0.3}},
                  {{0.14, -0.3}, {0.14, 0.3}}});
}
void LibraMotif(const Pen& m) {
    // The base line, then a single line with a flat end on each side and an arc of 260 degrees
    // over the top. The arc starts at about (-0.15, 0.07), close to the flat part's end, so the
    // join barely shows.
    Medallion(m, {{{-0.38, 0.3}, {0.38, 0.3}},
                  Cat(Cat({{-0.38, 0.06}, {-0.16, 0.06}}, ArcPts(0, -0.06, 0.2, 0.2, 140, 400)),
                      {{0.16, 0.06}, {0.38, 0.06}})});
}
void SagittariusMotif(const Pen& m) {
    // The shaft and the arrowhead share the corner (0.34, -0.34); the short bar crosses the shaft
    // at right angles at (-0.1, 0.1).
    Medallion(m, {{{-0.34, 0.34}, {0.34, -0.34}},
                  {{0.06, -0.34}, {0.34, -0.34}, {0.34, -0.06}},
                  {{-0.24, -0.04}, {0.04, 0.24}}});
}
void PiscesMotif(const Pen& m) {
    // The two arcs bulge towards each other as far as x = -0.28 and 0.28, so a bar from -0.3 to
    // 0.3 reaches both.
    Medallion(
        m,
        {ArcPts(-0.58, 0, 0.3, 0.36, -50, 50), ArcPts(0.58, 0, 0.3, 0.36, 130, 230), {{-0.3, 0}, {0.3, 0}}});
}
void AquariusMotif(const Pen& m) {
    Sign s;
    // Two identical zigzags 0.28 apart, each swinging 0.06 above and below its y.
    for (double y : {-0.12, 0.16})
        s.push_back({{-0.38, y + 0.06}, {-0.2, y - 0.06}, {0, y + 0.06}, {0.2, y - 0.06}, {0.38, y + 0.06}});
    Medallion(m, s);
}
void ScorpioMotif(const Pen& m) {
    // Three arches of radius 0.1 spaced 0.2 apart, so each begins where the previous one ends. The
    // leftmost leg is a line of its own, and the last leg runs on into the tail, tipped by a small
    // angled stroke.
    Medallion(m, {Cat(ArcPts(-0.2, -0.16, 0.1, 0.12, 180, 360), {{-0.1, 0.3}}),
                  Cat(ArcPts(0.0, -0.16, 0.1, 0.12, 180, 360), {{0.1, 0.3}}),
                  {{-0.3, 0.3}, {-0.3, -0.16}},
                  Cat(ArcPts(0.2, -0.16, 0.1, 0.12, 180, 360), {{0.3, 0.26}, {0.4, 0.34}}),
                  {{0.3, 0.4}, {0.44, 0.36}, {0.4, 0.22}}});
}

}  // namespace

void RegisterFlashCharms(std::vector<MotifInfo>& out) {
    out.push_back({"horseshoe_flash", "HorseshoeFlash", HorseshoeFlashMotif});
    out.push_back({"pocket_watch", "PocketWatch", PocketWatchMotif});
    out.push_back({"potion_bottle", "PotionBottle", PotionBottleMotif});
    out.push_back({"gem", "Gem", GemMotif});
    out.push_back({"crossed_swords", "CrossedSwords", CrossedSwordsMotif});
    out.push_back({"ace_spade", "AceSpade", AceSpadeMotif});
    out.push_back({"eight_ball", "EightBall", EightBallMotif});
    out.push_back({"ladybug", "Ladybug", LadybugMotif});
    out.push_back({"key_flash", "KeyFlash", KeyFlashMotif});
    out.push_back({"candle_flash", "CandleFlash", CandleFlashMotif});
}

// A separate family from the charms, so AllMotifs has to call both functions for this source's
// motifs to be found.
void RegisterZodiac(std::vector<MotifInfo>& out) {
    out.push_back({"zodiac_wheel", "ZodiacWheel", ZodiacWheelMotif});
    out.push_back({"aries", "Aries", AriesMotif});
    out.push_back({"taurus", "Taurus", TaurusMotif});
    out.push_back({"gemini", "Gemini", GeminiMotif});
    out.push_back({"libra", "Libra", LibraMotif});
    out.push_back({"scorpio", "Scorpio", ScorpioMotif});
    out.push_back({"sagittarius", "Sagittarius", SagittariusMotif});
    out.push_back({"aquarius", "Aquarius", AquariusMotif});
    out.push_back({"pisces", "Pisces", PiscesMotif});
}

}  // namespace designs
