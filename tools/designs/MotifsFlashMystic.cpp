// Night and luck flash: a skull with a rose, a crystal ball, a black cat, a bat, a four-leaf
// clover and a cherry blossom.
#include <cmath>

#include "tools/designs/FlashParts.h"
#include "tools/designs/MotifLibrary.h"

namespace designs {
namespace {

// Draws six small motifs on a Pen, each as a free function built from hard-coded coordinates that
// run from about -1 to 1, with y growing downwards. Each function picks its colours first and then
// paints from back to front, so moving a call changes what is hidden. Mirrored pairs come from
// loops over -1 and 1 that multiply x alone. The functions share no state of their own and are
// local to this file; RegisterFlashMystic makes them reachable by appending them to the caller's
// list.
constexpr double kPi = std::numbers::pi;
using flash::Eye;
using flash::Or;

// A skull with black sockets and a rose at its jaw.
void SkullRoseMotif(const Pen& m) {
    const int bone = Or(m.C(0), White), rose = Or(m.C(1), Red);
    // The product applies right to left: shrink to 0.9, then shift. The crown at y -1.0 lands at
    // -0.98, and the lower right is freed for the rose.
    const Pen s = m.Sub(Affine::Translate(-0.12, -0.08) * Affine::Scaling(0.9, 0.9));
    PathBuilder b = s.P();
    // The sweep passes 270 degrees, the top, and ends at 30 degrees, near (0.68, 0.17), where the
    // cheek line takes over.
    b.Arc(0, -0.22, 0.78, Deg(150), Deg(390))
        .Line(0.52, 0.42)
        .Line(0.44, 0.92)
        .Line(-0.44, 0.92)
        .Line(-0.52, 0.42);
    s.Shape(b.Close().Build(), bone);
    for (int k : {-1, 1}) s.Shape(s.Ellipse(k * 0.32, -0.08, 0.25, 0.23), Black);
    s.Solid(s.Poly({{0, 0.2}, {0.1, 0.38}, {-0.1, 0.38}}), Black);
    for (double x : {-0.2, 0.0, 0.2}) s.Detail(s.Poly({{x, 0.6}, {x, 0.82}}, false), Black);
    s.Highlight(s.P().Arc(0, -0.22, 0.6, Deg(200), Deg(240)).Build(), bone);
    // The rose: a round bloom with its petals as line work.
    const Pen r = m.Sub(Affine::Translate(0.52, 0.54) * Affine::Scaling(0.46, 0.46));
    std::vector<Pt> rim;
    // Even steps reach 0.98 and odd ones 0.88, giving seven bumps; an odd count would put two
    // equal radii side by side at the seam.
    for (int i = 0; i < 14; ++i)
        rim.push_back(Polar({0, 0}, i % 2 ? 0.88 : 0.98, 2 * kPi * i / 14 - kPi / 2));
    r.Shape(r.Smooth(rim), rose);
    r.Detail(r.P()
                 .Move(-0.05, -0.3)
                 .Curve(0.3, -0.45, 0.45, 0.0, 0.1, 0.1)
                 .Curve(-0.2, 0.2, -0.4, -0.1, -0.25, -0.4)
                 .Build(),
             Black);
}

// A crystal ball on a carved stand, a spark in the glass.
void CrystalBallMotif(const Pen& m) {
    const int ball = Or(m.C(0), Purple), stand = Or(m.C(1), Brown);
    m.Shape(m.Circle(0, -0.22, 0.72), ball);
    // Painted after the ball to cover its base: the glass reaches down to y 0.5, the middle of the
    // stand's rim is at 0.44.
    m.Shape(m.P().Move(-0.5, 0.36).Quad(0, 0.52, 0.5, 0.36).Line(0.8, 0.97).Line(-0.8, 0.97).Close().Build(),
            stand);
    m.Detail(m.Star(0.36, -0.5, 4, 0.14, 0.04), White);
    m.Highlight(m.P().Arc(0, -0.22, 0.55, Deg(190), Deg(240)).Build(), ball);
}

// A black cat sitting, tail curled round, eyes lit.
void BlackCatMotif(const Pen& m) {
    const int fur = Or(m.C(0), Black), eye = Or(m.C(1), Yellow);
    // The tail goes first so that the haunch disc hides its root at (0.5, 0.82).
    m.Line(m.P().Move(0.5, 0.82).Curve(1.0, 0.7, 1.0, 0.1, 0.72, -0.05).Build());
    m.Shape(m.Blob({{0, 0.42, 0.54}, {0, -0.5, 0.42}, {-0.3, 0.7, 0.26}, {0.3, 0.7, 0.26}}), fur);
    for (int s : {-1, 1}) {
        // White fur switches the ears to Black; other fur colours carry over.
        m.Solid(m.Poly({{s * 0.08, -0.84}, {s * 0.38, -0.99}, {s * 0.38, -0.7}}), fur == White ? Black : fur);
        Eye(m, s * 0.17, -0.34, 0.12, 0.08, eye, s * -15.0);
    }
    m.Solid(m.Poly({{-0.06, -0.22}, {0.06, -0.22}, {0, -0.16}}), Or(m.C(2), Pink));
    m.Highlight(m.P().Move(-0.38, 0.1).Quad(-0.45, 0.35, -0.4, 0.55).Build(), fur);
}

// A bat with spread scalloped wings.
void BatMotif(const Pen& m) {
    const int wing = Or(m.C(0), Black);
    for (int s : {-1, 1}) {
        m.Shape(m.P()
                    .Move(s * 0.1, -0.3)
                    .Curve(s * 0.4, -0.62, s * 0.75, -0.7, s * 0.99, -0.5)
                    .Quad(s * 0.82, -0.3, s * 0.86, 0.05)
                    .Quad(s * 0.65, -0.08, s * 0.52, 0.18)
                    .Quad(s * 0.35, 0.02, s * 0.2, 0.32)
                    .Close()
                    .Build(),
                wing);
    }
    // Covers most of the straight inner edges that closing the wing paths leaves.
    m.Shape(m.Ellipse(0, 0.02, 0.26, 0.4), wing);
    m.Solid(m.Poly({{-0.2, -0.24}, {-0.16, -0.5}, {-0.04, -0.32}}), Black);
    m.Solid(m.Poly({{0.2, -0.24}, {0.16, -0.5}, {0.04, -0.32}}), Black);
    for (int s : {-1, 1}) m.Dot(s * 0.1, -0.15, Or(m.C(1), Red));
    m.Highlight(m.P().Move(-0.45, -0.45).Quad(-0.6, -0.55, -0.75, -0.52).Build(), wing);
}

// A four-leaf clover on a stem.
void CloverMotif(const Pen& m) {
    const int leaf = Or(m.C(0), Green);
    m.Line(m.P().Move(0.02, 0.1).Quad(0.1, 0.6, 0.4, 0.95).Build());
    for (int i = 0; i < 4; ++i) {
        // Right to left: push the heart out by 0.47, turn it to 45, 135, 225 or 315 degrees, then
        // move the whole clover up by 0.1.
        const Pen l = m.Sub(Affine::Translate(0, -0.1) * Affine::Rotation(Deg(45 + 90 * i)) *
                            Affine::Translate(0, -0.47));
        l.Shape(l.Heart(0, 0, 0.54), leaf);
    }
    m.Highlight(m.P().Move(-0.55, -0.5).Quad(-0.45, -0.62, -0.3, -0.62).Build(), leaf);
}

// A cherry blossom: five round petals, a yellow heart with stamens.
void SakuraMotif(const Pen& m) {
    const int petal = Or(m.C(0), Pink), heart = Or(m.C(1), Yellow);
    std::vector<std::array<double, 3>> discs;
    for (int i = 0; i < 5; ++i) {
        const Pt c = Polar({0, 0}, 0.52, -kPi / 2 + 2 * kPi * i / 5);
        discs.push_back({c.x, c.y, 0.42});
    }
    m.Shape(m.Blob(discs), petal);
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + 2 * kPi * i / 5;
        m.Detail(m.Poly({Polar({0, 0}, 0.2, a + kPi / 5), Polar({0, 0}, 0.36, a + kPi / 5)}, false), Red);
    }
    // The petal discs stop short of the centre, with neighbours meeting about 0.13 out, so this
    // 0.22 circle must cover the gap as well as the stamens' inner ends.
    m.Shape(m.Circle(0, 0, 0.22), heart);
    m.Highlight(m.P().Arc(0, 0, 0.7, Deg(200), Deg(230)).Build(), petal);
}

}  // namespace

void RegisterFlashMystic(std::vector<MotifInfo>& out) {
    out.push_back({"skull_rose", "SkullRose", SkullRoseMotif});
    out.push_back({"crystal_ball", "CrystalBall", CrystalBallMotif});
    out.push_back({"black_cat", "BlackCat", BlackCatMotif});
    out.push_back({"vampire_bat", "VampireBat", BatMotif});
    out.push_back({"clover", "Clover", CloverMotif});
    out.push_back({"sakura", "Sakura", SakuraMotif});
}

}  // namespace designs
