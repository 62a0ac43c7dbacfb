// Wild flash: fox, bear and stag heads, a hummingbird, a raven on a branch, a bee and a scorpion.
// Heads are big flat areas with the features in pen work; stripes, antlers and legs are line work
// or solid pen strokes on top, never slivers of fill.
#include <cmath>

#include "tools/designs/FlashParts.h"
#include "tools/designs/MotifLibrary.h"

namespace designs {
namespace {

using flash::Eye;
using flash::Or;
using flash::Patch;

// A fox's head facing front: tall ears with black insides, white cheeks meeting at the chin.
void FoxHeadMotif(const Pen& m) {
    const int fur = Or(m.C(0), Orange), cheek = Or(m.C(1), White), eye = Or(m.C(2), Green);
    // The outline is symmetric about x 0, so a change to one point needs the same change to its
    // mirror partner.
    const Path head = m.Poly({{-0.74, -0.98},
                              {-0.3, -0.56},
                              {0.3, -0.56},
                              {0.74, -0.98},
                              {0.8, -0.34},
                              {0.98, 0.04},
                              {0.56, 0.3},
                              {0, 0.92},
                              {-0.56, 0.3},
                              {-0.98, 0.04},
                              {-0.8, -0.34}});
    m.Shape(head, fur);
    // The cheek area below runs out to x -1 and 1 and down to y 1, past the head. The clip gives
    // it the exact jaw line, so the jaw is shaped in one place, the head polygon.
    m.Clip(head);
    m.Shape(m.P()
                .Move(-1, 0.04)
                .Quad(-0.5, -0.2, -0.1, 0.18)
                .Line(0, 0.26)
                .Line(0.1, 0.18)
                .Quad(0.5, -0.2, 1, 0.04)
                .Line(1, 1)
                .Line(-1, 1)
                .Close()
                .Build(),
            cheek);
    m.Unclip();
    for (int s : {-1, 1}) {
        m.Solid(m.Poly({{s * 0.66, -0.82}, {s * 0.68, -0.5}, {s * 0.42, -0.56}}), Black);
        // Position and last argument both change sign with the side, so the eyes slant as mirror
        // images.
        Eye(m, s * 0.32, -0.2, 0.17, 0.09, eye, s * -22.0);
    }
    // The head narrows to a point at y 0.92. At 0.7 it is still about 0.2 wide on each side,
    // enough for the nose's 0.13.
    m.Solid(m.Poly({{-0.13, 0.7}, {0.13, 0.7}, {0, 0.86}}), Black);
    m.Detail(m.Poly({{-0.62, 0.24}, {-0.4, 0.28}}, false), Black);
    m.Detail(m.Poly({{0.62, 0.24}, {0.4, 0.28}}, false), Black);
    m.Highlight(m.Poly({{-0.1, -0.44}, {0.1, -0.44}}, false), fur);
}

// A bear's head roaring: round ears, a pale muzzle, a red mouth with white fangs.
void BearHeadMotif(const Pen& m) {
    const int fur = Or(m.C(0), Brown), muzzle = Or(m.C(1), Yellow), mouth = Or(m.C(2), Red);
    m.Shape(m.Ellipse(0, 0.04, 0.86, 0.8), fur);
    for (int s : {-1, 1}) {
        // Ears follow the head, so they show as whole circles in front of it rather than as half
        // discs behind.
        m.Shape(m.Circle(s * 0.66, -0.66, 0.3), fur);
        m.Dot(s * 0.7, -0.7, Black);
    }
    // Not clipped to the head: it reaches y 0.94 while the head ends at 0.84, so the muzzle itself
    // forms the chin.
    m.Shape(m.Ellipse(0, 0.4, 0.54, 0.54), muzzle);
    const Path jaw = m.P()
                         .Move(-0.26, 0.5)
                         .Quad(0, 0.38, 0.26, 0.5)
                         .Quad(0.26, 0.9, 0, 0.88)
                         .Quad(-0.26, 0.9, -0.26, 0.5)
                         .Close()
                         .Build();
    m.Shape(jaw, mouth);
    // The fangs hang from the upper lip to y 0.66 and need the mouth painted beneath them first.
    for (int s : {-1, 1}) m.Solid(m.Poly({{s * 0.22, 0.5}, {s * 0.1, 0.46}, {s * 0.16, 0.66}}), White);
    m.Solid(m.Ellipse(0, 0.14, 0.16, 0.1), Black);
    for (int s : {-1, 1}) {
        Eye(m, s * 0.34, -0.18, 0.13, 0.09, Or(m.C(3), Yellow), s * -12.0);
        // The brow drops from y -0.36 at its outer end to -0.3 at the inner one, which gives the
        // scowl.
        m.Detail(m.Poly({{s * 0.5, -0.36}, {s * 0.2, -0.3}}, false), Black);
    }
    m.Highlight(m.P().Move(-0.36, 0.2).Quad(-0.44, 0.34, -0.42, 0.5).Build(), muzzle);
}

// A stag's head: a long face, ears out to the sides, antlers with three tines a side left bare.
void StagHeadMotif(const Pen& m) {
    const int fur = Or(m.C(0), Brown), muzzle = Or(m.C(1), Gray);
    for (int s : {-1, 1}) {
        const double k = s;
        // The antler's two base points, at y -0.4 and -0.34, lie where the face is painted later,
        // so the face hides the root.
        m.Shape(m.Poly({{k * 0.14, -0.4},
                        {k * 0.28, -0.72},
                        {k * 0.18, -0.98},
                        {k * 0.3, -0.98},
                        {k * 0.38, -0.76},
                        {k * 0.5, -0.82},
                        {k * 0.6, -0.98},
                        {k * 0.68, -0.92},
                        {k * 0.6, -0.74},
                        {k * 0.84, -0.72},
                        {k * 0.98, -0.86},
                        {k * 0.98, -0.7},
                        {k * 0.78, -0.58},
                        {k * 0.44, -0.6},
                        {k * 0.28, -0.34}}),
                kNone);
        // The leaf starts at x 0.26, inside the face, for the same reason: the ear then seems to
        // grow from behind the head.
        m.Shape(m.Leaf({k * 0.26, -0.26}, {k * 0.9, -0.34}, 0.36, k * 0.04), fur);
    }
    const Path face = m.Smooth({{0, -0.5},
                                {0.34, -0.42},
                                {0.38, -0.06},
                                {0.22, 0.5},
                                {0.16, 0.86},
                                {0, 0.94},
                                {-0.16, 0.86},
                                {-0.22, 0.5},
                                {-0.38, -0.06},
                                {-0.34, -0.42}});
    m.Shape(face, fur);
    // The muzzle ellipse spans y 0.36 to 1.36 and is 0.4 wide on each side, far larger than the
    // snout. The clip keeps just the part within the face, which ends at 0.94.
    m.Clip(face);
    m.Shape(m.Ellipse(0, 0.86, 0.4, 0.5), muzzle);
    m.Unclip();
    // Drawn once the clip is off, so it must fit by its own size: 0.1 to each side where the face
    // measures 0.16.
    m.Solid(m.Ellipse(0, 0.86, 0.1, 0.05), Black);
    for (int s : {-1, 1}) Eye(m, s * 0.2, -0.12, 0.09, 0.07, Or(m.C(2), Yellow), s * -20.0);
    m.Detail(m.Poly({{0, -0.4}, {0, -0.2}}, false), Black);
    m.Highlight(m.P().Move(-0.24, 0.0).Quad(-0.18, 0.3, -0.14, 0.48).Build(), fur);
}

// A hummingbird hovering at a flower, wing raised, a red throat and a needle beak.
void HummingbirdMotif(const Pen& m) {
    const int back = Or(m.C(0), Green), throat = Or(m.C(1), Red), wing = Or(m.C(2), Aqua);
    const int bloom = Or(m.C(3), Pink);
    // The tail is the rearmost part; the tilted body ellipse covers the end that joins it.
    m.Shape(m.Poly({{0.26, 0.3}, {0.9, 0.98}, {0.56, 0.98}, {0.46, 0.84}, {0.26, 0.98}, {0.0, 0.5}}), back);
    const Path body = m.Ellipse(0.02, 0.16, 0.46, 0.28, 40);
    m.Shape(body, back);
    // The raised wing is rooted at (-0.02, 0.0), inside the body, and is painted over it. The head
    // comes after the wing.
    m.Shape(m.Leaf({-0.02, 0.0}, {0.78, -0.96}, 0.5, 0.08), wing);
    m.Detail(m.P().Move(0.14, -0.22).Quad(0.36, -0.54, 0.58, -0.74).Build(), Black);
    m.Shape(m.Circle(-0.36, -0.26, 0.27), back);
    // Laid across the seam between head and body, so it has to follow both.
    m.Shape(m.Ellipse(-0.22, 0.08, 0.26, 0.2, 30), throat);
    // Both base corners lie within the head circle, about 0.24 from its centre against a radius of
    // 0.27, so no gap opens at the beak.
    Patch(m, m.Poly({{-0.58, -0.34}, {-0.98, -0.56}, {-0.6, -0.24}}), Black);
    m.Dot(-0.5, -0.36, Black);
    // Four discs, a quarter turn apart (1.57 is pi/2 rounded), sit 0.18 from the flower's centre.
    // Their radius of 0.2 exceeds that, so they all overlap at the middle and leave no hole.
    std::vector<std::array<double, 3>> petals;
    for (int i = 0; i < 4; ++i)
        petals.push_back({-0.72 + 0.18 * std::cos(i * 1.57), 0.56 + 0.18 * std::sin(i * 1.57), 0.2});
    m.Shape(m.Blob(petals), bloom);
    m.Solid(m.Circle(-0.72, 0.56, 0.06), Yellow);
    m.Highlight(m.P().Move(0.1, 0.02).Quad(0.26, 0.06, 0.36, 0.16).Build(), back);
}

// A raven perched on a branch, black on purpose, grey line work for its feathers.
void RavenMotif(const Pen& m) {
    const int plumage = Or(m.C(0), Black), branch = Or(m.C(1), Brown);
    // A plain number gives the branch one width along its length, unlike the scorpion's tail,
    // whose width is a function.
    const Path perch = m.Band({{-0.98, 0.68}, {-0.2, 0.6}, {0.5, 0.7}, {0.98, 0.6}}, 0.18);
    m.Shape(perch, branch);
    const Path body = m.P()
                          .Move(-0.5, -0.5)
                          .Curve(-0.1, -0.7, 0.36, -0.3, 0.42, 0.1)
                          .Line(0.96, 0.56)
                          .Line(0.6, 0.6)
                          .Quad(0.1, 0.5, -0.2, 0.46)
                          .Curve(-0.5, 0.3, -0.72, 0.0, -0.7, -0.46)
                          .Close()
                          .Build();
    m.Shape(body, plumage);
    // The head overlaps the shoulder in the same colour, so body and head read as one mass.
    m.Shape(m.Circle(-0.5, -0.6, 0.3), plumage);
    Patch(m, m.Poly({{-0.74, -0.66}, {-0.99, -0.5}, {-0.74, -0.48}}), Or(m.C(2), Gray));
    Eye(m, -0.64, -0.68, 0.07, 0.06, Or(m.C(3), Yellow));
    // Feather strokes must contrast with the plumage: Gray on a black bird, Black on a bird of
    // another colour.
    const int feather = plumage == Black ? Gray : Black;
    // Each step of t moves a stroke right and down. The end points shift slightly faster than the
    // starts, so the feathers fan out: the ends go from (0.3, 0.34) to about (0.7, 0.52).
    for (double t : {0.0, 0.18, 0.36})
        m.Detail(m.P()
                     .Move(-0.16 + t, -0.2 + t * 0.3)
                     .Quad(0.1 + t, 0.0 + t * 0.4, 0.3 + t * 1.1, 0.34 + t * 0.5)
                     .Build(),
                 feather);
    // The legs bridge the gap from the body's lower edge near y 0.46 to the branch, whose centre
    // line is about 0.6.
    for (double x : {-0.26, -0.06}) m.Detail(m.Poly({{x, 0.46}, {x - 0.04, 0.6}}, false), Black);
    m.Highlight(m.P().Move(-0.46, -0.1).Quad(-0.42, 0.1, -0.3, 0.22).Build(), plumage);
}

// A bee seen from above: striped abdomen, round wings, black head and sting.
void BeeMotif(const Pen& m) {
    const int body = Or(m.C(0), Yellow), wing = Or(m.C(1), White);
    for (int s : {-1, 1}) {
        m.Line(m.P().Move(s * 0.1, -0.76).Quad(s * 0.2, -0.96, s * 0.38, -0.98).Build());
        // Wings and antennae precede the abdomen and head, which then hide their inner ends.
        m.Shape(m.Ellipse(s * 0.5, -0.3, 0.42, 0.28, s * -30.0), wing);
    }
    // Painted before the abdomen, which reaches down to y 0.94, so just the last 0.06 of the sting
    // shows below it.
    m.Solid(m.Poly({{-0.1, 0.88}, {0.1, 0.88}, {0, 1.0}}), Black);
    const Path abdomen = m.Ellipse(0, 0.28, 0.44, 0.66);
    m.Shape(abdomen, body);
    m.Clip(abdomen);
    // The bars are 0.5 wide on each side while the abdomen is at most 0.44, so their ends follow
    // its curve through the clip.
    for (double y : {0.2, 0.5, 0.78}) m.Solid(m.Rect(-0.5, y - 0.06, 0.5, y + 0.06), Black);
    m.Unclip(false);
    // Its lower edge at y -0.34 overlaps the abdomen's top at -0.38; keep that overlap if either
    // is moved.
    m.Shape(m.Circle(0, -0.6, 0.26), Or(m.C(2), Black));
    m.Highlight(m.P().Move(-0.22, -0.06).Quad(-0.28, 0.1, -0.26, 0.24).Build(), body);
}

// A scorpion from above: pincers forward, legs to the sides, the tail curled over with its sting.
void ScorpionMotif(const Pen& m) {
    const int shell = Or(m.C(0), Red), sting = Or(m.C(1), Black);
    // Legs are the bottom layer: the upper three pairs start under the body ellipse painted later.
    for (int s : {-1, 1})
        for (double y : {-0.06, 0.12, 0.3, 0.48})
            m.Line(m.P().Move(s * 0.2, y).Quad(s * 0.5, y - 0.1, s * 0.6, y + 0.18).Build());
    for (int s : {-1, 1}) {
        // The arm is one thin, even band. Its inner end is covered by the body and its outer end
        // by the claw.
        Patch(m, m.Band({{s * 0.12, -0.3}, {s * 0.4, -0.46}, {s * 0.5, -0.62}}, 0.06), shell);
        // The corner at (0.54, -0.82) cuts in between the tips at (0.56, -0.98) and (0.7, -0.94),
        // and that notch is what opens the pincer.
        const Path claw = m.P()
                              .Move(s * 0.4, -0.56)
                              .Curve(s * 0.1, -0.8, s * 0.3, -1.04, s * 0.56, -0.98)
                              .Line(s * 0.54, -0.82)
                              .Line(s * 0.7, -0.94)
                              .Curve(s * 1.0, -0.76, s * 0.86, -0.48, s * 0.58, -0.46)
                              .Close()
                              .Build();
        m.Shape(claw, shell);
    }
    // The tail runs down from the body, round to the right and back up. Its width falls from 0.23
    // at the base to 0.17 at the end, as t goes from 0 to 1.
    const Path tail =
        m.Band({{0, 0.42}, {0.04, 0.8}, {0.46, 0.94}, {0.84, 0.62}, {0.84, 0.14}, {0.66, -0.12}},
               std::function<double(double)>([](double t) { return 0.23 - 0.06 * t; }));
    m.Shape(tail, shell);
    for (Pt p : {Pt{0.04, 0.72}, Pt{0.46, 0.94}, Pt{0.84, 0.4}})
        m.Detail(m.Poly({p + Pt{-0.1, -0.08}, p + Pt{0.1, 0.08}}, false), Black);
    // The body must follow the tail and arms: it reaches y 0.54 and so hides the tail's root at
    // 0.42.
    m.Shape(m.Ellipse(0, 0.08, 0.34, 0.46), shell);
    for (double y : {-0.14, 0.3}) m.Detail(m.Poly({{-0.2, y}, {0.2, y}}, false), Black);
    // A bulb and a hooked barb at the tail's end, turned in over the back.
    Patch(m, m.Ellipse(0.62, -0.2, 0.13, 0.16, 40), sting);
    // The barb starts and ends at the bulb, and its tip at (0.3, -0.46) points back towards the
    // body. Shift bulb, barb and the tail's last point together.
    Patch(m, m.P().Move(0.6, -0.32).Quad(0.5, -0.5, 0.3, -0.46).Quad(0.44, -0.36, 0.5, -0.18).Close().Build(),
          sting);
    m.Highlight(m.P().Move(-0.16, -0.16).Quad(-0.2, 0.0, -0.18, 0.2).Build(), shell);
}

}  // namespace

// The motif functions are local to this file, so this list is how other code reaches them; a new
// motif needs its own entry here.
void RegisterFlashWild(std::vector<MotifInfo>& out) {
    out.push_back({"fox_head", "FoxHead", FoxHeadMotif});
    out.push_back({"bear_head", "BearHead", BearHeadMotif});
    out.push_back({"stag_head", "StagHead", StagHeadMotif});
    out.push_back({"hummingbird", "Hummingbird", HummingbirdMotif});
    out.push_back({"raven", "Raven", RavenMotif});
    out.push_back({"bee", "Bee", BeeMotif});
    out.push_back({"scorpion", "Scorpion", ScorpionMotif});
}

}  // namespace designs
