// Customers: the layered body parts of every customer (and of the tattoo artists a station
// hires), their skin layers, portraits and the drawing screen's close-up skin.
//
// Everything is drawn in the character's own space: pixels, y up, origin on the floor between
// the feet, facing the camera. "Left" parts are on the left of the picture. The joints below are
// the rig of content/customers/customers.json; the generator refuses a rig whose joints moved,
// because the limbs are drawn from these numbers.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/art/Art.h"
#include "tools/art/LimbCloseUps.h"

namespace art {

namespace {

using nlohmann::json;

// The usual outline width, centred on the edge of a shape. RenderSkinLayer erases a stroke one
// pixel wider than this, so a thicker outline here also shrinks the skin that a tattoo may cover.
constexpr double kLine = 5;

struct P2 {
    double x, y;
};
// The side s is -1 for the left of the picture and 1 for the right. It multiplies x only, so
// Hip(-1) is (-34, 262) and Hip(1) is (34, 262). The limb drawings multiply their sideways offsets
// by s in the same way, which lets one drawing serve both sides.
P2 Hip(double s) {
    return {34 * s, 262};
}
P2 Knee(double s) {
    return {36 * s, 150};
}
P2 Ankle(double s) {
    return {38 * s, 40};
}
P2 Shoulder(double s) {
    return {86 * s, 440};
}
P2 Elbow(double s) {
    return {96 * s, 335};
}
P2 Wrist(double s) {
    return {100 * s, 228};
}
// The head, the hair in front and the hair behind share this joint, so the three pictures stay
// together when they turn.
constexpr P2 kNeck{0, 462};
constexpr P2 kLapCenter{0, 170};

// The joint each rig part turns about; the JSON's offsets must match.
const std::map<std::string, P2>& Joints() {
    // ReadRig checks this table in both directions: a part in the JSON needs an entry here, and an
    // entry here needs a part in the JSON. A new part therefore needs three things together: an
    // entry in this table, a branch in DrawPart and a part in the rig. Moving a joint here means
    // moving the offset in the JSON by the same amount.
    static const std::map<std::string, P2> joints = {{"hairBack", kNeck},
                                                     {"calfLeft", Knee(-1)},
                                                     {"calfRight", Knee(1)},
                                                     {"thighLeft", Hip(-1)},
                                                     {"thighRight", Hip(1)},
                                                     {"torso", {0, 262}},
                                                     {"lap", kLapCenter},
                                                     {"upperArmLeft", Shoulder(-1)},
                                                     {"upperArmRight", Shoulder(1)},
                                                     {"forearmLeft", Elbow(-1)},
                                                     {"forearmRight", Elbow(1)},
                                                     {"head", kNeck},
                                                     {"hair", kNeck}};
    return joints;
}

struct Look {
    // ReadLook sets each of these colours, from the JSON or from its own fallback, so a Look
    // should come from there and not be built by hand.
    Rgb skin, hairColor, topColor, printColor, bottomColor, shoeColor, hatColor, shirtColor, badge;
    Rgb accent = kGold;
    // These words choose branches in the drawing functions. Hair, top, bottom and hat are checked
    // against lists in ReadLook; the other four are compared as they stand, so an unlisted print,
    // beard or eyewear adds nothing and any shoes but "boots" are drawn as sneakers.
    std::string hair = "short", top = "tee", print = "none", bottom = "jeans", shoes = "sneakers",
                facial = "none", eyewear = "none", hat = "none";
    bool chain = false, pearls = false, earrings = false, watch = false, freckles = false, inked = false,
         vip = false;
};

// The fallback stands in only for a missing key. A key that is present but does not hold a string
// makes the JSON library throw, which QueueCustomers reports with the customer's id.
Rgb ColorOr(const json& j, const char* key, const char* fallback) {
    return Hex(j.value(key, std::string(fallback)));
}

// Whether the person is a VIP comes from the list the entry stands in, not from the look itself,
// so the caller passes it.
Look ReadLook(const json& j, bool vip) {
    Look l;
    l.skin = ColorOr(j, "skin", "#d9a074");
    l.hair = j.value("hair", l.hair);
    l.hairColor = ColorOr(j, "hairColor", "#2b1a14");
    l.top = j.value("top", l.top);
    l.topColor = ColorOr(j, "topColor", "#17a99a");
    l.print = j.value("print", l.print);
    l.printColor = ColorOr(j, "printColor", "#f6efe3");
    l.shirtColor = ColorOr(j, "shirtColor", "#f6efe3");
    l.bottom = j.value("bottom", l.bottom);
    l.bottomColor = ColorOr(j, "bottomColor", "#3d5a8c");
    l.shoes = j.value("shoes", l.shoes);
    l.shoeColor = ColorOr(j, "shoeColor", "#f6efe3");
    l.facial = j.value("facial", l.facial);
    l.eyewear = j.value("eyewear", l.eyewear);
    l.hat = j.value("hat", l.hat);
    l.hatColor = ColorOr(j, "hatColor", "#2a1e2e");
    l.badge = ColorOr(j, "badge", "#ff4ebd");
    l.accent = ColorOr(j, "accent", "#ffc83d");
    l.chain = j.value("chain", false);
    l.pearls = j.value("pearls", false);
    l.earrings = j.value("earrings", false);
    l.watch = j.value("watch", false);
    l.freckles = j.value("freckles", false);
    l.inked = j.value("inked", false);
    l.vip = vip;
    // A name added to one of these sets also needs its drawing: hair in DrawHairFront (and in
    // DrawHairBack if it shows behind the head), tops in TorsoPath, DrawTorso and the sleeve
    // tests, hats in DrawHat. Without a branch the name would pass the check and draw nothing of
    // its own.
    static const std::set<std::string> hairs = {"short", "long",   "bob",  "ponytail", "bun",   "afro",
                                                "curly", "mohawk", "buzz", "quiff",    "puffs", "bald"};
    static const std::set<std::string> tops = {"tee", "tank", "hoodie", "overalls", "jacket", "furcoat"};
    static const std::set<std::string> bottoms = {"jeans", "trousers", "cargo", "shorts"};
    static const std::set<std::string> hats = {"none", "cap", "beanie", "fedora", "widebrim", "tophat"};
    auto check = [](const std::set<std::string>& ok, const std::string& v, const char* what) {
        if (!ok.count(v)) throw std::runtime_error(std::string("unknown ") + what + " '" + v + "'");
    };
    check(hairs, l.hair, "hair");
    check(tops, l.top, "top");
    check(bottoms, l.bottom, "bottom");
    check(hats, l.hat, "hat");
    return l;
}

// Everything but shorts counts as long. This decides more than the look of the legs: with long
// trousers the calf's skin layer stays empty, so a tattoo on the calf makes MakePerson throw.
bool LongPants(const Look& l) {
    return l.bottom != "shorts";
}
// These tops hide the whole upper arm and the elbow end of the forearm. DrawUpperArm, DrawForearm,
// RenderSkinLayer and the forearm close-up all ask this, so the sleeve and the skin left for a
// tattoo stay in step.
bool SleeveToElbow(const Look& l) {
    return l.top == "jacket" || l.top == "furcoat";
}
// A tank top is in neither sleeve group, so its wearer has bare arms up to the shoulder.
bool ShortSleeve(const Look& l) {
    return l.top == "tee" || l.top == "hoodie" || l.top == "overalls";
}

// ----- legs -----

void DrawShoe(cairo_t* cr, const Look& l, double s) {
    // The shoe is centred 2 pixels further out than the ankle joint at 38, which turns the feet
    // slightly apart.
    const double cx = 40 * s;
    if (l.shoes == "boots") {
        Shape(cr, l.shoeColor, [&] { RoundRect(cr, cx - 30, 2, 60, 60, 16); });
        Fill(cr, Darker(l.shoeColor, 0.35), [&] { RoundRect(cr, cx - 30, 2, 60, 10, 5); });
        // The sole was filled over the inner half of the outline, so the same outline is drawn
        // once more on top. The sneaker below needs this too.
        Stroke(cr, kLine, [&] { RoundRect(cr, cx - 30, 2, 60, 60, 16); });
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, cx - 24, 48);
                cairo_line_to(cr, cx + 24, 48);
            },
            Darker(l.shoeColor, 0.3));
    } else {
        Shape(cr, l.shoeColor, [&] { RoundRect(cr, cx - 33, 2, 66, 38, 17); });
        // The three channels add up to at most 3. A pale shoe would be lost against a cream sole:
        // the default "#f6efe3" adds up to about 2.79, above 2.4, and gets the darker sole, while
        // a dark shoe gets the cream one.
        const Rgb sole = l.shoeColor.r + l.shoeColor.g + l.shoeColor.b > 2.4 ? Hex("#d8cfc2") : kCream;
        Fill(cr, sole, [&] { RoundRect(cr, cx - 33, 2, 66, 12, 6); });
        Stroke(cr, kLine, [&] { RoundRect(cr, cx - 33, 2, 66, 38, 17); });
        for (int i = 0; i < 2; ++i)
            Stroke(
                cr, 3,
                [&] {
                    cairo_move_to(cr, cx - 9, 27 + i * 6);
                    cairo_line_to(cr, cx + 9, 27 + i * 6);
                },
                Darker(l.shoeColor, 0.4));
    }
}

// With skinOnly set, this fills the bare limb without outline, sock or shoe, which is the raw
// material for RenderSkinLayer. In long trousers that mode draws nothing and the layer stays
// clear.
void DrawCalf(cairo_t* cr, const Look& l, double s, bool skinOnly) {
    const P2 k = Knee(s), a = Ankle(s);
    if (skinOnly) {
        if (!LongPants(l)) Fill(cr, l.skin, [&] { Capsule(cr, k.x, k.y, a.x, a.y, 27, 20); });
        return;
    }
    if (LongPants(l)) {
        // The knee end has radius 28, the same as the knee end of the trousered thigh, so the two
        // pictures meet in one round joint at any angle. The bare leg does the same with 27.
        Shape(cr, l.bottomColor, [&] { Capsule(cr, k.x, k.y, a.x, a.y + 6, 28, 24); });
        Shape(cr, Darker(l.bottomColor, 0.12), [&] { RoundRect(cr, a.x - 27, 34, 54, 20, 7); },
              {.line = kLine, .shade = 0});
        if (l.bottom == "jeans")
            Stroke(
                cr, 2.5,
                [&] {
                    cairo_move_to(cr, k.x + 16 * s, k.y - 10);
                    cairo_line_to(cr, a.x + 17 * s, 56);
                },
                Lighter(l.bottomColor, 0.3));
    } else {
        Shape(cr, l.skin, [&] { Capsule(cr, k.x, k.y, a.x, a.y, 27, 20); });
        Shape(cr, kCream, [&] { RoundRect(cr, a.x - 22, 30, 44, 24, 8); }, {.line = kLine, .shade = 0.12});
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, a.x - 19, 46);
                cairo_line_to(cr, a.x + 19, 46);
            },
            l.shoeColor);
    }
    // The shoe comes last so that it covers the foot of the leg. A boot reaches y 62 and hides the
    // hem at 34 to 54; a sneaker stops at 40, so the upper part of the hem or sock stays in view.
    DrawShoe(cr, l, s);
}

// There is no skin-only form here, because ReadRig refuses a skin layer on a thigh.
void DrawThigh(cairo_t* cr, const Look& l, double s) {
    const P2 h = Hip(s), k = Knee(s);
    if (LongPants(l)) {
        Shape(cr, l.bottomColor, [&] { Capsule(cr, h.x, h.y, k.x, k.y, 31, 28); });
        if (l.bottom == "cargo") {
            Shape(cr, Darker(l.bottomColor, 0.1), [&] { RoundRect(cr, h.x + 2 * s - 14, 182, 28, 34, 5); },
                  {.line = 3.5, .shade = 0});
            Stroke(cr, 3, [&] {
                cairo_move_to(cr, h.x + 2 * s - 14, 207);
                cairo_line_to(cr, h.x + 2 * s + 14, 207);
            });
        }
        if (l.bottom == "jeans")
            Stroke(
                cr, 2.5,
                [&] {
                    cairo_move_to(cr, h.x + 18 * s, 270);
                    cairo_line_to(cr, k.x + 17 * s, k.y + 4);
                },
                Lighter(l.bottomColor, 0.3));
    } else {
        Shape(cr, l.skin, [&] { Capsule(cr, h.x, h.y, k.x, k.y, 29, 27); });
        // The shorts lie over the full bare thigh from y 192 upwards, so skin shows between there
        // and the knee joint at 150. The hem line at 203 has to stay just above that lower edge.
        Shape(cr, l.bottomColor, [&] { RoundRect(cr, h.x - 35, 192, 70, 110, 12); });
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, h.x - 30, 203);
                cairo_line_to(cr, h.x + 30, 203);
            },
            Darker(l.bottomColor, 0.3));
    }
}

// Both thighs seen end-on when seated: a lap and two knees towards the camera.
void DrawLap(cairo_t* cr, const Look& l) {
    const Rgb cloth = l.bottomColor;
    // The band of cloth is drawn before the knees, which overlap its lower edge at 150 and so
    // appear nearer to the viewer. With shorts the knees take the skin colour and get a hem line
    // at 166.
    Shape(cr, cloth, [&] { RoundRect(cr, -82, 150, 164, 62, 26); });
    for (double s : {-1.0, 1.0}) {
        const Rgb knee = LongPants(l) ? cloth : l.skin;
        Shape(cr, knee, [&] { Ellipse(cr, 38 * s, 148, 32, 27); },
              {.line = kLine, .shade = 0.2, .highlight = 0.35});
        if (!LongPants(l))
            Stroke(
                cr, 3,
                [&] {
                    cairo_move_to(cr, 38 * s - 30, 166);
                    cairo_line_to(cr, 38 * s + 30, 166);
                },
                Darker(cloth, 0.3));
    }
    Stroke(
        cr, 3,
        [&] {
            cairo_move_to(cr, 0, 205);
            cairo_line_to(cr, 0, 170);
        },
        Darker(cloth, 0.3));
}

// Puts n points round an ellipse and pushes the ones with an even index outwards by the share
// bump, which Smooth then turns into curls or fluff. The end angle itself is left out, so a full
// circle does not repeat its first point: n = 12 gives points 30 degrees apart, the last at 330.
// For a full circle n should be even, or two raised points would lie side by side where the ring
// closes.
std::vector<Pt> Bumpy(double cx, double cy, double rx, double ry, int n, double bump, double a0 = 0,
                      double a1 = 2 * M_PI) {
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) {
        const double t = a0 + (a1 - a0) * i / n;
        const double r = i % 2 ? 1.0 : 1.0 + bump;
        pts.push_back({cx + rx * r * std::cos(t), cy + ry * r * std::sin(t)});
    }
    return pts;
}

// ----- upper body -----

void TorsoPath(cairo_t* cr, const Look& l) {
    // This outline is both the painted body and the clip for the stripe print. The left and right
    // points are mirrored by hand, so a change on one side must be repeated with the opposite sign
    // on the other. The tank has its straps between x 40 and 56 and a low neckline at 428.
    if (l.top == "tank") {
        Smooth(cr,
               {{-58, 256},
                {0, 253},
                {58, 256},
                {64, 320},
                {70, 396},
                {62, 420},
                {56, 462},
                {40, 464},
                {26, 440},
                {0, 428},
                {-26, 440},
                {-40, 464},
                {-56, 462},
                {-62, 420},
                {-70, 396},
                {-64, 320}},
               true, 0.7);
        return;
    }
    // Only the middle of the neckline moves: under a jacket or coat the shirt closes 4 pixels
    // higher.
    const double neck = l.top == "jacket" || l.top == "furcoat" ? 462 : 458;
    Smooth(cr,
           {{-60, 254},
            {0, 251},
            {60, 254},
            {66, 320},
            {76, 400},
            {84, 444},
            {72, 464},
            {30, 474},
            {0, neck},
            {-30, 474},
            {-72, 464},
            {-84, 444},
            {-76, 400},
            {-66, 320}},
           true, 0.7);
}

void DrawPrint(cairo_t* cr, const Look& l) {
    const PathFn body = [&] { TorsoPath(cr, l); };
    if (l.print == "star")
        Shape(cr, l.printColor, [&] { Star(cr, 0, 372, 30, 13, 5, M_PI); }, {.line = 3.5, .shade = 0});
    else if (l.print == "heart")
        Shape(cr, l.printColor, [&] { Heart(cr, 0, 374, 27, true); }, {.line = 3.5, .shade = 0});
    else if (l.print == "stripe")
        Clipped(cr, body, [&] {
            // The stripes run from x -100 to 100, wider than the widest part of the body at 84,
            // and rely on the clip to end exactly at its sides.
            Fill(cr, l.printColor, [&] {
                cairo_rectangle(cr, -100, 352, 200, 18);
                cairo_rectangle(cr, -100, 384, 200, 10);
            });
        });
    else if (l.print == "pocket") {
        Shape(cr, l.printColor, [&] { RoundRect(cr, 22, 372, 30, 32, 5); }, {.line = 3.5, .shade = 0});
        Stroke(cr, 3, [&] {
            cairo_move_to(cr, 22, 396);
            cairo_line_to(cr, 52, 396);
        });
    } else if (l.print == "skull") {
        Shape(cr, l.printColor,
              [&] {
                  Smooth(cr, {{0, 402},
                              {24, 394},
                              {26, 372},
                              {14, 360},
                              {12, 346},
                              {-12, 346},
                              {-14, 360},
                              {-26, 372},
                              {-24, 394}});
              },
              {.line = 3.5, .shade = 0});
        // The eyes and nose are painted in ink over the finished skull; they are not holes, so the
        // shirt's colour does not show through.
        Fill(cr, kInk, [&] {
            Circle(cr, -10, 378, 6);
            Circle(cr, 10, 378, 6);
        });
        Fill(cr, kInk, [&] { Poly(cr, {{0, 370}, {-4, 362}, {4, 362}}); });
    }
}

// Places beads along arcs below the neck. In y-up space angles between 180 and 360 degrees hang
// downwards, so the middle bead is the lowest. Chain and pearls may be worn together: the pearls
// bottom out at y 428 and the chain at 410.
void DrawChainAndPearls(cairo_t* cr, const Look& l) {
    if (l.chain) {
        for (int i = 0; i <= 16; ++i) {
            // The chain's angle runs from 207 to 333 degrees. Its middle link, i = 8, is at 270
            // degrees, which gives x 0 and y 470 - 60 = 410, where it meets the top of the pendant
            // centred at 398 with radius 14.
            const double t = i / 16.0, a = M_PI * (1.15 + 0.7 * t);
            const double x = 46 * std::cos(a), y = 470 + 60 * std::sin(a);
            Shape(cr, l.accent, [&] { Ellipse(cr, x, y, 5.5, 4.5); }, {.line = 2.5, .shade = 0});
        }
        Shape(cr, l.accent, [&] { Circle(cr, 0, 398, 14); }, {.line = 3.5, .shade = 0.15, .highlight = 0.6});
        Shape(cr, Lighter(l.accent, 0.4), [&] { Star(cr, 0, 398, 8, 3.5); }, {.line = 0, .shade = 0});
    }
    if (l.pearls) {
        for (int i = 0; i <= 14; ++i) {
            const double t = i / 14.0, a = M_PI * (1.2 + 0.6 * t);
            Shape(cr, Hex("#f7f1ea"), [&] { Circle(cr, 40 * std::cos(a), 468 + 40 * std::sin(a), 5.5); },
                  {.line = 2.5, .shade = 0.12});
        }
    }
}

// Paints strictly from back to front: hood, neck, trouser seat, shirt, then what is worn over the
// shirt. The print and the jewellery come last, so they also lie on top of overalls and jacket
// fronts. Moving a step changes what covers what.
void DrawTorso(cairo_t* cr, const Look& l) {
    // hood behind the neck
    if (l.top == "hoodie") Shape(cr, Darker(l.topColor, 0.12), [&] { Ellipse(cr, 0, 466, 70, 24); });
    // neck
    Shape(cr, l.skin, [&] { Capsule(cr, 0, 432, 0, 482, 22, 22); }, {.line = kLine, .shade = 0.3});
    // hips: the trousers' seat, which the shirt covers at the top
    Shape(cr, l.bottomColor, [&] { RoundRect(cr, -68, 232, 136, 72, 24); });
    if (l.top == "tank") {
        // bare shoulders behind the tank's straps
        Shape(cr, l.skin, [&] {
            Smooth(cr, {{-84, 430}, {-60, 462}, {0, 470}, {60, 462}, {84, 430}, {60, 400}, {-60, 400}});
        });
    }
    const PathFn body = [&] { TorsoPath(cr, l); };
    // Under a jacket or coat the body shape is the shirt, and the top's colour goes to the two
    // front panels drawn later.
    const Rgb mainColor = l.top == "jacket" || l.top == "furcoat" ? l.shirtColor : l.topColor;
    Shape(cr, mainColor, body, {.line = kLine, .shade = 0.2});
    if (l.top == "tee" || l.top == "hoodie" || l.top == "overalls")
        Stroke(
            cr, 5,
            [&] {
                cairo_move_to(cr, -30, 472);
                cairo_curve_to(cr, -16, 456, 16, 456, 30, 472);
            },
            Darker(mainColor, 0.25));
    if (l.top == "hoodie") {
        Shape(cr, Darker(l.topColor, 0.08),
              [&] {
                  Poly(cr, {{-40, 262}, {40, 262}, {32, 316}, {-32, 316}});
              },
              {.line = 3.5, .shade = 0});
        for (double s : {-1.0, 1.0}) {
            Stroke(
                cr, 3,
                [&] {
                    cairo_move_to(cr, 12 * s, 460);
                    cairo_line_to(cr, 14 * s, 404);
                },
                kCream);
            Fill(cr, kCream, [&] { Circle(cr, 14 * s, 402, 4); });
        }
    }
    if (l.top == "overalls") {
        // The bib and its straps take the trousers' colour, so they read as one garment with the
        // legs, while the top's colour shows as the shirt beneath.
        Shape(cr, l.bottomColor, [&] { RoundRect(cr, -46, 252, 92, 140, 12); });
        for (double s : {-1.0, 1.0}) {
            Shape(cr, l.bottomColor,
                  [&] {
                      Poly(cr, {{38 * s, 384}, {52 * s, 384}, {66 * s, 466}, {50 * s, 468}});
                  },
                  {.line = 3.5, .shade = 0});
            Shape(cr, kGold, [&] { Circle(cr, 36 * s, 380, 6); }, {.line = 2.5, .shade = 0});
        }
        Shape(cr, Darker(l.bottomColor, 0.1), [&] { RoundRect(cr, -22, 320, 44, 36, 6); },
              {.line = 3, .shade = 0});
    }
    if (l.top == "jacket" || l.top == "furcoat") {
        // two front panels over the shirt, open down the middle
        for (double s : {-1.0, 1.0}) {
            Shape(cr, l.topColor, [&] {
                // The inner edge runs from x 8 at the hem to 22 at y 340, so the gap between the
                // mirrored panels widens from about 16 to 44 pixels and shows the shirt.
                Smooth(cr,
                       {{8 * s, 252},
                        {62 * s, 254},
                        {68 * s, 320},
                        {78 * s, 400},
                        {86 * s, 444},
                        {72 * s, 466},
                        {30 * s, 476},
                        {18 * s, 440},
                        {22 * s, 340}},
                       true, 0.6);
            });
            if (l.top == "jacket") {
                Shape(
                    cr, Darker(l.topColor, 0.12),
                    [&] {
                        Poly(cr, {{30 * s, 474}, {22 * s, 436}, {40 * s, 420}, {26 * s, 400}, {50 * s, 462}});
                    },
                    {.line = 3.5, .shade = 0});
                if (l.vip)
                    Stroke(
                        cr, 3,
                        [&] {
                            cairo_move_to(cr, 22 * s, 436);
                            cairo_line_to(cr, 26 * s, 400);
                        },
                        l.accent);
            } else {
                // fluffy cuff down the coat's opening
                std::vector<Pt> edge;
                // This loop goes down the inner side from y 440 to 260 and the next one climbs
                // back up the outer side. Walking the second side in reverse makes one closed
                // ribbon; in the same direction the outline would cross itself. Even steps lie at
                // x 25 and 42 and odd ones at 31 and 37, so the ribbon swells and narrows like
                // fluff.
                for (int i = 0; i <= 12; ++i) edge.push_back({(22 + (i % 2 ? 9 : 3)) * s, 440 - i * 15.0});
                for (int i = 12; i >= 0; --i) edge.push_back({(34 + (i % 2 ? 3 : 8)) * s, 440 - i * 15.0});
                Shape(cr, kCream, [&] { Smooth(cr, edge, true, 0.9); }, {.line = 3.5, .shade = 0.1});
            }
        }
        if (l.top == "furcoat")
            Shape(cr, kCream, [&] { Smooth(cr, Bumpy(0, 462, 80, 26, 22, 0.14)); },
                  {.line = 4, .shade = 0.12});
        if (l.top == "jacket") {
            // The strip down the shirt's front is drawn only on a pale shirt. The default shirt
            // adds up to about 2.79 and gets it; a mid-tone shirt with channels of 0.6 adds up to
            // 1.8 and does not.
            if (l.shirtColor.r + l.shirtColor.g + l.shirtColor.b > 2.0)
                Shape(cr, Hex("#b3283f"),
                      [&] {
                          Poly(cr, {{0, 458}, {-8, 446}, {-6, 330}, {0, 318}, {6, 330}, {8, 446}});
                      },
                      {.line = 3.5, .shade = 0.15});
            for (int i = 0; i < 2; ++i)
                Shape(cr, l.vip ? l.accent : Darker(l.topColor, 0.3),
                      [&] { Circle(cr, 30, 300 + i * 26, 5); }, {.line = 2, .shade = 0});
        }
    }
    DrawPrint(cr, l);
    DrawChainAndPearls(cr, l);
}

// The skin-only capsule has the same ends and radii as the outlined one, and RenderSkinLayer
// repeats them once more to erase the outline. Change the three together, or a dark rim or a gap
// appears between the arm and its skin layer.
void DrawUpperArm(cairo_t* cr, const Look& l, double s, bool skinOnly) {
    const P2 sh = Shoulder(s), el = Elbow(s);
    if (skinOnly) {
        Fill(cr, l.skin, [&] { Capsule(cr, sh.x, sh.y, el.x, el.y, 25, 23); });
        return;
    }
    Shape(cr, l.skin, [&] { Capsule(cr, sh.x, sh.y, el.x, el.y, 25, 23); });
    // These marks go on before the sleeve, so a jacket or coat covers them. A short sleeve ends at
    // y 404, above the heart's centre at 382.
    if (l.inked) {
        Shape(cr, Hex("#d64541"), [&] { Heart(cr, sh.x + 6 * s, 382, 12, true); }, {.line = 3, .shade = 0});
        Stroke(cr, 2.5, [&] {
            cairo_move_to(cr, sh.x - 10 * s, 370);
            cairo_line_to(cr, sh.x + 24 * s, 392);
        });
    }
    if (ShortSleeve(l)) {
        const Rgb c = l.topColor;
        Shape(cr, c, [&] {
            cairo_move_to(cr, sh.x - 30 + 4 * s, 404);
            cairo_line_to(cr, sh.x - 30, 440);
            // In y-up space the angle falls from 180 through 90 to 0 degrees, which carries the
            // arc over the top of the shoulder to y 470. A plain cairo_arc with these angles would
            // go round underneath instead.
            cairo_arc_negative(cr, sh.x, 440, 30, M_PI, 0);
            cairo_line_to(cr, sh.x + 30 + 4 * s, 404);
            cairo_close_path(cr);
        });
        Stroke(
            cr, 4,
            [&] {
                cairo_move_to(cr, sh.x - 27 + 4 * s, 414);
                cairo_line_to(cr, sh.x + 27 + 4 * s, 414);
            },
            Darker(c, 0.25));
    } else if (SleeveToElbow(l)) {
        // This sleeve stops 14 pixels above the elbow joint. The cuff that closes it belongs to
        // the forearm's picture and therefore turns with the forearm.
        Shape(cr, l.topColor, [&] { Capsule(cr, sh.x, sh.y, el.x, el.y + 14, 30, 28); });
    } else if (l.top == "tank") {
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, sh.x - 14 * s, 452);
                cairo_curve_to(cr, sh.x - 4 * s, 458, sh.x + 8 * s, 456, sh.x + 16 * s, 448);
            },
            Darker(l.skin, 0.3));
    }
}

// Without skinOnly the layers are arm, ink marks, cuff, hand and watch. The skin-only form leaves
// out the hand, because the tattoo area ends at the wrist.
void DrawForearm(cairo_t* cr, const Look& l, double s, bool skinOnly) {
    const P2 el = Elbow(s), wr = Wrist(s);
    if (skinOnly) {
        Fill(cr, l.skin, [&] { Capsule(cr, el.x, el.y, wr.x, wr.y, 23, 20); });
        return;
    }
    Shape(cr, l.skin, [&] { Capsule(cr, el.x, el.y, wr.x, wr.y, 23, 20); });
    if (l.inked) {
        Shape(cr, Hex("#2e86de"), [&] { Star(cr, el.x + 2 * s, 290, 13, 6); }, {.line = 3, .shade = 0});
        Shape(cr, Hex("#ffc83d"), [&] { Circle(cr, el.x + 4 * s, 256, 6); }, {.line = 2.5, .shade = 0});
    }
    if (SleeveToElbow(l)) {
        // The cuff spans y 318 to 348 around the elbow joint at 335 and hides the end of the upper
        // sleeve. RenderSkinLayer clears the skin from 316 up for the same tops, so the two
        // heights belong together.
        Shape(cr, Darker(l.topColor, 0.1), [&] { RoundRect(cr, el.x - 29, 318, 58, 30, 11); },
              {.line = kLine, .shade = 0.15});
        if (l.vip)
            Stroke(
                cr, 3,
                [&] {
                    cairo_move_to(cr, el.x - 26, 326);
                    cairo_line_to(cr, el.x + 26, 326);
                },
                l.accent);
    }
    // hand: a relaxed mitten, thumb towards the body
    Shape(cr, l.skin, [&] { Capsule(cr, wr.x - 12 * s, 214, wr.x - 24 * s, 190, 9, 8); });
    Shape(cr, l.skin, [&] {
        Smooth(cr, {{wr.x, 228},
                    {wr.x + 20 * s, 216},
                    {wr.x + 22 * s, 190},
                    {wr.x + 8 * s, 170},
                    {wr.x - 12 * s, 174},
                    {wr.x - 18 * s, 200},
                    {wr.x - 16 * s, 222}});
    });
    Stroke(
        cr, 3,
        [&] {
            cairo_move_to(cr, wr.x + 8 * s, 178);
            cairo_line_to(cr, wr.x + 6 * s, 196);
        },
        Darker(l.skin, 0.35));
    // Only the arm on the left of the picture wears the watch, and RenderSkinLayer repeats this
    // test. The dial reaches from y 226 to 244 and its outline 1.5 further, so the strip cleared
    // there, 224 to 246, just takes it in.
    if (l.watch && s < 0) {
        Shape(cr, l.accent, [&] { RoundRect(cr, wr.x - 21, 228, 42, 14, 5); }, {.line = 3.5, .shade = 0.1});
        Shape(cr, kCream, [&] { Circle(cr, wr.x + 2 * s, 235, 9); }, {.line = 3, .shade = 0});
    }
}

// ----- head -----

void FacePath(cairo_t* cr) {
    // The chin is at y 468, the crown at 630 and the widest points at x 74. Ears, hair and hats
    // are placed by fixed numbers around this shape, so changing it means adjusting them as well.
    Smooth(cr, {{0, 468},
                {40, 476},
                {64, 506},
                {74, 548},
                {70, 592},
                {50, 618},
                {0, 630},
                {-50, 618},
                {-70, 592},
                {-74, 548},
                {-64, 506},
                {-40, 476}});
}

// The ears come first so that the face covers their inner halves. Facial hair goes on before the
// mouth, which keeps the mouth visible over a beard, and eyewear is drawn last over the eyes.
void DrawHead(cairo_t* cr, const Look& l) {
    for (double s : {-1.0, 1.0}) {
        Shape(cr, l.skin, [&] { Ellipse(cr, 72 * s, 546, 14, 20); });
        Stroke(
            cr, 3,
            [&] {
                // The angles pick the outer half of a small circle: 90 to 270 degrees on the left
                // ear, -90 to 90 on the right. The curve thus opens towards the face on both
                // sides.
                cairo_arc(cr, 72 * s, 546, 7, s < 0 ? M_PI * 0.5 : -M_PI * 0.5,
                          s < 0 ? M_PI * 1.5 : M_PI * 0.5);
            },
            Darker(l.skin, 0.3));
    }
    Shape(cr, l.skin, [&] { FacePath(cr); }, {.line = kLine, .shade = 0.12, .shadeDx = 10, .shadeDy = 10});
    if (l.earrings)
        for (double s : {-1.0, 1.0})
            Stroke(
                cr, 3.5, [&] { Circle(cr, 74 * s, 520, 8); }, l.vip ? l.accent : Hex("#d9d4dc"));
    const Rgb blush = Mix(l.skin, Hex("#ff5a8a"), 0.45);
    for (double s : {-1.0, 1.0})
        Fill(
            cr, blush, [&] { Ellipse(cr, 45 * s, 518, 13, 8); }, 0.5);
    if (l.freckles) {
        // The generator starts from the same seed on each call, so the spots do not depend on the
        // customer or on the thread that draws them. The sides alternate, five spots each, between
        // x 30 and 54 from the middle.
        Rng r(7);
        for (int i = 0; i < 10; ++i) {
            const double s = i % 2 ? 1 : -1;
            Fill(cr, Darker(l.skin, 0.4),
                 [&] { Circle(cr, s * (30 + r.Uniform(0, 24)), 524 + r.Uniform(0, 14), 2.2); });
        }
    }
    // beard under the mouth
    if (l.facial == "beard")
        Shape(cr, l.hairColor, [&] {
            Smooth(cr,
                   {{-72, 552},
                    {-68, 500},
                    {-40, 466},
                    {0, 456},
                    {40, 466},
                    {68, 500},
                    {72, 552},
                    {56, 540},
                    {44, 512},
                    {20, 500},
                    {0, 502},
                    {-20, 500},
                    {-44, 512},
                    {-56, 540}},
                   true, 0.7);
        });
    // A beard includes the mustache; the beard shape above leaves the area round the mouth open
    // for it.
    if (l.facial == "beard" || l.facial == "mustache")
        Shape(cr, l.hairColor,
              [&] {
                  Smooth(cr, {{-30, 510},
                              {-14, 524},
                              {0, 520},
                              {14, 524},
                              {30, 510},
                              {14, 512},
                              {0, 514},
                              {-14, 512}});
              },
              {.line = 3.5, .shade = 0});
    // eyes, brows, nose, mouth
    const bool shades = l.eyewear == "sunglasses";
    // Sunglasses have solid lenses, so the eyes are left out. Ordinary glasses are a faint white
    // fill drawn later, and the eyes show through them.
    if (!shades)
        for (double s : {-1.0, 1.0}) {
            Fill(cr, kInk, [&] { Ellipse(cr, 27 * s, 550, 8, 11); });
            Fill(cr, kWhite, [&] { Circle(cr, 27 * s + 3, 554, 3.2); });
        }
    for (double s : {-1.0, 1.0})
        Stroke(
            cr, 5,
            [&] {
                // The brows take their colour from the hair, so a bald customer's hairColor still
                // matters.
                cairo_move_to(cr, 14 * s, 572);
                cairo_curve_to(cr, 22 * s, 580, 34 * s, 580, 42 * s, 574);
            },
            Darker(l.hairColor, 0.15));
    Stroke(
        cr, 4,
        [&] {
            cairo_move_to(cr, -6, 532);
            cairo_curve_to(cr, -4, 524, 4, 524, 6, 532);
        },
        Darker(l.skin, 0.35));
    Shape(cr, Hex("#7a2636"),
          [&] {
              cairo_move_to(cr, -19, 507);
              cairo_curve_to(cr, -12, 486, 12, 486, 19, 507);
              cairo_curve_to(cr, 8, 503, -8, 503, -19, 507);
              cairo_close_path(cr);
          },
          {.line = 3.5, .shade = 0});
    Fill(cr, Hex("#ff7a8c"), [&] { Ellipse(cr, 0, 494, 8, 4); });
    if (l.eyewear == "glasses") {
        for (double s : {-1.0, 1.0}) {
            Fill(
                cr, kWhite, [&] { RoundRect(cr, 27 * s - 19, 536, 38, 30, 10); }, 0.18);
            Stroke(cr, 4, [&] { RoundRect(cr, 27 * s - 19, 536, 38, 30, 10); });
        }
        Stroke(cr, 4, [&] {
            cairo_move_to(cr, -8, 556);
            cairo_line_to(cr, 8, 556);
        });
    } else if (shades) {
        const Rgb frame = l.vip ? l.accent : kInk;
        for (double s : {-1.0, 1.0}) {
            Shape(cr, Hex("#1f1b2b"), [&] { RoundRect(cr, 27 * s - 22, 534, 44, 30, 12); },
                  {.line = 0, .shade = 0});
            Stroke(
                cr, 3,
                [&] {
                    cairo_move_to(cr, 27 * s - 12, 556);
                    cairo_line_to(cr, 27 * s - 2, 546);
                },
                kWhite, 0.8);
            Stroke(
                cr, 4, [&] { RoundRect(cr, 27 * s - 22, 534, 44, 30, 12); }, frame);
        }
        Stroke(
            cr, 4,
            [&] {
                cairo_move_to(cr, -6, 556);
                cairo_line_to(cr, 6, 556);
            },
            frame);
    }
}

// ----- hair and hats -----

void DrawHairBack(cairo_t* cr, const Look& l) {
    // This is the part of the hair that lies behind the head, in a picture of its own so that the
    // head can be layered between it and DrawHairFront. Short, buzz, quiff, bun, mohawk and bald
    // draw nothing here, but MakePerson still saves the clear picture, so each customer has the
    // same set of files.
    const Rgb c = l.hairColor;
    if (l.hair == "long")
        Shape(cr, c, [&] {
            Smooth(cr, {{0, 640},
                        {70, 630},
                        {94, 570},
                        {98, 480},
                        {94, 400},
                        {72, 386},
                        {40, 400},
                        {0, 420},
                        {-40, 400},
                        {-72, 386},
                        {-94, 400},
                        {-98, 480},
                        {-94, 570},
                        {-70, 630}});
        });
    else if (l.hair == "bob")
        Shape(cr, c, [&] {
            Smooth(cr, {{0, 640},
                        {74, 628},
                        {96, 570},
                        {98, 500},
                        {84, 480},
                        {-84, 480},
                        {-98, 500},
                        {-96, 570},
                        {-74, 628}});
        });
    else if (l.hair == "ponytail") {
        Shape(cr, c, [&] {
            Smooth(
                cr,
                {{56, 612}, {100, 590}, {118, 530}, {110, 460}, {92, 420}, {96, 470}, {90, 530}, {64, 570}});
        });
        Shape(cr, kPink, [&] { Ellipse(cr, 76, 598, 12, 9); }, {.line = 3.5, .shade = 0});
    } else if (l.hair == "afro")
        Shape(cr, c, [&] { Smooth(cr, Bumpy(0, 572, 112, 104, 26, 0.06)); });
    else if (l.hair == "curly")
        Shape(cr, c, [&] { Smooth(cr, Bumpy(0, 560, 96, 92, 22, 0.09)); });
    else if (l.hair == "puffs")
        for (double s : {-1.0, 1.0}) Shape(cr, c, [&] { Smooth(cr, Bumpy(82 * s, 612, 46, 44, 14, 0.1)); });
}

// Builds the path only; the caller chooses fill, colour and outline, which lets the buzz cut and
// the mohawk reuse it with skin mixed in. The hairline is the height of the lower edge over the
// forehead in y-up pixels, so a larger value bares more forehead: 596 for short hair, 606 for the
// ponytail. It should stay below the cap's top at 646.
void HairCap(cairo_t* cr, double hairline) {
    Smooth(cr,
           {{-76, 548},
            {-78, 590},
            {-56, 628},
            {0, 646},
            {56, 628},
            {78, 590},
            {76, 548},
            {66, 560},
            {58, hairline},
            {20, hairline + 8},
            {-14, hairline + 2},
            {-44, hairline + 8},
            {-64, 564}},
           true, 0.8);
}

// The hat has no rig part of its own. It is painted into the "hair" picture, which must therefore
// be tall enough for it: the top hat reaches y 740. "none" matches no branch and draws nothing.
void DrawHat(cairo_t* cr, const Look& l) {
    const Rgb c = l.hatColor;
    // A VIP's accent colour replaces the usual lighter shade on the hats that have a band or
    // badge; the beanie has neither.
    const Rgb band = l.vip ? l.accent : Lighter(c, 0.35);
    if (l.hat == "cap") {
        Shape(cr, c, [&] {
            cairo_move_to(cr, -78, 590);
            cairo_curve_to(cr, -76, 690, 76, 690, 78, 590);
            cairo_close_path(cr);
        });
        // The brim follows the crown here and so crosses in front of its foot. The wide-brimmed
        // hat does the reverse, and its crown stands on the brim.
        Shape(cr, Darker(c, 0.1), [&] { Ellipse(cr, 10, 592, 92, 16); }, {.line = kLine, .shade = 0.1});
        Shape(cr, band, [&] { Star(cr, 0, 630, 16, 7); }, {.line = 3, .shade = 0});
    } else if (l.hat == "beanie") {
        Shape(cr, c, [&] {
            cairo_move_to(cr, -80, 592);
            cairo_curve_to(cr, -78, 700, 78, 700, 80, 592);
            cairo_close_path(cr);
        });
        for (int i = -3; i <= 3; ++i)
            Stroke(
                cr, 3,
                [&] {
                    cairo_move_to(cr, i * 20, 614);
                    cairo_line_to(cr, i * 18, 656);
                },
                Darker(c, 0.2));
        Shape(cr, Darker(c, 0.12), [&] { RoundRect(cr, -82, 578, 164, 34, 14); });
        Shape(cr, kCream, [&] { Smooth(cr, Bumpy(0, 690, 20, 20, 12, 0.15)); }, {.line = 3.5, .shade = 0.1});
    } else if (l.hat == "fedora") {
        Shape(cr, c, [&] {
            Smooth(cr, {{-60, 616}, {-54, 684}, {-20, 700}, {0, 690}, {20, 700}, {54, 684}, {60, 616}}, true,
                   0.5);
        });
        Shape(cr, band, [&] { cairo_rectangle(cr, -59, 618, 118, 16); }, {.line = 3.5, .shade = 0});
        Shape(cr, Darker(c, 0.06), [&] { Ellipse(cr, 0, 614, 112, 18); }, {.line = kLine, .shade = 0.15});
        Shape(cr, c, [&] { Ellipse(cr, 0, 620, 58, 8); }, {.line = 0, .shade = 0});
    } else if (l.hat == "widebrim") {
        Shape(cr, Darker(c, 0.05), [&] { Ellipse(cr, 0, 612, 126, 24); }, {.line = kLine, .shade = 0.15});
        Shape(cr, c, [&] {
            cairo_move_to(cr, -64, 614);
            cairo_curve_to(cr, -66, 700, 66, 700, 64, 614);
            cairo_close_path(cr);
        });
        Shape(cr, band,
              [&] {
                  cairo_move_to(cr, -64, 616);
                  cairo_curve_to(cr, -42, 608, 42, 608, 64, 616);
                  cairo_line_to(cr, 64, 634);
                  cairo_curve_to(cr, 42, 626, -42, 626, -64, 634);
                  cairo_close_path(cr);
              },
              {.line = 3.5, .shade = 0});
    } else if (l.hat == "tophat") {
        Shape(cr, c, [&] { RoundRect(cr, -54, 616, 108, 124, 8); });
        Shape(cr, band, [&] { cairo_rectangle(cr, -54, 620, 108, 18); }, {.line = 3.5, .shade = 0});
        Shape(cr, Darker(c, 0.06), [&] { Ellipse(cr, 0, 614, 88, 14); }, {.line = kLine, .shade = 0.1});
    }
}

// Draws the hair over the face, then the hat over the hair. Styles with side locks or a bun paint
// those first, so the cap of hair covers their roots.
void DrawHairFront(cairo_t* cr, const Look& l) {
    const Rgb c = l.hairColor;
    const std::string& h = l.hair;
    if (h == "bald") {
        Fill(
            cr, kWhite, [&] { Ellipse(cr, -26, 610, 16, 7); }, 0.35);
    } else if (h == "short") {
        Shape(cr, c, [&] { HairCap(cr, 596); });
    } else if (h == "buzz") {
        // Some skin colour is mixed into the hair so that the scalp seems to show through, and the
        // thinner outline keeps the cut looking close to the head.
        Shape(cr, Mix(c, l.skin, 0.3), [&] { HairCap(cr, 604); }, {.line = 3.5, .shade = 0.1});
    } else if (h == "quiff") {
        Shape(cr, c, [&] { HairCap(cr, 600); });
        Shape(cr, c, [&] {
            Smooth(
                cr,
                {{-60, 610}, {-40, 668}, {10, 694}, {60, 676}, {72, 640}, {40, 650}, {10, 630}, {-30, 612}});
        });
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, -30, 640);
                cairo_curve_to(cr, -6, 664, 28, 672, 52, 662);
            },
            Lighter(c, 0.3));
    } else if (h == "long") {
        // The two locks fall in front of the shoulders on either side of the face, while the rest
        // of the long hair comes from DrawHairBack. The fringe is drawn after them and hides where
        // they start.
        for (double s : {-1.0, 1.0})
            Shape(cr, c, [&] {
                Smooth(cr, {{74 * s, 610},
                            {94 * s, 530},
                            {96 * s, 440},
                            {84 * s, 396},
                            {70 * s, 420},
                            {70 * s, 520},
                            {60 * s, 586}});
            });
        Shape(cr, c, [&] {
            Smooth(cr,
                   {{-78, 548},
                    {-80, 600},
                    {-56, 630},
                    {0, 648},
                    {56, 630},
                    {80, 600},
                    {78, 548},
                    {64, 570},
                    {40, 600},
                    {0, 608},
                    {-30, 582},
                    {-56, 578},
                    {-70, 560}},
                   true, 0.8);
        });
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, -30, 626);
                cairo_curve_to(cr, -10, 636, 20, 636, 40, 626);
            },
            Lighter(c, 0.3));
    } else if (h == "bob") {
        for (double s : {-1.0, 1.0})
            Shape(cr, c, [&] {
                Smooth(cr, {{72 * s, 612},
                            {96 * s, 560},
                            {98 * s, 500},
                            {86 * s, 482},
                            {70 * s, 500},
                            {68 * s, 560}});
            });
        Shape(cr, c, [&] {
            Smooth(cr,
                   {{-80, 556},
                    {-78, 610},
                    {-50, 636},
                    {0, 648},
                    {50, 636},
                    {78, 610},
                    {80, 556},
                    {64, 586},
                    {30, 588},
                    {0, 586},
                    {-30, 588},
                    {-64, 586}},
                   true, 0.7);
        });
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, -36, 628);
                cairo_curve_to(cr, -14, 638, 16, 638, 38, 628);
            },
            Lighter(c, 0.3));
    } else if (h == "ponytail") {
        Shape(cr, c, [&] { HairCap(cr, 606); });
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, -40, 626);
                cairo_curve_to(cr, -10, 640, 30, 640, 56, 620);
            },
            Lighter(c, 0.3));
    } else if (h == "bun") {
        // The bun goes first; its lower part disappears behind the cap, whose top is at y 646.
        Shape(cr, c, [&] { Smooth(cr, Bumpy(0, 660, 36, 30, 12, 0.06)); });
        Shape(cr, c, [&] { HairCap(cr, 604); });
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, -40, 626);
                cairo_curve_to(cr, -10, 638, 30, 638, 50, 624);
            },
            Lighter(c, 0.3));
    } else if (h == "afro" || h == "curly") {
        // Eighteen points run over the head from the right at 0 degrees to the left at 170, in
        // steps of 10. The five points added next lead back from left to right along the forehead,
        // so the closed shape is a band that leaves the face free. Adding them in the other order
        // would twist the outline.
        std::vector<Pt> pts = Bumpy(0, 596, 82, 56, 18, 0.1, 0, M_PI);
        pts.push_back({-80, 560});
        pts.push_back({-50, 596});
        pts.push_back({0, 602});
        pts.push_back({50, 596});
        pts.push_back({80, 560});
        Shape(cr, c, [&] { Smooth(cr, pts, true, 0.8); });
    } else if (h == "puffs") {
        Shape(cr, c, [&] { HairCap(cr, 600); });
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, 0, 644);
                cairo_line_to(cr, 0, 610);
            },
            Darker(l.skin, 0.2));
    } else if (h == "mohawk") {
        // The shaved sides are the same cap, tinted mostly with skin and filled without an
        // outline, so that only the crest stands out.
        Fill(cr, Mix(c, l.skin, 0.7), [&] { HairCap(cr, 604); });
        Shape(cr, c, [&] {
            Poly(cr, {{-18, 606},
                      {-26, 660},
                      {-14, 652},
                      {-12, 700},
                      {0, 684},
                      {6, 722},
                      {14, 686},
                      {28, 704},
                      {22, 650},
                      {30, 656},
                      {18, 606}});
        });
    }
    DrawHat(cr, l);
}

// ----- part dispatch and composition -----

struct PartDef {
    // The parent is the part whose movement this one follows, empty for a root. An empty pose
    // means the part is shown both standing and seated; otherwise it is shown in the named pose
    // alone.
    std::string name, parent, pose;
    // The size w, h is in pixels. The pivot px, py is measured inside the picture from its lower
    // left corner, and ox, oy is where that pivot stands in the character's space.
    double w = 0, h = 0, px = 0, py = 0, ox = 0, oy = 0;
    int order = 0;
    // The character-space position of the picture's lower left corner. A joint at x 34 with a
    // pivot 40 pixels into the picture puts the left edge at -6.
    [[nodiscard]] double X0() const { return ox - px; }
    [[nodiscard]] double Y0() const { return oy - py; }
};

struct LayerDef {
    std::string name, part;
    // The tattoo's rectangle in pixels of the part's picture, counted from the lower left corner
    // with y up, not from the top as the image rows are stored.
    int x = 0, y = 0, w = 0, h = 0;
};

struct Rig {
    std::vector<PartDef> parts;
    std::vector<LayerDef> layers;
    // Only parts that move when seated have an entry. The value replaces the part's standing
    // offset; it is not added to it.
    std::map<std::string, P2> seated;  // pose offsets
    // Throws for an unknown name, so ReadRig also calls it just to check that a name exists and
    // discards the result.
    [[nodiscard]] const PartDef& Part(const std::string& n) const {
        for (const auto& p : parts)
            if (p.name == n) return p;
        throw std::runtime_error("rig has no part '" + n + "'");
    }
};

// The side comes from the word "Left" in the name; other names get s = 1, which the middle parts
// do not use. The limb tests compare the start of the name, so one branch serves both sides. Only
// calves and arms take notice of skinOnly.
void DrawPart(cairo_t* cr, const std::string& name, const Look& l, bool skinOnly = false) {
    const double s = name.find("Left") != std::string::npos ? -1.0 : 1.0;
    if (name == "hairBack")
        DrawHairBack(cr, l);
    else if (name.rfind("calf", 0) == 0)
        DrawCalf(cr, l, s, skinOnly);
    else if (name.rfind("thigh", 0) == 0)
        DrawThigh(cr, l, s);
    else if (name == "torso")
        DrawTorso(cr, l);
    else if (name == "lap")
        DrawLap(cr, l);
    else if (name.rfind("upperArm", 0) == 0)
        DrawUpperArm(cr, l, s, skinOnly);
    else if (name.rfind("forearm", 0) == 0)
        DrawForearm(cr, l, s, skinOnly);
    else if (name == "head")
        DrawHead(cr, l);
    else if (name == "hair")
        DrawHairFront(cr, l);
    else
        throw std::runtime_error("no drawing for rig part '" + name + "'");
}

std::shared_ptr<Canvas> RenderPart(const PartDef& p, const Look& l) {
    auto c = std::make_shared<Canvas>(static_cast<int>(p.w), static_cast<int>(p.h));
    // After this call the drawing code can use character coordinates directly. What falls outside
    // the picture's size is cut off, so a drawing that grows may need a larger size in the rig.
    c->YUp(p.X0(), p.Y0());
    DrawPart(c->cr(), p.name, l);
    return c;
}

// The skin a tattoo may cover: the limb's skin inside its outline, fully opaque.
std::shared_ptr<Canvas> RenderSkinLayer(const PartDef& p, const Look& l) {
    auto c = std::make_shared<Canvas>(static_cast<int>(p.w), static_cast<int>(p.h));
    c->YUp(p.X0(), p.Y0());
    cairo_t* cr = c->cr();
    // The layer starts as the plain limb colour and is then cut back, so it holds just the pixels
    // where skin is really visible. It has the same size and origin as the part's picture and can
    // be laid straight over it.
    DrawPart(cr, p.name, l, true);
    // keep only what is inside the outline, and clear what the clothes cover
    cairo_save(cr);
    // With this operator, painting erases to full transparency, whatever colour is set.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    const double s = p.name.find("Left") != std::string::npos ? -1.0 : 1.0;
    PathFn limb;
    if (p.name.rfind("forearm", 0) == 0)
        limb = [&] { Capsule(cr, Elbow(s).x, Elbow(s).y, Wrist(s).x, Wrist(s).y, 23, 20); };
    else if (p.name.rfind("upperArm", 0) == 0)
        limb = [&] { Capsule(cr, Shoulder(s).x, Shoulder(s).y, Elbow(s).x, Elbow(s).y, 25, 23); };
    else
        limb = [&] { Capsule(cr, Knee(s).x, Knee(s).y, Ankle(s).x, Ankle(s).y, 27, 20); };
    // The stroke is centred on the limb's edge, so 6 pixels of width clear 3 on the inside, half a
    // pixel more than the part's own outline takes up. That spares the drawn outline and removes
    // the soft edge. The radii above must equal those in the limb drawings.
    Stroke(cr, kLine + 1, limb);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    if (p.name.rfind("upperArm", 0) == 0) {
        // The short sleeve's hem is at y 404; clearing from 400 up leaves room for its outline.
        if (ShortSleeve(l)) cairo_rectangle(cr, -200, 400, 400, 200);
        // Takes in the whole arm, so under a jacket or coat the layer is empty.
        if (SleeveToElbow(l)) cairo_rectangle(cr, -200, 0, 400, 600);
        // The forearm's round elbow end has radius 23 about y 335, so everything below 335 + 23 +
        // 2 = 360 goes. With a short sleeve, a band from 360 to 400 is left for the tattoo.
        cairo_rectangle(cr, -200, 0, 400, Elbow(s).y + 23 + 2);  // under the forearm's elbow
    }
    if (p.name.rfind("forearm", 0) == 0) {
        if (SleeveToElbow(l)) cairo_rectangle(cr, -200, 316, 400, 100);
        if (l.watch && s < 0) cairo_rectangle(cr, -200, 224, 400, 22);
        // The palm begins at y 228, so the arm's skin counts from 232 up.
        cairo_rectangle(cr, -200, 0, 400, 232);  // the hand
    }
    if (p.name.rfind("calf", 0) == 0) {
        cairo_rectangle(cr, -200, 0, 400, 56);     // sock and shoe
        // The bare thigh's round end reaches down to 150 - 27 = 123, so the calf keeps its skin
        // from y 56 to 122 only.
        cairo_rectangle(cr, -200, 122, 400, 100);  // under the thigh's knee
    }
    // The rectangles may overlap. They are all traced in the same direction, and under cairo's
    // default winding rule overlaps stay filled, so one call erases their union.
    cairo_fill(cr);
    cairo_restore(cr);
    return c;
}

// Tells whether the whole tattoo rectangle lies on solid skin. A single pixel that is outside the
// picture or only partly opaque is enough to answer false, so even the soft edge of the limb is
// refused. A rectangle with no area has nothing to test and passes.
bool RectOpaque(const Canvas& c, const LayerDef& layer) {
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = layer.y; y < layer.y + layer.h; ++y)
        for (int x = layer.x; x < layer.x + layer.w; ++x) {
            // Image rows count from the top: in a picture 200 pixels high, y 0 is row 199.
            const int row = c.height() - 1 - y;  // rect is y up
            if (x < 0 || row < 0 || x >= c.width() || row >= c.height()) return false;
            // The cast assumes four bytes a pixel with alpha in the top eight bits of the native
            // 32-bit value, as in cairo's ARGB32 format.
            const uint32_t px = *reinterpret_cast<const uint32_t*>(data + row * stride + x * 4);
            if ((px >> 24) != 255) return false;
        }
    return true;
}

// All parts in a pose, drawn from their finished pictures, so the sheet shows that they fit.
void Compose(cairo_t* cr, const Rig& rig, const std::map<std::string, std::shared_ptr<Canvas>>& pics,
             bool seated) {
    std::map<std::string, P2> shift;
    // Finds how far a part has moved from its standing place by adding up the moves of its
    // parents. If a torso at (0, 262) is seated at (0, 200), it moves down by 62, and so do the
    // parts hanging from it; a part with an entry of its own adds its own difference. A
    // std::function is used because the lambda calls itself, and the parent links must not form a
    // loop or it would not end.
    std::function<P2(const std::string&)> shiftOf = [&](const std::string& name) -> P2 {
        if (name.empty()) return {0, 0};
        const PartDef& p = rig.Part(name);
        P2 s = shiftOf(p.parent);
        if (seated) {
            auto it = rig.seated.find(name);
            if (it != rig.seated.end()) s = {s.x + it->second.x - p.ox, s.y + it->second.y - p.oy};
        }
        return s;
    };
    std::vector<const PartDef*> order;
    for (const auto& p : rig.parts) order.push_back(&p);
    // Lower order is painted first. The stable sort keeps parts of equal order in the sequence the
    // rig lists them.
    std::stable_sort(order.begin(), order.end(), [](auto a, auto b) { return a->order < b->order; });
    for (const PartDef* p : order) {
        if (!p->pose.empty() && p->pose != (seated ? "seated" : "standing")) continue;
        const P2 s = shiftOf(p->name);
        // the picture's top-left corner in the y-up space
        const double left = p->X0() + s.x, top = p->Y0() + p->h + s.y;
        cairo_save(cr);
        cairo_translate(cr, left, top);
        // The caller's space has y up but image rows run downwards. Flipping y here cancels the
        // caller's flip, so the picture lands upright.
        cairo_scale(cr, 1, -1);
        cairo_set_source_surface(cr, pics.at(p->name)->surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// The drawing screen's close-up: the forearm filling a 768 x 768 frame, the canvas inside it.
std::shared_ptr<Canvas> RenderCloseUp(const Look& l) {
    // Unlike the body parts this is drawn with y down: the elbow end is at the top and the wrist
    // at the bottom. The sleeve ends near y 88, the freckles by 114, and the strap starts near
    // 680, so all of them stay out of the canvas square from 128 to 640.
    auto c = std::make_shared<Canvas>(768, 768);
    cairo_t* cr = c->cr();
    const PathFn arm = [&] {
        // The outline starts at -20 and ends at 790, beyond the frame on both sides, so the limb
        // runs out of the picture instead of ending in view.
        cairo_move_to(cr, 58, -20);
        cairo_curve_to(cr, 40, 260, 70, 520, 96, 790);
        cairo_line_to(cr, 676, 790);
        cairo_curve_to(cr, 700, 520, 730, 260, 712, -20);
        cairo_close_path(cr);
    };
    Fill(cr, l.skin, arm);
    Clipped(cr, arm, [&] {
        Fill(cr, Darker(l.skin, 0.16), [&] { Ellipse(cr, 720, 380, 130, 520); });
        Fill(
            cr, Lighter(l.skin, 0.16), [&] { Ellipse(cr, 52, 360, 44, 440); }, 0.8);
        Fill(
            cr, Darker(l.skin, 0.08), [&] { Ellipse(cr, 470, 150, 210, 90); }, 0.5);
        // wrist crease and a hint of the hand's start
        Stroke(
            cr, 5,
            [&] {
                cairo_move_to(cr, 260, 712);
                cairo_curve_to(cr, 340, 730, 440, 730, 520, 712);
            },
            Darker(l.skin, 0.25), 0.6);
        if (l.freckles) {
            // A fixed seed again, with x and y drawn once before filling, so the spots come out
            // alike for each customer who has freckles.
            Rng r(11);
            for (int i = 0; i < 14; ++i) {
                const double x = r.Uniform(90, 680), y = r.Uniform(20, 110);
                Fill(cr, Darker(l.skin, 0.35), [&] { Circle(cr, x, y, 3.5); });
            }
        }
        if (SleeveToElbow(l)) {
            // The cuff starts above the frame at -40 and is wider than the arm; the clip trims it
            // to the arm's shape, so just its lower edge at y 84 is seen.
            Shape(cr, Darker(l.topColor, 0.1), [&] { cairo_rectangle(cr, 0, -40, 768, 124); },
                  {.line = 8, .shade = 0.18, .shadeDx = 16, .shadeDy = 16});
            if (l.vip) Fill(cr, l.accent, [&] { cairo_rectangle(cr, 0, 60, 768, 10); });
        }
        // No side is tested here as there is in DrawForearm: the close-up shows a single arm and
        // gives it the strap whenever the customer wears a watch.
        if (l.watch) {
            Shape(cr, l.accent, [&] { cairo_rectangle(cr, 0, 684, 768, 40); },
                  {.line = 8,
                   .shade = 0.2,
                   .shadeDx = 10,
                   .shadeDy = 10,
                   .highlight = 0.6,
                   .highlightWidth = 6});
            for (int i = 0; i < 8; ++i)
                Fill(cr, Lighter(l.accent, 0.5), [&] { Star(cr, 110 + i * 80, 704, 9, 4); });
        }
    });
    // The edges are stroked after the clip has ended, or the outer half of the 9-pixel line would
    // be lost. They repeat the two curves of the arm path and must change with it.
    Stroke(cr, 9, [&] {
        cairo_move_to(cr, 58, -20);
        cairo_curve_to(cr, 40, 260, 70, 520, 96, 790);
    });
    Stroke(cr, 9, [&] {
        cairo_move_to(cr, 676, 790);
        cairo_curve_to(cr, 700, 520, 730, 260, 712, -20);
    });
    return c;
}

std::shared_ptr<Canvas> RenderPortrait(const Rig& rig,
                                       const std::map<std::string, std::shared_ptr<Canvas>>& pics,
                                       const Look& l) {
    constexpr int kSize = 256;
    auto c = std::make_shared<Canvas>(kSize, kSize);
    cairo_t* cr = c->cr();
    const PathFn disc = [&] { Circle(cr, 128, 128, 118); };
    // The portrait reuses the finished part pictures, so what the badge shows cannot differ from
    // the saved body parts.
    Shape(cr, l.badge, disc, {.line = 0, .shade = 0.25, .shadeDx = 14, .shadeDy = 14});
    Clipped(cr, disc, [&] {
        Fill(
            cr, Lighter(l.badge, 0.35), [&] { Circle(cr, 128, 128, 80); }, 0.6);
        // local (0, 560) to the centre, 300 local pixels across the badge
        cairo_save(cr);
        // The scale is 256 / 290, about 0.88, and the point (0, 548) lands in the middle. The
        // disc's radius of 118 then covers about 134 character pixels each way, from y 414 to 682,
        // so the top of a tall hat is cut off by the clip.
        const double k = kSize / 290.0;
        cairo_translate(cr, 128, 128);
        cairo_scale(cr, k, -k);
        cairo_translate(cr, 0, -548);
        Compose(cr, rig, pics, false);
        cairo_restore(cr);
    });
    // The ring is drawn outside the clip, so its full width shows and it covers the cut edges of
    // the figure.
    Stroke(cr, 8, disc);
    return c;
}

// Reads the rig and checks it completely before a single picture is queued. Each failure throws
// with the name of the part or layer, so a wrong rig stops QueueCustomers at once and not in the
// middle of the jobs.
Rig ReadRig(const json& j) {
    Rig rig;
    for (const json& p : j.at("parts")) {
        PartDef d;
        d.name = p.at("name").get<std::string>();
        d.parent = p.value("parent", "");
        d.pose = p.value("pose", "");
        d.w = p.at("size").at(0).get<double>();
        d.h = p.at("size").at(1).get<double>();
        d.px = p.at("pivot").at(0).get<double>();
        d.py = p.at("pivot").at(1).get<double>();
        d.ox = p.at("offset").at(0).get<double>();
        d.oy = p.at("offset").at(1).get<double>();
        d.order = p.value("order", 0);
        auto joint = Joints().find(d.name);
        if (joint == Joints().end())
            throw std::runtime_error("rig part '" + d.name + "' has no drawing in tools/art");
        // Half a pixel of difference is allowed for numbers written with decimals. Beyond that the
        // limb would turn about a point other than the one it was drawn around.
        if (std::abs(joint->second.x - d.ox) > 0.5 || std::abs(joint->second.y - d.oy) > 0.5)
            throw std::runtime_error("rig part '" + d.name +
                                     "': offset must be the joint the art is drawn about, [" +
                                     std::to_string(static_cast<int>(joint->second.x)) + ", " +
                                     std::to_string(static_cast<int>(joint->second.y)) + "]");
        if (d.w < 8 || d.h < 8 || d.w > 1024 || d.h > 1024)
            throw std::runtime_error("rig part '" + d.name + "': bad size");
        rig.parts.push_back(d);
    }
    // The loop above found a joint for each part; this finds a part for each joint. A rig that
    // leaves out, say, the lap is refused here.
    for (const auto& [name, _] : Joints()) (void)rig.Part(name);
    // Parents are looked up after all parts are read, so a part may be listed before its parent.
    for (const PartDef& p : rig.parts)
        if (!p.parent.empty()) (void)rig.Part(p.parent);
    for (const json& s : j.at("skinLayers")) {
        LayerDef d;
        d.name = s.at("name").get<std::string>();
        d.part = s.at("part").get<std::string>();
        const PartDef& part = rig.Part(d.part);
        // Here rfind returns 0, which counts as false, when the name starts with that word. The
        // condition is true only if none of the three words begins the name: "calfLeft" passes,
        // "torso" throws.
        if (part.name.rfind("forearm", 0) && part.name.rfind("upperArm", 0) && part.name.rfind("calf", 0))
            throw std::runtime_error("skin layer '" + d.name + "' rides on '" + d.part +
                                     "', which has no bare skin to draw");
        d.x = s.at("rect").at(0).get<int>();
        d.y = s.at("rect").at(1).get<int>();
        d.w = s.at("rect").at(2).get<int>();
        d.h = s.at("rect").at(3).get<int>();
        rig.layers.push_back(d);
    }
    // The seated offsets are optional. Without them Compose still picks the parts for the seated
    // pose but moves none of them.
    if (j.contains("poses") && j["poses"].contains("seated") && j["poses"]["seated"].contains("offsets"))
        for (const auto& [name, v] : j["poses"]["seated"]["offsets"].items()) {
            (void)rig.Part(name);
            rig.seated[name] = {v.at(0).get<double>(), v.at(1).get<double>()};
        }
    return rig;
}

struct Person {
    std::string id, name, kind;  // kind: regular, vip, artist
    Look look;
    // Names of the rig's skin layers that this person can have tattooed. It may be empty for an
    // artist, while a regular or VIP needs at least one.
    std::vector<std::string> tattoos;
    // Resource paths without an ending, turned into files by PngPath. The close-up stays empty for
    // an artist, and MakePerson takes that as the sign to skip the drawing-screen pictures.
    std::string portrait, closeUp;
    std::string closeUpPart;  // the rig part the tattoo goes on: the close-up shows that limb
};

// The drawing screen's close-up of the limb the tattoo goes on.
std::shared_ptr<Canvas> RenderCloseUpOf(const Person& person) {
    const Look& l = person.look;
    // The forearm has its own drawing in this file, and an empty part falls back to it.
    if (person.closeUpPart.rfind("forearm", 0) == 0 || person.closeUpPart.empty()) return RenderCloseUp(l);
    LimbCloseUpLook look;
    look.skin = l.skin;
    look.sleeveColor = l.topColor;
    look.shortSleeve = ShortSleeve(l);
    look.shoe = l.shoeColor;
    look.freckles = l.freckles;
    // ReadRig admits skin layers on forearms, upper arms and calves alone, so what is neither a
    // forearm nor a calf is an upper arm. If another limb is admitted there, this choice must grow
    // too.
    return RenderLimbCloseUp(person.closeUpPart.rfind("calf", 0) == 0 ? Limb::Calf : Limb::UpperArm, look);
}

// Runs as one job and writes the files of one person: body parts, skin layers, portrait and, for
// those who sit for a tattoo, the close-up. The parts are rendered first because the portrait and
// the contact tile are put together from them. An exception ends this person's job, is reported by
// Jobs::Run under the job's name, and leaves the files already written in place.
void MakePerson(const Person& person, const Rig& rig, Context& ctx, int order) {
    const fs::path dir = ctx.out / "Customers" / person.id;
    std::map<std::string, std::shared_ptr<Canvas>> pics;
    for (const PartDef& p : rig.parts) {
        pics[p.name] = RenderPart(p, person.look);
        pics[p.name]->Save(dir / (p.name + ".png"));
    }
    for (const LayerDef& layer : rig.layers) {
        auto pic = RenderSkinLayer(rig.Part(layer.part), person.look);
        // All the rig's layers are saved, even those this person does not use, but only the layers
        // named in the tattoos must be solid skin. A customer in a jacket may have an empty upper
        // arm layer as long as no tattoo goes there.
        const bool wanted =
            std::find(person.tattoos.begin(), person.tattoos.end(), layer.name) != person.tattoos.end();
        if (wanted && !RectOpaque(*pic, layer))
            throw std::runtime_error("skin layer '" + layer.name +
                                     "' is covered by clothes (its tattoo rectangle is not all skin)");
        pic->Save(dir / (layer.name + "_skin.png"));
    }
    auto portrait = RenderPortrait(rig, pics, person.look);
    portrait->Save(PngPath(ctx.out, person.portrait));
    std::shared_ptr<Canvas> closeUp;
    // Artists have no close-up path, so they get neither this picture nor the mood portraits.
    if (!person.closeUp.empty()) {
        closeUp = RenderCloseUpOf(person);
        closeUp->Save(PngPath(ctx.out, person.closeUp));
        SaveMoodPortraits(*portrait, dir);  // those who sit for a tattoo react to it
    }

    // contact tile: standing, seated, portrait and the close-up, with the tattoo rectangles marked
    auto tile = std::make_shared<Canvas>(760, 560);
    cairo_t* cr = tile->cr();
    // The first pass stands at x 150, the second sits at x 400, both with the floor at y 530. At a
    // scale of 0.68 even a top hat at 740 takes up about 503 pixels and fits in the tile's height.
    // The negative y scale provides the y-up space Compose expects.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        cairo_translate(cr, 150 + pass * 250, 530);
        cairo_scale(cr, 0.68, -0.68);
        Compose(cr, rig, pics, pass == 1);
        if (pass == 0)
            for (const LayerDef& layer : rig.layers) {
                if (std::find(person.tattoos.begin(), person.tattoos.end(), layer.name) ==
                    person.tattoos.end())
                    continue;
                // The layer's rectangle is relative to its part, so the part's lower left corner
                // is added. Standing parts are not shifted, which is why the marks go on the first
                // pass only.
                const PartDef& p = rig.Part(layer.part);
                // The search above found the layer in the list, so the list is not empty and
                // front() is valid here.
                const bool first = layer.name == person.tattoos.front();
                Stroke(
                    cr, first ? 4 : 2.5,
                    [&] { cairo_rectangle(cr, p.X0() + layer.x, p.Y0() + layer.y, layer.w, layer.h); },
                    first ? kTeal : kPink);
            }
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 560, 20);
    // The 256-pixel portrait shrinks to about 179 and ends near y 199, above the close-up at 220.
    // The close-up's 768 pixels become 192 at a quarter of the size, so both fit the column that
    // starts at x 560.
    cairo_scale(cr, 0.7, 0.7);
    cairo_set_source_surface(cr, portrait->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    if (closeUp) {
        cairo_save(cr);
        cairo_translate(cr, 560, 220);
        cairo_scale(cr, 0.25, 0.25);
        cairo_set_source_surface(cr, closeUp->surface(), 0, 0);
        cairo_paint(cr);
        // Marks the 512-pixel canvas in the middle of the close-up: (768 - 512) / 2 = 128.
        Stroke(
            cr, 6, [&] { cairo_rectangle(cr, 128, 128, 512, 512); }, kTeal);
        cairo_restore(cr);
    }
    ctx.contact->Add(
        "customers", order,
        person.name + " (" + person.id + (person.kind == "regular" ? "" : ", " + person.kind) + ")", tile);
}

}  // namespace

// Checks the rig and all customers on the calling thread, then queues one job for each person. An
// error in the data throws from here; errors found while drawing come back from Jobs::Run instead.
void QueueCustomers(const json& doc, Context& ctx) {
    // The jobs run after this function has returned, so they share ownership of the rig. They only
    // read it, which lets them run side by side without a lock.
    auto rig = std::make_shared<Rig>(ReadRig(doc.at("rig")));
    // One set serves all three lists, so an artist cannot reuse a customer's id either. The id is
    // also the folder name, and two jobs with the same one would write over each other's files.
    std::set<std::string> ids;
    int order = 0;
    auto queue = [&](const json& list, const char* kind) {
        for (const json& c : list) {
            Person p;
            p.id = c.at("id").get<std::string>();
            p.kind = kind;
            p.name = c.at("charName").get<std::string>();
            if (!ids.insert(p.id).second)
                throw std::runtime_error("customer id '" + p.id + "' is used twice");
            try {
                p.look = ReadLook(c.at("look"), p.kind == std::string("vip"));
            } catch (const std::exception& e) {
                // The messages from ReadLook name the bad value but not whose it is, so the id is
                // put in front.
                throw std::runtime_error("customer '" + p.id + "': " + std::string(e.what()));
            }
            p.tattoos = c.value("tattoos", std::vector<std::string>{});
            for (const std::string& t : p.tattoos) {
                bool found = false;
                for (const LayerDef& l : rig->layers) found |= l.name == t;
                if (!found)
                    throw std::runtime_error("customer '" + p.id + "': no skin layer '" + t + "' in the rig");
            }
            if (p.kind != std::string("artist")) {
                if (p.tattoos.empty())
                    throw std::runtime_error("customer '" + p.id + "' has no skin layer for the tattoo");
                // Chooses which of the person's layers the close-up shows, counting from 0 and
                // defaulting to the first. With two tattoo layers, 0 and 1 are accepted and 2
                // throws.
                const int index = c.value("tattooIndex", 0);
                if (index < 0 || index >= static_cast<int>(p.tattoos.size()))
                    throw std::runtime_error("customer '" + p.id +
                                             "': tattooIndex is outside its skin layers");
                p.portrait = c.at("charIcon").get<std::string>();
                p.closeUp = c.at("drawSkin").at("picture").get<std::string>();
                // Turns the chosen layer into the limb it lies on. The name was found in the rig
                // just above, so a match exists and closeUpPart is filled.
                for (const LayerDef& l : rig->layers)
                    if (l.name == p.tattoos[static_cast<size_t>(index)]) p.closeUpPart = l.part;
            } else {
                p.portrait = c.at("portrait").get<std::string>();
            }
            // Counts on through all three lists, so the contact sheet shows regulars, then VIPs,
            // then artists, whichever job finishes first.
            const int myOrder = order++;
            // The person is copied into the job because p lasts for one turn of the loop. The
            // context is held by reference and must live until the jobs have run.
            ctx.jobs->Add("customer " + p.id, [p, rig, &ctx, myOrder] { MakePerson(p, *rig, ctx, myOrder); });
        }
    };
    queue(doc.at("characters"), "regular");
    queue(doc.at("vip"), "vip");
    // This list may be missing and then counts as empty, while the two above are required and
    // throw when absent.
    queue(doc.value("hireCharacters", json::array()), "artist");
}

}  // namespace art
