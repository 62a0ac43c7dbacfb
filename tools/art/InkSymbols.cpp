// Shapes that tell the twelve ink colours apart without their colour: one cream shape with an
// ink outline per swatch (UI/Symbols/ink_<index>, in the colour selector's order), drawn over
// the swatch on the drawing screen and beside the colours in the score breakdown. Also the
// breakdown's legend tiles (UI/Breakdown/<class>), patterned as its overlay is: matched lined,
// spilled striped, missed dotted, so they differ in more than colour too.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tools/art/Art.h"
#include "tools/art/Paint.h"

namespace art {

namespace {

constexpr int kSize = 64;
constexpr double kC = kSize / 2.0;
constexpr double kR = 21;  // the shapes' reach from the centre

std::vector<Pt> Regular(int sides, double r, double rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < sides; ++i) {
        const double a = rotation + 2 * M_PI * i / sides;
        pts.push_back({kC + r * std::cos(a), kC + r * std::sin(a)});
    }
    return pts;
}

// Index = the colour selector's index: black, blue, red, purple, yellow, grey, green, white,
// aqua, orange, pink, brown.
void SymbolPath(cairo_t* cr, int index) {
    switch (index) {
        case 0:
            Circle(cr, kC, kC, kR * 0.9);
            break;
        case 1:
            RoundRect(cr, kC - kR * 0.8, kC - kR * 0.8, kR * 1.6, kR * 1.6, 3);
            break;
        case 2:  // triangle, point up (y-down space)
            Poly(cr, Regular(3, kR, -M_PI / 2));
            break;
        case 3:
            Poly(cr, Regular(4, kR, -M_PI / 2));
            break;
        case 4:
            Star(cr, kC, kC, kR, kR * 0.45);
            break;
        case 5:  // plus
            Poly(cr, {{kC - 6, kC - kR},
                      {kC + 6, kC - kR},
                      {kC + 6, kC - 6},
                      {kC + kR, kC - 6},
                      {kC + kR, kC + 6},
                      {kC + 6, kC + 6},
                      {kC + 6, kC + kR},
                      {kC - 6, kC + kR},
                      {kC - 6, kC + 6},
                      {kC - kR, kC + 6},
                      {kC - kR, kC - 6},
                      {kC - 6, kC - 6}});
            break;
        case 6:  // triangle, point down
            Poly(cr, Regular(3, kR, M_PI / 2));
            break;
        case 7:  // ring
            cairo_new_sub_path(cr);
            cairo_arc(cr, kC, kC, kR * 0.9, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, kC, kC, kR * 0.42, 2 * M_PI, 0);
            break;
        case 8:
            Poly(cr, Regular(6, kR, 0));
            break;
        case 9: {  // a diagonal cross
            const double a = kR * 0.78, w = 5.5;
            Poly(cr, {{kC - a, kC - a + w},
                      {kC - a + w, kC - a},
                      {kC, kC - w},
                      {kC + a - w, kC - a},
                      {kC + a, kC - a + w},
                      {kC + w, kC},
                      {kC + a, kC + a - w},
                      {kC + a - w, kC + a},
                      {kC, kC + w},
                      {kC - a + w, kC + a},
                      {kC - a, kC + a - w},
                      {kC - w, kC}});
            break;
        }
        case 10:
            Heart(cr, kC, kC + 1, kR * 0.95);
            break;
        default:  // half disc, flat side down
            cairo_new_sub_path(cr);
            cairo_arc(cr, kC, kC + 8, kR, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            break;
    }
}

}  // namespace

void QueueInkSymbols(Context& ctx) {
    for (int i = 0; i < 12; ++i) {
        ctx.jobs->Add("ink symbol " + std::to_string(i), [&ctx, i] {
            auto c = std::make_shared<Canvas>(kSize, kSize);
            cairo_t* cr = c->cr();
            const PathFn path = [cr, i] { SymbolPath(cr, i); };
            Stroke(cr, 9, path, kInk);  // a dark rim that reads on the white and yellow swatches
            Fill(cr, kCream, path);
            c->Save(PngPath(ctx.out, "UI/Symbols/ink_" + std::to_string(i)));
            ctx.contact->Add("icons", 1100 + i, "ink " + std::to_string(i), c);
        });
    }
    // The legend's tiles: white patterns the legend tints with the overlay's colours.
    struct Tile {
        const char* name;
        int pattern;  // 0 level lines, 1 stripes, 2 dots
    };
    for (const Tile tile : {Tile{"matched", 0}, Tile{"spilled", 1}, Tile{"missed", 2}}) {
        ctx.jobs->Add(std::string("breakdown ") + tile.name, [&ctx, tile] {
            auto c = std::make_shared<Canvas>(kSize, kSize);
            cairo_t* cr = c->cr();
            const PathFn box = [cr] { RoundRect(cr, 4, 4, kSize - 8, kSize - 8, 10); };
            Clipped(cr, box, [&] {
                SetColor(cr, kWhite);
                if (tile.pattern == 0) {
                    for (int y = 4; y < kSize; y += 14) cairo_rectangle(cr, 0, y, kSize, 5);
                    cairo_fill(cr);
                } else if (tile.pattern == 1) {
                    for (int k = -kSize; k < kSize; k += 12) {
                        cairo_move_to(cr, k, kSize);
                        cairo_line_to(cr, k + kSize, 0);
                    }
                    cairo_set_line_width(cr, 6);
                    cairo_stroke(cr);
                } else {
                    for (int y = 6; y < kSize; y += 12)
                        for (int x = 6 + (y / 12 % 2) * 6; x < kSize; x += 12) Circle(cr, x, y, 3.5);
                    cairo_fill(cr);
                }
            });
            Stroke(cr, 3, box, kWhite);
            c->Save(PngPath(ctx.out, std::string("UI/Breakdown/") + tile.name));
            ctx.contact->Add("icons", 1120, tile.name, c);
        });
    }
}

}  // namespace art
