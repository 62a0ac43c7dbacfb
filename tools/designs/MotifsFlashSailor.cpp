// Sailor flash: swallows, anchors, ships and lighthouses, drawn bold so every colour area is wide
// enough for the fill pen (thin parts are line work or black).
#include <cmath>

#include "tools/designs/FlashParts.h"
#include "tools/designs/MotifLibrary.h"

namespace designs {
namespace {

using flash::Or;

// Swallow diving to the left: wings up and down, forked tail, the red throat of the tradition.
void SwallowFlashMotif(const Pen& m) {
    const int back = m.C(0), throat = Or(m.C(1), Red);
    // Tail fork behind the body.
    m.Shape(m.Poly({{0.15, 0.05}, {0.98, 0.3}, {0.62, 0.42}, {0.9, 0.92}, {0.1, 0.45}}), back);
    // Upper wing.
    m.Shape(m.P()
                .Move(-0.35, -0.25)
                .Curve(-0.1, -0.8, 0.5, -0.98, 0.98, -0.9)
                .Curve(0.7, -0.55, 0.45, -0.2, 0.3, 0.05)
                .Close()
                .Build(),
            back);
    const Path body = m.Ellipse(-0.22, -0.02, 0.62, 0.36, 25);
    // Comes after the tail fork and the upper wing because both start inside this ellipse, and
    // their roots should be hidden.
    m.Shape(body, back);
    // The throat circle reaches left to x -1.06, well past the bird, so the clip cuts it to the
    // front of the body.
    m.Clip(body);
    m.Shape(m.Circle(-0.72, -0.02, 0.34), throat);
    // The clip has to end here, since the lower wing runs far outside the body, to (-0.98, 0.95).
    m.Unclip();
    // Lower wing, over the body.
    m.Shape(m.P()
                .Move(-0.15, 0.05)
                .Curve(-0.35, 0.45, -0.7, 0.8, -0.98, 0.95)
                .Curve(-0.45, 0.85, 0.05, 0.6, 0.25, 0.2)
                .Close()
                .Build(),
            back);
    m.Solid(m.Poly({{-0.78, -0.38}, {-0.98, -0.38}, {-0.8, -0.28}}), Black);
    m.Dot(-0.58, -0.3, Black);
    m.Highlight(m.P().Move(0.05, -0.5).Quad(0.3, -0.75, 0.6, -0.82).Build(), back);
}

// Anchor with a rope wound round the shaft; the rope is coloured line work on top.
void AnchorRopeMotif(const Pen& m) {
    const int c = m.C(0), stock = Or(m.C(2), c);
    m.Line(m.Circle(0, -0.78, 0.15));
    PathBuilder arms = m.P();
    // The outer edge sweeps from 165 down to 15 degrees, passing 90, which is the bottom because y
    // grows downwards. It then runs out to the right fluke tip and back in.
    arms.Arc(0, 0.0, 0.94, Deg(165), Deg(15)).Line(0.98, -0.34).Line(0.6, 0.04);
    // The inner edge sweeps the opposite way, 12 to 168 degrees, so the two arcs enclose one
    // crescent 0.44 thick. With both in the same direction the outline would cross itself.
    arms.Arc(0, 0.0, 0.5, Deg(12), Deg(168)).Line(-0.98, -0.34).Close();
    m.Shape(arms.Build(), c);
    // The shaft ends at y 0.8, inside the crescent's 0.5 to 0.94 at the bottom, so the parts join
    // without a gap. Its top at -0.62 just meets the ring, whose lowest point is -0.63.
    m.Shape(m.Rect(-0.21, -0.62, 0.21, 0.8, 0.08), c);
    m.Shape(m.Rect(-0.62, -0.56, 0.62, -0.16, 0.14), stock);
    m.Detail(m.P()
                 .Move(0.0, -0.66)
                 .Curve(-0.55, -0.75, -0.85, -0.3, -0.5, -0.05)
                 .Curve(-0.3, 0.1, -0.45, 0.35, -0.72, 0.42)
                 .Build(),
             Or(m.C(1), Brown));
    m.Highlight(m.Poly({{0.08, 0.1}, {0.08, 0.3}}, false), c);
}

// A three-master riding a wave, flag on the main mast.
void ShipMotif(const Pen& m) {
    const int hull = m.C(0), sail = Or(m.C(1), White), sea = Or(m.C(2), Blue);
    // Masts go in first: the sails then cover most of their length and the hull, starting at y
    // 0.12, covers their feet at 0.3.
    for (double x : {-0.42, 0.12}) m.Line(m.Poly({{x, 0.3}, {x, -0.88}}, false));
    m.Shape(m.P()
                .Move(-0.78, -0.58)
                .Quad(-0.55, -0.7, -0.1, -0.6)
                .Quad(-0.02, -0.2, -0.1, 0.18)
                .Quad(-0.5, 0.28, -0.8, 0.18)
                .Quad(-0.68, -0.2, -0.78, -0.58)
                .Close()
                .Build(),
            sail);
    m.Shape(m.P()
                .Move(-0.12, -0.74)
                .Quad(0.2, -0.86, 0.62, -0.74)
                .Quad(0.72, -0.25, 0.62, 0.18)
                .Quad(0.2, 0.28, -0.14, 0.18)
                .Quad(-0.02, -0.25, -0.12, -0.74)
                .Close()
                .Build(),
            sail);
    m.Solid(m.Poly({{0.14, -0.97}, {0.56, -0.86}, {0.14, -0.75}}), Or(m.C(3), Red));
    // The hull's deck at y 0.12 lies above the sails' lower corners at 0.18, so it has to be
    // painted after them.
    m.Shape(m.P()
                .Move(-0.98, 0.12)
                .Line(0.98, 0.12)
                .Quad(0.8, 0.55, 0.55, 0.6)
                .Line(-0.6, 0.6)
                .Quad(-0.85, 0.45, -0.98, 0.12)
                .Close()
                .Build(),
            hull);
    for (double x : {-0.45, 0.0, 0.45}) m.Dot(x, 0.33, Black);
    // Each wave crest rises to about y 0.52, over the hull's bottom at 0.6, which makes the ship
    // sit in the water. The portholes at 0.33 stay clear.
    m.Shape(m.P()
                .Move(-0.98, 0.62)
                .Quad(-0.75, 0.42, -0.5, 0.62)
                .Quad(-0.25, 0.42, 0.0, 0.62)
                .Quad(0.25, 0.42, 0.5, 0.62)
                .Quad(0.75, 0.42, 0.98, 0.62)
                .Line(0.98, 0.95)
                .Line(-0.98, 0.95)
                .Close()
                .Build(),
            sea);
    m.Highlight(m.P().Move(-0.6, -0.45).Quad(-0.45, -0.52, -0.3, -0.5).Build(), sail);
}

// Lighthouse on a rock, two-tone tower, its lamp throwing two beams.
void LighthouseMotif(const Pen& m) {
    const int body = m.C(0), stripe = Or(m.C(1), White), lamp = Or(m.C(2), Yellow);
    // Each beam's point is at y -0.51, the middle of the lamp room's side wall (-0.72 to -0.3), so
    // move the two together.
    for (int s : {-1, 1}) m.Shape(m.Poly({{s * 0.26, -0.51}, {s * 0.98, -0.86}, {s * 0.98, -0.16}}), lamp);
    const Path tower = m.Poly({{-0.28, -0.3}, {0.28, -0.3}, {0.46, 0.72}, {-0.46, 0.72}});
    m.Shape(tower, body);
    m.Clip(tower);
    // Deliberately wider than the tower; the clip trims it, leaving just the slanted upper edge to
    // place.
    m.Shape(m.Poly({{-1, 0.25}, {1, 0.05}, {1, 1}, {-1, 1}}), stripe);
    m.Unclip();
    m.Shape(m.Rect(-0.26, -0.72, 0.26, -0.3), lamp);
    m.Solid(m.P().Move(-0.32, -0.7).Quad(0, -1.0, 0.32, -0.7).Close().Build(), Black);
    // The gallery straddles y -0.3, where lamp room and tower meet, and hides that joint, so it
    // must follow both.
    m.Solid(m.Rect(-0.4, -0.36, 0.4, -0.26), Black);
    // The rock's top at y 0.56 overlaps the tower's foot at 0.72.
    m.Shape(m.P()
                .Move(-0.98, 0.96)
                .Quad(-0.9, 0.56, -0.4, 0.56)
                .Line(0.4, 0.56)
                .Quad(0.9, 0.56, 0.98, 0.96)
                .Close()
                .Build(),
            Or(m.C(3), Gray));
    m.Highlight(m.Poly({{-0.14, -0.16}, {-0.18, 0.02}}, false), body);
}

}  // namespace

// Appends to the list and leaves earlier entries in place; nothing here checks for a repeated
// name.
void RegisterFlashSailor(std::vector<MotifInfo>& out) {
    out.push_back({"swallow_flash", "SwallowFlash", SwallowFlashMotif});
    out.push_back({"anchor_rope", "AnchorRope", AnchorRopeMotif});
    out.push_back({"ship", "Ship", ShipMotif});
    out.push_back({"lighthouse", "Lighthouse", LighthouseMotif});
}

}  // namespace designs
