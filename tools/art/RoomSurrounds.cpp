#include "tools/art/RoomSurrounds.h"

#include <cmath>

namespace art {

namespace {

const Rgb kShadow = Hex("#120c18");

void Gradient(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double a0, double a1,
              const PathFn& area) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a0);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, a1);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    area();
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A pipe along the wall, with its light side up and brackets every few units.
void Pipe(cairo_t* cr, double x0, double x1, double y, double thick, Rgb metal, double ppu) {
    Shape(cr, metal, [&] { cairo_rectangle(cr, x0, y - thick / 2, x1 - x0, thick); },
          {.line = 3, .shade = 0.3, .shadeDx = 0, .shadeDy = 4, .highlight = 0.35, .highlightWidth = 2});
    for (double x = x0 + ppu; x < x1; x += 3.5 * ppu)
        Shape(cr, Darker(metal, 0.25),
              [&] { cairo_rectangle(cr, x, y - thick / 2 - 3, thick * 0.5, thick + 6); },
              {.line = 2, .shade = 0});
}

}  // namespace

std::shared_ptr<Canvas> DrawRoomShell(const RoomSurrounds& s, const WallPattern& wall) {
    const int w = static_cast<int>(std::lround((s.right - s.left) * s.ppu));
    const int h = static_cast<int>(std::lround((s.top - s.bottom) * s.ppu));
    auto c = std::make_shared<Canvas>(w, h);
    cairo_t* cr = c->cr();
    // Picture pixels from world units: x from the left edge, y down from the top.
    auto X = [&](double x) { return (x - s.left) * s.ppu; };
    auto Y = [&](double y) { return (s.top - y) * s.ppu; };

    cairo_save(cr);
    cairo_scale(cr, s.ppu / 100, s.ppu / 100);
    wall(cr, w * 100 / s.ppu, h * 100 / s.ppu);
    cairo_restore(cr);
    // Out of the room's light: dimmer everywhere, darkest high up and far to the sides.
    Fill(
        cr, kShadow, [&] { cairo_rectangle(cr, 0, 0, w, h); }, 0.42);
    Gradient(cr, 0, Y(s.roomTop + 1), 0, Y(s.roomTop + 9), kShadow, 0.3, 0.92,
             [&] { cairo_rectangle(cr, 0, 0, w, Y(s.roomTop)); });
    for (int side = -1; side <= 1; side += 2) {
        const double inner = X(side * s.roomHalfWidth), outer = side < 0 ? 0 : w;
        Gradient(cr, inner, 0, outer, 0, kShadow, 0.1, 0.6,
                 [&] { cairo_rectangle(cr, std::min(inner, outer), 0, std::abs(outer - inner), h); });
    }

    // The ceiling line: a heavy beam over the room, and the room's corners as posts under it.
    const Rgb beam = Darker(s.trim, 0.1);
    Shape(cr, beam, [&] { cairo_rectangle(cr, -10, Y(s.roomTop + 0.7), w + 20, 0.9 * s.ppu); },
          {.line = 4, .shade = 0.3, .shadeDx = 0, .shadeDy = 6, .highlight = 0.25, .highlightWidth = 2});
    for (int side = -1; side <= 1; side += 2) {
        const double x = X(side * s.roomHalfWidth) - 0.3 * s.ppu;
        Shape(cr, beam,
              [&] { cairo_rectangle(cr, x, Y(s.roomTop), 0.6 * s.ppu, Y(s.bottom) - Y(s.roomTop)); },
              {.line = 4, .shade = 0.3, .shadeDx = 5, .shadeDy = 0, .highlight = 0.2, .highlightWidth = 2});
    }
    // Pipes and a conduit run along the upper wall.
    const Rgb metal = Mix(Hex("#6d6878"), s.trim, 0.3);
    Pipe(cr, -10, w + 10, Y(s.roomTop + 2.2), 0.34 * s.ppu, metal, s.ppu);
    Pipe(cr, -10, w + 10, Y(s.roomTop + 2.9), 0.22 * s.ppu, Darker(metal, 0.15), s.ppu);
    for (double x : {-7.5, 5.0}) {
        Shape(
            cr, Darker(metal, 0.1),
            [&] { cairo_rectangle(cr, X(x), Y(s.top + 1), 0.22 * s.ppu, Y(s.roomTop + 2.2) - Y(s.top + 1)); },
            {.line = 3, .shade = 0.25, .shadeDx = 3, .shadeDy = 0});
    }
    return c;
}

std::shared_ptr<Canvas> DrawLowerFloor(const RoomSurrounds& s) {
    const int w = static_cast<int>(std::lround((s.right - s.left) * s.ppu));
    const int h = static_cast<int>(std::lround((s.groundFar - s.groundNear) * s.ppu));
    auto c = std::make_shared<Canvas>(w, h);
    cairo_t* cr = c->cr();
    // Large worn tiles in the floor's darker colour, about a unit square.
    const Rgb base = Darker(s.floorColor2, 0.55);
    SetColor(cr, Darker(base, 0.35));
    cairo_paint(cr);
    Rng r(77);
    const double tile = 1.1 * s.ppu, gap = 2;
    for (double y = 0; y < h; y += tile)
        for (double x = std::fmod(w / 2.0, tile) - tile; x < w; x += tile) {
            const Rgb t = Mix(base, Darker(s.floorColor, 0.4), r.Uniform(0, 0.4));
            Fill(cr, t, [&] { RoundRect(cr, x + gap, y + gap, tile - 2 * gap, tile - 2 * gap, 5); });
            Fill(
                cr, Lighter(t, 0.2),
                [&] { cairo_rectangle(cr, x + gap + 3, y + gap + 2, tile - 2 * gap - 6, 3); }, 0.5);
        }
    // In the raised floor's shadow at the far end, and darker towards the viewer under the
    // buttons.
    Gradient(cr, 0, 0, 0, 2.0 * s.ppu, kShadow, 0.75, 0.15,
             [&] { cairo_rectangle(cr, 0, 0, w, 2.0 * s.ppu); });
    Gradient(cr, 0, 6 * s.ppu, 0, h, kShadow, 0.2, 0.85,
             [&] { cairo_rectangle(cr, 0, 6 * s.ppu, w, h - 6 * s.ppu); });
    return c;
}

}  // namespace art
