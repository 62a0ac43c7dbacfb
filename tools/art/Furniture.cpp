/*
 * Turns a JSON description of a furniture piece into a cairo drawing. ReadItemArt comes first: it
 * checks the kind and pads the palette to at least three colours, which the draw functions index
 * unchecked. DrawItem takes the size for kind and style from ItemSize and passes it to that kind's
 * function, which lays the piece out from the canvas edges or from a floor line. Shapes are
 * painted back to front, so the order of calls decides what hides what. The line factor thickens
 * outlines without moving shapes; detail strokes of fixed width ignore it. DrawMotif and NeonSign
 * can also be called on their own.
 */
#include "tools/art/Furniture.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace art {

namespace {

const Rgb kRed = Hex("#d64541"), kBlue = Hex("#2e6b9e"), kYellow = Hex("#ffc83d"), kGreen = Hex("#3f8f4a"),
          kLeaf = Hex("#4f9a4a"), kWood = Hex("#8a5a34"), kSteel = Hex("#b9bcc8"),
          kGlassBlue = Hex("#bfe0ea");

// The outline is given as a factor of a base width of 5, so L(ln * 0.6) at a line factor of 1 is 3
// wide. One distance d serves both shade axes, which keeps the shading on a diagonal. The
// highlight width is fixed at 4; code that needs another one fills in a Look by hand.
Look L(double line, double shade = 0.2, double d = 7, double hl = 0) {
    return {
        .line = 5 * line, .shade = shade, .shadeDx = d, .shadeDy = d, .highlight = hl, .highlightWidth = 4};
}

// There is no bounds check. The draw functions ask for indices 0 to 2, which relies on the padding
// done in ReadItemArt, so an ItemArt built another way must also hold three colours.
Rgb C(const ItemArt& a, size_t i) {
    return a.colors[i];
}

// ---------------------------------------------------------------- rugs (seen from above)

void Fringe(cairo_t* cr, double x, double y0, double y1, double len, Rgb c) {
    // Threads are 12 apart and y1 is included when a step lands on it. A rug 380 high passes 30
    // and 350, which gives 27 threads, the last at 342.
    for (double y = y0; y <= y1; y += 12)
        Stroke(
            cr, 3.5,
            [&] {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + len, y);
            },
            c);
}

// Round, rope and star rugs are finished in their own branches; the others share a rounded
// rectangle. A style that matches no test ends up in the last section and is drawn as the border
// rug, so no style name is rejected here.
void DrawRug(cairo_t* cr, const ItemArt& a, double w, double h, double ln) {
    const Rgb c0 = C(a, 0), c1 = C(a, 1), c2 = C(a, 2);
    const Look flat = L(ln, 0.12, 10);
    if (a.style == "round" || a.style == "rope") {
        // On the 440 square this gives a radius of 210, the margin of 10 leaving room for half the
        // outline.
        const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 10;
        Shape(
            cr, c0, [&] { Circle(cr, cx, cy, r); }, flat);
        if (a.style == "rope") {
            // With a radius of 210 the coils run from 192 down to 12 in steps of 18, eleven in
            // all. The centre disc painted later has a radius of about 59 and covers the three
            // innermost.
            for (double rr = r - 18; rr > 10; rr -= 18)
                Stroke(
                    cr, 4 * ln, [&] { Circle(cr, cx, cy, rr); }, Darker(c0, 0.3));
            // The inner end of each stitch is turned 0.06 radians further than the outer end, so
            // the 48 stitches slant like the twist of a rope instead of pointing straight at the
            // centre.
            for (int i = 0; i < 48; ++i) {
                const double t = i * 2 * M_PI / 48;
                Stroke(
                    cr, 2.5 * ln,
                    [&] {
                        cairo_move_to(cr, cx + (r - 6) * std::cos(t), cy + (r - 6) * std::sin(t));
                        cairo_line_to(cr, cx + (r - 16) * std::cos(t + 0.06),
                                      cy + (r - 16) * std::sin(t + 0.06));
                    },
                    Darker(c0, 0.2));
            }
            Shape(
                cr, c1, [&] { Circle(cr, cx, cy, r * 0.28); }, L(ln, 0.1, 6));
        } else {
            // The rings come from stacking ever smaller discs: each leaves only a band of the one
            // below visible. They have to be drawn from large to small.
            Shape(
                cr, c1, [&] { Circle(cr, cx, cy, r * 0.78); }, L(ln, 0, 0));
            Shape(
                cr, c2, [&] { Circle(cr, cx, cy, r * 0.56); }, L(ln, 0, 0));
            Shape(
                cr, c0, [&] { Circle(cr, cx, cy, r * 0.32); }, L(ln, 0, 0));
            // The dots sit at 0.89 of the radius, the middle of the outer band between 0.78 and 1,
            // spaced 30 degrees apart.
            for (int i = 0; i < 12; ++i) {
                const double t = i * M_PI / 6;
                Fill(cr, c2,
                     [&] { Circle(cr, cx + r * 0.89 * std::cos(t), cy + r * 0.89 * std::sin(t), 8); });
            }
        }
        return;
    }
    if (a.style == "star") {
        const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 8;
        Shape(
            cr, c0, [&] { Star(cr, cx, cy, r, r * 0.5); }, flat);
        // The inner star keeps the 2 to 1 ratio of its radii, so its edges run parallel to those
        // of the outer star.
        Shape(
            cr, c1, [&] { Star(cr, cx, cy, r * 0.66, r * 0.33); }, L(ln, 0, 0));
        Shape(
            cr, c2, [&] { Circle(cr, cx, cy, r * 0.22); }, L(ln, 0, 0));
        return;
    }
    const bool fringed = a.style == "persian" || a.style == "stripes";
    // Fringed rugs start 26 in from the side to make room for the threads; the others only need 10
    // for the outline.
    const double x0 = fringed ? 26 : 10, x1 = w - x0;
    if (fringed) {
        // The left threads run from x 4 to 28, two units past the rug's edge at 26, and the right
        // ones mirror that. The body is painted afterwards and covers the overlap, so no gap shows
        // between threads and cloth.
        Fringe(cr, 4, 30, h - 30, x0 - 2, Lighter(c1, 0.4));
        Fringe(cr, x1 - 2, 30, h - 30, x0 - 2, Lighter(c1, 0.4));
    }
    // The same path serves as fill, clip and final outline, so the three can't drift apart.
    const PathFn body = [&] { RoundRect(cr, x0, 10, x1 - x0, h - 20, fringed ? 6 : 20); };
    if (a.style == "stripes") {
        Shape(cr, c1, body, flat);
        Clipped(cr, body, [&] {
            // On a 560 wide rug the nine bands are about 56 apart, the first centred near x 54.
            // Bands 1, 4 and 7 take the third colour. The thin line sits 20 to 25 right of a
            // band's centre, in the gap before the next band.
            const int n = 9;
            for (int i = 0; i < n; ++i) {
                const double x = x0 + (x1 - x0) * (i + 0.5) / n;
                Fill(cr, i % 3 == 1 ? c2 : c0, [&] { cairo_rectangle(cr, x - 14, 0, 28, h); });
                Fill(cr, Lighter(c1, 0.3), [&] { cairo_rectangle(cr, x + 20, 0, 5, h); });
            }
        });
        // The stripes were clipped to the path's middle line and so painted over the inner half of
        // the outline. Stroking it again restores its full width.
        Stroke(cr, 5 * ln, body);
        return;
    }
    if (a.style == "checker") {
        Shape(cr, c2, body, flat);
        const PathFn inner = [&] { RoundRect(cr, x0 + 26, 36, x1 - x0 - 52, h - 72, 10); };
        Clipped(cr, inner, [&] {
            // On a 560 by 380 rug the cells are 61 by 61.6. Each rectangle is drawn 0.5 larger
            // than its cell so that neighbours overlap; otherwise antialiased edges would let the
            // ground colour show as hairlines. The clip trims the excess at the rim.
            const double cols = 8, rows = 5, cw = (x1 - x0 - 52) / cols, chh = (h - 72) / rows;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    Fill(cr, (r + c) % 2 ? c0 : c1,
                         [&] { cairo_rectangle(cr, x0 + 26 + c * cw, 36 + r * chh, cw + 0.5, chh + 0.5); });
        });
        Stroke(cr, 4 * ln, inner);
        Stroke(cr, 5 * ln, body);
        return;
    }
    // border and persian: a field inside a patterned border, a medallion in the middle
    Shape(cr, c1, body, flat);
    const PathFn field = [&] { RoundRect(cr, x0 + 30, 40, x1 - x0 - 60, h - 80, 8); };
    Shape(cr, c0, field, L(ln, 0, 0));
    // The lozenges are 14 wide and centred at y 25, the middle of the border between 10 and 40,
    // with a mirrored row at the bottom. The loop stops at x1 - 14 so that the last one ends
    // before the rug's right edge.
    for (double x = x0 + 20; x < x1 - 14; x += 26) {
        Fill(cr, c2, [&] { Poly(cr, {{x, 25}, {x + 7, 18}, {x + 14, 25}, {x + 7, 32}}); });
        Fill(cr, c2, [&] { Poly(cr, {{x, h - 25}, {x + 7, h - 32}, {x + 14, h - 25}, {x + 7, h - 18}}); });
    }
    const double cx = w / 2, cy = h / 2;
    if (a.style == "persian") {
        // The medallion is stacked from the outside in: a large diamond, a smaller one in another
        // colour and a disc, each leaving a rim of the one beneath.
        Shape(
            cr, c1,
            [&] {
                Poly(cr, {{cx - 130, cy}, {cx, cy - 100}, {cx + 130, cy}, {cx, cy + 100}});
            },
            L(ln * 0.8, 0, 0));
        Shape(
            cr, c2,
            [&] {
                Poly(cr, {{cx - 80, cy}, {cx, cy - 62}, {cx + 80, cy}, {cx, cy + 62}});
            },
            L(ln * 0.8, 0, 0));
        Shape(
            cr, c0, [&] { Circle(cr, cx, cy, 20); }, L(ln * 0.8, 0, 0));
        for (double sx : {-1.0, 1.0})
            for (double sy : {-1.0, 1.0})
                Fill(cr, c1, [&] {
                    cairo_move_to(cr, cx + sx * (w / 2 - x0 - 30), cy + sy * (h / 2 - 40));
                    cairo_arc(cr, cx + sx * (w / 2 - x0 - 30), cy + sy * (h / 2 - 40), 44, 0, 2 * M_PI);
                });
    } else {
        Stroke(
            cr, 4 * ln, [&] { RoundRect(cr, x0 + 50, 60, x1 - x0 - 100, h - 120, 6); }, c2);
        Shape(
            cr, c2,
            [&] {
                Poly(cr, {{cx - 70, cy}, {cx, cy - 56}, {cx + 70, cy}, {cx, cy + 56}});
            },
            L(ln * 0.8, 0, 0));
        Shape(
            cr, c1,
            [&] {
                Poly(cr, {{cx - 34, cy}, {cx, cy - 27}, {cx + 34, cy}, {cx, cy + 27}});
            },
            L(ln * 0.8, 0, 0));
    }
    // Drawn last because the ornaments may have run over the field's edge.
    Stroke(cr, 4 * ln, field);
}

// ---------------------------------------------------------------- small props

void Bottle(cairo_t* cr, double x, double floor, double hgt, Rgb c, double ln) {
    // The floor argument is the surface the bottle stands on, which can be a shelf or a table top.
    // The cap starts 10 above the glass and is 12 high, so it overlaps the neck by 2 and the full
    // height is hgt + 10.
    Shape(
        cr, c, [&] { RoundRect(cr, x - 11, floor - hgt, 22, hgt, 5); }, L(ln * 0.8, 0.2, 4, 0.5));
    Shape(
        cr, kInk, [&] { RoundRect(cr, x - 5, floor - hgt - 10, 10, 12, 3); }, L(ln * 0.6, 0, 0));
    // The label covers the span from 60 down to 30 percent of the height, so it keeps its place on
    // bottles of different sizes: for a height of 40 it reaches from 24 to 12 above the base.
    Fill(
        cr, kCream, [&] { cairo_rectangle(cr, x - 8, floor - hgt * 0.6, 16, hgt * 0.3); }, 0.9);
}

// The point (x, y) is where the foot rests. The lamp reaches to the left only, with the head
// ending at x - 96 and the light at x - 150, and rises 170, so it belongs near the right end of a
// surface.
void DeskLamp(cairo_t* cr, double x, double y, Rgb c, double ln) {
    Shape(
        cr, c, [&] { Ellipse(cr, x, y - 6, 30, 9); }, L(ln));
    // An open line has no outline of its own, so the arm is stroked twice along the same points:
    // ink first, then steel 4 wide. At a line factor of 1 the ink is 7 wide and shows 1.5 on each
    // side. Both copies of the points must be changed together.
    Stroke(cr, 7 * ln, [&] {
        cairo_move_to(cr, x, y - 8);
        cairo_line_to(cr, x - 10, y - 110);
        cairo_line_to(cr, x - 70, y - 150);
    });
    Stroke(
        cr, 4,
        [&] {
            cairo_move_to(cr, x, y - 8);
            cairo_line_to(cr, x - 10, y - 110);
            cairo_line_to(cr, x - 70, y - 150);
        },
        kSteel);
    Shape(
        cr, c,
        [&] {
            Poly(cr, {{x - 96, y - 120}, {x - 60, y - 170}, {x - 36, y - 150}, {x - 66, y - 104}});
        },
        L(ln, 0.2, 5));
    // The light is painted last and at a quarter opacity, so it tints whatever is already behind
    // it, including part of the lamp.
    Fill(
        cr, Hex("#fff4c2"),
        [&] {
            Poly(cr, {{x - 96, y - 120}, {x - 66, y - 104}, {x - 60, y - 10}, {x - 150, y - 20}});
        },
        0.25);
}

void Stool(cairo_t* cr, double x, double floor, Rgb seat, double ln) {
    // The post ends at 120 above the floor, inside the seat that spans 116 to 146. Because foot
    // and seat are painted afterwards, they hide both of its ends.
    Stroke(cr, 10 * ln, [&] {
        cairo_move_to(cr, x, floor - 8);
        cairo_line_to(cr, x, floor - 120);
    });
    Stroke(
        cr, 6,
        [&] {
            cairo_move_to(cr, x, floor - 8);
            cairo_line_to(cr, x, floor - 120);
        },
        kSteel);
    Shape(
        cr, kSteel, [&] { Ellipse(cr, x, floor - 8, 40, 9); }, L(ln));
    Shape(
        cr, seat, [&] { RoundRect(cr, x - 46, floor - 146, 92, 30, 14); }, L(ln, 0.2, 5, 0.4));
}

// ---------------------------------------------------------------- stations

void DrawStation(cairo_t* cr, const ItemArt& a, double w, double h, double ln) {
    const Rgb c0 = C(a, 0), c1 = C(a, 1), c2 = C(a, 2);
    // The 4 units under the floor line keep the bottom outlines inside the canvas. Heights in the
    // stations are mostly measured upwards from here.
    const double floor = h - 4;
    // The three named styles return from their own branch. Any other name reaches the end of the
    // function and is drawn as the desk.
    if (a.style == "cart") {
        Stool(cr, 70, floor, c1, ln);
        const double x0 = 150, x1 = w - 30;
        // The posts are drawn first so that the three shelves cross in front of them and the
        // wheels cover their lower ends, 20 above the floor.
        for (double x : {x0 + 10, x1 - 10})
            Shape(
                cr, c0, [&] { RoundRect(cr, x - 7, floor - 250, 14, 230, 5); }, L(ln, 0.2, 4, 0.5));
        for (double y : {floor - 250, floor - 140, floor - 40})
            Shape(
                cr, c0, [&] { RoundRect(cr, x0, y, x1 - x0, 18, 6); }, L(ln, 0.2, 4, 0.5));
        for (double x : {x0 + 10, x1 - 10})
            Shape(
                cr, kInk, [&] { Circle(cr, x, floor - 12, 11); }, L(ln * 0.6, 0, 0));
        // The bottles stand at floor - 250, the upper edge of the top shelf, and the paper towel,
        // 50 high from floor - 300, ends on the same edge. Moving the shelf means moving all of
        // them.
        Bottle(cr, x0 + 40, floor - 250, 44, kRed, ln);
        Bottle(cr, x0 + 72, floor - 250, 36, c2, ln);
        Bottle(cr, x0 + 104, floor - 250, 48, kBlue, ln);
        Shape(
            cr, kCream, [&] { RoundRect(cr, x0 + 150, floor - 300, 80, 50, 12); },
            L(ln, 0.1, 4));  // paper towel
        Shape(
            cr, c2, [&] { RoundRect(cr, x0 + 30, floor - 136, 110, 70, 8); }, L(ln, 0.2, 5));  // supply box
        Shape(
            cr, c1, [&] { RoundRect(cr, x0 + 160, floor - 126, 80, 60, 8); }, L(ln, 0.2, 5));
        return;
    }
    if (a.style == "console") {
        // a glowing work counter with a ring light
        Glow(
            cr, [&] { RoundRect(cr, 30, floor - 220, w - 60, 216, 16); }, c1, 6, 22, 0.5);
        // The cabinet repeats the path of the glow and covers its inside, so what is left of the
        // glow is the halo around the edges. Change both rectangles together.
        Shape(
            cr, c0, [&] { RoundRect(cr, 30, floor - 220, w - 60, 216, 16); }, L(ln, 0.25, 8));
        for (int i = 0; i < 3; ++i)
            Stroke(
                cr, 5,
                [&] {
                    cairo_move_to(cr, 60, floor - 170 + i * 50);
                    cairo_line_to(cr, w - 60, floor - 170 + i * 50);
                },
                i == 1 ? c2 : c1, 0.9);
        // The counter top reaches 10 beyond the cabinet on either side and overlaps its upper edge
        // by 6, hiding the seam. Its own top, at floor - 240, is where the bottles stand.
        Shape(
            cr, Lighter(c0, 0.2), [&] { RoundRect(cr, 20, floor - 240, w - 40, 26, 10); },
            L(ln, 0.2, 4, 0.5));
        // The foot of the pole is measured from the floor, but its upper end and the ring light
        // are at fixed heights from the canvas top. A different station height would therefore
        // stretch the pole.
        Stroke(cr, 8 * ln, [&] {
            cairo_move_to(cr, w - 90, floor - 240);
            cairo_line_to(cr, w - 90, 120);
        });
        Glow(
            cr, [&] { Circle(cr, w - 90, 88, 62); }, c2, 10, 26, 0.6);
        // Dark 16 wide under light 10 wide leaves a rim of 3 on both sides of the ring, which
        // gives the open circle an outline.
        Stroke(
            cr, 16, [&] { Circle(cr, w - 90, 88, 62); }, kInk);
        Stroke(
            cr, 10, [&] { Circle(cr, w - 90, 88, 62); }, Lighter(c2, 0.5));
        Bottle(cr, 90, floor - 240, 44, c1, ln);
        Bottle(cr, 124, floor - 240, 36, c2, ln);
        Bottle(cr, 158, floor - 240, 50, kYellow, ln);
        return;
    }
    if (a.style == "crate") {
        for (int i = 0; i < 2; ++i) {
            // The crates cover x 40 to 220 and 240 to 420, leaving a gap of 20 between them.
            const double x = 40 + i * 200;
            const PathFn crate = [&] { cairo_rectangle(cr, x, floor - 190, 180, 186); };
            Shape(cr, c0, crate, L(ln, 0.22, 8));
            // Three lines at multiples of 46.5 split the height of 186 into four equal planks.
            for (int k = 1; k < 4; ++k)
                Stroke(
                    cr, 3 * ln,
                    [&] {
                        cairo_move_to(cr, x, floor - 190 + k * 46.5);
                        cairo_line_to(cr, x + 180, floor - 190 + k * 46.5);
                    },
                    Darker(c0, 0.3));
            Stroke(cr, 5 * ln, [&] {
                cairo_move_to(cr, x + 8, floor - 182);
                cairo_line_to(cr, x + 172, floor - 12);
            });
            // Repeated because the plank lines and the brace end on or near the edge and cut into
            // the first outline.
            Stroke(cr, 5 * ln, crate);
        }
        // The board spans floor - 216 to floor - 188 and so covers the crates' upper edges at
        // floor - 190. The lamp and bottles use its top as their floor.
        Shape(
            cr, Lighter(c0, 0.15), [&] { RoundRect(cr, 24, floor - 216, w - 48, 28, 6); }, L(ln, 0.2, 5));
        DeskLamp(cr, w - 60, floor - 216, c1, ln);
        Bottle(cr, 100, floor - 216, 40, kRed, ln);
        Bottle(cr, 136, floor - 216, 50, c2, ln);
        return;
    }
    // desk: a wooden work desk with drawers, a lamp and inks
    Shape(
        cr, c0, [&] { RoundRect(cr, 40, floor - 220, 250, 218, 8); }, L(ln, 0.22, 8));
    // The drawers are 58 high at a pitch of 68, so 10 of the body shows between them. Each handle
    // is 10 high and starts 24 below the drawer's top, which leaves 24 beneath it as well.
    for (int i = 0; i < 3; ++i) {
        Shape(
            cr, Lighter(c0, 0.12), [&] { RoundRect(cr, 54, floor - 206 + i * 68, 222, 58, 6); },
            L(ln * 0.8, 0.15, 5));
        Shape(
            cr, c1, [&] { RoundRect(cr, 140, floor - 182 + i * 68, 50, 10, 4); }, L(ln * 0.6, 0, 0, 0.5));
    }
    Shape(
        cr, Darker(c0, 0.1), [&] { cairo_rectangle(cr, w - 80, floor - 220, 22, 218); }, L(ln, 0.2, 4));
    // The table top ends 2 below the upper edges of the cabinet and the right leg. Painting it
    // after them hides both joints.
    Shape(
        cr, Lighter(c0, 0.18), [&] { RoundRect(cr, 20, floor - 248, w - 40, 30, 8); }, L(ln, 0.2, 5, 0.4));
    DeskLamp(cr, w - 70, floor - 248, c1, ln);
    Bottle(cr, 80, floor - 248, 44, kRed, ln);
    Bottle(cr, 114, floor - 248, 36, c2, ln);
    Bottle(cr, 148, floor - 248, 50, kBlue, ln);
    Shape(
        cr, kCream, [&] { RoundRect(cr, 190, floor - 262, 90, 16, 4); },
        L(ln * 0.8, 0.1, 3));  // a sketch pad
}

// ---------------------------------------------------------------- flash motifs

}  // namespace

// Draws around the origin with s as the rough half size, so the caller translates to the centre
// first. Most parts are multiples of s, which lets one motif serve a poster and a small shelf
// ornament alike. An unlisted name throws.
void DrawMotif(cairo_t* cr, const std::string& m, double s, double ln) {
    // The outline grows with the motif: at s = 60 and a line factor of 1 it is 5 wide, at s = 120
    // it is 10. The shade offset stays at 5 whatever the size.
    const Look k = L(ln * s / 60, 0.18, 5);
    if (m == "heart") {
        // The look is spelled out here because k carries no highlight; only its line width is
        // reused, so the heart's outline matches the other parts.
        Shape(cr, kRed, [&] { Heart(cr, 0, -s * 0.05, s * 0.85); },
              {.line = k.line,
               .shade = 0.2,
               .shadeDx = 5,
               .shadeDy = 5,
               .highlight = 0.5,
               .highlightWidth = 4});
        // The ribbon is 0.35 s high at both ends and rises by 0.2 s from left to right. The line
        // of ink across it follows the same slope.
        Shape(
            cr, kCream,
            [&] {
                Poly(cr, {{-s, -s * 0.1}, {s, -s * 0.3}, {s * 0.95, s * 0.05}, {-s * 1.05, s * 0.25}});
            },
            k);
        Stroke(
            cr, k.line * 0.7,
            [&] {
                cairo_move_to(cr, -s * 0.7, s * 0.07);
                cairo_line_to(cr, s * 0.7, -s * 0.13);
            },
            kInk);
    } else if (m == "anchor") {
        const Rgb c = kBlue;
        Shape(
            cr, c, [&] { RoundRect(cr, -s * 0.09, -s * 0.62, s * 0.18, s * 1.35, s * 0.06); }, k);
        Shape(
            cr, c, [&] { RoundRect(cr, -s * 0.5, -s * 0.5, s * 1.0, s * 0.16, s * 0.06); }, k);
        // The arms are an open arc, so their outline is a wider ink stroke beneath: k.line more in
        // width gives half of that on each side. The angles from 0.35 to pi - 0.35 lie in the
        // lower half because y points down. The ring above is made the same way.
        Stroke(cr, k.line + s * 0.2, [&] { cairo_arc(cr, 0, s * 0.05, s * 0.7, 0.35, M_PI - 0.35); });
        Stroke(
            cr, s * 0.2, [&] { cairo_arc(cr, 0, s * 0.05, s * 0.7, 0.35, M_PI - 0.35); }, c);
        Stroke(cr, k.line + s * 0.12, [&] { Circle(cr, 0, -s * 0.78, s * 0.17); });
        Stroke(
            cr, s * 0.12, [&] { Circle(cr, 0, -s * 0.78, s * 0.17); }, c);
        // The rope comes last so that it winds in front of shank and stock.
        Stroke(
            cr, k.line,
            [&] {
                cairo_move_to(cr, -s * 0.3, -s * 0.8);
                cairo_curve_to(cr, -s * 0.9, -s * 0.2, s * 0.6, s * 0.1, s * 0.2, s * 0.5);
            },
            kRed);
    } else if (m == "swallow") {
        // The bird faces left. This wing and the tail are painted before the body so that it
        // covers their roots; the other wing follows the body and lies in front of it, which gives
        // the depth.
        Shape(
            cr, kBlue,
            [&] {
                Poly(cr, {{-s, -s * 0.5}, {-s * 0.1, -s * 0.1}, {-s * 0.25, s * 0.25}});
            },
            k);
        Shape(
            cr, kBlue,
            [&] {
                Poly(cr, {{s * 0.2, s * 0.1},
                          {s, s * 0.75},
                          {s * 0.55, s * 0.2},
                          {s * 0.95, s * 0.95},
                          {s * 0.05, s * 0.4}});
            },
            k);
        Shape(
            cr, kBlue, [&] { Ellipse(cr, 0, 0, s * 0.45, s * 0.26); }, k);
        Shape(
            cr, kRed, [&] { Ellipse(cr, -s * 0.05, s * 0.1, s * 0.25, s * 0.14); }, k);
        Shape(
            cr, kBlue,
            [&] {
                Poly(cr, {{-s * 0.1, -s * 0.05}, {s * 0.3, -s * 0.95}, {s * 0.45, -s * 0.1}});
            },
            k);
        Fill(cr, kInk, [&] { Circle(cr, -s * 0.3, -s * 0.08, s * 0.05); });
    } else if (m == "rose") {
        // Turned by 2.3 and 0.8 radians, about 132 and 46 degrees clockwise on screen, the leaves
        // point to the lower left and lower right. They begin 0.3 s from the centre, under the
        // bloom that is drawn next.
        for (double a : {2.3, 0.8}) {
            cairo_save(cr);
            cairo_rotate(cr, a);
            Shape(
                cr, kLeaf,
                [&] {
                    cairo_move_to(cr, s * 0.3, 0);
                    cairo_curve_to(cr, s * 0.6, -s * 0.35, s * 0.95, -s * 0.2, s * 1.0, 0);
                    cairo_curve_to(cr, s * 0.8, s * 0.25, s * 0.5, s * 0.3, s * 0.3, 0);
                    cairo_close_path(cr);
                },
                k);
            cairo_restore(cr);
        }
        Shape(cr, kRed,
              [&] {
                  Smooth(cr, {{0, -s * 0.62},
                              {s * 0.55, -s * 0.35},
                              {s * 0.6, s * 0.2},
                              {0, s * 0.6},
                              {-s * 0.6, s * 0.2},
                              {-s * 0.55, -s * 0.35}});
              },
              {.line = k.line,
               .shade = 0.2,
               .shadeDx = 6,
               .shadeDy = 6,
               .highlight = 0.4,
               .highlightWidth = 4});
        // cairo_arc joins the current point to the start of a new arc with a straight line. Here
        // that is wanted: it links the small arc to the wider one, so they read as one spiral of
        // petals.
        Stroke(cr, k.line * 0.8, [&] {
            cairo_arc(cr, 0, 0, s * 0.2, 0, 1.6 * M_PI);
            cairo_arc(cr, 0, -s * 0.05, s * 0.38, 1.7 * M_PI, 2.6 * M_PI);
        });
    } else if (m == "skull") {
        Shape(
            cr, kCream,
            [&] {
                // The points go round clockwise from the crown, and the left side mirrors the
                // right. The inward step at 0.3 s separates the wide skull from the narrower jaw.
                Smooth(cr, {{0, -s * 0.8},
                            {s * 0.62, -s * 0.5},
                            {s * 0.6, s * 0.05},
                            {s * 0.35, s * 0.3},
                            {s * 0.3, s * 0.7},
                            {-s * 0.3, s * 0.7},
                            {-s * 0.35, s * 0.3},
                            {-s * 0.6, s * 0.05},
                            {-s * 0.62, -s * 0.5}});
            },
            k);
        Fill(cr, kInk, [&] {
            Ellipse(cr, -s * 0.26, -s * 0.12, s * 0.17, s * 0.2);
            Ellipse(cr, s * 0.26, -s * 0.12, s * 0.17, s * 0.2);
        });
        Fill(cr, kInk, [&] { Poly(cr, {{0, s * 0.1}, {-s * 0.08, s * 0.26}, {s * 0.08, s * 0.26}}); });
        for (int i = -1; i <= 1; ++i)
            Stroke(cr, k.line * 0.6, [&] {
                cairo_move_to(cr, i * s * 0.14, s * 0.45);
                cairo_line_to(cr, i * s * 0.14, s * 0.68);
            });
    } else if (m == "star") {
        Shape(
            cr, kRed, [&] { Star(cr, 0, 0, s * 0.9, s * 0.38); }, k);
        for (int i = 0; i < 5; ++i) {
            // The first angle is -pi/2, straight up because y points down, and the next ones
            // follow at 72 degrees. Each dark facet joins the centre, a tip and the inner corner
            // 36 degrees further on. Its radii 0.9 and 0.38 repeat those given to Star and must
            // stay equal to them.
            const double a0 = -M_PI / 2 + i * 2 * M_PI / 5;
            Fill(cr, kInk, [&] {
                Poly(cr, {{0, 0},
                          {s * 0.9 * std::cos(a0), s * 0.9 * std::sin(a0)},
                          {s * 0.38 * std::cos(a0 + M_PI / 5), s * 0.38 * std::sin(a0 + M_PI / 5)}});
            });
        }
        // The facets reach the star's edge and cover half of its outline there, so it is stroked
        // again.
        Stroke(cr, k.line, [&] { Star(cr, 0, 0, s * 0.9, s * 0.38); });
    } else if (m == "dagger") {
        Shape(cr, kSteel,
              [&] {
                  // The blade points down. Its upper edge at -0.35 s lies under the guard, which
                  // ends at -0.32 s; the guard and grip are painted later, and the pommel last.
                  Poly(cr, {{-s * 0.12, -s * 0.35}, {s * 0.12, -s * 0.35}, {0, s * 0.95}});
              },
              {.line = k.line,
               .shade = 0.2,
               .shadeDx = 4,
               .shadeDy = 4,
               .highlight = 0.7,
               .highlightWidth = 3});
        Shape(
            cr, kYellow, [&] { RoundRect(cr, -s * 0.45, -s * 0.45, s * 0.9, s * 0.13, s * 0.05); }, k);
        Shape(
            cr, Hex("#7a4a2a"), [&] { RoundRect(cr, -s * 0.09, -s * 0.9, s * 0.18, s * 0.46, s * 0.06); }, k);
        Shape(
            cr, kRed, [&] { Circle(cr, 0, -s * 0.95, s * 0.1); }, k);
    } else if (m == "eye") {
        Shape(
            cr, kCream,
            [&] {
                cairo_move_to(cr, -s, 0);
                // Control points at 0.6 s put the lids at three quarters of that, 0.45 s from the
                // middle, so the iris with radius 0.3 s fits between them without being cut.
                cairo_curve_to(cr, -s * 0.4, -s * 0.6, s * 0.4, -s * 0.6, s, 0);
                cairo_curve_to(cr, s * 0.4, s * 0.6, -s * 0.4, s * 0.6, -s, 0);
                cairo_close_path(cr);
            },
            k);
        Shape(
            cr, kTeal, [&] { Circle(cr, 0, 0, s * 0.3); }, k);
        Fill(cr, kInk, [&] { Circle(cr, 0, 0, s * 0.13); });
        for (int i = 0; i < 5; ++i)
            Stroke(cr, k.line * 0.8, [&] {
                // The five angles run from -0.2 pi to -0.8 pi, evenly on both sides of straight
                // up. Each lash joins two flattened circles lifted by 0.12 s; the middle one goes
                // from 0.62 s to 0.84 s above the centre.
                const double a = -M_PI * (0.2 + 0.15 * i);
                cairo_move_to(cr, s * 0.62 * std::cos(a), s * 0.5 * std::sin(a) - s * 0.12);
                cairo_line_to(cr, s * 0.85 * std::cos(a), s * 0.72 * std::sin(a) - s * 0.12);
            });
    } else if (m == "lightning") {
        Shape(
            cr, kYellow,
            [&] {
                Poly(cr, {{s * 0.2, -s},
                          {-s * 0.5, s * 0.1},
                          {-s * 0.05, s * 0.1},
                          {-s * 0.25, s},
                          {s * 0.5, -s * 0.15},
                          {s * 0.05, -s * 0.15}});
            },
            k);
    } else if (m == "diamond") {
        Shape(
            cr, kTeal,
            [&] {
                Poly(cr, {{-s * 0.8, -s * 0.25},
                          {-s * 0.45, -s * 0.65},
                          {s * 0.45, -s * 0.65},
                          {s * 0.8, -s * 0.25},
                          {0, s * 0.8}});
            },
            k);
        // One path holds all the facet edges: the horizontal line first, then after a second move
        // a zigzag from the top edge down to the point and back up. It is drawn thinner than the
        // outline so that the shape stays dominant.
        Stroke(cr, k.line * 0.7, [&] {
            cairo_move_to(cr, -s * 0.8, -s * 0.25);
            cairo_line_to(cr, s * 0.8, -s * 0.25);
            cairo_move_to(cr, -s * 0.25, -s * 0.65);
            cairo_line_to(cr, -s * 0.35, -s * 0.25);
            cairo_line_to(cr, 0, s * 0.8);
            cairo_line_to(cr, s * 0.35, -s * 0.25);
            cairo_line_to(cr, s * 0.25, -s * 0.65);
        });
        Fill(
            cr, kWhite,
            [&] {
                Poly(cr, {{-s * 0.5, -s * 0.45}, {-s * 0.35, -s * 0.6}, {-s * 0.2, -s * 0.45}});
            },
            0.8);
    } else {
        throw std::runtime_error("unknown motif '" + m + "'");
    }
}

namespace {

// ---------------------------------------------------------------- wall art

void NeonPath(cairo_t* cr, const std::string& sym, double cx, double cy, double s) {
    // Builds a path without painting it, because NeonSign strokes the same path several times. It
    // knows six of the symbols of DrawMotif; swallow, rose, skull and dagger have no tube form and
    // throw here. Coordinates are relative to (cx, cy), so no translation is needed.
    if (sym == "heart")
        Heart(cr, cx, cy, s);
    else if (sym == "lightning")
        Poly(cr, {{cx + s * 0.2, cy - s},
                  {cx - s * 0.5, cy + s * 0.1},
                  {cx - s * 0.05, cy + s * 0.1},
                  {cx - s * 0.25, cy + s},
                  {cx + s * 0.5, cy - s * 0.15},
                  {cx + s * 0.05, cy - s * 0.15}});
    else if (sym == "eye") {
        cairo_move_to(cr, cx - s, cy);
        cairo_curve_to(cr, cx - s * 0.4, cy - s * 0.65, cx + s * 0.4, cy - s * 0.65, cx + s, cy);
        cairo_curve_to(cr, cx + s * 0.4, cy + s * 0.65, cx - s * 0.4, cy + s * 0.65, cx - s, cy);
        cairo_close_path(cr);
        Circle(cr, cx, cy, s * 0.26);
    } else if (sym == "star")
        Star(cr, cx, cy, s, s * 0.42);
    else if (sym == "anchor") {
        cairo_move_to(cr, cx, cy - s * 0.6);
        cairo_line_to(cr, cx, cy + s * 0.75);
        cairo_move_to(cr, cx - s * 0.45, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.45, cy - s * 0.4);
        // Without a new sub-path cairo would draw a line from the end of the crossbar to the start
        // of the arc. The same goes for the ring below.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy + s * 0.05, s * 0.7, 0.3, M_PI - 0.3);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - s * 0.78, s * 0.17, 0, 2 * M_PI);
    } else if (sym == "diamond")
        Poly(cr, {{cx - s * 0.8, cy - s * 0.25},
                  {cx - s * 0.45, cy - s * 0.65},
                  {cx + s * 0.45, cy - s * 0.65},
                  {cx + s * 0.8, cy - s * 0.25},
                  {cx, cy + s * 0.8}});
    else
        throw std::runtime_error("unknown neon symbol '" + sym + "'");
}

}  // namespace

// A neon tube drawing: glow, a dark tube shadow and the bright tube with a hot core.
void NeonSign(cairo_t* cr, const PathFn& path, Rgb color, double width) {
    // The path is replayed for each layer, so it must give the same lines every time. For a width
    // of 9 the dark stroke is 13, showing 2 on each side of the tube, and the bright core is about
    // 3. The glow has to come first or it would wash over the tube.
    Glow(cr, path, color, width, width * 5, 0.55);
    Stroke(cr, width + 4, path, kInk, 0.7);
    Stroke(cr, width, path, color);
    Stroke(cr, width * 0.35, path, Lighter(color, 0.75));
}

namespace {

// Each style lays itself out from the canvas size and returns at the end of its branch; a name
// that matches none reaches the throw at the bottom.
void DrawWallArt(cairo_t* cr, const ItemArt& a, double w, double h, double ln) {
    const Rgb c0 = C(a, 0), c1 = C(a, 1), c2 = C(a, 2);
    const double cx = w / 2, cy = h / 2;
    if (a.style == "poster") {
        const PathFn frame = [&] { RoundRect(cr, 8, 8, w - 16, h - 16, 6); };
        Shape(cr, c0, frame, L(ln, 0.25, 8, 0.4));
        Shape(
            cr, Hex("#f4e9d4"), [&] { cairo_rectangle(cr, 30, 30, w - 60, h - 60); }, L(ln * 0.8, 0.08, 10));
        cairo_save(cr);
        // The motif is drawn about the origin, so the origin is moved there. The centre is raised
        // by 12 to clear the caption strip: on a 260 by 340 poster the motif is centred at y 158
        // with a half size of 78, and the strip starts at 262.
        cairo_translate(cr, cx, cy - 12);
        DrawMotif(cr, a.motif.empty() ? "swallow" : a.motif, std::min(w, h) * 0.3, ln * 1.2);
        cairo_restore(cr);
        Shape(
            cr, c1, [&] { RoundRect(cr, cx - 70, h - 78, 140, 26, 6); }, L(ln * 0.7, 0, 0));
        return;
    }
    if (a.style == "mirror") {
        Shape(
            cr, c0, [&] { Ellipse(cr, cx, cy, w / 2 - 8, h / 2 - 8); }, L(ln, 0.25, 8, 0.6));
        // The 16 beads follow an ellipse 22 in from the canvas edge, about the middle of the frame
        // between its outer edge at 8 and the glass at 38.
        for (int i = 0; i < 16; ++i) {
            const double t = i * M_PI / 8;
            Fill(cr, Lighter(c0, 0.35),
                 [&] { Circle(cr, cx + (w / 2 - 22) * std::cos(t), cy + (h / 2 - 22) * std::sin(t), 6); });
        }
        const PathFn glass = [&] { Ellipse(cr, cx, cy, w / 2 - 38, h / 2 - 38); };
        Shape(cr, kGlassBlue, glass, L(ln, 0.15, 10));
        // The two slanted glints run past what the glass may show, so the clip cuts them to its
        // oval. Their partial opacity lets the blue through.
        Clipped(cr, glass, [&] {
            Fill(
                cr, kWhite,
                [&] {
                    Poly(cr,
                         {{cx - 80, cy + 40}, {cx + 10, cy - 110}, {cx + 40, cy - 110}, {cx - 50, cy + 40}});
                },
                0.6);
            Fill(
                cr, kWhite,
                [&] {
                    Poly(cr, {{cx - 20, cy + 90}, {cx + 60, cy - 40}, {cx + 72, cy - 40}, {cx - 8, cy + 90}});
                },
                0.45);
        });
        return;
    }
    if (a.style == "porthole") {
        // On the 320 square the frame has a radius of 152 and the glass 118. The bolts, 7 in
        // radius, are centred at 136 and so stay on the frame.
        const double r = std::min(w, h) / 2 - 8;
        Shape(
            cr, c0, [&] { Circle(cr, cx, cy, r); }, L(ln, 0.25, 8, 0.6));
        for (int i = 0; i < 8; ++i) {
            const double t = i * M_PI / 4;
            Shape(
                cr, Lighter(c0, 0.3),
                [&] { Circle(cr, cx + (r - 16) * std::cos(t), cy + (r - 16) * std::sin(t), 7); },
                L(ln * 0.6, 0, 0));
        }
        const PathFn glass = [&] { Circle(cr, cx, cy, r - 34); };
        Shape(cr, Hex("#1f5c8a"), glass, L(ln, 0, 0));
        Clipped(cr, glass, [&] {
            // The sea is a rectangle as wide as the canvas and reaches below it; the clip trims it
            // to the round glass. The pale disc and the glare are painted after the waves, the
            // glare last because it lies on the glass.
            Fill(cr, Hex("#3f86b8"), [&] { cairo_rectangle(cr, 0, cy + 10, w, h); });
            for (int i = 0; i < 3; ++i)
                Stroke(
                    cr, 4,
                    [&] {
                        const double y = cy + 30 + i * 24;
                        cairo_move_to(cr, 0, y);
                        // Each step adds one crest of 30 that begins where the last one ended, so
                        // the wave is a single unbroken line. The crests rise about 6, three
                        // quarters of the 8 given to the control points.
                        for (double x = 0; x < w; x += 30)
                            cairo_curve_to(cr, x + 8, y - 8, x + 22, y - 8, x + 30, y);
                    },
                    Hex("#bfe0ea"), 0.8);
            Fill(
                cr, kCream, [&] { Circle(cr, cx + 40, cy - 40, 18); }, 0.9);
            Fill(
                cr, kWhite,
                [&] {
                    Poly(cr, {{cx - 70, cy + 10}, {cx - 20, cy - 80}, {cx, cy - 80}, {cx - 50, cy + 10}});
                },
                0.35);
        });
        // The view was painted over the inner half of the glass outline, so it is drawn again
        // after the clip ends.
        Stroke(cr, 5 * ln, glass);
        return;
    }
    if (a.style == "neonsign") {
        Shape(
            cr, c2, [&] { RoundRect(cr, 10, 10, w - 20, h - 20, 22); }, L(ln, 0.2, 8));
        for (double x : {32.0, w - 32})
            for (double y : {32.0, h - 32}) Fill(cr, kSteel, [&] { Circle(cr, x, y, 6); });
        // An empty motif falls back to a heart. The symbol's size is taken from the shorter side:
        // on a 340 by 280 sign it is about 90, which leaves space inside the tube frame 30 from
        // the edge.
        const std::string sym = a.motif.empty() ? "heart" : a.motif;
        NeonSign(
            cr, [&] { NeonPath(cr, sym, cx, cy, std::min(w, h) * 0.32); }, c0, 9);
        NeonSign(
            cr, [&] { RoundRect(cr, 30, 30, w - 60, h - 60, 16); }, c1, 5);
        return;
    }
    if (a.style == "shelf") {
        // This is the top of the board, and the bottles and the plant pot stand on it. The board
        // itself is painted at the end of the branch, so it covers the upper parts of the brackets
        // and any outline that dips below the line.
        const double y = h - 60;
        for (double x : {60.0, w - 60})
            Shape(
                cr, Darker(c0, 0.2),
                [&] {
                    Poly(cr, {{x - 8, y}, {x + 8, y}, {x + 8, y + 40}, {x - 8, y + 14}});
                },
                L(ln));
        Bottle(cr, 70, y, 70, c1, ln);
        Bottle(cr, 108, y, 56, c2, ln);
        Bottle(cr, 146, y, 80, kRed, ln);
        cairo_save(cr);
        // The skull needs its own origin, as DrawMotif has no position argument; restoring
        // afterwards keeps the pot and the board in canvas coordinates.
        cairo_translate(cr, w - 120, y - 52);
        DrawMotif(cr, "skull", 46, ln);
        cairo_restore(cr);
        Shape(
            cr, Hex("#b5653a"),
            [&] {
                Poly(cr, {{w - 60, y}, {w - 86, y}, {w - 90, y - 40}, {w - 56, y - 40}});
            },
            L(ln));
        // The leaves are 12 apart around w - 73, the middle of the pot. The odd ones sit 16
        // higher, which breaks up the row.
        for (int i = 0; i < 5; ++i)
            Shape(
                cr, kLeaf, [&] { Ellipse(cr, w - 73 + (i - 2) * 12, y - 62 - (i % 2) * 16, 9, 22); },
                L(ln * 0.6, 0.1, 3));
        Shape(
            cr, c0, [&] { RoundRect(cr, 20, y, w - 40, 22, 5); }, L(ln, 0.25, 6, 0.4));
        return;
    }
    if (a.style == "wheel") {
        const double r = std::min(w, h) / 2 - 30;
        // Spokes start at the hub's centre and end 22 beyond the rim line, forming the grips. Rim
        // and hub are painted on top of them, so the eight inner ends and the crossings vanish.
        for (int i = 0; i < 8; ++i) {
            const double t = i * M_PI / 4;
            Shape(
                cr, c0,
                [&] { Capsule(cr, cx, cy, cx + (r + 22) * std::cos(t), cy + (r + 22) * std::sin(t), 9, 8); },
                L(ln, 0.2, 4));
        }
        // The rim is a 26 wide stroke over a slightly wider ink one, leaving 2.5 times the line
        // factor as outline on each side.
        Stroke(cr, 5 * ln + 26, [&] { Circle(cr, cx, cy, r); });
        Stroke(
            cr, 26, [&] { Circle(cr, cx, cy, r); }, c0);
        Stroke(
            cr, 6, [&] { Circle(cr, cx, cy, r - 6); }, Lighter(c0, 0.25));
        Shape(
            cr, c1, [&] { Circle(cr, cx, cy, 34); }, L(ln, 0.2, 6, 0.6));
        Shape(
            cr, Darker(c1, 0.2), [&] { Circle(cr, cx, cy, 12); }, L(ln * 0.7, 0, 0));
        return;
    }
    if (a.style == "lifering") {
        const double r = std::min(w, h) / 2 - 22;
        // The hole is part of the path, so fill, clip and outline all respect it. The inner circle
        // runs backwards and relies on Circle running forwards: under cairo's default winding rule
        // the two directions cancel inside it. The new sub-path prevents a line between the
        // circles.
        const PathFn ring = [&] {
            Circle(cr, cx, cy, r);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx, cy, r * 0.55, 2 * M_PI, 0);
            cairo_close_path(cr);
        };
        Shape(cr, c0, ring, L(ln, 0.2, 8, 0.5));
        Clipped(cr, ring, [&] {
            for (int i = 0; i < 4; ++i) {
                // The four coloured bands are wedges centred on the diagonals, each 0.6 radians
                // wide. They start at the middle and reach 5 past the outer edge, leaving it to
                // the clip to cut them to the ring.
                const double t = i * M_PI / 2 + M_PI / 4;
                Fill(cr, c1, [&] {
                    cairo_move_to(cr, cx, cy);
                    cairo_arc(cr, cx, cy, r + 5, t - 0.3, t + 0.3);
                    cairo_close_path(cr);
                });
            }
        });
        Stroke(cr, 5 * ln, ring);
        Stroke(
            cr, 6,
            [&] {
                for (int i = 0; i < 4; ++i) {
                    // The rope pieces lie between the bands, centred on the axes. They end at 0.35
                    // radians, while a band begins at pi/4 - 0.3, about 0.49, so the two don't
                    // touch. At 0.78 of the radius they run near the middle of the ring.
                    const double t = i * M_PI / 2;
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, cx, cy, r * 0.78, t - 0.35, t + 0.35);
                }
            },
            c2);
        return;
    }
    if (a.style == "clock") {
        const double r = std::min(w, h) / 2 - 10;
        Shape(
            cr, c0, [&] { Circle(cr, cx, cy, r); }, L(ln, 0.25, 7, 0.5));
        Shape(
            cr, kCream, [&] { Circle(cr, cx, cy, r - 18); }, L(ln * 0.8, 0.08, 6));
        for (int i = 0; i < 12; ++i) {
            const double t = i * M_PI / 6;
            Fill(cr, kInk, [&] {
                // Steps divisible by 3 fall on the axes and get the larger dot, marking the
                // quarter hours; the other eight are half that size.
                Circle(cr, cx + (r - 32) * std::cos(t), cy + (r - 32) * std::sin(t), i % 3 ? 3 : 6);
            });
        }
        Stroke(cr, 7, [&] {
            // The longer hand points straight up and ends 46 inside the rim, so it stops short of
            // the hour dots at 32. The disc painted next covers the joint of both hands.
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + 30, cy - 30);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx, cy - r + 46);
        });
        Fill(cr, c1, [&] { Circle(cr, cx, cy, 8); });
        return;
    }
    throw std::runtime_error("unknown wallart style '" + a.style + "'");
}

// ---------------------------------------------------------------- lamps (standing on the floor)

void LightPool(cairo_t* cr, double cx, double top, double bottom, double halfTop, double halfBottom) {
    // The gradient fades a warm light from 0.45 opacity to nothing. Its ends use the same top and
    // bottom as the outline below, so the light has died away exactly at the lower edge and leaves
    // no visible border.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.93, 0.7, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.93, 0.7, 0);
    cairo_move_to(cr, cx - halfTop, top);
    cairo_line_to(cr, cx + halfTop, top);
    cairo_line_to(cr, cx + halfBottom, bottom);
    cairo_line_to(cr, cx - halfBottom, bottom);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so this gives up
    // only the one from creation; without it each call would leak a pattern.
    cairo_pattern_destroy(g);
}

void DrawLamp(cairo_t* cr, const ItemArt& a, double w, double h, double ln) {
    const Rgb c0 = C(a, 0), c1 = C(a, 1), c2 = C(a, 2);
    const double floor = h - 4, cx = w / 2;
    if (a.style == "floor") {
        // The light is painted first and starts at 150, above the lower edge of the shade at 160.
        // The shade later covers that start, so the light seems to come from inside it.
        LightPool(cr, cx, 150, 360, 60, 100);
        Shape(
            cr, c1, [&] { Ellipse(cr, cx, floor - 10, 56, 12); }, L(ln));
        // The pole runs from 120, hidden behind the shade, to floor - 8, in front of the foot.
        Shape(
            cr, c1, [&] { RoundRect(cr, cx - 6, 120, 12, floor - 128, 5); }, L(ln, 0.2, 3, 0.5));
        Shape(
            cr, c0,
            [&] {
                Poly(cr, {{cx - 52, 40}, {cx + 52, 40}, {cx + 82, 160}, {cx - 82, 160}});
            },
            L(ln, 0.22, 8, 0.3));
        Stroke(
            cr, 5,
            [&] {
                cairo_move_to(cr, cx - 80, 150);
                cairo_line_to(cr, cx + 80, 150);
            },
            c2);
        Stroke(cr, 3, [&] {
            cairo_move_to(cr, cx + 30, 160);
            cairo_line_to(cr, cx + 30, 200);
        });
        Fill(cr, c2, [&] { Circle(cr, cx + 30, 204, 6); });
        return;
    }
    if (a.style == "tripod") {
        // The three legs meet at (cx, 250) and spread to 90 left, straight down and 90 right. The
        // column painted next reaches to 260 and hides the joint.
        for (double s : {-1.0, 0.0, 1.0})
            Shape(
                cr, c1, [&] { Capsule(cr, cx, 250, cx + s * 90, floor - 4, 7, 6); }, L(ln, 0.1, 2));
        Shape(
            cr, c1, [&] { RoundRect(cr, cx - 6, 110, 12, 150, 4); }, L(ln));
        cairo_save(cr);
        // The head is laid out around its pivot, facing right, and the whole group is then turned
        // by 0.35 radians, about 20 degrees downwards. The order of translate and rotate matters:
        // reversed, the pivot itself would swing away from the column.
        cairo_translate(cr, cx, 100);
        cairo_rotate(cr, 0.35);
        Fill(
            cr, Hex("#fff4c2"),
            [&] {
                Poly(cr, {{40, -34}, {40, 34}, {260, 120}, {260, -120}});
            },
            0.18);
        Shape(
            cr, c0, [&] { RoundRect(cr, -50, -38, 96, 76, 14); }, L(ln, 0.25, 7, 0.4));
        Shape(
            cr, Darker(c0, 0.2), [&] { RoundRect(cr, 38, -46, 18, 92, 6); }, L(ln));
        Fill(cr, Hex("#fff4c2"), [&] { Ellipse(cr, 50, 0, 5, 34); });
        cairo_restore(cr);
        return;
    }
    if (a.style == "arc") {
        Shape(
            cr, c1, [&] { RoundRect(cr, 16, floor - 60, 90, 58, 10); }, L(ln, 0.25, 7, 0.4));
        // The arm is an open curve, so a wider ink stroke serves as its outline. Both passes
        // repeat the same control points and have to be changed together.
        Stroke(cr, 5 * ln + 10, [&] {
            cairo_move_to(cr, 60, floor - 60);
            cairo_curve_to(cr, 40, 60, w - 40, 10, w - 60, 160);
        });
        Stroke(
            cr, 10,
            [&] {
                cairo_move_to(cr, 60, floor - 60);
                cairo_curve_to(cr, 40, 60, w - 40, 10, w - 60, 160);
            },
            c0);
        LightPool(cr, w - 60, 200, 420, 46, 110);
        Shape(
            cr, c0,
            [&] {
                // The dome's top comes to about y 157, just above the end of the arm at 160. As
                // the shade is drawn later, the tip of the arm disappears under it.
                cairo_move_to(cr, w - 120, 210);
                cairo_curve_to(cr, w - 118, 140, w - 2, 140, w - 0, 210);
                cairo_close_path(cr);
            },
            L(ln, 0.22, 7, 0.5));
        Fill(cr, Hex("#fff4c2"), [&] { Ellipse(cr, w - 60, 210, 50, 8); });
        return;
    }
    if (a.style == "lantern") {
        // a ship's lantern hanging from a post
        Shape(
            cr, c1, [&] { RoundRect(cr, 26, 40, 18, floor - 40, 5); }, L(ln, 0.2, 4, 0.4));
        Shape(
            cr, c1, [&] { Ellipse(cr, 35, floor - 8, 34, 9); }, L(ln));
        Shape(
            cr, c1, [&] { RoundRect(cr, 26, 40, w - 60, 14, 5); }, L(ln));
        Stroke(cr, 4 * ln, [&] {
            cairo_move_to(cr, w - 50, 54);
            cairo_line_to(cr, w - 50, 90);
        });
        // The hanging lantern is placed from this centre, while the hook above uses fixed heights:
        // it ends at y 90, just under the top of the cap at ly - 82, which is 88. Moving ly means
        // adjusting the hook too.
        const double lx = w - 50, ly = 170;
        Glow(
            cr, [&] { Circle(cr, lx, ly, 30); }, Hex("#ffd27a"), 20, 50, 0.4);
        Shape(
            cr, c0, [&] { RoundRect(cr, lx - 30, ly - 82, 60, 16, 6); }, L(ln));
        Shape(
            cr, Hex("#ffe6a6"), [&] { RoundRect(cr, lx - 34, ly - 66, 68, 110, 16); }, L(ln, 0.1, 6, 0.5));
        // The bars have the same top and bottom as the glass. They are drawn over it but before
        // the flame and the lower cap, which then covers their feet.
        for (double x : {lx - 12.0, lx + 12})
            Stroke(
                cr, 5,
                [&] {
                    cairo_move_to(cr, x, ly - 66);
                    cairo_line_to(cr, x, ly + 44);
                },
                c0);
        Fill(cr, Hex("#ff9a3c"), [&] { Ellipse(cr, lx, ly, 8, 14); });
        Shape(
            cr, c0, [&] { RoundRect(cr, lx - 30, ly + 40, 60, 18, 6); }, L(ln));
        Shape(
            cr, c0, [&] { Circle(cr, lx, ly - 92, 10); }, L(ln * 0.7, 0, 0));
        return;
    }
    if (a.style == "neontube") {
        Shape(
            cr, Hex("#2a2433"), [&] { RoundRect(cr, cx - 60, floor - 30, 120, 28, 10); }, L(ln));
        // One tube per palette colour. The tubes stand 40 apart around the centre; the middle one
        // has its top at 100 instead of 40, so it is 60 shorter.
        const Rgb cs[3] = {c0, c1, c2};
        for (int i = 0; i < 3; ++i) {
            const double x = cx - 40 + i * 40, top = 40 + (i % 2) * 60;
            NeonSign(
                cr,
                [&] {
                    cairo_move_to(cr, x, floor - 34);
                    cairo_line_to(cr, x, top);
                },
                cs[i], 12);
        }
        return;
    }
    if (a.style == "lava") {
        Shape(
            cr, c2, [&] { RoundRect(cr, 10, floor - 150, w - 20, 20, 6); }, L(ln, 0.2, 4));
        for (double x : {24.0, w - 24})
            Shape(
                cr, c2, [&] { RoundRect(cr, x - 6, floor - 132, 12, 130, 4); }, L(ln));
        // The lamp stands on the table top and is measured upwards from it. Its cap ends at base -
        // 256; on the 420 high canvas base is 266, which leaves 10 above the cap, so there is
        // little room to make the lamp taller.
        const double base = floor - 150;
        Shape(
            cr, kSteel,
            [&] {
                Poly(cr, {{cx - 36, base}, {cx + 36, base}, {cx + 20, base - 60}, {cx - 20, base - 60}});
            },
            L(ln, 0.2, 5, 0.5));
        // The glow is laid down before the glass, which covers the middle of it and leaves the
        // light around the sides.
        Glow(
            cr, [&] { Ellipse(cr, cx, base - 140, 30, 80); }, c0, 10, 40, 0.4);
        const PathFn glass = [&] {
            Poly(cr, {{cx - 20, base - 60},
                      {cx + 20, base - 60},
                      {cx + 34, base - 150},
                      {cx + 14, base - 230},
                      {cx - 14, base - 230},
                      {cx - 34, base - 150}});
        };
        Shape(cr, c1, glass, L(ln, 0.15, 6, 0.5));
        Clipped(cr, glass, [&] {
            // The blobs and the pool at the bottom are wider than the glass in places and depend
            // on the clip for their edges. The outline is stroked again afterwards for that
            // reason.
            Fill(cr, c0, [&] {
                Circle(cr, cx - 8, base - 90, 16);
                Circle(cr, cx + 10, base - 150, 12);
                Circle(cr, cx - 4, base - 200, 9);
                Ellipse(cr, cx, base - 60, 30, 10);
            });
        });
        Stroke(cr, 5 * ln, glass);
        Shape(
            cr, kSteel,
            [&] {
                Poly(cr, {{cx - 14, base - 230},
                          {cx + 14, base - 230},
                          {cx + 8, base - 256},
                          {cx - 8, base - 256}});
            },
            L(ln, 0.2, 4, 0.5));
        return;
    }
    throw std::runtime_error("unknown lamp style '" + a.style + "'");
}

// ---------------------------------------------------------------- plants

void Pot(cairo_t* cr, const std::string& style, double cx, double floor, double pw, double ph, Rgb c0, Rgb c2,
         double ln) {
    // The pot stands on floor and its rim is at floor - ph; pw is the nominal width from which the
    // styles derive their shapes. A name that matches no branch, terracotta included, gets the
    // terracotta pot.
    if (style == "bucket") {
        Shape(
            cr, c0,
            [&] {
                Poly(cr, {{cx - pw / 2, floor - ph},
                          {cx + pw / 2, floor - ph},
                          {cx + pw * 0.4, floor},
                          {cx - pw * 0.4, floor}});
            },
            L(ln, 0.22, 7, 0.5));
        // Going backwards from 0 to pi, cairo lowers the end to -pi, so the handle passes over the
        // top and arches above the rim from corner to corner.
        Stroke(
            cr, 5 * ln, [&] { cairo_arc_negative(cr, cx, floor - ph, pw * 0.5, 0, M_PI); }, Darker(c0, 0.3));
        for (double y : {0.25, 0.75})
            Stroke(
                cr, 4,
                [&] {
                    cairo_move_to(cr, cx - pw * 0.47, floor - ph * (1 - y));
                    cairo_line_to(cr, cx + pw * 0.47, floor - ph * (1 - y));
                },
                Darker(c0, 0.2));
    } else if (style == "barrel") {
        // The half width grows from 0.42 at both ends to 0.5 at mid height, which gives the barrel
        // its belly.
        const PathFn b = [&] {
            Smooth(cr,
                   {{cx - pw * 0.42, floor - ph},
                    {cx + pw * 0.42, floor - ph},
                    {cx + pw * 0.5, floor - ph * 0.5},
                    {cx + pw * 0.42, floor},
                    {cx - pw * 0.42, floor},
                    {cx - pw * 0.5, floor - ph * 0.5}},
                   true, 0.6);
        };
        Shape(cr, c0, b, L(ln, 0.22, 8));
        // Staves and hoops are straight and run past the curved sides; the clip bends their ends
        // to the barrel. Four lines divide the width into five staves, and the hoops lie at 20 and
        // 80 percent of the height.
        Clipped(cr, b, [&] {
            for (int i = 1; i < 5; ++i)
                Stroke(
                    cr, 3,
                    [&] {
                        cairo_move_to(cr, cx - pw * 0.5 + i * pw / 5, floor - ph);
                        cairo_line_to(cr, cx - pw * 0.5 + i * pw / 5, floor);
                    },
                    Darker(c0, 0.3));
            for (double y : {0.2, 0.8})
                Fill(cr, c2, [&] { cairo_rectangle(cr, cx - pw, floor - ph * (1 - y) - 7, 2 * pw, 14); });
        });
        Stroke(cr, 5 * ln, b);
    } else if (style == "neon") {
        Glow(
            cr, [&] { RoundRect(cr, cx - pw / 2, floor - ph, pw, ph, 14); }, c2, 6, 20, 0.5);
        // Covers the inside of the glow with the same rectangle, leaving the halo around the pot.
        Shape(
            cr, c0, [&] { RoundRect(cr, cx - pw / 2, floor - ph, pw, ph, 14); }, L(ln, 0.22, 7));
        Stroke(
            cr, 5,
            [&] {
                cairo_move_to(cr, cx - pw / 2 + 10, floor - ph * 0.55);
                cairo_line_to(cr, cx + pw / 2 - 10, floor - ph * 0.55);
            },
            c2);
    } else if (style == "tray") {
        Shape(
            cr, c0, [&] { RoundRect(cr, cx - pw / 2, floor - ph, pw, ph, 8); }, L(ln, 0.22, 6, 0.4));
        for (double x : {cx - pw * 0.35, cx + pw * 0.35})
            Shape(
                cr, Darker(c0, 0.3), [&] { cairo_rectangle(cr, x - 10, floor - 6, 20, 6); },
                L(ln * 0.6, 0, 0));
    } else {  // terracotta / round
        const bool round = style == "round";
        if (round)
            Shape(
                cr, c0,
                [&] {
                    Smooth(cr,
                           {{cx - pw * 0.45, floor - ph},
                            {cx + pw * 0.45, floor - ph},
                            {cx + pw * 0.52, floor - ph * 0.45},
                            {cx + pw * 0.3, floor},
                            {cx - pw * 0.3, floor},
                            {cx - pw * 0.52, floor - ph * 0.45}},
                           true, 0.6);
                },
                L(ln, 0.22, 8, 0.4));
        else
            Shape(
                cr, c0,
                [&] {
                    // The body starts at 80 percent of the height, and the rim drawn next reaches
                    // down to 76 percent. With a height of 130 they overlap by about 5, so the
                    // seam stays hidden.
                    Poly(cr, {{cx - pw * 0.42, floor - ph * 0.8},
                              {cx + pw * 0.42, floor - ph * 0.8},
                              {cx + pw * 0.32, floor},
                              {cx - pw * 0.32, floor}});
                },
                L(ln, 0.22, 8, 0.3));
        if (!round)
            Shape(
                cr, c0, [&] { RoundRect(cr, cx - pw / 2, floor - ph, pw, ph * 0.24, 6); },
                L(ln, 0.18, 5, 0.3));
        Stroke(
            cr, 5,
            [&] {
                cairo_move_to(cr, cx - pw * 0.38, floor - ph * 0.5);
                cairo_line_to(cr, cx + pw * 0.38, floor - ph * 0.5);
            },
            c2);
    }
}

void Leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c, double ln,
          bool split = false) {
    // The vector (nx, ny) stands at right angles to the leaf and has the length width. The two
    // ends must differ, because len divides. For a leaf from (0, 0) to (100, 0) with width 26 it
    // is (0, 26). The edges are curves pulled towards it, so they bulge less: about 17.5 to either
    // side at the middle.
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy), nx = -dy / len * width,
                 ny = dx / len * width;
    const PathFn leaf = [&] {
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 + dx * 0.3 + nx, y0 + dy * 0.3 + ny, x0 + dx * 0.8 + nx * 0.8,
                       y0 + dy * 0.8 + ny * 0.8, x1, y1);
        cairo_curve_to(cr, x0 + dx * 0.8 - nx * 0.8, y0 + dy * 0.8 - ny * 0.8, x0 + dx * 0.3 - nx,
                       y0 + dy * 0.3 - ny, x0, y0);
        cairo_close_path(cr);
    };
    Shape(cr, c, leaf, L(ln, 0.2, 5, 0.3));
    // The vein stops at 85 percent of the length so that it doesn't run into the pointed tip.
    Stroke(
        cr, 2.5,
        [&] {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x0 + dx * 0.85, y0 + dy * 0.85);
        },
        Darker(c, 0.35));
    if (split)
        for (int i = 1; i <= 3; ++i) {
            // The cuts come in pairs at a quarter, half and three quarters of the leaf. Their
            // outer ends are 6 percent further along than the inner ones, so they lean towards the
            // tip like the ribs of the leaf.
            const double t = 0.25 * i;
            for (double s : {-1.0, 1.0})
                Stroke(
                    cr, 5 * ln,
                    [&] {
                        cairo_move_to(cr, x0 + dx * t + nx * s * 0.3, y0 + dy * t + ny * s * 0.3);
                        cairo_line_to(cr, x0 + dx * (t + 0.06) + nx * s * 1.2,
                                      y0 + dy * (t + 0.06) + ny * s * 1.2);
                    },
                    kInk);
        }
}

void DrawPlant(cairo_t* cr, const ItemArt& a, double w, double h, double ln) {
    const Rgb pot = C(a, 0), leaf = C(a, 1), acc = C(a, 2);
    const double floor = h - 4, cx = w / 2;
    // For plants the motif field names the pot, not a picture; when empty it means terracotta.
    const std::string potStyle = a.motif.empty() ? "terracotta" : a.motif;
    // The bonsai sits in a wide, flat pot, 240 by 50 on its 300 wide canvas; the other plants get
    // half the canvas width and a height of 130. The rim at top is the origin for the plant's
    // measurements.
    const double pw = a.style == "bonsai" ? w * 0.8 : w * 0.5, ph = a.style == "bonsai" ? 50 : 130;
    const double top = floor - ph;
    if (a.style == "monstera") {
        // The angles are negative because y points down, and they fan from left to right over the
        // pot. Stems alternate between 200 and 260 in length. A stem is drawn about halfway and
        // the leaf takes over from there, so the stem end lies where the leaf is narrow.
        const double ang[] = {-2.6, -2.2, -1.8, -1.35, -0.95, -0.55};
        for (int i = 0; i < 6; ++i) {
            const double len = 200 + (i % 2) * 60;
            const double x1 = cx + std::cos(ang[i]) * len, y1 = top + 10 + std::sin(ang[i]) * len;
            Stroke(cr, 5 * ln + 5, [&] {
                cairo_move_to(cr, cx, top + 10);
                cairo_line_to(cr, (cx + x1) / 2, (top + y1) / 2);
            });
            Stroke(
                cr, 5,
                [&] {
                    cairo_move_to(cr, cx, top + 10);
                    cairo_line_to(cr, (cx + x1) / 2, (top + y1) / 2);
                },
                Darker(leaf, 0.2));
            Leaf(cr, (cx + x1) / 2, (top + y1) / 2, x1, y1, 48, i % 2 ? leaf : Lighter(leaf, 0.12), ln, true);
        }
    } else if (a.style == "cactus") {
        const PathFn body = [&] {
            // The trunk and both arms are overlapping capsules in one path. The winding rule is
            // set explicitly because an even-odd fill would punch holes where they overlap; the
            // save and restore around it give the caller's rule back.
            Capsule(cr, cx, top + 10, cx, top - 230, 34, 34);
            Capsule(cr, cx - 34, top - 90, cx - 72, top - 110, 16, 16);
            Capsule(cr, cx - 72, top - 110, cx - 72, top - 170, 16, 16);
            Capsule(cr, cx + 34, top - 130, cx + 66, top - 140, 14, 14);
            Capsule(cr, cx + 66, top - 140, cx + 66, top - 200, 14, 14);
        };
        cairo_save(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        Shape(cr, leaf, body, L(ln, 0.22, 8, 0.3));
        cairo_restore(cr);
        for (double x : {cx - 12.0, cx + 12})
            Stroke(
                cr, 3,
                [&] {
                    cairo_move_to(cr, x, top);
                    cairo_line_to(cr, x, top - 240);
                },
                Darker(leaf, 0.25));
        // A fixed seed gives the same sequence on each run, so the spines don't jump about when
        // the art is built again.
        Rng r(3);
        for (int i = 0; i < 18; ++i)
            Fill(cr, kCream, [&] { Circle(cr, cx + r.Uniform(-26, 26), top - r.Uniform(10, 240), 2.5); });
        // The flower sits at the crown: the trunk's rounded top reaches top - 264, and the flower
        // is centred 2 below that.
        Shape(
            cr, acc, [&] { Star(cr, cx, top - 262, 16, 7, 6); }, L(ln * 0.8, 0.1, 3));
    } else if (a.style == "snake") {
        // The two arrays are read together, one offset and one height per blade, and the loop
        // count of 5 must match them. Blade tips lean outwards by 0.15 of the offset, so the
        // first, at -44, ends at about -51, while the middle one stays upright.
        const double xs[] = {-44, -22, 0, 22, 44}, hs[] = {200, 290, 330, 260, 180};
        for (int i = 0; i < 5; ++i) {
            const double x = cx + xs[i];
            const PathFn blade = [&] {
                cairo_move_to(cr, x - 18, top + 10);
                cairo_curve_to(cr, x - 24, top - hs[i] * 0.5, x - 8, top - hs[i] * 0.9, x + xs[i] * 0.15,
                               top - hs[i]);
                cairo_curve_to(cr, x + 10, top - hs[i] * 0.9, x + 22, top - hs[i] * 0.5, x + 18, top + 10);
                cairo_close_path(cr);
            };
            Shape(cr, i % 2 ? leaf : Darker(leaf, 0.1), blade, L(ln, 0.2, 5));
            Clipped(cr, blade, [&] {
                // The marks are 40 wide, as wide as a blade's foot or wider than its upper part,
                // and are cut to shape by the clip. The loop stops at the blade's own height.
                for (double y = top - 20; y > top - hs[i]; y -= 34)
                    Stroke(
                        cr, 4,
                        [&] {
                            cairo_move_to(cr, x - 20, y);
                            cairo_curve_to(cr, x - 6, y - 10, x + 6, y + 6, x + 20, y - 4);
                        },
                        Lighter(leaf, 0.35), 0.8);
            });
            // The pale edge follows the right side of the blade only. It repeats that curve 2
            // further in and meets it at the tip, so it must change along with the blade.
            Stroke(
                cr, 4 * ln,
                [&] {
                    cairo_move_to(cr, x + 16, top + 10);
                    cairo_curve_to(cr, x + 20, top - hs[i] * 0.5, x + 8, top - hs[i] * 0.9, x + xs[i] * 0.15,
                                   top - hs[i]);
                },
                Hex("#e8d86a"), 0.9);
        }
    } else if (a.style == "fern") {
        for (int i = 0; i < 9; ++i) {
            // Nine fronds spread evenly from 0.25 radians above the left horizontal to the same on
            // the right; the fifth points straight up. Where the cosine exceeds 0.7, which is the
            // two outermost on each side, the tip hangs 70 lower.
            const double t = -M_PI + 0.25 + i * (M_PI - 0.5) / 8;
            const double x1 = cx + std::cos(t) * 190,
                         y1 = top + 30 + std::sin(t) * 200 + (std::abs(std::cos(t)) > 0.7 ? 70 : 0);
            const double mx = cx + std::cos(t) * 110, my = top + std::sin(t) * 170;
            // Both control points are the same, which pulls the frond into a strong bend near
            // them. The leaflets below are computed from this very curve.
            Stroke(cr, 4 * ln + 3, [&] {
                cairo_move_to(cr, cx, top + 8);
                cairo_curve_to(cr, mx, my, mx, my, x1, y1);
            });
            Stroke(
                cr, 4,
                [&] {
                    cairo_move_to(cr, cx, top + 8);
                    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
                },
                Darker(leaf, 0.2));
            for (int k = 1; k <= 6; ++k) {
                // Leaflets are placed by evaluating the cubic at sevenths, leaving out both ends.
                // The formula has to use the start, control and end points of the stroke above, or
                // the leaflets would leave the stem. They shrink towards the tip, from about 15 to
                // 9 in half width.
                const double s = k / 7.0, u = 1 - s;
                const double px = u * u * u * cx + 3 * u * u * s * mx + 3 * u * s * s * mx + s * s * s * x1;
                const double py =
                    u * u * u * (top + 8) + 3 * u * u * s * my + 3 * u * s * s * my + s * s * s * y1;
                Shape(
                    cr, k % 2 ? leaf : Lighter(leaf, 0.12),
                    [&] { Ellipse(cr, px, py, 16 * (1 - s * 0.5), 9 * (1 - s * 0.5)); }, L(ln * 0.6, 0.1, 3));
            }
        }
    } else if (a.style == "palm") {
        const PathFn trunk = [&] {
            cairo_move_to(cr, cx - 16, top + 6);
            cairo_curve_to(cr, cx - 20, top - 120, cx + 4, top - 220, cx + 10, top - 300);
            cairo_line_to(cr, cx + 28, top - 296);
            cairo_curve_to(cr, cx + 22, top - 220, cx + 10, top - 110, cx + 16, top + 6);
            cairo_close_path(cr);
        };
        Shape(cr, Hex("#9a6a3a"), trunk, L(ln, 0.22, 6));
        Clipped(cr, trunk, [&] {
            // The rings are wider than the trunk and slope up by 8; the clip trims them to the
            // curved bark.
            for (double y = top - 10; y > top - 300; y -= 22)
                Stroke(
                    cr, 3,
                    [&] {
                        cairo_move_to(cr, cx - 30, y);
                        cairo_line_to(cr, cx + 40, y - 8);
                    },
                    Hex("#6b4226"));
        });
        // The crown is the middle of the trunk's upper end, which spans cx + 10 to cx + 28. The
        // leaves are drawn after the trunk, so their bases hide the cut.
        const double tx = cx + 18, ty = top - 300;
        const double ang[] = {-3.0, -2.5, -2.0, -1.2, -0.6, -0.15, 0.35, 2.8};
        for (int i = 0; i < 8; ++i) {
            // The fronds spread wider than they rise, 150 against 110, and the added 50 lets all
            // tips sag. At angle -1.2 the tip is about 52 above the crown instead of 102.
            const double x1 = tx + std::cos(ang[i]) * 150, y1 = ty + std::sin(ang[i]) * 110 + 50;
            Leaf(cr, tx, ty, x1, y1, 26, i % 2 ? leaf : Lighter(leaf, 0.15), ln, false);
        }
    } else if (a.style == "bonsai") {
        const PathFn trunk = [&] {
            // The trunk is an S: the left edge is drawn upwards and the right edge back down, with
            // control points on opposite sides, so the two edges cross over in sway rather than in
            // step. It starts 4 below the rim, behind the pot.
            cairo_move_to(cr, cx - 20, top + 4);
            cairo_curve_to(cr, cx - 60, top - 60, cx + 40, top - 80, cx - 10, top - 150);
            cairo_line_to(cr, cx + 6, top - 150);
            cairo_curve_to(cr, cx + 60, top - 80, cx - 30, top - 60, cx + 20, top + 4);
            cairo_close_path(cr);
        };
        Shape(cr, Hex("#7a4a2a"), trunk, L(ln, 0.2, 5));
        const Pt clouds[] = {
            {cx - 70, top - 150}, {cx + 20, top - 180}, {cx + 90, top - 120}, {cx - 10, top - 110}};
        // The leaf pads are painted in array order, later ones in front. Each reaches about 50 to
        // the left and right of its point, which keeps the outermost pad inside the 300 wide
        // canvas.
        for (const Pt& p : clouds)
            Shape(
                cr, leaf,
                [&] {
                    Smooth(cr, {{p.x - 50, p.y},
                                {p.x - 30, p.y - 28},
                                {p.x + 10, p.y - 34},
                                {p.x + 48, p.y - 14},
                                {p.x + 40, p.y + 12},
                                {p.x - 36, p.y + 14}});
                },
                L(ln, 0.2, 6, 0.3));
    } else {
        throw std::runtime_error("unknown plant style '" + a.style + "'");
    }
    // The pot comes after the plant because stems and trunks start up to 10 below the rim and
    // would otherwise hang in front of it. The soil follows last and covers the line where they
    // meet.
    Pot(cr, potStyle, cx, floor, pw, ph, pot, acc, ln);
    Fill(cr, Hex("#4a3020"), [&] { Ellipse(cr, cx, top + 4, pw * 0.42, 8); });
}

// ---------------------------------------------------------------- seating

void DrawSofa(cairo_t* cr, const ItemArt& a, double w, double h, double ln) {
    const Rgb c0 = C(a, 0), c1 = C(a, 1), c2 = C(a, 2);
    const double floor = h - 4;
    if (a.style == "bench") {
        // Painted from the back: legs, slats, the uprights across the slats, then the seat, which
        // hides the tops of the legs and the lower ends of the uprights. The cushions overlap the
        // seat by a few units, so they seem to rest on it.
        for (double x : {50.0, w - 50})
            Shape(
                cr, Darker(c0, 0.15), [&] { RoundRect(cr, x - 12, floor - 120, 24, 118, 5); }, L(ln));
        for (int i = 0; i < 3; ++i)
            Shape(
                cr, c0, [&] { RoundRect(cr, 20, floor - 250 + i * 40, w - 40, 28, 8); }, L(ln, 0.2, 5, 0.3));
        for (double x : {60.0, w - 60})
            Shape(
                cr, Darker(c0, 0.15), [&] { RoundRect(cr, x - 10, floor - 260, 20, 150, 5); }, L(ln));
        Shape(
            cr, c0, [&] { RoundRect(cr, 10, floor - 130, w - 20, 34, 8); }, L(ln, 0.22, 6, 0.3));
        Shape(
            cr, c1, [&] { RoundRect(cr, 70, floor - 164, 150, 38, 16); }, L(ln, 0.2, 6, 0.4));
        Shape(
            cr, c2, [&] { RoundRect(cr, w - 190, floor - 200, 80, 74, 20); }, L(ln, 0.2, 6, 0.4));
        return;
    }
    if (a.style == "beanbag") {
        Shape(
            cr, c0,
            [&] {
                // The left bag is measured from the left edge and the right one from w, so a wider
                // canvas only widens the gap. The box drawn last stands in front of both.
                Smooth(cr, {{30, floor - 10},
                            {20, floor - 110},
                            {90, floor - 190},
                            {170, floor - 150},
                            {210, floor - 60},
                            {180, floor - 6}});
            },
            L(ln, 0.25, 10, 0.4));
        Shape(
            cr, c1,
            [&] {
                Smooth(cr, {{w - 220, floor - 6},
                            {w - 240, floor - 90},
                            {w - 170, floor - 170},
                            {w - 70, floor - 140},
                            {w - 30, floor - 50},
                            {w - 60, floor - 4}});
            },
            L(ln, 0.25, 10, 0.4));
        Shape(
            cr, c2, [&] { RoundRect(cr, w / 2 - 60, floor - 70, 120, 66, 10); }, L(ln, 0.2, 6));
        return;
    }
    if (a.style == "crate") {
        for (int i = 0; i < 2; ++i) {
            // On the 540 wide canvas the crates are 240 wide and start at 20 and 280. Two lines at
            // multiples of 42 cut the height of 126 into three planks.
            const double x = 20 + i * (w / 2 - 10);
            const PathFn crate = [&] { cairo_rectangle(cr, x, floor - 130, w / 2 - 30, 126); };
            Shape(cr, c0, crate, L(ln, 0.22, 8));
            for (int k = 1; k < 3; ++k)
                Stroke(
                    cr, 3,
                    [&] {
                        cairo_move_to(cr, x, floor - 130 + k * 42);
                        cairo_line_to(cr, x + w / 2 - 30, floor - 130 + k * 42);
                    },
                    Darker(c0, 0.3));
            Stroke(cr, 5 * ln, crate);
        }
        // The cushion hangs 6 over the upper edges of the crates and bridges the gap between them.
        // Its stripes are full height rectangles that the clip cuts to the rounded shape, hence
        // the second outline.
        const PathFn cushion = [&] { RoundRect(cr, 10, floor - 170, w - 20, 46, 20); };
        Shape(cr, c1, cushion, L(ln, 0.2, 6, 0.3));
        Clipped(cr, cushion, [&] {
            for (double x = 10; x < w; x += 60) Fill(cr, c2, [&] { cairo_rectangle(cr, x, 0, 24, h); });
        });
        Stroke(cr, 5 * ln, cushion);
        Shape(
            cr, c2, [&] { RoundRect(cr, 40, floor - 250, 100, 90, 24); }, L(ln, 0.2, 6, 0.4));
        return;
    }
    if (a.style == "booth") {
        // The back ends at floor - 120, behind the seat that begins at floor - 150, so its lower
        // corners never show.
        const PathFn back = [&] { RoundRect(cr, 30, 20, w - 60, floor - 140, 40); };
        Shape(cr, c0, back, L(ln, 0.22, 8, 0.3));
        Clipped(cr, back, [&] {
            for (double x = 70; x < w - 40; x += 56)
                Stroke(
                    cr, 4,
                    [&] {
                        cairo_move_to(cr, x, 30);
                        cairo_line_to(cr, x, floor - 130);
                    },
                    Darker(c0, 0.25));
            // Painted after the upright seams so that the coloured band runs across them unbroken.
            Fill(cr, c2, [&] { cairo_rectangle(cr, 0, 60, w, 26); });
        });
        Stroke(cr, 5 * ln, back);
        Shape(
            cr, c1, [&] { RoundRect(cr, 20, 12, w - 40, 20, 10); }, L(ln, 0.2, 4, 0.6));
        Shape(
            cr, c0, [&] { RoundRect(cr, 16, floor - 150, w - 32, 70, 26); }, L(ln, 0.22, 8, 0.3));
        Shape(
            cr, Darker(c0, 0.3), [&] { RoundRect(cr, 26, floor - 84, w - 52, 80, 8); }, L(ln, 0.2, 6));
        // This trim spans floor - 92 to floor - 78 and hides the place where the seat, ending at
        // floor - 80, overlaps the base.
        Shape(
            cr, c1, [&] { RoundRect(cr, 20, floor - 92, w - 40, 14, 6); }, L(ln, 0.2, 3, 0.6));
        return;
    }
    const bool chester = a.style == "chesterfield";
    // The two remaining styles share the code below, and any other name is refused before
    // something is painted.
    if (!chester && a.style != "sofa") throw std::runtime_error("unknown sofa style '" + a.style + "'");
    for (double x : {60.0, w - 60})
        Shape(
            cr, c1,
            [&] {
                Poly(cr, {{x - 12, floor - 40}, {x + 12, floor - 40}, {x + 8, floor}, {x - 8, floor}});
            },
            L(ln));
    // The chesterfield's back starts 10 lower and has tighter corners, but both versions end at
    // floor - 80, since the start and height differ by the same 10. That edge lies behind the seat
    // cushions.
    const PathFn back = [&] {
        RoundRect(cr, 40, chester ? 40 : 30, w - 80, floor - (chester ? 120 : 110), chester ? 20 : 36);
    };
    Shape(cr, c0, back, L(ln, 0.22, 8, 0.3));
    if (chester)
        Clipped(cr, back, [&] {
            // Odd rows are shifted by 30, half the spacing of the buttons, so that buttons sit
            // between those of the row above. The folds rise from a button to both sides, and
            // together they suggest the diamond pattern of tufting. The clip keeps them on the
            // back.
            for (int r = 0; r < 3; ++r)
                for (double x = 70 + (r % 2) * 30; x < w - 60; x += 60) {
                    const double y = 70 + r * 40;
                    Stroke(
                        cr, 3,
                        [&] {
                            cairo_move_to(cr, x - 30, y - 20);
                            cairo_line_to(cr, x, y);
                            cairo_line_to(cr, x + 30, y - 20);
                        },
                        Darker(c0, 0.3), 0.7);
                    Fill(cr, Darker(c0, 0.35), [&] { Circle(cr, x, y, 4); });
                }
        });
    // The two cushions share the width between the arms equally: with w = 560 they are 200 wide
    // and meet at 280. The rail painted next covers their lower edge.
    for (int i = 0; i < 2; ++i)
        Shape(
            cr, Lighter(c0, 0.06),
            [&] { RoundRect(cr, 80 + i * (w - 160) / 2, floor - 130, (w - 160) / 2, 76, 18); },
            L(ln, 0.2, 6, 0.35));
    Shape(
        cr, Darker(c0, 0.08), [&] { RoundRect(cr, 70, floor - 64, w - 140, 30, 8); }, L(ln, 0.2, 5));
    // The arms follow the cushions so that they overlap the outer ends. On the chesterfield a
    // circle of radius 42 joins the arm in one path, which gives the rolled top.
    for (double x : {14.0, w - 94}) {
        if (chester)
            Shape(
                cr, c0,
                [&] {
                    RoundRect(cr, x, floor - 190, 80, 160, 30);
                    Circle(cr, x + 40, floor - 186, 42);
                },
                L(ln, 0.22, 8, 0.35));
        else
            Shape(
                cr, c0, [&] { RoundRect(cr, x, floor - 170, 80, 140, 30); }, L(ln, 0.22, 8, 0.35));
    }
    Shape(
        cr, c2, [&] { RoundRect(cr, 110, floor - 196, 86, 74, 22); }, L(ln, 0.2, 6, 0.4));
}

}  // namespace

// The kind is required, and a missing one makes at() throw; style and motif default to empty
// strings. Only the kind is validated here. A wrong style or motif shows up when the piece is
// drawn, if that branch checks it.
ItemArt ReadItemArt(const nlohmann::json& j) {
    ItemArt a;
    a.kind = j.at("kind").get<std::string>();
    a.style = j.value("style", "");
    a.motif = j.value("motif", "");
    for (const auto& c : j.value("colors", nlohmann::json::array()))
        a.colors.push_back(Hex(c.get<std::string>()));
    if (a.colors.empty()) a.colors.push_back(kWood);
    // Fills the palette up to the three entries the draw functions read. No colours gives wood, a
    // lighter wood and a darker wood; one colour gets a lighter and a darker relative; two get a
    // third darkened from the first. Extra colours are kept, though the drawing code here doesn't
    // read them.
    while (a.colors.size() < 3)
        a.colors.push_back(a.colors.size() == 1 ? Lighter(a.colors[0], 0.4) : Darker(a.colors[0], 0.35));
    static const std::set<std::string> kinds = {"rug", "station", "wallart", "lamp", "plant", "sofa"};
    if (!kinds.count(a.kind)) throw std::runtime_error("unknown art kind '" + a.kind + "'");
    return a;
}

// These sizes belong to the drawings: many offsets in the draw functions are absolute and were
// fitted to them, so a new size needs a look at the matching branch. Unknown styles get the kind's
// fallback size without an error.
void ItemSize(const ItemArt& a, int& w, int& h) {
    if (a.kind == "rug") {
        if (a.style == "round" || a.style == "rope")
            w = h = 440;
        else if (a.style == "star")
            w = h = 460;
        else
            w = 560, h = 380;
    } else if (a.kind == "station") {
        w = 480, h = a.style == "console" ? 420 : 420;
    } else if (a.kind == "wallart") {
        if (a.style == "poster")
            w = 260, h = 340;
        else if (a.style == "mirror")
            w = 260, h = 340;
        else if (a.style == "neonsign")
            w = 340, h = 280;
        else if (a.style == "shelf")
            w = 380, h = 240;
        else if (a.style == "clock")
            w = h = 220;
        else
            w = h = 320;  // porthole, wheel, lifering
    } else if (a.kind == "lamp") {
        // Floor and neontube lamps have no test of their own and take the fallback of 200 by 560.
        if (a.style == "arc")
            w = 320, h = 580;
        else if (a.style == "tripod")
            w = 300, h = 560;
        else if (a.style == "lava")
            w = 160, h = 420;
        else if (a.style == "lantern")
            w = 200, h = 560;
        else
            w = 200, h = 560;
    } else if (a.kind == "plant") {
        // Monstera, snake plant and fern share the last size; it is the widest, because their
        // leaves spread sideways.
        if (a.style == "palm")
            w = 340, h = 540;
        else if (a.style == "bonsai")
            w = 300, h = 300;
        else if (a.style == "cactus")
            w = 240, h = 440;
        else
            w = 380, h = 480;
    } else {  // sofa
        // The fallback covers the sofa, chesterfield and booth styles.
        if (a.style == "beanbag")
            w = 480, h = 240;
        else if (a.style == "bench" || a.style == "crate")
            w = 540, h = 280;
        else
            w = 560, h = 330;
    }
}

// Draws from the current origin in the units of ItemSize, so a caller that wants another place or
// scale sets the transform first. The save and restore keep changes to the cairo state from
// reaching the caller.
void DrawItem(cairo_t* cr, const ItemArt& a, double line) {
    int w = 0, h = 0;
    ItemSize(a, w, h);
    cairo_save(cr);
    // The last branch takes any kind not named before it. ReadItemArt admits six kinds, so for art
    // that came through it this can only be a sofa.
    if (a.kind == "rug")
        DrawRug(cr, a, w, h, line);
    else if (a.kind == "station")
        DrawStation(cr, a, w, h, line);
    else if (a.kind == "wallart")
        DrawWallArt(cr, a, w, h, line);
    else if (a.kind == "lamp")
        DrawLamp(cr, a, w, h, line);
    else if (a.kind == "plant")
        DrawPlant(cr, a, w, h, line);
    else
        DrawSofa(cr, a, w, h, line);
    cairo_restore(cr);
}

}  // namespace art
