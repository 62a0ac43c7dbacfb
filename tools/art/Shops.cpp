// Shops: each shop scene file's room (back wall with brick, neon sign, flash sheets and the door;
// floor; the diorama's front edge; store-mode lights; the ink trolley), its tattoo chair in two
// parts, its banner badge and every furniture variant with its store icon. After all pictures
// are written, a preview of each shop is composed from them for the contact sheet.
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/art/Art.h"
#include "tools/art/Furniture.h"
#include "tools/art/RoomSurrounds.h"

namespace art {

namespace {

using nlohmann::json;

// Side of the square store icon in pixels. RenderIcon keeps 8 of them free on each side, so a
// drawing gets at most 144.
constexpr int kIcon = 160;
// The wall, floor, front edge and lights share one width, so they line up edge to edge when placed
// at the same scale. At the default 100 pixels a unit, 2400 pixels are 24 world units, twice the
// default roomHalfWidth of 12 in RoomSurrounds. Changing one without the other would leave the
// shell's corner posts off the wall's ends.
constexpr int kWallW = 2400, kWallH = 1100, kFloorH = 900, kFrontH = 140, kLightsH = 170;
constexpr int kChairBackW = 340, kChairBackH = 440, kChairSeatW = 460, kChairSeatH = 200;
constexpr int kTrolleyW = 230, kTrolleyH = 330, kBanner = 256;

// One shop's look, filled by ReadTheme from the scene's JSON. It holds plain values only, so the
// drawing jobs can capture a copy and need neither the JSON nor the loop that read it.
struct Theme {
    std::string name, wall, floor, neonText, neonSymbol;
    Rgb wallColor, mortar, trim, floorColor, floorColor2, neonColor, neonColor2, doorColor, chairColor,
        chairTrim;
    std::vector<std::string> flash;
    // Measured from the middle of the wall, negative to the left. DrawWall turns it into pixels
    // with ppu: -9.5 at 100 pixels a unit puts the door's centre at 1200 - 950 = 250.
    double doorX = -9.5;  // world units along the wall
    // Places the door and sizes the pictures in the preview. The drawing code itself works in
    // fixed pixels, so a different value does not redraw anything larger or smaller.
    double ppu = 100;
};

// The "theme" object must exist, but a key left out of it falls back to the default given here.
// Wrong types, malformed colours and unknown wall or floor styles throw; QueueShops catches that
// and puts the scene's name in front of the message.
Theme ReadTheme(const std::string& shopName, const json& scene) {
    const json& t = scene.at("theme");
    Theme th;
    th.name = shopName;
    th.wall = t.value("wall", "brick");
    th.floor = t.value("floor", "planks");
    th.neonText = t.value("neonText", "TATTOO");
    th.neonSymbol = t.value("neonSymbol", "heart");
    auto c = [&](const char* k, const char* d) { return Hex(t.value(k, std::string(d))); };
    th.wallColor = c("wallColor", "#9a4632");
    th.mortar = c("mortar", "#5a2c24");
    th.trim = c("trim", "#4a2c1c");
    th.floorColor = c("floorColor", "#b07a45");
    th.floorColor2 = c("floorColor2", "#946234");
    th.neonColor = c("neonColor", "#ff4ebd");
    th.neonColor2 = c("neonColor2", "#03e9c5");
    th.doorColor = c("doorColor", "#2e6b4f");
    th.chairColor = c("chairColor", "#2a2433");
    th.chairTrim = c("chairTrim", "#b9bcc8");
    th.flash =
        t.value("flash", std::vector<std::string>{"heart", "anchor", "swallow", "rose", "skull", "dagger"});
    // This and the entrance are read from the scene itself, not from its theme.
    th.ppu = scene.value("pixelsPerUnit", 100.0);
    // An entrance in the scene overrides the default door place. Only its first number, the x, is
    // used.
    if (scene.contains("entrance")) th.doorX = scene["entrance"].at(0).get<double>();
    // The drawing functions compare the style with particular names and treat the rest as bricks
    // or planks. Without this check a misspelled style would be drawn as the wrong material with
    // no message. A new style must be added here and given its branch there.
    static const std::set<std::string> walls = {"brick", "stone", "darkbrick"},
                                       floors = {"planks", "deck", "checker"};
    if (!walls.count(th.wall)) throw std::runtime_error("unknown wall style '" + th.wall + "'");
    if (!floors.count(th.floor)) throw std::runtime_error("unknown floor style '" + th.floor + "'");
    return th;
}

// A disc of colour that is strongest at the centre and reaches zero alpha exactly at r, so it
// leaves no visible rim. It expects no path to be under construction: cairo_arc would join a
// current point to the circle with a straight line.
void RadialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this gives up only the one from the create call.
    // Without it each glow would leak a pattern.
    cairo_pattern_destroy(g);
}

// Fades one colour from alpha a0 at y0 to a1 at y1. Only the band between them is painted: a
// linear gradient keeps its end colours beyond its ends, so a larger rectangle would tint the rest
// of the picture too. With 0.55 to 0 over 0..500, the alpha at y = 250 is 0.275.
void VerticalShade(cairo_t* cr, double y0, double y1, double w, Rgb c, double a0, double a1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a0);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, a1);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// ---------------------------------------------------------------- the back wall

void Bricks(cairo_t* cr, const Theme& th, Rng& r, double w, double h) {
    // The mortar goes down first over the whole canvas and stays visible as the gaps between
    // bricks, so the joints need no lines of their own. cairo_paint ignores w and h, which only
    // bound the loops below.
    SetColor(cr, th.mortar);
    cairo_paint(cr);
    const bool dark = th.wall == "darkbrick";
    const double bw = 84, bh = 28, gap = 6;
    // Rows repeat every 34 pixels, 28 of brick and 6 of joint. A height of 1100 takes 33 rows, the
    // last starting at 1088 and running off the bottom edge.
    for (int row = 0; row * (bh + gap) < h; ++row) {
        const double y = row * (bh + gap) + gap / 2;
        // Odd rows move left by half a brick and joint, 45 pixels, so vertical joints do not line
        // up from row to row. Starting at a negative x lets a cut brick cover the left edge.
        const double off = (row % 2) * (bw + gap) / 2;
        for (double x = -off; x < w; x += bw + gap) {
            // One number decides both direction and strength: t = 0.5 lightens by 0.05, t = -0.5
            // darkens by 0.09. The minus sign in the Darker call turns the negative t back into a
            // positive amount.
            const double t = r.Uniform(-1, 1);
            Rgb c = t > 0 ? Lighter(th.wallColor, 0.1 * t) : Darker(th.wallColor, -0.18 * t);
            // About 6 bricks in 100 get an odd colour. This draw happens for each brick whatever
            // its shade, so every brick uses two random numbers; an extra draw would change all
            // the bricks after it.
            if (r.Uniform() < 0.06)
                c = dark ? Lighter(th.wallColor, 0.12) : Mix(th.wallColor, Hex("#c8876a"), 0.35);
            Fill(cr, c, [&] { RoundRect(cr, x, y, bw, bh, 4); });
            // A light line near the top and a dark one near the bottom of the brick give it
            // thickness under light from above, without an outline.
            Fill(
                cr, Lighter(c, 0.25), [&] { cairo_rectangle(cr, x + 4, y + 2, bw - 8, 3); }, 0.55);
            Fill(
                cr, Darker(c, 0.3), [&] { cairo_rectangle(cr, x + 3, y + bh - 5, bw - 6, 4); }, 0.5);
        }
    }
}

// Fills the area with courses of rounded stones of random width over a mortar ground. Courses are
// 66 pixels apart, 58 of stone and 8 of joint. Each course starts up to 80 pixels left of the edge
// so the joints are staggered; a stone is at least 110 wide, so the first one still covers the
// edge.
void Stones(cairo_t* cr, const Theme& th, Rng& r, double w, double h) {
    SetColor(cr, th.mortar);
    cairo_paint(cr);
    for (double y = 4; y < h; y += 66) {
        for (double x = -r.Uniform(0, 80); x < w;) {
            // The width is known only inside the loop, which is why x is advanced at the end of
            // the body and not in the for statement.
            const double sw = r.Uniform(110, 190);
            const Rgb c =
                Mix(th.wallColor, r.Uniform() < 0.5 ? Hex("#8aa4b0") : Hex("#4d6a7a"), r.Uniform(0, 0.35));
            Fill(cr, c, [&] { RoundRect(cr, x, y, sw, 58, 16); });
            Fill(
                cr, Lighter(c, 0.3), [&] { RoundRect(cr, x + 8, y + 4, sw - 16, 6, 3); }, 0.5);
            Fill(
                cr, Darker(c, 0.25), [&] { RoundRect(cr, x + 6, y + 48, sw - 12, 7, 3); }, 0.5);
            x += sw + 8;
        }
    }
}

// Draws the door from back to front, each layer covering part of the one before: frame, dark
// opening, leaf, window, bars, lower panel, knob and sign. cx is the middle of the opening and
// floorY its foot; all else is measured from the top left corner (x, y). With floorY = 1096, y is
// 306 and the frame's top is 280.
void Door(cairo_t* cr, const Theme& th, double cx, double floorY) {
    const double w = 270, h = 790, x = cx - w / 2, y = floorY - h;
    Shape(cr, th.trim, [&] { cairo_rectangle(cr, x - 26, y - 26, w + 52, h + 26); },
          {.line = 6, .shade = 0.2, .shadeDx = 10, .shadeDy = 10});
    // The leaf that follows is inset by 8 pixels at the sides and top but reaches the foot, so
    // this dark fill remains as a narrow gap around it.
    Fill(cr, Hex("#120e18"), [&] { cairo_rectangle(cr, x, y, w, h); });
    Shape(cr, th.doorColor, [&] { cairo_rectangle(cr, x + 8, y + 8, w - 16, h - 8); },
          {.line = 5, .shade = 0.22, .shadeDx = 12, .shadeDy = 12, .highlight = 0.3});
    // window with the night street behind it
    const PathFn glass = [&] { RoundRect(cr, x + 40, y + 60, w - 80, 300, 14); };
    Shape(cr, Hex("#1d2a4a"), glass, {.line = 5, .shade = 0});
    // The glow's centre is 189 pixels from the door's left edge and its radius is 120, while the
    // glass ends at 230. Without the clip its light would spill over the leaf and the frame.
    Clipped(cr, glass, [&] {
        RadialGlow(cr, x + w * 0.7, y + 150, 120, Hex("#ffd27a"), 0.5);
        Fill(
            cr, kWhite,
            [&] {
                Poly(cr, {{x + 60, y + 300}, {x + 150, y + 70}, {x + 180, y + 70}, {x + 90, y + 300}});
            },
            0.18);
    });
    // The bars come after the light and the sheen so that they stand in front of them. They cross
    // at the middle of the glass: it starts at y + 60 and is 300 high, hence y + 210.
    Stroke(
        cr, 6,
        [&] {
            cairo_move_to(cr, cx, y + 60);
            cairo_line_to(cr, cx, y + 360);
            cairo_move_to(cr, x + 40, y + 210);
            cairo_line_to(cr, x + w - 40, y + 210);
        },
        th.trim);
    Shape(cr, Darker(th.doorColor, 0.1), [&] { RoundRect(cr, x + 40, y + 420, w - 80, 300, 10); },
          {.line = 4, .shade = 0.15, .shadeDx = 8, .shadeDy = 8});
    Shape(cr, kGold, [&] { Circle(cr, x + w - 44, y + 420, 13); },
          {.line = 4, .shade = 0.2, .shadeDx = 3, .shadeDy = 3, .highlight = 0.7, .highlightWidth = 3});
    // a small hanging sign with a heart
    Stroke(cr, 3, [&] {
        cairo_move_to(cr, cx - 40, y + 370);
        cairo_line_to(cr, cx, y + 340);
        cairo_line_to(cr, cx + 40, y + 370);
    });
    // Drawn after the string, whose lower ends at y + 370 disappear behind the plate's top edge at
    // y + 368.
    Shape(cr, kCream, [&] { RoundRect(cr, cx - 56, y + 368, 112, 56, 8); },
          {.line = 4, .shade = 0.12, .shadeDx = 5, .shadeDy = 5});
    Shape(cr, kPink, [&] { Heart(cr, cx, y + 396, 16); }, {.line = 3, .shade = 0});
}

// Hangs up to six framed motifs in two rows of three, with (x0, y0) as the first frame's corner.
// Further entries in the list are ignored and an empty list draws nothing.
void FlashFrames(cairo_t* cr, const Theme& th, double x0, double y0) {
    const double fw = 150, fh = 124, gap = 26;
    for (size_t i = 0; i < std::min<size_t>(6, th.flash.size()); ++i) {
        // The second row moves right by 30 and odd frames hang 10 lower, so the group looks hung
        // by hand. Frame 4 is column 1 of row 1: x = x0 + 176 + 30 and y = y0 + 150, which from
        // (270, 250) gives (476, 400).
        const double x = x0 + (i % 3) * (fw + gap) + (i / 3 == 1 ? 30 : 0),
                     y = y0 + (i / 3) * (fh + gap) + (i % 2) * 10;
        Shape(cr, i % 2 ? Hex("#2a2433") : th.trim, [&] { cairo_rectangle(cr, x, y, fw, fh); },
              {.line = 5, .shade = 0.25, .shadeDx = 8, .shadeDy = 8, .highlight = 0.3});
        Shape(cr, Hex("#f4e9d4"), [&] { cairo_rectangle(cr, x + 14, y + 14, fw - 28, fh - 28); },
              {.line = 4, .shade = 0.06, .shadeDx = 8, .shadeDy = 8});
        // The motif is drawn with its origin at the frame's centre. The save and restore keep this
        // shift from adding up from one frame to the next.
        cairo_save(cr);
        cairo_translate(cr, x + fw / 2, y + fh / 2);
        DrawMotif(cr, th.flash[i], 34, 0.9);
        cairo_restore(cr);
    }
}

// The glow is painted first so that the lamp stands on top of it. The shade comes after the
// bracket and hides the bracket's upper 4 pixels, which joins the two.
void Sconce(cairo_t* cr, const Theme& th, double x, double y) {
    RadialGlow(cr, x, y, 170, Hex("#ffcf8a"), 0.35);
    Shape(cr, th.trim, [&] { RoundRect(cr, x - 12, y + 10, 24, 50, 6); },
          {.line = 4, .shade = 0.2, .shadeDx = 3, .shadeDy = 3});
    Shape(cr, Hex("#ffe6a6"),
          [&] {
              Poly(cr, {{x - 36, y - 40}, {x + 36, y - 40}, {x + 24, y + 14}, {x - 24, y + 14}});
          },
          {.line = 4, .shade = 0.12, .shadeDx = 5, .shadeDy = 5, .highlight = 0.6});
}

// A dark plate centred on (cx, cy) carries a symbol on the left, the word on the right and a tube
// border 20 pixels inside the plate's edge. The word's centre is 75 pixels right of cx to leave
// room for the symbol at cx - 240.
void NeonWordmark(cairo_t* cr, const Theme& th, double cx, double cy) {
    RadialGlow(cr, cx, cy, 420, th.neonColor, 0.22);
    // mounting plate behind the tubes
    Shape(cr, Hex("#1a1522"), [&] { RoundRect(cr, cx - 345, cy - 115, 690, 230, 30); },
          {.line = 6, .shade = 0.15, .shadeDx = 10, .shadeDy = 10});
    cairo_save(cr);
    const PathFn word = [&] {
        // Up to four bytes of text get size 150 and longer text 100, so that it stays beside the
        // symbol: "INK" is drawn at 150, "TATTOO" at 100. The length is counted in bytes, so an
        // accented letter in UTF-8 counts more than once.
        TextPath(cr, th.neonText, cx + 75, cy + 4, th.neonText.size() > 4 ? 100 : 150);
    };
    NeonSign(cr, word, th.neonColor, 7);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - 240, cy);
    // ReadTheme does not check this name. "heart" and "anchor" have their own shapes and every
    // other value gives the lightning bolt. The shapes are built around the origin and rely on the
    // translation above being active when NeonSign runs them.
    const std::string sym = th.neonSymbol;
    PathFn symbol;
    if (sym == "heart")
        symbol = [&] { Heart(cr, 0, 0, 62); };
    else if (sym == "anchor")
        symbol = [&] {
            cairo_move_to(cr, 0, -44);
            cairo_line_to(cr, 0, 60);
            cairo_move_to(cr, -34, -28);
            cairo_line_to(cr, 34, -28);
            // Starts a separate piece of the path. Otherwise cairo_arc would draw a straight line
            // from the end of the crossbar to the start of the arc, and the sign would show an
            // extra tube.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 6, 52, 0.3, M_PI - 0.3);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -58, 13, 0, 2 * M_PI);
        };
    else
        symbol = [&] { Poly(cr, {{16, -70}, {-38, 8}, {-4, 8}, {-20, 70}, {38, -12}, {4, -12}}); };
    NeonSign(cr, symbol, th.neonColor2, 8);
    cairo_restore(cr);
    NeonSign(
        cr, [&] { RoundRect(cr, cx - 325, cy - 95, 650, 190, 24); }, th.neonColor2, 4);
}

// The room's surroundings in its colours, and its wall's own pattern to carry on.
RoomSurrounds SurroundsOf(const Theme& th) {
    // Only the colours differ between shops. The sizes and the 32 pixels a unit keep the defaults
    // of RoomSurrounds, and the theme's own ppu is not passed on.
    RoomSurrounds s;
    s.trim = th.trim;
    s.floorColor = th.floorColor;
    s.floorColor2 = th.floorColor2;
    return s;
}
// Gives DrawRoomShell the same masonry as the room's wall, in the same pixel sizes; the shell
// scales it down itself. The theme is captured by copy because the returned function outlives the
// reference passed in.
WallPattern WallPatternOf(const Theme& th) {
    return [th](cairo_t* cr, double w, double h) {
        // Created inside the call, so each run of the pattern starts the same sequence. The
        // "shell" suffix gives a different seed from DrawWall's, so the surroundings do not repeat
        // the room's own arrangement of bricks.
        Rng r(HashString(th.name + "shell"));
        if (th.wall == "stone")
            Stones(cr, th, r, w, h);
        else
            Bricks(cr, th, r, w, h);
    };
}

// Builds the back wall in layers: masonry, the style's own extras, shade and warm light, then
// lamps, frames, sign and door, and the beam and skirting last. The shade has to come before the
// lamps and the neon, or it would dim them as well.
std::shared_ptr<Canvas> DrawWall(const Theme& th) {
    auto c = std::make_shared<Canvas>(kWallW, kWallH);
    cairo_t* cr = c->cr();
    // The seed comes from the shop's name and the piece, so a rebuild repeats the wall while two
    // shops with the same style still differ.
    Rng r(HashString(th.name + "wall"));
    if (th.wall == "stone")
        Stones(cr, th, r, kWallW, kWallH);
    else
        Bricks(cr, th, r, kWallW, kWallH);
    if (th.wall == "stone") {
        // a painted plank wainscot, harbour style
        const double top = kWallH - 230;
        Fill(cr, Hex("#e8e2d6"), [&] { cairo_rectangle(cr, 0, top, kWallW, 230); });
        for (double x = 0; x < kWallW; x += 60)
            Stroke(
                cr, 3,
                [&] {
                    cairo_move_to(cr, x, top);
                    cairo_line_to(cr, x, kWallH);
                },
                Hex("#bdb6a8"));
        // The rail runs 10 pixels past both sides so that the outline of its ends falls outside
        // the picture. The beam and the skirting further down do the same.
        Shape(cr, th.trim, [&] { cairo_rectangle(cr, -10, top - 24, kWallW + 20, 28); },
              {.line = 5, .shade = 0.2, .shadeDx = 6, .shadeDy = 6});
        // rope along the rail
        Stroke(
            cr, 14,
            [&] {
                // The rope is one curve stroked twice, 14 wide in ink and then 9 wide in tan,
                // which leaves 2.5 pixels of ink on each side. Both strokes must use the same
                // points. Each 300 pixel swag hangs from top - 40 down to top - 14.5 at its
                // middle, and eight of them fill the 2400 exactly.
                cairo_move_to(cr, 0, top - 40);
                for (double x = 0; x < kWallW; x += 300)
                    cairo_curve_to(cr, x + 100, top - 6, x + 200, top - 6, x + 300, top - 40);
            },
            kInk);
        Stroke(
            cr, 9,
            [&] {
                cairo_move_to(cr, 0, top - 40);
                for (double x = 0; x < kWallW; x += 300)
                    cairo_curve_to(cr, x + 100, top - 6, x + 200, top - 6, x + 300, top - 40);
            },
            Hex("#c9a66b"));
    }
    if (th.wall == "darkbrick") {
        // neon strips down both ends of the wall
        NeonSign(
            cr,
            [&] {
                cairo_move_to(cr, 60, 90);
                cairo_line_to(cr, 60, kWallH - 60);
            },
            th.neonColor, 10);
        NeonSign(
            cr,
            [&] {
                cairo_move_to(cr, kWallW - 60, 90);
                cairo_line_to(cr, kWallW - 60, kWallH - 60);
            },
            th.neonColor2, 10);
    }
    // night above, warm light around the chair
    VerticalShade(cr, 0, 500, kWallW, Hex("#120c18"), 0.55, 0);
    RadialGlow(cr, kWallW / 2.0, 760, 620, Hex("#ffb070"), 0.18);
    // World x = 0 is the middle of the wall. The door alone follows the scene's data; the lamps,
    // frames and sign below stand at fixed pixels.
    const double doorCx = kWallW / 2.0 + th.doorX * th.ppu;
    Sconce(cr, th, 1480, 420);
    Sconce(cr, th, 2200, 420);
    FlashFrames(cr, th, 270, 250);
    NeonWordmark(cr, th, kWallW / 2.0, 270);
    Door(cr, th, doorCx, kWallH - 4);
    // beam at the top, skirting at the bottom
    Shape(cr, th.trim, [&] { cairo_rectangle(cr, -10, -10, kWallW + 20, 62); },
          {.line = 6, .shade = 0.25, .shadeDx = 10, .shadeDy = 10, .highlight = 0.25});
    Shape(cr, th.trim, [&] { cairo_rectangle(cr, -10, kWallH - 36, kWallW + 20, 46); },
          {.line = 6, .shade = 0.25, .shadeDx = 8, .shadeDy = 8, .highlight = 0.3});
    return c;
}

// ---------------------------------------------------------------- floor, front edge, lights, trolley

std::shared_ptr<Canvas> DrawFloor(const Theme& th) {
    // The picture's upper edge is the far side of the floor, as DrawPreview lays it: flat pictures
    // have their top at the largest z. At 100 pixels a unit it is 24 units wide and 9 deep.
    auto c = std::make_shared<Canvas>(kWallW, kFloorH);
    cairo_t* cr = c->cr();
    Rng r(HashString(th.name + "floor"));
    if (th.floor == "checker") {
        // Squares of 150 divide the picture exactly, 16 across and 6 deep, so none is cut at an
        // edge. The parity of x + y alternates the two colours in both directions.
        const double s = 150;
        for (int y = 0; y * s < kFloorH; ++y)
            for (int x = 0; x * s < kWallW; ++x) {
                Fill(cr, (x + y) % 2 ? th.floorColor : th.floorColor2,
                     [&] { cairo_rectangle(cr, x * s, y * s, s, s); });
                Stroke(
                    cr, 4, [&] { cairo_rectangle(cr, x * s, y * s, s, s); }, kInk, 0.6);
            }
        // Six faint slanting bands suggest a polished surface. Each leans 200 pixels to the left
        // on its way from the far edge to the near one.
        for (int i = 0; i < 6; ++i) {
            const double x = 200 + i * 380;
            Fill(
                cr, kWhite,
                [&] {
                    Poly(cr, {{x, 0}, {x + 60, 0}, {x - 140, kFloorH}, {x - 200, kFloorH}});
                },
                0.05);
        }
    } else {
        const bool deck = th.floor == "deck";
        // Both widths divide 2400 exactly: 25 deck boards of 96 or 20 planks of 120, so the last
        // board is whole.
        const double bw = deck ? 96 : 120;
        for (int i = 0; i * bw < kWallW; ++i) {
            const double x = i * bw;
            // Each column begins at a random height above the picture so that the cross joints of
            // neighbouring columns do not form a line. y moves on by the random length at the end
            // of the body.
            for (double y = -r.Uniform(0, 400); y < kFloorH;) {
                const double len = r.Uniform(260, 520);
                const Rgb col = Mix(th.floorColor, th.floorColor2, r.Uniform());
                Fill(cr, col, [&] { cairo_rectangle(cr, x, y, bw, len); });
                Stroke(
                    cr, 2,
                    [&] {
                        cairo_move_to(cr, x + bw * 0.3, y + 20);
                        cairo_curve_to(cr, x + bw * 0.4, y + len * 0.4, x + bw * 0.2, y + len * 0.6,
                                       x + bw * 0.35, y + len - 20);
                    },
                    Darker(col, 0.15), 0.6);
                Stroke(
                    cr, 4,
                    [&] {
                        cairo_move_to(cr, x, y);
                        cairo_line_to(cr, x + bw, y);
                    },
                    Darker(col, 0.45));
                if (deck)
                    for (double nx : {x + 14, x + bw - 14})
                        Fill(cr, Darker(col, 0.5), [&] { Circle(cr, nx, y + 14, 3.5); });
                // Roughly one plank in four gets a knot. The test on deck comes first, so a deck
                // uses no random number here; swapping the two conditions would change the deck
                // boards that follow.
                if (!deck && r.Uniform() < 0.25)
                    Stroke(
                        cr, 3, [&] { Ellipse(cr, x + bw * 0.6, y + len * 0.5, 10, 16); }, Darker(col, 0.3),
                        0.7);
                y += len;
            }
            // The seam lies on the column's left edge and is drawn once the boards on both sides
            // of it exist. On the right edge, the next column's boards would paint over half of
            // it.
            Stroke(
                cr, 5,
                [&] {
                    cairo_move_to(cr, x, 0);
                    cairo_line_to(cr, x, kFloorH);
                },
                Darker(th.floorColor2, 0.45));
        }
    }
    // Warm light in the middle, then shade along the wall's foot and along the near edge. These
    // come last so that they tint boards, seams and knots alike.
    RadialGlow(cr, kWallW / 2.0, 330, 700, Hex("#ffcf8a"), 0.22);
    VerticalShade(cr, 0, 170, kWallW, Hex("#120c18"), 0.5, 0);
    VerticalShade(cr, kFloorH - 200, kFloorH, kWallW, Hex("#120c18"), 0, 0.25);
    return c;
}

std::shared_ptr<Canvas> DrawFront(const Theme& th) {
    auto c = std::make_shared<Canvas>(kWallW, kFrontH);
    cairo_t* cr = c->cr();
    // The board sticks out 10 pixels to the left, right and bottom, so only its upper outline can
    // be seen and the strip looks cut from a longer one.
    Shape(cr, Darker(th.trim, 0.15), [&] { cairo_rectangle(cr, -10, 0, kWallW + 20, kFrontH + 10); },
          {.line = 6, .shade = 0});
    for (int i = 0; i < 5; ++i)
        Stroke(
            cr, 3,
            [&] {
                cairo_move_to(cr, 0, 30 + i * 22);
                // Each wave of grain is 200 pixels long and ends at the height where it began, so
                // the twelve waves across the picture join without a step.
                for (double x = 0; x < kWallW; x += 200)
                    cairo_curve_to(cr, x + 60, 26 + i * 22, x + 140, 36 + i * 22, x + 200, 30 + i * 22);
            },
            Darker(th.trim, 0.4), 0.6);
    Fill(cr, Lighter(th.trim, 0.35), [&] { cairo_rectangle(cr, 0, 0, kWallW, 10); });
    Stroke(cr, 6, [&] {
        cairo_move_to(cr, 0, 12);
        cairo_line_to(cr, kWallW, 12);
    });
    VerticalShade(cr, kFrontH - 50, kFrontH, kWallW, Hex("#0c0810"), 0, 0.6);
    return c;
}

// A string of lights on a transparent ground, laid over the room. The wire is drawn first, then
// each bulb from back to front: glow, cord, socket, glass.
std::shared_ptr<Canvas> DrawLights(const Theme& th) {
    auto c = std::make_shared<Canvas>(kWallW, kLightsH);
    cairo_t* cr = c->cr();
    const Rgb bulbs[3] = {Hex("#ffd27a"), th.neonColor, th.neonColor2};
    const PathFn wire = [&] {
        cairo_move_to(cr, 0, 20);
        for (double x = 0; x < kWallW; x += 400) cairo_curve_to(cr, x + 130, 90, x + 270, 90, x + 400, 20);
    };
    Stroke(cr, 5, wire);
    int k = 0;
    for (double x = 50; x < kWallW; x += 100, ++k) {
        // t is the place within one 400 pixel swag, and the formula is a parabola that is lowest
        // midway. x = 50 gives t = 0.125 and y of about 50; x = 150 gives t = 0.375 and y of about
        // 84. The socket and bulb hang at fixed distances below that.
        const double t = std::fmod(x, 400) / 400, y = 20 + 70 * 4 * t * (1 - t) * 0.98;
        // Three colours over four bulbs a swag, so the colour order shifts by one from each swag
        // to the next.
        const Rgb b = bulbs[k % 3];
        RadialGlow(cr, x, y + 40, 60, b, 0.45);
        Stroke(cr, 3, [&] {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 16);
        });
        Shape(cr, Hex("#4a4a5a"), [&] { RoundRect(cr, x - 8, y + 12, 16, 14, 3); }, {.line = 3, .shade = 0});
        Shape(cr, b, [&] { Ellipse(cr, x, y + 42, 13, 18); },
              {.line = 3.5, .shade = 0.1, .shadeDx = 3, .shadeDy = 3, .highlight = 0.8, .highlightWidth = 3});
    }
    return c;
}

std::shared_ptr<Canvas> DrawTrolley(const Theme& th) {
    auto c = std::make_shared<Canvas>(kTrolleyW, kTrolleyH);
    cairo_t* cr = c->cr();
    const Rgb metal = th.chairTrim;
    // The lowest 4 pixels stay free so the wheels' outlines are not cut off. Heights of the legs,
    // wheels and post are measured up from here.
    const double floor = kTrolleyH - 4, cx = kTrolleyW / 2.0;
    for (double s : {-1.0, 1.0})
        Shape(cr, metal, [&] { Capsule(cr, cx, floor - 60, cx + s * 70, floor - 14, 6, 5); },
              {.line = 4, .shade = 0});
    for (double s : {-1.0, 1.0})
        Shape(cr, kInk, [&] { Circle(cr, cx + s * 70, floor - 12, 10); }, {.line = 3, .shade = 0});
    // The post starts at 130, just under the tray, and is floor - 190 = 136 high, so it ends at
    // 266, which is floor - 60, where the two legs meet.
    Shape(cr, metal, [&] { RoundRect(cr, cx - 8, 130, 16, floor - 190, 5); },
          {.line = 4, .shade = 0.2, .shadeDx = 3, .shadeDy = 3, .highlight = 0.6});
    Shape(cr, metal, [&] { RoundRect(cr, 14, 108, kTrolleyW - 28, 22, 6); },
          {.line = 5, .shade = 0.2, .shadeDx = 4, .shadeDy = 4, .highlight = 0.6});
    const Rgb inks[4] = {Hex("#d64541"), Hex("#2e6b9e"), Hex("#ffc83d"), Hex("#3f8f4a")};
    for (int i = 0; i < 4; ++i) {
        // Bottles stand on the tray's top at 108 and are 40 or 56 high in turn, so each is drawn
        // upwards from there. The cap below overlaps its bottle by 2 pixels, which leaves no gap
        // between them.
        const double x = 40 + i * 34, hgt = 40 + (i % 2) * 16;
        Shape(cr, inks[i], [&] { RoundRect(cr, x - 11, 108 - hgt, 22, hgt, 5); },
              {.line = 4, .shade = 0.2, .shadeDx = 3, .shadeDy = 3, .highlight = 0.5});
        Shape(cr, kInk, [&] { RoundRect(cr, x - 5, 98 - hgt, 10, 12, 3); }, {.line = 3, .shade = 0});
    }
    Shape(cr, kCream, [&] { RoundRect(cr, kTrolleyW - 70, 40, 50, 68, 10); },
          {.line = 4, .shade = 0.12, .shadeDx = 4, .shadeDy = 4});
    return c;
}

// ---------------------------------------------------------------- chair and banner

std::shared_ptr<Canvas> DrawChairBack(const Theme& th) {
    // From back to front: the metal post, the large pad, its seams and piping, then the headrest.
    // The pad starts at 110 and the headrest ends at 98, so the post shows in the gap and seems to
    // carry the headrest.
    auto c = std::make_shared<Canvas>(kChairBackW, kChairBackH);
    cairo_t* cr = c->cr();
    const Look soft{
        .line = 6, .shade = 0.25, .shadeDx = 10, .shadeDy = 10, .highlight = 0.35, .highlightWidth = 5};
    Shape(cr, th.chairTrim, [&] { RoundRect(cr, kChairBackW / 2.0 - 20, 60, 40, kChairBackH - 60, 8); },
          {.line = 5, .shade = 0.2, .shadeDx = 4, .shadeDy = 4, .highlight = 0.7});
    Shape(
        cr, th.chairColor, [&] { RoundRect(cr, 24, 110, kChairBackW - 48, kChairBackH - 116, 40); }, soft);
    for (int i = 1; i < 4; ++i)
        Stroke(
            cr, 4,
            [&] {
                cairo_move_to(cr, 40, 110 + i * 75);
                cairo_line_to(cr, kChairBackW - 40, 110 + i * 75);
            },
            Darker(th.chairColor, 0.35), 0.8);
    // The piping keeps 16 pixels from the pad's edge on all four sides. If the pad's rectangle
    // changes, this one has to follow.
    Stroke(
        cr, 4, [&] { RoundRect(cr, 40, 126, kChairBackW - 80, kChairBackH - 148, 30); }, th.chairTrim, 0.7);
    Shape(
        cr, th.chairColor, [&] { RoundRect(cr, 70, 10, kChairBackW - 140, 88, 34); }, soft);
    return c;
}

std::shared_ptr<Canvas> DrawChairSeat(const Theme& th) {
    // From back to front: foot, column, armrests on their posts, then the cushion. The cushion
    // covers the column's upper end, and each arm pad the upper end of its post.
    auto c = std::make_shared<Canvas>(kChairSeatW, kChairSeatH);
    cairo_t* cr = c->cr();
    const double cx = kChairSeatW / 2.0, floor = kChairSeatH - 4;
    const Look soft{
        .line = 6, .shade = 0.25, .shadeDx = 9, .shadeDy = 9, .highlight = 0.35, .highlightWidth = 5};
    const Look metal{
        .line = 5, .shade = 0.2, .shadeDx = 4, .shadeDy = 4, .highlight = 0.7, .highlightWidth = 4};
    Shape(
        cr, th.chairTrim, [&] { Ellipse(cr, cx, floor - 14, 120, 16); }, metal);
    Shape(
        cr, th.chairTrim, [&] { RoundRect(cr, cx - 22, 90, 44, floor - 100, 10); }, metal);
    for (double s : {-1.0, 1.0}) {
        // The armrests mirror each other about cx. At 180 from the centre, the 88 wide pads reach
        // from 6 to 454 of the 460 pixels, which just leaves room for their outlines, so a wider
        // pad needs a wider picture.
        Shape(
            cr, th.chairTrim, [&] { RoundRect(cr, cx + s * 180 - 8, 40, 16, 70, 4); }, metal);
        Shape(
            cr, th.chairColor, [&] { RoundRect(cr, cx + s * 180 - 44, 10, 88, 40, 18); }, soft);
    }
    Shape(
        cr, th.chairColor, [&] { RoundRect(cr, cx - 150, 48, 300, 60, 26); }, soft);
    Stroke(
        cr, 4,
        [&] {
            cairo_move_to(cr, cx - 130, 96);
            cairo_line_to(cr, cx + 130, 96);
        },
        th.chairTrim, 0.6);
    return c;
}

// The emblem follows the wall style: a lifebuoy with an anchor for stone, neon for dark brick, a
// small storefront otherwise. The background colour comes from the shop list, not from the theme.
std::shared_ptr<Canvas> DrawBanner(const Theme& th, Rgb color) {
    auto c = std::make_shared<Canvas>(kBanner, kBanner);
    cairo_t* cr = c->cr();
    const PathFn badge = [&] { RoundRect(cr, 14, 14, kBanner - 28, kBanner - 28, 48); };
    Shape(cr, color, badge,
          {.line = 8, .shade = 0.25, .shadeDx = 14, .shadeDy = 14, .highlight = 0.5, .highlightWidth = 8});
    // The glow reaches up to y = -10 while the badge starts at 14, so the clip keeps the corners
    // outside the badge transparent.
    Clipped(cr, badge, [&] { RadialGlow(cr, 128, 110, 120, kWhite, 0.35); });
    cairo_save(cr);
    cairo_translate(cr, 128, 132);
    if (th.wall == "stone") {
        Stroke(
            cr, 34, [&] { Circle(cr, 0, 0, 74); }, kInk);
        Stroke(
            cr, 26, [&] { Circle(cr, 0, 0, 74); }, kCream);
        // Four red bands, one in each quarter turn, about 0.65 of its 1.57 radians long. They are
        // as wide as the cream ring, so the 4 pixels of ink on either side stay visible.
        for (int i = 0; i < 4; ++i)
            Stroke(
                cr, 26, [&] { cairo_arc(cr, 0, 0, 74, i * M_PI / 2 + 0.45, i * M_PI / 2 + 1.1); },
                Hex("#d64541"));
        DrawMotif(cr, "anchor", 56, 1.3);
    } else if (th.wall == "darkbrick") {
        Shape(cr, Hex("#1a1522"), [&] { RoundRect(cr, -80, -80, 160, 160, 30); }, {.line = 6, .shade = 0});
        NeonSign(
            cr, [&] { Heart(cr, 0, 4, 46); }, th.neonColor, 7);
        NeonSign(
            cr,
            [&] {
                Poly(cr, {{8, -40}, {-20, 4}, {-2, 4}, {-12, 40}, {20, -6}, {2, -6}});
            },
            kGold, 5);
    } else {
        // a little brick storefront with a striped awning
        Shape(cr, th.wallColor, [&] { cairo_rectangle(cr, -78, -40, 156, 110); },
              {.line = 6, .shade = 0.2, .shadeDx = 8, .shadeDy = 8});
        for (int row = 0; row < 5; ++row)
            Stroke(
                cr, 3,
                [&] {
                    cairo_move_to(cr, -76, -18 + row * 22);
                    cairo_line_to(cr, 76, -18 + row * 22);
                },
                th.mortar);
        Shape(cr, th.doorColor, [&] { cairo_rectangle(cr, -22, 0, 44, 70); },
              {.line = 5, .shade = 0.15, .shadeDx = 5, .shadeDy = 5});
        Shape(cr, Hex("#1d2a4a"),
              [&] {
                  cairo_rectangle(cr, -66, 0, 34, 34);
                  cairo_rectangle(cr, 32, 0, 34, 34);
              },
              {.line = 4, .shade = 0});
        const PathFn awning = [&] { Poly(cr, {{-92, -40}, {92, -40}, {78, -84}, {-78, -84}}); };
        Shape(cr, kCream, awning, {.line = 6, .shade = 0});
        // The stripes are upright rectangles taller than the awning; the clip cuts them to its
        // slanted sides.
        Clipped(cr, awning, [&] {
            for (int i = -4; i < 4; ++i)
                Fill(cr, kPink, [&] { cairo_rectangle(cr, i * 24 + 2, -90, 12, 60); });
        });
        // Outlined a second time because the stripes have covered the inner half of the first
        // outline.
        Stroke(cr, 6, awning);
        NeonSign(
            cr, [&] { Heart(cr, 0, -62, 12); }, kTeal, 3);
    }
    cairo_restore(cr);
    return c;
}

// ---------------------------------------------------------------- items and icons

std::shared_ptr<Canvas> RenderItem(const ItemArt& a) {
    // The picture is exactly as large as the item reports, so ItemSize has to come before the
    // canvas. The last argument of DrawItem is the line factor; 1 is the normal width.
    int w = 0, h = 0;
    ItemSize(a, w, h);
    auto c = std::make_shared<Canvas>(w, h);
    DrawItem(c->cr(), a, 1);
    return c;
}

// Fits a drawing of w x h units into the icon's 144 pixel square and centres it. Both sizes must
// be above zero. A drawing smaller than the square is enlarged.
std::shared_ptr<Canvas> RenderIcon(const std::function<void(cairo_t*, double)>& draw, int w, int h) {
    auto c = std::make_shared<Canvas>(kIcon, kIcon);
    cairo_t* cr = c->cr();
    // The tighter side decides. An item of 400 x 200 gives k = min(0.36, 0.72) = 0.36 and offsets
    // of 8 and 44 pixels. Its line factor is 0.6 / 0.36, about 1.67, so a 5 unit outline ends up 5
    // x 1.67 x 0.36 = 3 pixels wide. From k = 0.6 upwards the factor stays at 1.
    const double k = std::min((kIcon - 16.0) / w, (kIcon - 16.0) / h);
    // Moved before scaling, so the offsets count in icon pixels.
    cairo_translate(cr, (kIcon - w * k) / 2, (kIcon - h * k) / 2);
    cairo_scale(cr, k, k);
    // keep outlines about 3 icon pixels wide however far the item is shrunk
    draw(cr, std::max(1.0, 0.6 / k));
    return c;
}

// ---------------------------------------------------------------- previews (from the written pictures)

struct Placed {
    std::string picture;
    // These three and the pivot have no default, so code that fills a Placed by hand must set all
    // five.
    double x, y, z;     // world position of the pivot
    double px, py;      // pivot, normalised, y up
    bool flat = false;  // lying on the floor (rotation x = 90)
    // Paint layer, lowest first: -1 surroundings, 0 floor, 1 wall and flat furniture, 2 other room
    // pieces, 3 chair, 4 furniture, 9 the front edge.
    int order = 0;
    double ppu = 0;  // its own pixels a unit; 0: the shop's
};

// The position is required; a missing pivot means the picture's centre. ppu stays 0, so a caller
// whose picture has its own scale must set it afterwards.
Placed PlacedFrom(const json& j, const std::string& picture, int order) {
    Placed p;
    p.picture = picture;
    p.x = j.at("position").at(0).get<double>();
    p.y = j.at("position").at(1).get<double>();
    p.z = j.at("position").at(2).get<double>();
    p.px = j.value("pivot", json::array({0.5, 0.5})).at(0).get<double>();
    p.py = j.value("pivot", json::array({0.5, 0.5})).at(1).get<double>();
    // Less than one degree from 90 counts as flat, so 89.5 does and -90 does not. Only the
    // rotation's first number is looked at.
    p.flat = j.contains("rotation") && std::abs(j["rotation"].at(0).get<double>() - 90) < 1;
    p.order = order;
    return p;
}

// An oblique view of the diorama: x right, y up, depth z raising things by kDepth per unit.
void DrawPreview(const fs::path& out, const std::vector<Placed>& items, double ppu, const std::string& sheet,
                 int order, const std::string& label, ContactBook& contact) {
    constexpr double S = 50, kDepth = 0.42;
    constexpr int W = 1240, H = 860;
    auto c = std::make_shared<Canvas>(W, H);
    cairo_t* cr = c->cr();
    SetColor(cr, Hex("#17121f"));
    cairo_paint(cr);
    auto sx = [&](double x) { return W / 2.0 + x * S; };
    // The ground line y = 0, z = -1 lies 90 pixels above the bottom edge, at 770. Each unit of
    // height lifts a point by 50 pixels and each unit of depth by 21, so y = 0, z = 8 comes out at
    // 581.
    auto sy = [&](double y, double z) { return H - 90 - (y + (z + 1) * kDepth) * S; };
    std::vector<Placed> sorted = items;
    // Within a layer the farther picture is painted first so that nearer ones cover it. The stable
    // sort keeps the caller's order for equal depth, which makes the result repeatable.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Placed& a, const Placed& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });
    for (const Placed& p : sorted) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(PngPath(out, p.picture).c_str());
        // On failure cairo returns a surface that carries an error, not null, so the status has to
        // be asked. It is released before the throw because nothing else owns it.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            throw std::runtime_error("preview cannot read " + p.picture);
        }
        // Dividing by the picture's own scale gives its size in world units: a wall of 2400 pixels
        // at 100 is 24 wide, while a shell of 1088 pixels at 32 is 34.
        const double k = p.ppu > 0 ? p.ppu : ppu;
        const double w = cairo_image_surface_get_width(s) / k, h = cairo_image_surface_get_height(s) / k;
        cairo_save(cr);
        if (p.flat) {
            // For a flat picture the height is depth: its top edge lies at the far side, and it is
            // squeezed by kDepth vertically. A floor 9 units deep becomes 189 pixels high.
            const double left = p.x - p.px * w, farZ = p.z + (1 - p.py) * h;
            cairo_translate(cr, sx(left), sy(p.y, farZ));
            cairo_scale(cr, S / k, S * kDepth / k);
        } else {
            const double left = p.x - p.px * w, top = p.y + (1 - p.py) * h;
            cairo_translate(cr, sx(left), sy(top, p.z));
            cairo_scale(cr, S / k, S / k);
        }
        // Set after the translate and scale, because cairo ties a source to the user space in
        // force at this moment. The filter on the next line applies to this source, so it has to
        // follow.
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    }
    contact.Add(sheet, order, label, c);
}

}  // namespace

// Checks the shop list and scenes and queues one job for each room piece, chair part, banner and
// furniture variant, plus a preview in ctx.post. Data errors throw from here; drawing and file
// errors arise inside the jobs. The jobs hold ctx by reference, so it must outlive them, and
// copies of everything that belongs to the loops.
void QueueShops(const json& shops, const std::map<std::string, json>& scenes, Context& ctx) {
    const json& list = shops.at("availableShops");
    if (!list.is_array() || list.empty()) throw std::runtime_error("shops.json: availableShops is empty");
    std::set<std::string> locations;
    for (const json& shop : list) {
        const std::string location = shop.at("location").get<std::string>();
        if (!locations.insert(location).second)
            throw std::runtime_error("shops.json: location " + location + " is listed twice");
        const std::string sceneName = shop.at("scene").get<std::string>();
        const json& scene = scenes.at(sceneName);
        // The part after the last slash: "Shops/Harbour" gives "Harbour". Without a slash, rfind
        // returns npos, adding 1 wraps to 0 and the whole name is used. The label also seeds the
        // random textures, so renaming a scene changes its bricks and boards.
        const std::string label = sceneName.substr(sceneName.rfind('/') + 1);
        const std::string sheet = "shop_" + label;
        Theme th;
        try {
            th = ReadTheme(label, scene);
        } catch (const std::exception& e) {
            throw std::runtime_error(sceneName + ": " + e.what());
        }
        const Rgb bannerColor = Hex(shop.at("bannerColor").get<std::string>());
        const std::string banner = shop.at("shopBanner").get<std::string>();
        // The two previews' contents: the room in play mode with the active variants, and store
        // mode with the last variant of each section.
        std::vector<Placed> placed, placedBest;
        int order = 0;

        // room pieces
        for (const json& obj : scene.at("room")) {
            const std::string art = obj.at("art").get<std::string>(),
                              picture = obj.at("picture").get<std::string>();
            std::function<std::shared_ptr<Canvas>(const Theme&)> draw;
            if (art == "wall")
                draw = DrawWall;
            else if (art == "floor")
                draw = DrawFloor;
            else if (art == "front")
                draw = DrawFront;
            else if (art == "lights")
                draw = DrawLights;
            else if (art == "trolley")
                draw = DrawTrolley;
            else if (art == "shell")
                draw = [](const Theme& t) { return DrawRoomShell(SurroundsOf(t), WallPatternOf(t)); };
            else if (art == "ground")
                draw = [](const Theme& t) { return DrawLowerFloor(SurroundsOf(t)); };
            else
                throw std::runtime_error(sceneName + ": unknown room art '" + art + "'");
            // Copied into the job, since order moves on. On the contact sheet room pieces count
            // from 10, the chair parts take 20 and 21, the banner 30 and the previews 0 and 1.
            const int myOrder = order++;
            ctx.jobs->Add(sceneName + " " + art, [&ctx, th, draw, picture, sheet, art, myOrder] {
                auto c = draw(th);
                c->Save(PngPath(ctx.out, picture));
                ctx.contact->Add(sheet, 10 + myOrder, art, c);
            });
            const bool surround = art == "shell" || art == "ground";
            // The surroundings go behind everything and the front edge before everything.
            const int layer = surround ? -1 : art == "floor" ? 0 : art == "wall" ? 1 : art == "front" ? 9 : 2;
            Placed p = PlacedFrom(obj, picture, layer);
            // The surroundings are drawn at a lower resolution than the room, so their entry can
            // state its own scale. 0 means the shop's.
            p.ppu = obj.value("pixelsPerUnit", 0.0);
            const std::string name = obj.at("name").get<std::string>();
            auto listed = [&](const char* key) {
                for (const json& n : scene.value(key, json::array()))
                    if (n.get<std::string>() == name) return true;
                return false;
            };
            // A piece named in neither list appears in both previews. One in hideObjects appears
            // only in store mode, one in showObjects only in play mode.
            if (!listed("hideObjects")) placed.push_back(p);      // play mode
            if (!listed("showObjects")) placedBest.push_back(p);  // store mode
        }
        for (const char* key : {"hideObjects", "showObjects"})
            for (const json& n : scene.value(key, json::array())) {
                // A misspelled name would match nothing and leave the piece visible in both modes,
                // so it is an error here.
                bool found = false;
                for (const json& obj : scene.at("room")) found |= obj.at("name") == n;
                if (!found)
                    throw std::runtime_error(sceneName + ": " + key + " names '" + n.get<std::string>() +
                                             "', which is not in the room");
            }
        // the tattoo chair
        const json& chair = scene.at("tattooChair");
        for (const json& part : chair.at("parts")) {
            const std::string name = part.at("name").get<std::string>(),
                              picture = part.at("picture").get<std::string>();
            const bool back = name == "BackRest";
            if (!back && name != "Seat")
                throw std::runtime_error(sceneName + ": chair part '" + name +
                                         "' (expected BackRest and Seat)");
            ctx.jobs->Add(sceneName + " chair " + name, [&ctx, th, back, picture, sheet, name] {
                auto c = back ? DrawChairBack(th) : DrawChairSeat(th);
                c->Save(PngPath(ctx.out, picture));
                ctx.contact->Add(sheet, back ? 20 : 21, "chair " + name, c);
            });
            Placed p;
            p.picture = picture;
            p.x = chair.at("position").at(0).get<double>() + part.at("offset").at(0).get<double>();
            p.y = chair.at("position").at(1).get<double>() + part.at("offset").at(1).get<double>();
            // The backrest stands slightly farther away than the seat. Both are in layer 3, so
            // this makes DrawPreview paint it first, whatever order the file lists them in.
            p.z = chair.at("position").at(2).get<double>() + (back ? 0.05 : 0);
            p.px = part.at("pivot").at(0).get<double>();
            p.py = part.at("pivot").at(1).get<double>();
            p.order = 3;
            placed.push_back(p);
            placedBest.push_back(p);
        }
        ctx.jobs->Add(sceneName + " banner", [&ctx, th, bannerColor, banner, sheet] {
            auto c = DrawBanner(th, bannerColor);
            c->Save(PngPath(ctx.out, banner));
            ctx.contact->Add(sheet, 30, "banner", c);
        });
        // sections and their variants
        std::set<std::string> sectionIds;
        // Runs on through all sections, so each variant of the shop has its own place on the items
        // sheet.
        int itemOrder = 0;
        for (const json& section : scene.at("sections")) {
            const std::string id = section.at("idName").get<std::string>();
            if (!sectionIds.insert(id).second)
                throw std::runtime_error(sceneName + ": section " + id + " is listed twice");
            std::set<std::string> names;
            const json& ups = section.at("upgrades");
            const Placed* best = nullptr;
            for (const json& v : ups) {
                const std::string name = v.at("name").get<std::string>();
                if (!names.insert(name).second)
                    throw std::runtime_error(sceneName + ": " + id + " variant " + name + " is listed twice");
                ItemArt a;
                try {
                    a = ReadItemArt(v.at("art"));
                } catch (const std::exception& e) {
                    throw std::runtime_error(sceneName + ": " + id + "/" + name + ": " + e.what());
                }
                const std::string picture = v.at("picture").get<std::string>(),
                                  icon = v.at("icon").get<std::string>();
                const std::string tileLabel =
                    id + " " + name + " $" + std::to_string(v.at("price").get<int>());
                const int myOrder = itemOrder++;
                // One job makes the item's picture, its icon and its contact tile, so the tile can
                // reuse both finished canvases without reading files.
                ctx.jobs->Add(
                    sceneName + " " + id + "/" + name, [&ctx, a, picture, icon, sheet, tileLabel, myOrder] {
                        auto c = RenderItem(a);
                        c->Save(PngPath(ctx.out, picture));
                        int w = 0, h = 0;
                        ItemSize(a, w, h);
                        // Drawn again from its shapes and not scaled down from the picture, which
                        // is what allows the thicker outline. The lambda is used only during this
                        // call, so it may refer to the job's own copy of the item.
                        auto i = RenderIcon([&](cairo_t* cr, double line) { DrawItem(cr, a, line); }, w, h);
                        i->Save(PngPath(ctx.out, icon));
                        auto tile = std::make_shared<Canvas>(600, 420);
                        cairo_t* cr = tile->cr();
                        // The item fits a 400 pixel square centred in the left 420 pixels. The
                        // icon starts at 430, and 130 centres its 160 pixels in the height of 420.
                        const double k = std::min(400.0 / w, 400.0 / h);
                        cairo_save(cr);
                        cairo_translate(cr, (420 - w * k) / 2, (420 - h * k) / 2);
                        cairo_scale(cr, k, k);
                        cairo_set_source_surface(cr, c->surface(), 0, 0);
                        cairo_paint(cr);
                        cairo_restore(cr);
                        cairo_set_source_surface(cr, i->surface(), 430, 130);
                        cairo_paint(cr);
                        ctx.contact->Add(sheet + "_items", myOrder, tileLabel, tile);
                    });
                Placed p = PlacedFrom(v, picture, 4);
                // Rugs and other flat pieces lie above the floor but below the chair and the
                // upright furniture.
                if (p.flat) p.order = 1;
                if (v.value("active", false)) placed.push_back(p);
                placedBest.push_back(p);
                // push_back may move the vector's contents, so the pointer is taken afresh after
                // each one. It therefore refers to the newest variant.
                best = &placedBest.back();
            }
            // the best (last) variant only in the second preview
            if (best) {
                // Copied first, because erasing destroys the element that best points to. Each
                // variant added exactly one entry, so the section's entries are the last
                // ups.size(): with 10 before and 3 variants, entries 10 to 12 go and the copy
                // becomes entry 10. A section without variants leaves best null and adds nothing.
                const Placed keep = *best;
                size_t first = placedBest.size() - ups.size();
                placedBest.erase(placedBest.begin() + static_cast<long>(first), placedBest.end());
                placedBest.push_back(keep);
            }
        }
        const fs::path out = ctx.out;
        const double ppu = th.ppu;
        // DrawPreview reads the PNG files back, so this belongs in the queue that runs after the
        // drawing jobs. The lists are copied because they end with this pass of the loop.
        ctx.post->Add(sceneName + " preview", [&ctx, out, placed, placedBest, ppu, sheet] {
            DrawPreview(out, placed, ppu, sheet, 0,
                        "preview: first run (authored active variants, trolley shown)", *ctx.contact);
            DrawPreview(out, placedBest, ppu, sheet, 1,
                        "preview: store mode with the last variant of every section", *ctx.contact);
        });
    }
}

}  // namespace art
