// Interface art: counters' icons, button glyphs, button and panel backgrounds, the speech bubble,
// the idle-hint hand, the gun's hold ring, pop-up pictures (gift box, tip jar, VIP crown),
// particles and the splash background. UI/ui.json lists them with the data a screen needs
// (nine-slice borders, the hand's fingertip).
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/art/Art.h"
#include "tools/art/Furniture.h"

namespace art {

namespace {

using nlohmann::json;

const Look kGlyph{.line = 7, .shade = 0.12, .shadeDx = 6, .shadeDy = 6, .highlight = 0, .highlightWidth = 4};
const Look kBold{
    .line = 7, .shade = 0.22, .shadeDx = 8, .shadeDy = 8, .highlight = 0.55, .highlightWidth = 6};

// A cream glyph with an ink outline and a soft drop shadow, readable on pink, teal and charcoal.
void Glyph(cairo_t* cr, const PathFn& path, Rgb fill = kCream) {
    // The shadow is the path itself, filled and stroked 5 units lower at 0.35 opacity, with the
    // shift undone before the face is drawn. path therefore runs several times per call and must
    // lay down the same outline each time.
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    Fill(cr, kInk, path, 0.35);
    Stroke(cr, kGlyph.line, path, kInk, 0.35);
    cairo_restore(cr);
    Shape(cr, fill, path, kGlyph);
}

// A bar from a to b with rounded ends, as a fillable path.
void Bar(cairo_t* cr, double ax, double ay, double bx, double by, double r) {
    Capsule(cr, ax, ay, bx, by, r, r);
}

// Adds a toothed rim and a centre hole to the current path without filling it. Each tooth takes
// four of the 32 points, 11.25 degrees apart: two at r, then two at 0.78 r. Starting half a step
// back centres the first tooth on angle 0. With r = 50 the rim steps between 50 and 39.
void Gear(cairo_t* cr, double cx, double cy, double r) {
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * M_PI / (teeth * 2) - M_PI / (teeth * 4);
        const double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.78;
        const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // The new sub-path keeps a line from being drawn from the rim to the hole. The circle runs
    // against the rim's direction, so the winding rule leaves it empty too.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.34, 2 * M_PI, 0);
    cairo_close_path(cr);
}

using Draw = std::function<void(cairo_t*)>;

// A picture waiting to be drawn. name is its path below UI/ and may hold a folder; draw works in
// the pixels of a w x h canvas, y down; the fields of meta are copied into the picture's entry in
// ui.json.
struct Icon {
    std::string name;
    int w, h;
    Draw draw;
    json meta = json::object();
};

// Builds the list and paints nothing. The draw functions run after this function has returned, so
// each one must capture by value or not at all, while the path lambdas inside them may refer to
// their locals. List order becomes the order in ui.json and the number each picture gets on the
// contact sheet.
std::vector<Icon> Icons() {
    std::vector<Icon> v;
    auto add = [&](std::string name, int w, int h, Draw d, json meta = json::object()) {
        v.push_back({std::move(name), w, h, std::move(d), std::move(meta)});
    };

    // ---- counters and rewards
    add("star_full", 128, 128, [](cairo_t* cr) {
        Shape(
            cr, kGold, [&] { Star(cr, 64, 68, 56, 26); }, kBold);
    });
    add("star_empty", 128, 128, [](cairo_t* cr) {
        Shape(cr, Hex("#3a3244"), [&] { Star(cr, 64, 68, 56, 26); },
              {.line = 7, .shade = 0.2, .shadeDx = 6, .shadeDy = 6});
        Stroke(
            cr, 3, [&] { Star(cr, 64, 68, 44, 20); }, Hex("#5a5064"));
    });
    add("coin", 128, 128, [](cairo_t* cr) {
        Shape(
            cr, Hex("#e0a21e"), [&] { Circle(cr, 64, 66, 54); }, kBold);
        Shape(cr, kGold, [&] { Circle(cr, 64, 66, 40); },
              {.line = 4, .shade = 0.1, .shadeDx = 5, .shadeDy = 5});
        Shape(cr, Hex("#fff0b8"), [&] { TextPath(cr, "$", 64, 66, 56); }, {.line = 4, .shade = 0});
    });
    add("cash", 160, 128, [](cairo_t* cr) {
        // Counts down so that the front note, i = 0, is painted last. The back note sits at y 80
        // turned by 0.04, the front one at y 64 turned by -0.12; save and restore keep these moves
        // from adding up.
        for (int i = 2; i >= 0; --i) {
            cairo_save(cr);
            cairo_translate(cr, 80, 64 + i * 8);
            cairo_rotate(cr, -0.12 + i * 0.08);
            Shape(
                cr, Hex("#3fbf6f"), [&] { RoundRect(cr, -66, -34, 132, 68, 10); }, kBold);
            Stroke(
                cr, 3, [&] { RoundRect(cr, -54, -24, 108, 48, 6); }, Hex("#2a8a4e"));
            Shape(cr, Hex("#bff2cf"), [&] { Circle(cr, 0, 0, 17); }, {.line = 3, .shade = 0});
            Shape(cr, Hex("#2a8a4e"), [&] { TextPath(cr, "$", 0, 0, 24); }, {.line = 0, .shade = 0});
            cairo_restore(cr);
        }
    });
    add("video_badge", 112, 80, [](cairo_t* cr) {
        Shape(
            cr, kTeal, [&] { RoundRect(cr, 8, 8, 96, 62, 18); }, kBold);
        Shape(cr, kWhite, [&] { Poly(cr, {{46, 22}, {46, 56}, {74, 39}}); }, {.line = 5, .shade = 0});
    });
    add("vip_crown", 160, 160, [](cairo_t* cr) {
        Shape(
            cr, Hex("#6c3fc4"), [&] { Circle(cr, 80, 80, 72); }, kBold);
        Shape(
            cr, kGold,
            [&] {
                Poly(cr, {{32, 110}, {26, 52}, {56, 78}, {80, 36}, {104, 78}, {134, 52}, {128, 110}});
            },
            kBold);
        Shape(
            cr, kGold, [&] { RoundRect(cr, 30, 104, 100, 20, 6); }, kBold);
        // The balls sit 2 px above the crown's three upper points at (26, 52), (80, 36) and (134,
        // 52); move them together.
        for (double x : {26.0, 80.0, 134.0})
            Shape(cr, kPink, [&] { Circle(cr, x, x == 80 ? 34 : 50, 8); }, {.line = 4, .shade = 0});
        Shape(cr, kTeal, [&] { Circle(cr, 80, 114, 6); }, {.line = 3, .shade = 0});
        Fill(cr, kCream, [&] { TextPath(cr, "VIP", 80, 138, 18); });
    });
    add("gift_box", 256, 256, [](cairo_t* cr) {
        Shape(
            cr, kPink, [&] { RoundRect(cr, 40, 116, 176, 120, 12); }, kBold);
        Shape(
            cr, Hex("#ff7fd0"), [&] { RoundRect(cr, 28, 82, 200, 44, 12); }, kBold);
        Shape(cr, kGold, [&] { cairo_rectangle(cr, 112, 82, 32, 154); },
              {.line = 6, .shade = 0.15, .shadeDx = 5, .shadeDy = 5, .highlight = 0.6});
        // s mirrors the loop about x = 128: its far end lies at 58 for -1 and 198 for 1. The knot
        // painted next covers the place where both loops start.
        for (double s : {-1.0, 1.0})
            Shape(
                cr, kGold,
                [&] {
                    cairo_move_to(cr, 128, 80);
                    cairo_curve_to(cr, 128 + s * 30, 20, 128 + s * 96, 30, 128 + s * 70, 76);
                    cairo_close_path(cr);
                },
                kBold);
        Shape(
            cr, Hex("#e0a21e"), [&] { Circle(cr, 128, 78, 16); }, kBold);
        for (int i = 0; i < 3; ++i)
            Fill(
                cr, kWhite, [&] { Star(cr, 40 + i * 90, 40 + (i % 2) * 24, 9, 3, 4); }, 0.9);
    });
    add("tip_jar", 256, 256, [](cairo_t* cr) {
        // One path serves as the clip, the glass tint and the outline, so contents and glass share
        // the same edge.
        const PathFn jar = [&] {
            Smooth(cr,
                   {{70, 60}, {186, 60}, {200, 110}, {204, 200}, {184, 236}, {72, 236}, {52, 200}, {56, 110}},
                   true, 0.7);
        };
        Clipped(cr, jar, [&] {
            // Three notes to a row, with odd ones raised by 8: i = 4 gives column 1, row 1, so x
            // 104 and y 172.
            for (int i = 0; i < 7; ++i)
                Shape(cr, Hex("#3fbf6f"),
                      [&] { RoundRect(cr, 60 + (i % 3) * 44, 150 + (i / 3) * 22 - (i % 2) * 8, 60, 30, 6); },
                      {.line = 4, .shade = 0.1, .shadeDx = 3, .shadeDy = 3});
            for (int i = 0; i < 5; ++i)
                Shape(cr, kGold, [&] { Ellipse(cr, 80 + i * 24, 208 - (i % 2) * 10, 18, 9); },
                      {.line = 3.5, .shade = 0.1, .shadeDx = 2, .shadeDy = 2});
        });
        // Tinted after the contents, at 0.35, so that they look as if behind glass. The outline
        // comes after both, since either would cover the inner half of it.
        Fill(cr, Hex("#bfe8f0"), jar, 0.35);
        Stroke(cr, 7, jar);
        Fill(
            cr, kWhite, [&] { RoundRect(cr, 70, 90, 16, 110, 8); }, 0.6);
        Shape(
            cr, Hex("#8a5a34"), [&] { RoundRect(cr, 62, 38, 132, 28, 8); }, kBold);
        Shape(cr, kCream, [&] { RoundRect(cr, 88, 108, 80, 36, 6); }, {.line = 4, .shade = 0});
        Fill(cr, kPink, [&] { TextPath(cr, "TIPS", 128, 126, 22); });
    });

    // ---- button glyphs
    add("close", 128, 128, [](cairo_t* cr) {
        // Both bars go into one path. Two Glyph calls would drop the second bar's shadow onto the
        // face of the first.
        Glyph(cr, [&] {
            Bar(cr, 36, 36, 92, 92, 12);
            Bar(cr, 92, 36, 36, 92, 12);
        });
    });
    add("back", 128, 128, [](cairo_t* cr) {
        Glyph(cr, [&] {
            Poly(cr, {{22, 64}, {62, 26}, {62, 48}, {106, 48}, {106, 80}, {62, 80}, {62, 102}});
        });
    });
    add("next", 128, 128, [](cairo_t* cr) {
        Glyph(cr, [&] { Poly(cr, {{44, 24}, {96, 64}, {44, 104}, {30, 88}, {62, 64}, {30, 40}}); });
    });
    // The "next" arrow mirrored about the middle: each x becomes 128 - x, so its tip at 96 moves
    // to 32. Change both together.
    add("previous", 128, 128, [](cairo_t* cr) {
        Glyph(cr, [&] { Poly(cr, {{84, 24}, {32, 64}, {84, 104}, {98, 88}, {66, 64}, {98, 40}}); });
    });
    add("settings", 128, 128, [](cairo_t* cr) {
        // The fill rule belongs to the context, not the path, so it is set around the whole Glyph
        // call and holds for shadow and face alike. Even-odd leaves the inner circle of Gear open.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        Glyph(cr, [&] { Gear(cr, 64, 64, 50); });
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    });
    add("book", 128, 128, [](cairo_t* cr) {
        Glyph(cr, [&] {
            cairo_move_to(cr, 64, 36);
            cairo_curve_to(cr, 48, 24, 28, 24, 14, 30);
            cairo_line_to(cr, 14, 100);
            cairo_curve_to(cr, 28, 94, 48, 94, 64, 104);
            cairo_curve_to(cr, 80, 94, 100, 94, 114, 100);
            cairo_line_to(cr, 114, 30);
            cairo_curve_to(cr, 100, 24, 80, 24, 64, 36);
            cairo_close_path(cr);
        });
        Stroke(cr, 5, [&] {
            cairo_move_to(cr, 64, 38);
            cairo_line_to(cr, 64, 100);
        });
        Shape(cr, kPink, [&] { Heart(cr, 40, 60, 12); }, {.line = 3.5, .shade = 0});
        Stroke(
            cr, 4,
            [&] {
                cairo_move_to(cr, 76, 52);
                cairo_line_to(cr, 102, 50);
                cairo_move_to(cr, 76, 66);
                cairo_line_to(cr, 102, 64);
                cairo_move_to(cr, 76, 80);
                cairo_line_to(cr, 96, 78);
            },
            Hex("#8a7f90"));
    });
    add("gun", 128, 128, [](cairo_t* cr) {
        // From here the origin is the canvas centre and y runs along the gun, tilted by about 34
        // degrees. Glyph's shadow shift happens in these turned axes, so it lands about 2.8 right
        // and 4.1 down instead of straight down. No restore is needed, as the canvas belongs to
        // this icon alone.
        cairo_translate(cr, 64, 64);
        cairo_rotate(cr, -0.6);
        // Drawn from the tip upwards, each part overlapping the one before by 2 units, so no gap
        // opens between them: the tip starts at 40, the grip ends at 42.
        Glyph(cr, [&] { RoundRect(cr, -10, 40, 20, 16, 4); });
        Glyph(cr, [&] { RoundRect(cr, -15, -4, 30, 46, 10); });
        Glyph(cr, [&] { RoundRect(cr, -36, -30, 66, 28, 8); });
        for (double x : {-20.0, 4.0})
            Glyph(
                cr, [&] { RoundRect(cr, x - 9, -56, 20, 28, 6); }, kPink);
        Stroke(cr, 4, [&] {
            cairo_move_to(cr, -11, 10);
            cairo_line_to(cr, 11, 10);
            cairo_move_to(cr, -11, 22);
            cairo_line_to(cr, 11, 22);
        });
        Stroke(cr, 5, [&] {
            cairo_move_to(cr, 0, 56);
            cairo_line_to(cr, 0, 66);
        });
    });
    add("store", 128, 128, [](cairo_t* cr) {
        Glyph(cr, [&] { cairo_rectangle(cr, 22, 54, 84, 54); });
        Glyph(
            cr, [&] { cairo_rectangle(cr, 52, 72, 24, 36); }, Hex("#8a7f90"));
        const PathFn awning = [&] { Poly(cr, {{14, 56}, {114, 56}, {104, 22}, {24, 22}}); };
        Glyph(cr, awning);
        // The stripes are taller than the awning and straight-sided; the clip cuts them to its
        // slope.
        Clipped(cr, awning, [&] {
            for (int i = 0; i < 5; ++i)
                Fill(cr, kPink, [&] { cairo_rectangle(cr, 16 + i * 20, 10, 10, 50); });
        });
        // Redraws the outline, whose inner half the stripes have covered.
        Stroke(cr, 7, awning);
    });
    add("reset", 128, 128, [](cairo_t* cr) {
        Glyph(cr, [&] {
            cairo_new_sub_path(cr);
            // The outer arc runs from -63 to 243 degrees and the inner one back again, which
            // leaves a 54-degree gap at the top. The triangle added to the same path sits at the
            // -63 degree end as the arrowhead.
            cairo_arc(cr, 64, 66, 44, -M_PI * 0.35, M_PI * 1.35);
            cairo_arc_negative(cr, 64, 66, 26, M_PI * 1.35, -M_PI * 0.35);
            cairo_close_path(cr);
            Poly(cr, {{60, 16}, {96, 4}, {76, 50}});
        });
    });
    add("check", 128, 128, [](cairo_t* cr) {
        Glyph(cr, [&] { Poly(cr, {{18, 66}, {38, 46}, {54, 64}, {94, 22}, {114, 42}, {54, 104}}); });
    });
    const std::pair<const char*, double> pens[] = {{"pen_small", 12}, {"pen_medium", 22}, {"pen_large", 34}};
    for (const auto& [name, r] : pens) {
        // Copied to a plain variable for the lambda to hold by value; pens is gone by the time the
        // icon is drawn.
        const double rr = r;
        add(name, 128, 128, [rr](cairo_t* cr) {
            Stroke(
                cr, 4, [&] { Circle(cr, 64, 64, 50); }, kCream, 0.5);
            Glyph(cr, [&] { Circle(cr, 64, 64, rr); });
        });
    }
    add("erase", 128, 128, [](cairo_t* cr) {
        cairo_translate(cr, 64, 60);
        cairo_rotate(cr, -0.7);
        Glyph(cr, [&] { RoundRect(cr, -44, -22, 88, 44, 10); });
        Glyph(
            cr, [&] { RoundRect(cr, -44, -22, 36, 44, 10); }, kPink);
        // Drops the shift and the turn, so that the line below is level in canvas pixels.
        cairo_identity_matrix(cr);
        Stroke(
            cr, 6,
            [&] {
                cairo_move_to(cr, 30, 108);
                cairo_line_to(cr, 110, 108);
            },
            kCream);
    });
    // Shared by both vibration icons. They capture it by copy, since it goes out of scope when
    // Icons returns.
    auto phone = [](cairo_t* cr) {
        Glyph(cr, [&] { RoundRect(cr, 42, 18, 44, 92, 10); });
        Fill(cr, Hex("#3a3244"), [&] { RoundRect(cr, 50, 30, 28, 62, 4); });
    };
    add("vibration_on", 128, 128, [phone](cairo_t* cr) {
        phone(cr);
        for (double s : {-1.0, 1.0})
            for (int i = 0; i < 2; ++i) {
                const double x = 64 + s * (34 + i * 14);
                const auto wave = [&] {
                    cairo_move_to(cr, x, 40);
                    cairo_line_to(cr, x - s * 6, 52);
                    cairo_line_to(cr, x + s * 2, 64);
                    cairo_line_to(cr, x - s * 6, 76);
                    cairo_line_to(cr, x, 88);
                };
                Stroke(cr, 11, wave, kInk);  // the outline, then the cream face over it
                Stroke(cr, 5, wave, kCream);
            }
    });
    add("vibration_off", 128, 128, [phone](cairo_t* cr) {
        phone(cr);
        // 16 wide below 8 leaves 4 units of ink on each side of the red bar. Both strokes must
        // follow the same line.
        Stroke(
            cr, 16,
            [&] {
                cairo_move_to(cr, 22, 22);
                cairo_line_to(cr, 106, 106);
            },
            kInk);
        Stroke(
            cr, 8,
            [&] {
                cairo_move_to(cr, 22, 22);
                cairo_line_to(cr, 106, 106);
            },
            Hex("#ff5a6a"));
    });
    add("lock", 128, 128, [](cairo_t* cr) {
        // The shackle, stroked 22 wide in ink and then 10 wide in grey, which leaves a 6-unit
        // outline. With y down, the arc from pi to two pi passes over the top; the left leg is a
        // separate line.
        Stroke(
            cr, 22,
            [&] {
                cairo_arc(cr, 64, 54, 26, M_PI, 2 * M_PI);
                cairo_line_to(cr, 90, 62);
                cairo_move_to(cr, 38, 62);
                cairo_line_to(cr, 38, 54);
            },
            kInk);
        Stroke(
            cr, 10,
            [&] {
                cairo_arc(cr, 64, 54, 26, M_PI, 2 * M_PI);
                cairo_line_to(cr, 90, 62);
                cairo_move_to(cr, 38, 62);
                cairo_line_to(cr, 38, 54);
            },
            Hex("#c9c7d2"));
        // The body starts at y 58 and the legs end at 62, so painting it last hides their ends.
        Shape(
            cr, kGold, [&] { RoundRect(cr, 24, 58, 80, 58, 12); }, kBold);
        Fill(cr, kInk, [&] {
            Circle(cr, 64, 80, 9);
            Poly(cr, {{58, 82}, {70, 82}, {68, 102}, {60, 102}});
        });
    });

    // ---- backgrounds and frames (nine-slice: borders in pixels left, bottom, right, top)
    auto button = [&](const char* name, Rgb c) {
        // Across, the margin of 6 and the corner radius of 34 make 40, so the left and right
        // borders of 44 hold the whole corner and widening a button stretches straight edges
        // alone.
        add(name, 240, 112,
            [c](cairo_t* cr) {
                Fill(
                    cr, kInk, [&] { RoundRect(cr, 6, 14, 228, 92, 34); }, 0.45);
                Shape(cr, c, [&] { RoundRect(cr, 6, 6, 228, 92, 34); },
                      {.line = 6,
                       .shade = 0.25,
                       .shadeDx = 0,
                       .shadeDy = 10,
                       .highlight = 0.5,
                       .highlightWidth = 6});
            },
            {{"border", {44, 44, 44, 44}}});
    };
    button("button_pink", kPink);
    button("button_teal", kTeal);
    button("button_grey", Hex("#8a8494"));
    // The panel's own corners reach at most 38 pixels in, within the border of 40. The alpha in
    // the metadata repeats the 0.92 of the panel's fill, so the two have to change together.
    add("panel", 160, 160,
        [](cairo_t* cr) {
            Fill(
                cr, kInk, [&] { RoundRect(cr, 6, 12, 148, 142, 30); }, 0.4);
            Fill(
                cr, kPanel, [&] { RoundRect(cr, 4, 4, 152, 148, 30); }, 0.92);
            Stroke(
                cr, 3, [&] { RoundRect(cr, 6, 6, 148, 144, 28); }, Hex("#3a3244"), 0.9);
        },
        {{"border", {40, 40, 40, 40}}, {"alpha", 0.92}});
    // The metadata counts up from the bottom-left: the tail's tip at y 226 of 232 gives 6, and a
    // content box 148 high starting at 60 covers y 24 to 172 of the drawing.
    add("bubble", 256, 232,
        [](cairo_t* cr) {
            const PathFn b = [&] {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 216, 40, 32, -M_PI / 2, 0);
                cairo_arc(cr, 216, 160, 32, 0, M_PI / 2);
                cairo_line_to(cr, 92, 192);
                cairo_line_to(cr, 40, 226);
                cairo_line_to(cr, 56, 192);
                cairo_arc(cr, 40, 160, 32, M_PI / 2, M_PI);
                cairo_arc(cr, 40, 40, 32, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr);
            };
            cairo_save(cr);
            cairo_translate(cr, 0, 6);
            Fill(cr, kInk, b, 0.3);
            cairo_restore(cr);
            Shape(cr, kWhite, b, {.line = 7, .shade = 0.08, .shadeDx = 8, .shadeDy = 8});
        },
        {{"border", {48, 64, 48, 48}}, {"content", {24, 60, 208, 148}}, {"tail", {40, 6}}});
    // The hotspot is the end of the pointing finger: its middle is 50 + 14 = 64, and its top at y
    // 26 is 160 - 26 = 134 from the bottom. Moving the finger means changing both.
    add("hand", 160, 160,
        [](cairo_t* cr) {
            const Rgb skin = Hex("#f1c7a5");
            Shape(
                cr, skin, [&] { RoundRect(cr, 50, 26, 28, 80, 14); }, kBold);
            // Each curled finger starts 4 lower and is 4 shorter, so all three end at y 112, where
            // the palm painted next covers them.
            for (int i = 0; i < 3; ++i)
                Shape(
                    cr, skin, [&] { RoundRect(cr, 76 + i * 22, 62 + i * 4, 24, 50 - i * 4, 12); }, kBold);
            Shape(
                cr, skin,
                [&] {
                    Smooth(cr, {{44, 92}, {140, 92}, {138, 130}, {110, 154}, {66, 154}, {40, 124}});
                },
                kBold);
            Shape(
                cr, skin, [&] { Capsule(cr, 50, 110, 26, 80, 13, 11); }, kBold);
            Shape(cr, kTeal, [&] { RoundRect(cr, 60, 140, 70, 20, 6); }, {.line = 6, .shade = 0});
        },
        {{"hotspot", {64, 134}}, {"hotspotNote", "fingertip, pixels from the bottom-left"}});
    add("hold_ring", 256, 256, [](cairo_t* cr) {
        Stroke(
            cr, 30, [&] { Circle(cr, 128, 128, 100); }, kInk, 0.8);
        Stroke(
            cr, 18, [&] { Circle(cr, 128, 128, 100); }, kCream, 0.35);
        // Twelve ticks, 30 degrees apart, from radius 86 to 114, which keeps them inside the dark
        // band of 85 to 115.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            Stroke(
                cr, 4,
                [&] {
                    cairo_move_to(cr, 128 + 86 * std::cos(a), 128 + 86 * std::sin(a));
                    cairo_line_to(cr, 128 + 114 * std::cos(a), 128 + 114 * std::sin(a));
                },
                kInk, 0.8);
        }
    });
    add("hold_ring_fill", 256, 256,
        [](cairo_t* cr) {
            // Same centre, radius and width as the pale track of hold_ring, so the fill lies
            // exactly over it when both pictures share a place.
            Stroke(
                cr, 18, [&] { Circle(cr, 128, 128, 100); }, kTeal);
            Stroke(
                cr, 6, [&] { Circle(cr, 128, 128, 104); }, Lighter(kTeal, 0.6), 0.8);
        },
        {{"fill", "radial from the top, clockwise"}});
    add("pain_meter", 72, 360, [](cairo_t* cr) {
        Shape(cr, kPanel, [&] { RoundRect(cr, 10, 10, 52, 340, 26); }, {.line = 6, .shade = 0});
        Stroke(
            cr, 3,
            [&] {
                // Marks at y 95, 180 and 265 divide the tube's height of 340 into quarters.
                for (int i = 1; i < 4; ++i) {
                    cairo_move_to(cr, 18, 10 + i * 85);
                    cairo_line_to(cr, 54, 10 + i * 85);
                }
            },
            Hex("#5a5064"));
    });
    add("pain_fill", 40, 320,
        [](cairo_t* cr) {
            // The gradient line runs upwards from y 320, so stop 0 colours the bottom, where the
            // fill starts.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 320, 0, 0);
            cairo_pattern_add_color_stop_rgb(g, 0, 0.01, 0.91, 0.77);
            cairo_pattern_add_color_stop_rgb(g, 0.55, 1.0, 0.78, 0.24);
            cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.25, 0.35);
            RoundRect(cr, 0, 0, 40, 320, 20);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            // cairo_set_source took its own reference, so this just gives up ours; leaving it out
            // would leak the pattern.
            cairo_pattern_destroy(g);
            Fill(
                cr, kWhite, [&] { RoundRect(cr, 6, 10, 8, 300, 4); }, 0.35);
        },
        {{"fill", "vertical from the bottom"}});
    add("banner_ribbon", 512, 128,
        [](cairo_t* cr) {
            const Rgb w = Hex("#f4f0f6");
            // s mirrors one tail to the other side; the point at x + s * 20 cuts the notch. The
            // tails take the outer 36 pixels and the band's corners end at 54, so the side borders
            // of 60 keep both from stretching.
            for (double s : {-1.0, 1.0})
                Shape(
                    cr, Darker(w, 0.25),
                    [&] {
                        const double x = 256 + s * 220;
                        Poly(cr, {{x, 36}, {x + s * 36, 36}, {x + s * 20, 70}, {x + s * 36, 110}, {x, 110}});
                    },
                    {.line = 6, .shade = 0});
            Shape(cr, w, [&] { RoundRect(cr, 40, 14, 432, 84, 14); },
                  {.line = 6,
                   .shade = 0.15,
                   .shadeDx = 0,
                   .shadeDy = 10,
                   .highlight = 0.5,
                   .highlightWidth = 6});
        },
        {{"tint", "white so the shop's bannerColor tints it"}, {"border", {60, 40, 60, 40}}});
    // Three buttons share the disc and differ in colour and symbol: glyph 0 draws a plus, 1 a
    // figure with a small plus, and any other value a tilted tool. Both arguments are captured by
    // value because the drawing runs later.
    auto worldButton = [&](const char* name, Rgb c, int glyph) {
        add(name, 128, 128, [c, glyph](cairo_t* cr) {
            Fill(
                cr, kInk, [&] { Circle(cr, 64, 70, 54); }, 0.4);
            Shape(
                cr, c, [&] { Circle(cr, 64, 62, 54); }, kBold);
            if (glyph == 0)
                Glyph(cr, [&] {
                    RoundRect(cr, 54, 30, 20, 64, 8);
                    RoundRect(cr, 32, 52, 64, 20, 8);
                });
            else if (glyph == 1) {
                Glyph(cr, [&] {
                    Circle(cr, 56, 48, 14);
                    RoundRect(cr, 34, 64, 44, 30, 14);
                });
                Glyph(cr, [&] {
                    RoundRect(cr, 84, 44, 10, 34, 4);
                    RoundRect(cr, 72, 56, 34, 10, 4);
                });
            } else {
                cairo_translate(cr, 64, 62);
                cairo_rotate(cr, 0.8);
                Glyph(cr, [&] {
                    RoundRect(cr, -7, -8, 14, 44, 6);
                    RoundRect(cr, -20, -34, 40, 26, 8);
                });
            }
        });
    };
    worldButton("section_button", kPink, 2);
    worldButton("hire_button", kTeal, 1);
    worldButton("plus_button", kPink, 0);

    // ---- particles
    add("Particles/heart", 64, 64, [](cairo_t* cr) {
        Shape(cr, Hex("#ff3f6c"), [&] { Heart(cr, 32, 32, 24); },
              {.line = 4, .shade = 0.2, .shadeDx = 4, .shadeDy = 4, .highlight = 0.7, .highlightWidth = 3});
    });
    add("Particles/star", 64, 64, [](cairo_t* cr) {
        Shape(cr, kGold, [&] { Star(cr, 32, 34, 28, 12); },
              {.line = 4, .shade = 0.2, .shadeDx = 4, .shadeDy = 4, .highlight = 0.7, .highlightWidth = 3});
    });
    add("Particles/sparkle", 64, 64, [](cairo_t* cr) {
        Fill(cr, kWhite, [&] { Star(cr, 32, 32, 30, 5, 4); });
        Fill(cr, Hex("#fff4c2"), [&] { Circle(cr, 32, 32, 6); });
    });
    add("Particles/coin", 64, 64, [](cairo_t* cr) {
        Shape(cr, Hex("#e0a21e"), [&] { Circle(cr, 32, 32, 26); },
              {.line = 4, .shade = 0.2, .shadeDx = 4, .shadeDy = 4, .highlight = 0.7, .highlightWidth = 3});
        Shape(cr, Hex("#fff0b8"), [&] { TextPath(cr, "$", 32, 32, 30); }, {.line = 2.5, .shade = 0});
    });
    add("Particles/cash", 80, 48, [](cairo_t* cr) {
        Shape(cr, Hex("#3fbf6f"), [&] { RoundRect(cr, 4, 4, 72, 40, 6); },
              {.line = 4, .shade = 0.2, .shadeDx = 3, .shadeDy = 3});
        Shape(cr, Hex("#bff2cf"), [&] { Circle(cr, 40, 24, 10); }, {.line = 2.5, .shade = 0});
    });
    add("Particles/confetti", 64, 64, [](cairo_t* cr) {
        const Rgb cs[4] = {kPink, kTeal, kGold, Hex("#9b4dff")};
        // i % 2 picks the column and i / 2 the row, so the pieces sit at 16 or 48 each way.
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 16 + (i % 2) * 32, 16 + (i / 2) * 32);
            cairo_rotate(cr, i * 0.9);
            Shape(cr, cs[i], [&] { cairo_rectangle(cr, -9, -4, 18, 8); }, {.line = 2.5, .shade = 0});
            cairo_restore(cr);
        }
    });
    add("Particles/like", 64, 64, [](cairo_t* cr) {
        Shape(cr, kTeal, [&] { Star(cr, 32, 34, 28, 12); },
              {.line = 4, .shade = 0.2, .shadeDx = 4, .shadeDy = 4, .highlight = 0.6, .highlightWidth = 3});
    });
    add("Particles/annoyed", 64, 64, [](cairo_t* cr) {
        const PathFn cloud = [&] {
            Circle(cr, 32, 36, 16);
            Circle(cr, 18, 38, 11);
            Circle(cr, 46, 38, 11);
            Circle(cr, 26, 26, 11);
            Circle(cr, 40, 24, 12);
        };
        // Stroked before filling, so the fill hides the lines where circles overlap and the
        // outline keeps its outer 4 units.
        Stroke(cr, 8, cloud);
        Fill(cr, Hex("#dcd6e4"), cloud);
    });
    add("Particles/mad", 64, 64, [](cairo_t* cr) {
        cairo_translate(cr, 32, 32);
        // One curved mark repeated at quarter turns about the centre. The ink pass of 11 under the
        // red pass of 5 leaves a 3-unit outline, so the two curves must stay the same.
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * M_PI / 2);
            Stroke(cr, 11, [&] {
                cairo_move_to(cr, 6, -24);
                cairo_curve_to(cr, 7, -9, 9, -7, 24, -6);
            });
            Stroke(
                cr, 5,
                [&] {
                    cairo_move_to(cr, 6, -24);
                    cairo_curve_to(cr, 7, -9, 9, -7, 24, -6);
                },
                Hex("#ff2d55"));
            cairo_restore(cr);
        }
    });
    return v;
}

// The splash: the parlour's storefront on a night street, the top third kept calm for the title.
std::shared_ptr<Canvas> Splash() {
    // Painted back to front, so the order of the blocks is their depth: sky, buildings, facade,
    // sign, pavement, lamp and last the darkening for the title.
    constexpr int W = 1080, H = 1920;
    auto c = std::make_shared<Canvas>(W, H);
    cairo_t* cr = c->cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.08, 0.05, 0.16);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.22, 0.1, 0.3);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.12, 0.07, 0.14);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The fixed seed repeats the same scene on each run. Stars, buildings and bricks all draw from
    // this one sequence, so an extra or missing draw changes everything random after it.
    Rng r(42);
    for (int i = 0; i < 90; ++i) {
        const double x = r.Uniform(0, W), y = r.Uniform(0, 900), s = r.Uniform(1, 3.5);
        Fill(
            cr, kWhite, [&] { Circle(cr, x, y, s); }, r.Uniform(0.3, 0.9));
    }
    Fill(cr, Hex("#fff1c9"), [&] { Circle(cr, 820, 220, 70); });
    // A disc in a night colour, shifted 30 right and 20 up, covers most of the moon and leaves a
    // crescent at its lower left.
    Fill(cr, Hex("#22183a"), [&] { Circle(cr, 850, 200, 62); });
    // far buildings
    for (int i = 0; i < 9; ++i) {
        // Buildings are 140 wide at steps of 130, so neighbours overlap by 10. Roofs lie between y
        // 420 and 740, and each base at 1820 ends up behind the pavement, which starts at 1720.
        const double x = i * 130 - 40, h = r.Uniform(380, 700);
        Fill(cr, Hex("#1b1329"), [&] { cairo_rectangle(cr, x, 1120 - h, 140, h + 700); });
        for (int k = 0; k < 10; ++k)
            if (r.Uniform() < 0.35)
                Fill(
                    cr, Hex("#ffcf8a"),
                    [&] { cairo_rectangle(cr, x + 20 + (k % 3) * 38, 1140 - h + (k / 3) * 70, 20, 30); },
                    0.55);
    }
    // the parlour's facade
    const double fx = 120, fy = 820, fw = 840, fh = 900;
    Shape(cr, Hex("#9a4632"), [&] { cairo_rectangle(cr, fx, fy, fw, fh); }, {.line = 8, .shade = 0});
    Clipped(
        cr, [&] { cairo_rectangle(cr, fx, fy, fw, fh); },
        [&] {
            // Bricks step by 90 x 34 and are 84 x 28, which leaves 6 for the joints. Odd courses
            // start 45 further left, half a step, and the clip trims the ends.
            for (int row = 0; row * 34 < fh; ++row)
                for (double x = fx - (row % 2) * 45; x < fx + fw; x += 90) {
                    // The sign of t picks lighter or darker and its size how much: 0.5 lightens by
                    // 0.05, -0.5 darkens by 0.1.
                    const double t = r.Uniform(-1, 1);
                    Fill(cr, t > 0 ? Lighter(Hex("#9a4632"), 0.1 * t) : Darker(Hex("#9a4632"), -0.2 * t),
                         [&] { RoundRect(cr, x + 3, fy + row * 34 + 3, 84, 28, 4); });
                }
        });
    // Drawn again because the bricks have covered the inner half of the outline.
    Stroke(cr, 8, [&] { cairo_rectangle(cr, fx, fy, fw, fh); });
    // big window with warm light, and the door
    const PathFn win = [&] { RoundRect(cr, fx + 60, fy + 330, 470, 420, 16); };
    Shape(cr, Hex("#ffcf8a"), win, {.line = 10, .shade = 0});
    Clipped(cr, win, [&] {
        Fill(
            cr, Hex("#ff9a5a"), [&] { cairo_rectangle(cr, fx + 60, fy + 640, 470, 120); }, 0.5);
        // the chair's silhouette inside
        Fill(cr, Hex("#3a2030"), [&] {
            RoundRect(cr, fx + 250, fy + 460, 100, 160, 30);
            RoundRect(cr, fx + 210, fy + 600, 180, 50, 20);
            cairo_rectangle(cr, fx + 290, fy + 640, 20, 80);
        });
        Fill(
            cr, kWhite,
            [&] {
                Poly(
                    cr,
                    {{fx + 100, fy + 740}, {fx + 260, fy + 340}, {fx + 320, fy + 340}, {fx + 160, fy + 740}});
            },
            0.2);
    });
    // The bar stands at the window's middle, 60 + 470 / 2 = 295.
    Stroke(
        cr, 10,
        [&] {
            cairo_move_to(cr, fx + 295, fy + 330);
            cairo_line_to(cr, fx + 295, fy + 750);
        },
        Hex("#4a2c1c"));
    Shape(cr, Hex("#2e6b4f"), [&] { cairo_rectangle(cr, fx + 600, fy + 360, 190, 540); },
          {.line = 10, .shade = 0.2, .shadeDx = 14, .shadeDy = 14});
    Shape(cr, Hex("#1d2a4a"), [&] { RoundRect(cr, fx + 630, fy + 400, 130, 200, 10); },
          {.line = 6, .shade = 0});
    Shape(cr, kGold, [&] { Circle(cr, fx + 760, fy + 660, 12); }, {.line = 5, .shade = 0});
    // awning
    const PathFn awning = [&] {
        Poly(cr, {{fx - 30, fy + 300}, {fx + fw + 30, fy + 300}, {fx + fw, fy + 200}, {fx, fy + 200}});
    };
    Shape(cr, kCream, awning, {.line = 10, .shade = 0});
    Clipped(cr, awning, [&] {
        for (int i = -1; i < 16; ++i)
            Fill(cr, kPink, [&] { cairo_rectangle(cr, fx - 30 + i * 64, fy + 180, 32, 140); });
    });
    Stroke(cr, 10, awning);
    for (int i = 0; i < 14; ++i)
        Shape(cr, i % 2 ? kCream : kPink,
              [&] {
                  // Fourteen half circles, 64.3 apart, span about 900, the awning's lower width of
                  // 840 + 60. With y down, 0 to pi is the lower half, so they hang from the edge.
                  cairo_arc(cr, fx - 30 + 32 + i * 64.3, fy + 300, 32, 0, M_PI);
                  cairo_close_path(cr);
              },
              {.line = 8, .shade = 0});
    // neon heart sign above

    {
        // The glow reaches zero alpha at radius 420 and stays there beyond it, so painting the
        // whole canvas changes just the circle. It goes down before the sign board, which would
        // otherwise be tinted pink as well.
        cairo_pattern_t* g = cairo_pattern_create_radial(540, 900, 0, 540, 900, 420);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.3, 0.74, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.74, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    Shape(cr, Hex("#1a1522"), [&] { RoundRect(cr, 330, 830, 420, 150, 24); }, {.line = 8, .shade = 0});
    NeonSign(
        cr, [&] { Heart(cr, 420, 902, 42); }, kPink, 9);
    NeonSign(
        cr, [&] { TextPath(cr, "INK", 600, 906, 90); }, kTeal, 6);
    // pavement and a street lamp
    Fill(cr, Hex("#2a2230"), [&] { cairo_rectangle(cr, 0, fy + fh, W, H - fy - fh); });
    Stroke(
        cr, 8,
        [&] {
            cairo_move_to(cr, 0, fy + fh);
            cairo_line_to(cr, W, fy + fh);
        },
        kInk);
    for (double x = 0; x < W; x += 180)
        Stroke(
            cr, 4,
            [&] {
                cairo_move_to(cr, x, fy + fh);
                cairo_line_to(cr, x - 60, H);
            },
            Hex("#3a3040"));
    {
        // The lamplight is painted before the post and the lantern, so it brightens the scene
        // behind them and not their own colours.
        cairo_pattern_t* g = cairo_pattern_create_radial(1010, 900, 0, 1010, 900, 320);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.55, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.55, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    Shape(cr, Hex("#2a2433"), [&] { RoundRect(cr, 998, 900, 24, 900, 8); }, {.line = 6, .shade = 0});
    Shape(cr, Hex("#ffe6a6"),
          [&] {
              Poly(cr, {{970, 860}, {1050, 860}, {1034, 910}, {986, 910}});
          },
          {.line = 6, .shade = 0.1, .shadeDx = 5, .shadeDy = 5});
    Shape(cr, Hex("#2a2433"),
          [&] {
              Poly(cr, {{960, 866}, {1060, 866}, {1010, 826}});
          },
          {.line = 6, .shade = 0});
    // a calm vignette at the top for the title lettering
    cairo_pattern_t* top = cairo_pattern_create_linear(0, 0, 0, 760);
    cairo_pattern_add_color_stop_rgba(top, 0, 0.06, 0.04, 0.12, 0.55);
    cairo_pattern_add_color_stop_rgba(top, 1, 0.06, 0.04, 0.12, 0);
    cairo_set_source(cr, top);
    cairo_paint(cr);
    cairo_pattern_destroy(top);
    return c;
}

}  // namespace

// Writes ui.json itself but leaves the painting to jobs. Those hold ctx by reference, so it must
// outlive them, together with the contact sheet they add to.
void QueueUi(Context& ctx) {
    json meta;
    meta["format"] = 1;
    meta["comment"] =
        "Generated by tools/art: every interface picture with its size; border = nine-slice insets "
        "[left, bottom, right, top] in pixels; hotspot and content in pixels from the bottom-left.";
    meta["pictures"] = json::array();
    int order = 0;
    // The list lives as long as this loop, which is why the job takes its own copy of icon.
    for (Icon& icon : Icons()) {
        const std::string path = "UI/" + icon.name;
        json entry = {{"name", icon.name}, {"picture", path}, {"size", {icon.w, icon.h}}};
        // Metadata goes in after the basic fields, so a key called name, picture or size would
        // replace them.
        for (auto& [k, v] : icon.meta.items()) entry[k] = v;
        meta["pictures"].push_back(entry);
        // Fixed while queueing, so a picture's number on the contact sheet does not depend on when
        // its job runs.
        const int myOrder = order++;
        ctx.jobs->Add("ui " + icon.name, [&ctx, icon, path, myOrder] {
            auto c = std::make_shared<Canvas>(icon.w, icon.h);
            icon.draw(c->cr());
            c->Save(PngPath(ctx.out, path));
            // True when the name starts with the folder. The 10 dropped below is the length of
            // that prefix, so "Particles/heart" is labelled "particle heart".
            const bool particle = icon.name.rfind("Particles/", 0) == 0;
            ctx.contact->Add("icons", myOrder, particle ? "particle " + icon.name.substr(10) : icon.name, c);
        });
    }
    // Listed by hand, since Icons does not hold the splash; the size must match W and H in Splash.
    // The title area counts from the bottom: 1300 + 560 = 1860, which leaves 60 above it.
    meta["pictures"].push_back({{"name", "splash"},
                                {"picture", "UI/splash"},
                                {"size", {1080, 1920}},
                                {"titleArea", {0, 1300, 1080, 560}}});
    ctx.jobs->Add("ui splash", [&ctx] {
        auto c = Splash();
        c->Save(PngPath(ctx.out, "UI/splash"));
        ctx.contact->Add("splash", 0, "splash (title area kept calm at the top)", c);
    });
    // These get the same array, so they must run before the file is written for anything they add
    // to appear in it.
    QueueResultGlyphs(ctx, meta["pictures"]);
    QueueBookArt(ctx, meta["pictures"]);
    QueueSettingsIcons(ctx, meta["pictures"]);
    const fs::path file = ctx.out / "UI" / "ui.json";
    // An ofstream does not create folders, so this has to come first.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << meta.dump(2) << "\n";
}

}  // namespace art
