// Ocean flash: a mermaid, an octopus, a jellyfish, a shark, a seahorse, a sea turtle, a whale's
// tail over the waves and a nautical star. Bodies are broad; fins, scales and suckers are line
// work or dots on top, so no colour area is too narrow for the fill pen.
#include <cmath>

#include "tools/designs/FlashParts.h"
#include "tools/designs/MotifLibrary.h"

namespace designs {
namespace {

constexpr double kPi = std::numbers::pi;
using flash::Eye;
using flash::Or;
using flash::Patch;

// A mermaid sitting on her tail: skin left bare as flash does, long hair in black, a scaled tail
// curling up to a wide fin, a star in her hair.
void MermaidMotif(const Pen& m) {
    const int tail = Or(m.C(0), Green), top = Or(m.C(1), Purple), fin = Or(m.C(2), Aqua);
    // The hair falls behind her back, down past the shoulder.
    m.Shape(m.Smooth({{-0.2, -0.96},
                      {-0.02, -0.9},
                      {-0.06, -0.6},
                      {-0.14, -0.44},
                      {-0.5, -0.3},
                      {-0.62, 0.02},
                      {-0.9, -0.08},
                      {-0.9, -0.46},
                      {-0.6, -0.86}}),
            Black);
    const Path torso = m.Smooth({{-0.46, -0.36},
                                 {-0.2, -0.42},
                                 {0.04, -0.36},
                                 {0.08, -0.1},
                                 {0.04, 0.12},
                                 {-0.46, 0.12},
                                 {-0.52, -0.12}});
    m.Fill(torso, kClear);
    m.Line(torso);
    for (double x : {-0.32, -0.08}) Patch(m, m.Ellipse(x, -0.2, 0.11, 0.09), top);
    const Path t = m.Band({{-0.22, 0.04}, {-0.2, 0.46}, {0.12, 0.78}, {0.5, 0.7}, {0.66, 0.34}},
                          std::function<double(double)>([](double u) { return 0.28 - 0.1 * u; }));
    m.Shape(t, tail);
    // Scales as a few bold arcs on the hip, the curve below left clear.
    for (Pt c : {Pt{-0.34, 0.2}, Pt{-0.12, 0.2}, Pt{-0.23, 0.36}})
        m.Detail(m.P().Arc(c.x, c.y - 0.06, 0.08, Deg(20), Deg(160)).Build(), Black);
    const Path f = m.Smooth({{0.62, 0.4},
                             {0.34, 0.02},
                             {0.26, -0.5},
                             {0.56, -0.24},
                             {0.72, -0.12},
                             {0.84, -0.5},
                             {0.99, -0.1},
                             {0.86, 0.28}});
    m.Shape(f, fin);
    // Head turned a little to the right, a fringe over the brow.
    const Path face = m.Circle(-0.2, -0.66, 0.24);
    m.Fill(face, kClear);
    m.Line(face);
    Patch(m,
          m.P()
              .Move(-0.44, -0.66)
              .Curve(-0.46, -0.98, 0.06, -0.98, 0.04, -0.68)
              .Quad(-0.06, -0.8, -0.2, -0.78)
              .Quad(-0.34, -0.78, -0.44, -0.66)
              .Close()
              .Build(),
          Black);
    for (double x : {-0.3, -0.1}) m.Detail(m.P().Arc(x, -0.68, 0.05, Deg(20), Deg(160)).Build(), Black);
    m.Dot(-0.16, -0.52, Red);
    m.Solid(m.Star(-0.54, -0.78, 5, 0.12, 0.055), Or(m.C(3), Yellow));
    m.Highlight(m.P().Move(-0.1, 0.52).Quad(0.06, 0.68, 0.3, 0.72).Build(), tail);
}

// An octopus: a round head with big eyes, five curling arms with suckers.
void OctopusMotif(const Pen& m) {
    const int body = Or(m.C(0), Red), sucker = Or(m.C(1), Yellow), eye = Or(m.C(2), Yellow);
    const std::vector<std::vector<Pt>> arms = {
        {{-0.3, -0.22}, {-0.66, -0.06}, {-0.9, 0.26}, {-0.8, 0.52}, {-0.6, 0.44}},
        {{-0.18, -0.02}, {-0.4, 0.36}, {-0.46, 0.7}, {-0.66, 0.9}, {-0.84, 0.8}},
        {{0.0, 0.02}, {0.06, 0.44}, {-0.08, 0.72}, {0.02, 0.94}, {0.2, 0.88}},
        {{0.18, -0.02}, {0.44, 0.32}, {0.56, 0.66}, {0.8, 0.84}, {0.94, 0.66}},
        {{0.3, -0.22}, {0.66, -0.1}, {0.9, 0.18}, {0.84, 0.46}, {0.64, 0.4}},
    };
    for (const auto& a : arms) {
        m.Shape(m.Band(a, std::function<double(double)>([](double t) { return 0.25 * (1 - 0.7 * t); })),
                body);
        for (size_t i = 2; i + 1 < a.size(); ++i) m.Dot(a[i].x, a[i].y, sucker);
    }
    const Path head = m.Smooth({{0, -0.96},
                                {0.42, -0.78},
                                {0.5, -0.34},
                                {0.3, -0.04},
                                {0, 0.06},
                                {-0.3, -0.04},
                                {-0.5, -0.34},
                                {-0.42, -0.78}});
    m.Shape(head, body);
    for (int s : {-1, 1}) Eye(m, s * 0.2, -0.3, 0.13, 0.11, eye);
    m.Highlight(m.P().Move(-0.26, -0.66).Quad(-0.14, -0.8, 0.02, -0.82).Build(), body);
}

// A jellyfish: a tall bell with a coloured rim and spots, frilled arms and trailing lines.
void JellyfishMotif(const Pen& m) {
    const int bell = Or(m.C(0), Pink), rim = Or(m.C(1), Purple), spot = Or(m.C(2), White);
    for (double x : {-0.7, -0.54, 0.54, 0.7})
        m.Line(m.P()
                   .Move(x, 0.05)
                   .Curve(x + 0.16, 0.3, x - 0.16, 0.5, x, 0.7)
                   .Quad(x + 0.1, 0.84, x - 0.04, 0.97)
                   .Build());
    for (int s : {-1, 1})
        m.Shape(m.Band({{s * 0.16, -0.02}, {s * 0.34, 0.3}, {s * 0.16, 0.6}, {s * 0.3, 0.9}},
                       std::function<double(double)>([](double t) { return 0.25 * (1 - 0.7 * t); })),
                rim);
    const Path b = m.P()
                       .Move(-0.8, 0.08)
                       .Curve(-0.84, -1.06, 0.84, -1.06, 0.8, 0.08)
                       .Quad(0.6, 0.24, 0.4, 0.08)
                       .Quad(0.2, 0.24, 0, 0.08)
                       .Quad(-0.2, 0.24, -0.4, 0.08)
                       .Quad(-0.6, 0.24, -0.8, 0.08)
                       .Close()
                       .Build();
    m.Shape(b, bell);
    m.Clip(b);
    m.Shape(m.Ellipse(0, 0.12, 0.9, 0.38), rim);
    m.Unclip();
    for (Pt p : {Pt{-0.36, -0.46}, Pt{0.06, -0.58}, Pt{0.42, -0.4}}) m.Dot(p.x, p.y, spot);
    m.Highlight(m.P().Move(-0.56, -0.3).Quad(-0.5, -0.56, -0.26, -0.68).Build(), bell);
}

// A shark swimming left, mouth open, a pale belly and a forked tail.
void SharkMotif(const Pen& m) {
    const int skin = Or(m.C(0), Gray), belly = Or(m.C(1), White), gum = Or(m.C(2), Red);
    m.Shape(m.P()
                .Move(0.42, -0.12)
                .Quad(0.7, -0.5, 0.96, -0.92)
                .Quad(1.0, -0.3, 0.84, 0.0)
                .Quad(1.0, 0.3, 0.96, 0.7)
                .Quad(0.7, 0.42, 0.42, 0.16)
                .Close()
                .Build(),
            skin);
    // Fins are pen work in the body's colour: too slim to fill, and they read better solid.
    Patch(
        m,
        m.P().Move(-0.36, -0.3).Quad(-0.1, -0.62, 0.02, -0.96).Quad(0.08, -0.52, 0.26, -0.26).Close().Build(),
        skin);
    const Path body = m.Smooth({{-0.96, 0.04},
                                {-0.8, -0.26},
                                {-0.34, -0.44},
                                {0.2, -0.34},
                                {0.5, -0.1},
                                {0.6, 0.02},
                                {0.5, 0.14},
                                {0.2, 0.36},
                                {-0.3, 0.48},
                                {-0.8, 0.32}});
    m.Shape(body, skin);
    m.Clip(body);
    m.Shape(m.P()
                .Move(-1, 0.04)
                .Quad(-0.4, -0.08, 0.2, 0.0)
                .Quad(0.5, 0.06, 0.9, 0.02)
                .Line(0.9, 0.7)
                .Line(-1, 0.7)
                .Close()
                .Build(),
            belly);
    m.Unclip();
    Patch(m, m.P().Move(-0.3, 0.4).Quad(-0.16, 0.66, 0.0, 0.86).Quad(0.0, 0.56, 0.08, 0.32).Close().Build(),
          skin);
    // The open jaw: a red gum with black teeth marks at the nose.
    const Path mouth = m.Poly({{-0.92, 0.1}, {-0.5, 0.1}, {-0.8, 0.3}});
    Patch(m, mouth, gum);
    m.Dot(-0.62, -0.14, Black);
    for (double x : {0.08, 0.18, 0.28}) m.Detail(m.Poly({{x, -0.2}, {x - 0.04, -0.08}}, false), Black);
    m.Highlight(m.P().Move(0.62, -0.32).Quad(0.74, -0.5, 0.86, -0.7).Build(), skin);
}

// A seahorse: curled tail, ridged belly, a fin on its back and a crown of spikes.
void SeahorseMotif(const Pen& m) {
    const int body = Or(m.C(0), Orange), fin = Or(m.C(1), Yellow);
    m.Shape(m.Smooth({{0.14, -0.16}, {0.52, -0.3}, {0.7, -0.06}, {0.56, 0.2}, {0.2, 0.16}}), fin);
    const Path snout = m.Poly({{-0.1, -0.64}, {-0.56, -0.56}, {-0.58, -0.44}, {-0.1, -0.44}});
    Patch(m, snout, body);
    const Path b = m.Band({{0.06, -0.86},
                           {0.06, -0.5},
                           {-0.14, -0.16},
                           {-0.08, 0.22},
                           {0.16, 0.5},
                           {0.1, 0.8},
                           {-0.14, 0.86},
                           {-0.2, 0.66},
                           {-0.06, 0.62}},
                          std::function<double(double)>([](double t) {
                              if (t < 0.12) return 0.18 + 0.5 * t;
                              return std::max(0.04, 0.26 - 0.28 * (t - 0.12));
                          }));
    m.Shape(b, body);
    for (double y : {-0.2, -0.06, 0.08, 0.22}) m.Detail(m.Poly({{-0.36, y}, {-0.2, y + 0.04}}, false), Black);
    for (Pt p : {Pt{0.08, -1.0}, Pt{0.3, -0.92}, Pt{0.34, -0.7}})
        m.Solid(m.Poly({{p.x - 0.08, p.y + 0.12}, p, {p.x + 0.06, p.y + 0.16}}), Black);
    Eye(m, -0.02, -0.66, 0.08, 0.07, Or(m.C(2), White));
    m.Highlight(m.P().Move(0.14, -0.2).Quad(0.2, 0.0, 0.26, 0.16).Build(), body);
}

// A sea turtle seen from above: a domed shell with its plates drawn in, four flippers.
void SeaTurtleMotif(const Pen& m) {
    const int shell = Or(m.C(0), Green), flesh = Or(m.C(1), Yellow);
    for (int s : {-1, 1}) {
        m.Shape(m.Leaf({s * 0.3, -0.26}, {s * 0.98, -0.62}, 0.5, s * 0.1), flesh);
        m.Shape(m.Leaf({s * 0.28, 0.38}, {s * 0.7, 0.86}, 0.42, s * -0.04), flesh);
    }
    m.Shape(m.Ellipse(0, -0.72, 0.26, 0.26), flesh);
    m.Solid(m.Poly({{0, 0.5}, {0.12, 0.98}, {-0.12, 0.98}}), Black);
    const Path s = m.Ellipse(0, 0.1, 0.52, 0.62);
    m.Shape(s, shell);
    m.Detail(m.Poly({{0, -0.2}, {0.2, -0.06}, {0.2, 0.18}, {0, 0.32}, {-0.2, 0.18}, {-0.2, -0.06}}), Black);
    for (Pt a : {Pt{0, -0.2}, Pt{0.2, -0.06}, Pt{0.2, 0.18}, Pt{0, 0.32}, Pt{-0.2, 0.18}, Pt{-0.2, -0.06}}) {
        const double len = Length(a);
        m.Detail(m.Poly({a, a * (0.42 / len) + Pt{0, a.y > 0 ? 0.12 : 0.02}}, false), Black);
    }
    for (int k : {-1, 1}) m.Dot(k * 0.16, -0.8, Black);
    m.Highlight(m.P().Arc(0, 0.06, 0.42, Deg(200), Deg(250)).Build(), shell);
}

// A whale's tail rising from the sea, water running off the flukes.
void WhaleTailMotif(const Pen& m) {
    const int whale = Or(m.C(0), Blue), sea = Or(m.C(1), Aqua);
    m.Shape(m.P()
                .Move(-0.16, 0.5)
                .Quad(-0.14, 0.0, -0.2, -0.3)
                .Curve(-0.5, -0.3, -0.8, -0.5, -0.98, -0.86)
                .Quad(-0.5, -0.72, -0.22, -0.8)
                .Quad(-0.06, -0.76, 0, -0.6)
                .Quad(0.06, -0.76, 0.22, -0.8)
                .Quad(0.5, -0.72, 0.98, -0.86)
                .Curve(0.8, -0.5, 0.5, -0.3, 0.2, -0.3)
                .Quad(0.14, 0.0, 0.16, 0.5)
                .Close()
                .Build(),
            whale);
    m.Shape(m.P()
                .Move(-0.98, 0.52)
                .Quad(-0.75, 0.3, -0.5, 0.46)
                .Quad(-0.3, 0.56, -0.22, 0.4)
                .Quad(0, 0.3, 0.22, 0.4)
                .Quad(0.3, 0.56, 0.5, 0.46)
                .Quad(0.75, 0.3, 0.98, 0.52)
                .Line(0.98, 0.96)
                .Line(-0.98, 0.96)
                .Close()
                .Build(),
            sea);
    m.Detail(m.P().Move(-0.7, 0.72).Quad(-0.5, 0.6, -0.3, 0.72).Build(), Black);
    m.Detail(m.P().Move(0.3, 0.78).Quad(0.5, 0.66, 0.7, 0.78).Build(), Black);
    for (Pt d : {Pt{-0.74, -0.36}, Pt{0.74, -0.36}, Pt{-0.56, -0.1}, Pt{0.56, -0.1}}) {
        const Path p = m.P()
                           .Move(d.x, d.y - 0.12)
                           .Quad(d.x + 0.1, d.y + 0.04, d.x, d.y + 0.06)
                           .Quad(d.x - 0.1, d.y + 0.04, d.x, d.y - 0.12)
                           .Close()
                           .Build();
        m.Line(p);
        m.Solid(p, Or(m.C(2), sea));
    }
    m.Detail(m.P().Move(0, -0.58).Line(0, -0.42).Build(), Black);
    m.Highlight(m.P().Move(-0.8, -0.72).Quad(-0.6, -0.62, -0.4, -0.64).Build(), whale);
}

// A nautical star: each point split in two, one half in colour and the other black.
void NauticalStarMotif(const Pen& m) {
    const int light = Or(m.C(0), Red), dark = Or(m.C(1), Black);
    const double r1 = 0.98, r2 = 0.46, c = 0.06;
    m.Shape(m.Star(0, c, 5, r1, r2), light);
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + 2 * kPi * i / 5;
        const Pt tip = Polar({0, c}, r1, a), in = Polar({0, c}, r2, a + kPi / 5);
        const Pt mid = Polar({0, c}, 0.24, a);
        m.Solid(m.Poly({mid, tip, in, Polar({0, c}, 0.24, a + kPi / 5)}), dark);
        m.Detail(m.Poly({mid, tip}, false), Black);
        m.Detail(m.Poly({Polar({0, c}, 0.24, a - kPi / 5), Polar({0, c}, r2, a - kPi / 5)}, false), Black);
    }
    m.Highlight(m.Poly({Polar({0, c}, 0.5, -kPi / 2 - 0.12), Polar({0, c}, 0.76, -kPi / 2 - 0.06)}, false),
                light);
}

}  // namespace

void RegisterFlashOcean(std::vector<MotifInfo>& out) {
    out.push_back({"mermaid", "Mermaid", MermaidMotif});
    out.push_back({"octopus", "Octopus", OctopusMotif});
    out.push_back({"jellyfish", "Jellyfish", JellyfishMotif});
    out.push_back({"shark", "Shark", SharkMotif});
    out.push_back({"seahorse", "Seahorse", SeahorseMotif});
    out.push_back({"sea_turtle", "SeaTurtle", SeaTurtleMotif});
    out.push_back({"whale_tail", "WhaleTail", WhaleTailMotif});
    out.push_back({"nautical_star", "NauticalStar", NauticalStarMotif});
}

}  // namespace designs
