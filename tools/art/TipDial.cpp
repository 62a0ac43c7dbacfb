// The tip jar's lucky dial: a half ring of bands, the bull's-eye in the middle, with each band's
// multiplier on it. Written as UI/tip_dial (360 x 200, the needle's pivot at the bottom centre).
// The bands follow the dial's sections in game/scenes/TipDialScreen.cpp: the needle swings
// ±80 degrees and the bands change at 12, 32 and 60 degrees from the middle.
#include <cmath>
#include <memory>
#include <string>

#include "tools/art/Art.h"
#include "tools/art/Paint.h"

namespace art {

namespace {

constexpr double kCx = 180, kCy = 190;  // the needle's pivot, y down
constexpr double kOuter = 172, kInner = 64;

// Degrees from straight up, anticlockwise as the game turns the needle, to Cairo's angle.
double Angle(double degrees) {
    return -M_PI * 0.5 - degrees * M_PI / 180.0;
}

void Band(cairo_t* cr, double from, double to) {
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, kCx, kCy, kOuter, Angle(from), Angle(to));
    cairo_arc(cr, kCx, kCy, kInner, Angle(to), Angle(from));
    cairo_close_path(cr);
}

}  // namespace

void QueueTipDial(Context& ctx) {
    ctx.jobs->Add("ui tip dial", [&ctx] {
        auto c = std::make_shared<Canvas>(360, 200);
        cairo_t* cr = c->cr();
        struct Zone {
            double from, to;
            Rgb colour;
            const char* label;
        };
        const Rgb plum = Hex("#5a4a63");
        const Zone zones[] = {
            {60, 80, plum, "x1"},    {32, 60, kTeal, "x2"},   {12, 32, kGold, "x3"},  {-12, 12, kPink, "x5"},
            {-32, -12, kGold, "x3"}, {-60, -32, kTeal, "x2"}, {-80, -60, plum, "x1"},
        };
        for (const Zone& z : zones)
            Shape(cr, z.colour, [&] { Band(cr, z.from, z.to); },
                  {.line = 4, .shade = 0.12, .shadeDx = 3, .shadeDy = 3});
        for (const Zone& z : zones) {
            const double mid = Angle((z.from + z.to) * 0.5);
            const double r = (kOuter + kInner) * 0.5;
            const PathFn label = [&] {
                TextPath(cr, z.label, kCx + std::cos(mid) * r, kCy + std::sin(mid) * r, 24);
            };
            Fill(cr, z.colour.r + z.colour.g + z.colour.b > 1.5 ? kInk : kCream, label);
        }
        c->Save(PngPath(ctx.out, "UI/tip_dial"));
        ctx.contact->Add("icons", 1002, "tip_dial", c);
    });
}

}  // namespace art
