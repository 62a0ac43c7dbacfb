// Love flash: sacred hearts, daggers through hearts and roses, roses with thorns, a heart with a
// scroll for a name. Petals and blades are wide; thorns, drops and thorn crowns are black or lines.
#include <cmath>

#include "tools/designs/FlashParts.h"
#include "tools/designs/MotifLibrary.h"

namespace designs {
namespace {

using flash::Dagger;
using flash::Or;

// Sacred heart: a flame above with a cross in it, a crown of thorns across.
void SacredHeartMotif(const Pen& m) {
    const int heart = m.C(0), fire = Or(m.C(1), Yellow);
    m.Shape(m.Heart(0, 0.14, 0.86), heart);
    // The flame rises out of the heart's cleft, over it.
    m.Shape(m.P()
                .Move(-0.42, -0.2)
                .Curve(-0.62, -0.55, -0.3, -0.66, -0.22, -0.86)
                .Curve(-0.06, -0.74, -0.1, -0.88, 0.0, -0.99)
                .Curve(0.14, -0.86, 0.12, -0.74, 0.26, -0.88)
                .Curve(0.34, -0.66, 0.62, -0.55, 0.42, -0.2)
                .Quad(0, -0.05, -0.42, -0.2)
                .Close()
                .Build(),
            fire);
    // Crown of thorns: two braided black vines with spikes.
    m.Detail(m.P().Move(-0.8, 0.0).Quad(-0.4, 0.24, 0, 0.1).Quad(0.4, -0.04, 0.8, 0.12).Build(), Black);
    m.Detail(m.P().Move(-0.8, 0.14).Quad(-0.4, -0.06, 0, 0.12).Quad(0.4, 0.28, 0.8, 0.0).Build(), Black);
    for (Pt t : {Pt{-0.55, 0.08}, Pt{-0.2, 0.14}, Pt{0.2, 0.1}, Pt{0.55, 0.1}})
        m.Detail(m.Poly({t, t + Pt{0.06, -0.16}}, false), Black);
    m.Highlight(m.P().Move(-0.62, -0.2).Quad(-0.6, -0.38, -0.46, -0.48).Build(), heart);
}

// A heart pierced by a dagger from top left to bottom right.
void DaggerHeartMotif(const Pen& m) {
    const int heart = m.C(0), blade = Or(m.C(1), Gray);
    Dagger(m, {-0.76, -0.76}, {0.95, 0.95}, blade);
    m.Shape(m.Heart(0.0, 0.0, 0.8), heart);
    m.Highlight(m.P().Move(-0.56, -0.08).Quad(-0.58, -0.35, -0.38, -0.5).Build(), heart);
}

// An open rose seen from above: a scalloped bloom with its petals as black line work, two leaves.
void RoseHead(const Pen& m, int petal, int leaf) {
    m.Shape(m.Leaf({-0.35, 0.3}, {-1.0, 0.8}, 0.68, 0.06), leaf);
    m.Shape(m.Leaf({0.35, 0.3}, {1.0, 0.8}, 0.68, -0.06), leaf);
    std::vector<Pt> rim;
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * std::numbers::pi * i / 12 - std::numbers::pi / 2;
        const double rr = i % 2 ? 0.74 : 0.82;
        rim.push_back({rr * std::cos(a), -0.05 + rr * 0.9 * std::sin(a)});
    }
    m.Shape(m.Smooth(rim), petal);
    m.Detail(m.P()
                 .Move(-0.02, -0.2)
                 .Curve(0.16, -0.3, 0.3, -0.1, 0.12, 0.02)
                 .Curve(-0.1, 0.14, -0.32, -0.04, -0.22, -0.3)
                 .Build(),
             Black);
    m.Detail(m.P().Move(-0.6, -0.05).Quad(-0.45, 0.5, 0.1, 0.5).Build(), Black);
    m.Detail(m.P().Move(0.6, -0.2).Quad(0.65, 0.25, 0.35, 0.42).Build(), Black);
    m.Detail(m.P().Move(-0.35, -0.55).Quad(0.1, -0.72, 0.45, -0.45).Build(), Black);
}

// A rose on a stem with thorns and two leaves.
void RoseStemMotif(const Pen& m) {
    const int petal = m.C(0), leaf = Or(m.C(1), Green);
    m.Line(m.P().Move(-0.04, 0.0).Curve(0.06, 0.4, -0.16, 0.7, 0.0, 0.98).Build());
    m.Line(m.P().Move(0.1, 0.0).Curve(0.2, 0.4, -0.02, 0.7, 0.14, 0.98).Build());
    for (Pt t : {Pt{0.1, 0.42}, Pt{-0.06, 0.74}})
        m.Solid(m.Poly({t, t + Pt{0.14, -0.04}, t + Pt{0.0, 0.11}}), Black);
    m.Shape(m.Leaf({0.0, 0.62}, {-0.86, 0.6}, 0.5, 0.1), leaf);
    m.Shape(m.Leaf({0.12, 0.34}, {0.92, 0.24}, 0.5, -0.1), leaf);
    const Pen head = m.Sub(Affine::Translate(0.04, -0.42) * Affine::Scaling(0.7, 0.7));
    std::vector<Pt> rim;
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * std::numbers::pi * i / 10 - std::numbers::pi / 2;
        const double rr = i % 2 ? 0.72 : 0.82;
        rim.push_back({rr * std::cos(a), rr * 0.85 * std::sin(a)});
    }
    head.Shape(head.Smooth(rim), petal);
    head.Detail(head.P()
                    .Move(-0.02, -0.22)
                    .Curve(0.18, -0.34, 0.34, -0.1, 0.12, 0.04)
                    .Curve(-0.12, 0.16, -0.36, -0.04, -0.24, -0.34)
                    .Build(),
                Black);
    head.Detail(head.P().Move(-0.62, 0.0).Quad(-0.4, 0.55, 0.2, 0.5).Build(), Black);
    head.Highlight(head.P().Move(0.35, -0.5).Quad(0.5, -0.42, 0.58, -0.25).Build(), petal);
}

// A dagger behind an open rose.
void DaggerRoseMotif(const Pen& m) {
    Dagger(m, {0.0, -1.0}, {0.0, 0.98}, Or(m.C(2), Gray));
    RoseHead(m.Sub(Affine::Translate(0, -0.14) * Affine::Scaling(0.72, 0.72)), m.C(0), Or(m.C(1), Green));
}

// A heart with a scroll across it, the scroll wide enough to carry a word.
void HeartScrollMotif(const Pen& m) {
    const int heart = m.C(0), scroll = Or(m.C(1), White);
    m.Shape(m.Heart(0, -0.14, 0.9), heart);
    for (int s : {-1, 1}) {
        m.Shape(m.Poly({{s * 0.4, 0.08}, {s * 0.99, 0.12}, {s * 0.99, 0.76}, {s * 0.4, 0.7}}), scroll);
        m.Solid(m.Poly({{s * 0.98, 0.28}, {s * 0.86, 0.43}, {s * 0.98, 0.58}}), Black);
    }
    m.Shape(m.Band({{-0.54, 0.3}, {0, 0.44}, {0.54, 0.3}}, 0.23), scroll);
    m.Highlight(m.P().Move(-0.6, -0.35).Quad(-0.55, -0.6, -0.35, -0.65).Build(), heart);
}

}  // namespace

void RegisterFlashLove(std::vector<MotifInfo>& out) {
    out.push_back({"sacred_heart", "SacredHeart", SacredHeartMotif});
    out.push_back({"dagger_heart", "DaggerHeart", DaggerHeartMotif});
    out.push_back({"rose_stem", "RoseStem", RoseStemMotif});
    out.push_back({"dagger_rose", "DaggerRose", DaggerRoseMotif});
    out.push_back({"heart_scroll", "HeartScroll", HeartScrollMotif});
}

}  // namespace designs
