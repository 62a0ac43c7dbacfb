// Tattoo gun skins: a side view of a coil machine (the model the drawing screen floats under the
// finger, needle tip at a fixed point) and a tilted list icon, themed per skin. Names and paths
// come from content/catalogue/gun_skins.json; the theme is chosen by the skin's identifier.
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/art/Art.h"

namespace art {

namespace {

using nlohmann::json;

// Draws every catalogue skin's machine in one shared set of model coordinates and queues one job
// per skin, which saves the model picture, the icon and a contact tile. The skin's name drives the
// look: it picks a Theme, and its hash seeds the scattered marks, so model and icon carry the same
// ones. DrawGun paints from back to front and calls Pattern twice, clipped once to the grip and
// once to the frame. The icon is the same drawing under a transform with thicker outlines. The
// sizes and anchor points also go into guns.json, so the shapes and that metadata have to move
// together.
constexpr int kModelW = 256, kModelH = 384, kIcon = 128;
// The needle's tip in the model picture, pixels from the top-left (PNG rows).
constexpr double kTipX = 128, kTipY = 376;

// What sets one skin apart from another; the geometry is the same for all of them apart from the
// small extras DrawGun adds for "ribbon" and "scales".
struct Theme {
    // Not used for drawing; it ends up as the "theme" text in guns.json.
    std::string description;
    Rgb frame, coil, grip, tip;
    Rgb accent = kGold;
    // Selects a branch in Pattern by exact text. "none", or a word no branch knows, leaves the
    // surfaces plain.
    std::string pattern = "none";
    // shiny brightens the highlights and the steel parts; glow puts a halo behind the machine and
    // colours the cord with the accent.
    bool shiny = false, glow = false;
};

// Looks the name up by exact, case-sensitive comparison. A skin renamed in the catalogue therefore
// drops to the generated colours at the end unless its line here is renamed too.
Theme ThemeFor(const std::string& name) {
    // The colours go in the order frame, coil, grip, tip, and the accent comes after the pattern.
    // The arguments are positional, so a theme that wants glow must also spell out accent and
    // shiny, as NEON does.
    auto t = [](const char* d, const char* f, const char* c, const char* g, const char* tip,
                const char* pattern, const char* accent = "#ffc83d", bool shiny = false, bool glow = false) {
        Theme th;
        th.description = d;
        th.frame = Hex(f);
        th.coil = Hex(c);
        th.grip = Hex(g);
        th.tip = Hex(tip);
        th.pattern = pattern;
        th.accent = Hex(accent);
        th.shiny = shiny;
        th.glow = glow;
        return th;
    };
    if (name == "THE NOOB") return t("plain grey", "#9a98a6", "#6f6d7a", "#55535f", "#c9c7d2", "none");
    if (name == "RUSTY")
        return t("rusted iron", "#a0522d", "#7b3f22", "#5a3a2a", "#b0a090", "rust", "#d9843a");
    if (name == "BUBBLEGUM")
        return t("bubblegum pink", "#ff8fd0", "#ff4ebd", "#ffc1e6", "#ffe3f3", "bubbles", "#ffffff");
    if (name == "CHROME")
        return t("polished chrome", "#d3d8e2", "#aab2c2", "#7e879a", "#eef1f6", "none", "#ffffff", true);
    if (name == "JUNGLE")
        return t("jungle leaves", "#3f8f4a", "#2f6b37", "#8a5a2a", "#c9b27a", "leaves", "#9be15d");
    if (name == "GIFT WRAP")
        return t("gift wrap", "#e8433f", "#ffc83d", "#2e9e5a", "#f6efe3", "ribbon", "#ffc83d");
    if (name == "NEON")
        return t("neon glow", "#2a2433", "#03e9c5", "#221d27", "#3a3244", "neon", "#ff4ebd", false, true);
    if (name == "OCEAN")
        return t("ocean waves", "#1f6fb2", "#03a3c5", "#0d3c66", "#bfe9f5", "waves", "#ffffff");
    if (name == "CANDY CANE")
        return t("candy cane", "#f8f3ec", "#e8433f", "#f8f3ec", "#e8433f", "candy", "#e8433f");
    if (name == "GOLD RUSH")
        return t("solid gold", "#ffc83d", "#d99a1e", "#9a6a18", "#ffe08a", "sparkle", "#fff4c2", true);
    if (name == "DRAGON")
        return t("dragon scales", "#8a1f2e", "#e0a21e", "#3a1216", "#e0a21e", "scales", "#ffc83d");
    if (name == "GALAXY") return t("galaxy", "#2b1c5a", "#6a4fd0", "#1a1238", "#9d8cf0", "stars", "#ffffff");
    // a skin added to the catalogue without a theme here still gets its own colours
    Rng r(HashString(name));
    // One blend between pink and teal gives the base, and the other parts are shades of it, so
    // they match. Accent, pattern, shiny and glow keep the defaults from Theme.
    Rgb base = Mix(Hex("#ff4ebd"), Hex("#03e9c5"), r.Uniform());
    Theme th;
    th.description = "generated";
    th.frame = base;
    th.coil = Darker(base, 0.3);
    th.grip = Darker(base, 0.5);
    th.tip = Lighter(base, 0.5);
    return th;
}

// Only lays down the path and paints nothing, so the same outline can serve for the glow, the
// fill, the pattern's clip and the final stroke.
void FramePath(cairo_t* cr) {
    // a cast frame: rear post, base under the coils, and the front binding post
    cairo_move_to(cr, 52, 48);
    cairo_curve_to(cr, 52, 36, 60, 30, 72, 30);
    cairo_line_to(cr, 84, 30);
    cairo_line_to(cr, 84, 44);
    // From here the path runs down the rear post, along the top of the base at y 118 and up the
    // front post. The coils stand in this gap: they span x 88 to 172 and their bottoms also lie at
    // 118.
    cairo_line_to(cr, 80, 118);
    cairo_line_to(cr, 176, 118);
    cairo_line_to(cr, 178, 62);
    cairo_curve_to(cr, 178, 52, 186, 46, 194, 46);
    cairo_line_to(cr, 200, 46);
    cairo_curve_to(cr, 206, 46, 208, 52, 208, 58);
    cairo_line_to(cr, 206, 138);
    cairo_curve_to(cr, 206, 150, 198, 156, 188, 156);
    cairo_line_to(cr, 70, 156);
    cairo_curve_to(cr, 58, 156, 50, 148, 50, 136);
    cairo_close_path(cr);
}

void GripPath(cairo_t* cr) {
    // Spans x 101 to 155 and y 196 to 304, so its centre is (128, 250). QueueGuns writes that
    // centre as gripCenter from its own literals, so change both together.
    RoundRect(cr, 101, 196, 54, 108, 18);
}

// Paints the theme's decoration in model coordinates and lets the clip cut it to the given area.
// The random ranges cover frame and grip together, so many marks fall outside the current area and
// simply vanish. A fresh Rng per call makes the result depend on the seed alone.
void Pattern(cairo_t* cr, const Theme& th, const PathFn& area, unsigned seed) {
    Rng r(seed);
    Clipped(cr, area, [&] {
        if (th.pattern == "rust") {
            for (int i = 0; i < 26; ++i) {
                const double x = r.Uniform(40, 215), y = r.Uniform(25, 310), rr = r.Uniform(3, 9);
                Fill(
                    cr, i % 2 ? Hex("#c8743a") : Hex("#6b2f16"), [&] { Ellipse(cr, x, y, rr, rr * 0.7); },
                    0.85);
            }
        } else if (th.pattern == "bubbles") {
            for (int i = 0; i < 16; ++i) {
                const double x = r.Uniform(40, 215), y = r.Uniform(25, 310), rr = r.Uniform(4, 10);
                Stroke(
                    cr, 2.5, [&] { Circle(cr, x, y, rr); }, kWhite, 0.9);
                // The glint sits up and to the left in proportion to the bubble: for a radius of 8
                // it is 2.8 pixels off centre each way, with a radius of 2.
                Fill(
                    cr, kWhite, [&] { Circle(cr, x - rr * 0.35, y - rr * 0.35, rr * 0.25); }, 0.9);
            }
        } else if (th.pattern == "leaves") {
            for (int i = 0; i < 14; ++i) {
                // Half a turn of angles is enough, because the leaf looks the same after turning
                // by 180 degrees.
                const double x = r.Uniform(40, 215), y = r.Uniform(25, 310), a = r.Uniform(0, M_PI);
                // Each leaf is drawn around the origin, so the transform must be undone afterwards
                // or the next leaf would be placed relative to this one.
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, a);
                Shape(cr, i % 2 ? Hex("#7ccf5a") : Hex("#2a6b2f"),
                      [&] {
                          cairo_move_to(cr, -14, 0);
                          cairo_curve_to(cr, -6, -9, 6, -9, 14, 0);
                          cairo_curve_to(cr, 6, 9, -6, 9, -14, 0);
                          cairo_close_path(cr);
                      },
                      {.line = 2, .shade = 0});
                Stroke(
                    cr, 1.5,
                    [&] {
                        cairo_move_to(cr, -12, 0);
                        cairo_line_to(cr, 12, 0);
                    },
                    kInk, 0.6);
                cairo_restore(cr);
            }
        } else if (th.pattern == "ribbon") {
            // The bands cross at x 128 on the base of the frame. The grip starts at y 196, below
            // the horizontal band, so it shows only the vertical one.
            Fill(cr, th.accent, [&] {
                cairo_rectangle(cr, 118, 0, 20, 400);
                cairo_rectangle(cr, 0, 126, 260, 16);
            });
            Stroke(
                cr, 2,
                [&] {
                    cairo_rectangle(cr, 118, 0, 20, 400);
                    cairo_rectangle(cr, 0, 126, 260, 16);
                },
                Darker(th.accent, 0.3));
        } else if (th.pattern == "neon") {
            Stroke(
                cr, 3,
                [&] {
                    // One line for each area: the horizontal one lies in the frame's base and the
                    // vertical one in the grip, and the clip drops whichever doesn't belong.
                    cairo_move_to(cr, 56, 140);
                    cairo_line_to(cr, 200, 140);
                    cairo_move_to(cr, 128, 200);
                    cairo_line_to(cr, 128, 300);
                },
                th.accent);
        } else if (th.pattern == "waves") {
            for (int row = 0; row < 12; ++row)
                Stroke(
                    cr, 3,
                    [&] {
                        const double y = 34 + row * 24;
                        cairo_move_to(cr, 40, y);
                        // Both control points sit 8 above the row, so each 24-pixel step is a hump
                        // about 6 high. The last step starts at 208 and ends at 232, past the
                        // frame's right edge, so no row stops short.
                        for (double x = 40; x < 220; x += 24)
                            cairo_curve_to(cr, x + 6, y - 8, x + 18, y - 8, x + 24, y);
                    },
                    kWhite, 0.75);
        } else if (th.pattern == "candy") {
            // Stripes are 14 wide every 28, leaving equal gaps of the base colour, and lean 300 to
            // the right over 400 down. Starting at -12 fills the lower left: that stripe begins at
            // x -336 but reaches -36 at the bottom.
            for (int i = -12; i < 14; ++i)
                Fill(cr, th.coil, [&] {
                    Poly(cr, {{i * 28.0, 0},
                              {i * 28.0 + 14, 0},
                              {i * 28.0 + 14 + 300, 400},
                              {i * 28.0 + 300, 400}});
                });
        } else if (th.pattern == "sparkle") {
            for (int i = 0; i < 9; ++i) {
                const double x = r.Uniform(50, 205), y = r.Uniform(35, 300);
                Fill(
                    cr, kWhite, [&] { Star(cr, x, y, 7, 2, 4); }, 0.9);
            }
        } else if (th.pattern == "scales") {
            for (int row = 0; row < 22; ++row)
                for (int col = 0; col < 14; ++col) {
                    // Odd rows shift by 9, half the column step of 18, so each scale hangs between
                    // two of the row above. With y down, an arc from 0 to pi is the lower half of
                    // the circle.
                    const double x = col * 18 + (row % 2) * 9 + 30, y = row * 14 + 20;
                    Stroke(
                        cr, 2.5, [&] { cairo_arc(cr, x, y, 9, 0, M_PI); }, Darker(th.frame, 0.35));
                    Stroke(
                        cr, 1.5, [&] { cairo_arc(cr, x, y - 2, 6, 0.3, M_PI - 0.3); }, th.accent, 0.5);
                }
        } else if (th.pattern == "stars") {
            // The first two clouds lie over the frame and the third over the grip; the clip keeps
            // the ones that belong to the current area.
            Fill(
                cr, Hex("#ff4ebd"), [&] { Ellipse(cr, 90, 90, 40, 26); }, 0.35);
            Fill(
                cr, Hex("#03e9c5"), [&] { Ellipse(cr, 170, 130, 36, 22); }, 0.3);
            Fill(
                cr, Hex("#ff4ebd"), [&] { Ellipse(cr, 128, 260, 30, 40); }, 0.3);
            for (int i = 0; i < 40; ++i) {
                const double x = r.Uniform(40, 215), y = r.Uniform(25, 310);
                Fill(cr, kWhite, [&] { Circle(cr, x, y, r.Uniform(0.8, 2.2)); });
            }
            for (int i = 0; i < 5; ++i) {
                const double x = r.Uniform(50, 205), y = r.Uniform(35, 300);
                Fill(cr, kWhite, [&] { Star(cr, x, y, 6, 2, 4); });
            }
        }
    });
}

// The whole machine in model pixels (y down). `line` scales the outlines for small renders.
void DrawGun(cairo_t* cr, const Theme& th, double line, unsigned seed) {
    // Only outline widths follow `line`; shade offsets and highlight widths stay in model pixels
    // and shrink with the picture.
    const Look body{.line = 5 * line,
                    .shade = 0.22,
                    .shadeDx = 8,
                    .shadeDy = 8,
                    .highlight = th.shiny ? 0.9 : 0.45,
                    .highlightWidth = th.shiny ? 6.0 : 4.0};
    const Look part{.line = 4 * line,
                    .shade = 0.2,
                    .shadeDx = 5,
                    .shadeDy = 5,
                    .highlight = th.shiny ? 0.8 : 0.35,
                    .highlightWidth = 3};
    const Rgb steel = th.shiny ? Hex("#e4e8ef") : Hex("#b9bcc8");
    // The halos go down first so that the machine covers their inner part and only the light
    // around the edges remains.
    if (th.glow) {
        Glow(
            cr, [&] { FramePath(cr); }, th.accent, 8, 26, 0.5);
        Glow(
            cr, [&] { GripPath(cr); }, th.coil, 8, 22, 0.45);
    }
    // cord into the rear post
    Stroke(cr, 10 * line, [&] {
        cairo_move_to(cr, 52, 84);
        cairo_curve_to(cr, 20, 90, 18, 140, 34, 170);
    });
    // The same curve again, narrower than the dark one beneath, which leaves an edge of 2 * line
    // on either side. Change both curves together.
    Stroke(
        cr, 6 * line,
        [&] {
            cairo_move_to(cr, 52, 84);
            cairo_curve_to(cr, 20, 90, 18, 140, 34, 170);
        },
        th.glow ? th.accent : Hex("#3a3244"));
    // The plug goes over the cord's lower end at (34, 170) and hides it.
    Shape(
        cr, th.grip, [&] { RoundRect(cr, 26, 164, 18, 26, 5); }, part);
    // needle, tip, lower tube
    Stroke(cr, 6 * line, [&] {
        cairo_move_to(cr, kTipX, 330);
        cairo_line_to(cr, kTipX, kTipY);
    });
    // The bright core stops a pixel early so the dark stroke still closes the point at kTipY. Its
    // upper end, from 330, disappears under the tip piece, which reaches down to 348.
    Stroke(
        cr, 3,
        [&] {
            cairo_move_to(cr, kTipX, 330);
            cairo_line_to(cr, kTipX, kTipY - 1);
        },
        Hex("#e8ecf2"));
    Shape(
        cr, th.tip,
        [&] {
            Poly(cr, {{108, 296}, {148, 296}, {136, 348}, {120, 348}});
        },
        part);
    // This tube bridges the gap between the frame's bottom at y 156 and the grip's top at 196. It
    // overlaps each by 6, and both are painted later, so its ends don't show.
    Shape(
        cr, steel, [&] { RoundRect(cr, 114, 150, 28, 52, 6); }, part);
    // grip with ridges
    const PathFn grip = [&] { GripPath(cr); };
    Shape(cr, th.grip, grip, body);
    // Offsetting the seed gives the grip its own scatter instead of a continuation of the frame's.
    Pattern(cr, th, grip, seed + 1);
    Clipped(cr, grip, [&] {
        for (int i = 0; i < 8; ++i)
            Stroke(
                cr, 3 * line,
                [&] {
                    // The ridges run past both sides of the grip and are trimmed by the clip, so
                    // they meet its edge cleanly. They lie at y 212 to 289.
                    cairo_move_to(cr, 96, 212 + i * 11);
                    cairo_line_to(cr, 160, 212 + i * 11);
                },
                Darker(th.grip, 0.3), 0.7);
    });
    // The pattern and the ridges have painted over the inner half of the grip's outline, so it is
    // stroked again on top.
    Stroke(cr, 5 * line, grip);
    // frame, vise and thumbscrew
    const PathFn frame = [&] { FramePath(cr); };
    // No outline yet: the pattern goes on first and the stroke after it, so the marks can't cover
    // the edge.
    Shape(cr, th.frame, frame,
          {.line = 0,
           .shade = body.shade,
           .shadeDx = 8,
           .shadeDy = 8,
           .highlight = body.highlight,
           .highlightWidth = body.highlightWidth});
    Pattern(cr, th, frame, seed);
    Stroke(cr, 5 * line, frame);
    Shape(
        cr, steel, [&] { RoundRect(cr, 98, 150, 60, 18, 5); }, part);
    Shape(
        cr, th.accent, [&] { Circle(cr, 170, 159, 10); }, part);
    // two coils with their wire wraps
    for (int k = 0; k < 2; ++k) {
        // The coils cover x 88 to 128 and 132 to 172, which leaves 4 between them and fits between
        // the posts.
        const double x = 88 + k * 44;
        const PathFn coil = [&] { RoundRect(cr, x, 56, 40, 62, 6); };
        Shape(cr, th.coil, coil, part);
        Clipped(cr, coil, [&] {
            for (int i = 0; i < 9; ++i)
                Stroke(
                    cr, 2 * line,
                    [&] {
                        cairo_move_to(cr, x, 62 + i * 7);
                        // The right end is 2 higher than the left, so the lines look like wound
                        // wire and not flat bands.
                        cairo_line_to(cr, x + 40, 60 + i * 7);
                    },
                    Darker(th.coil, 0.35), 0.7);
        });
        Stroke(cr, 4 * line, coil);
        Shape(
            cr, Darker(th.coil, 0.35), [&] { RoundRect(cr, x - 3, 48, 46, 10, 4); }, part);
    }
    // armature bar, spring and contact screw
    Shape(
        cr, steel, [&] { RoundRect(cr, 80, 34, 104, 12, 4); }, part);
    Stroke(cr, 4 * line, [&] {
        cairo_move_to(cr, 84, 36);
        cairo_curve_to(cr, 74, 30, 72, 22, 82, 18);
    });
    Shape(
        cr, th.accent, [&] { RoundRect(cr, 186, 14, 14, 34, 4); }, part);
    Shape(
        cr, th.accent, [&] { Circle(cr, 193, 12, 9); }, part);
    if (th.pattern == "ribbon") {
        // a bow on top of the gift
        for (double s : {-1.0, 1.0})
            Shape(
                cr, th.accent, [&] { Ellipse(cr, 128 + 20 * s, 20, 18, 10); }, part);
        Shape(
            cr, Darker(th.accent, 0.15), [&] { Circle(cr, 128, 20, 8); }, part);
    }
    // Drawn after the frame, so the bases at y 34 to 36 overlap the top of the post, which is at
    // 30, and the horns seem to grow out of it.
    if (th.pattern == "scales") {
        // small horns on the rear post
        for (int i = 0; i < 3; ++i)
            Shape(
                cr, th.accent,
                [&] {
                    Poly(cr, {{54.0 + i * 12, 36}, {62.0 + i * 12, 34}, {56.0 + i * 12, 16}});
                },
                part);
    }
}

}  // namespace

// Checks the catalogue, queues the drawing jobs and writes guns.json itself. It doesn't wait for
// the jobs, so the metadata file says nothing about whether the pictures are finished.
void QueueGuns(const json& doc, Context& ctx) {
    const json& list = doc.at("tattooGunSkins");
    if (!list.is_array() || list.empty()) throw std::runtime_error("gun_skins.json: no tattooGunSkins");
    json meta;
    meta["format"] = 1;
    meta["comment"] =
        "Generated by tools/art. Model pictures are side views with the needle tip at needleTip "
        "(pixels, y up from the bottom-left); pivot is the same point normalised.";
    // Drawing counts y down from the top but the metadata counts it up from the bottom, hence
    // kModelH - y. The tip at (128, 376) becomes (128, 8), and the pivot (0.5, about 0.021).
    meta["model"] = {{"size", {kModelW, kModelH}},
                     {"needleTip", {kTipX, kModelH - kTipY}},
                     {"pivot", {kTipX / kModelW, (kModelH - kTipY) / kModelH}},
                     {"gripCenter", {128, kModelH - 250}}};
    // The double braces matter: nlohmann::json turns a list made up of pairs that start with a
    // string into an object, while a single pair would become an array.
    meta["icon"] = {{"size", {kIcon, kIcon}}};
    meta["guns"] = json::array();
    int order = 0;
    for (const json& skin : list) {
        // at() throws if a key is missing, so an incomplete skin stops the run before its own job
        // is queued and before guns.json is written.
        const std::string name = skin.at("nonLocalizedName").get<std::string>();
        const std::string icon = skin.at("icon").get<std::string>(),
                          model = skin.at("model").get<std::string>();
        const Theme th = ThemeFor(name);
        meta["guns"].push_back(
            {{"nonLocalizedName", name}, {"icon", icon}, {"model", model}, {"theme", th.description}});
        // The number is taken here and not inside the job, so contact tiles follow the catalogue's
        // order whatever order the jobs finish in.
        const int myOrder = order++;
        const unsigned seed = HashString(name);
        // The loop's values are captured by copy because they are gone once the iteration ends.
        // ctx is captured by reference and must outlive the queued jobs.
        ctx.jobs->Add("gun " + name, [&ctx, th, icon, model, name, myOrder, seed] {
            auto m = std::make_shared<Canvas>(kModelW, kModelH);
            DrawGun(m->cr(), th, 1, seed);
            m->Save(PngPath(ctx.out, model));
            auto i = std::make_shared<Canvas>(kIcon, kIcon);
            cairo_t* cr = i->cr();
            // Read these from the last to the first: model point (128, 196) moves to the origin,
            // is scaled and turned, then lands on (64, 66). The needle tip, 180 below that point,
            // ends up near (97, 113), inside the 128-pixel icon at the lower right.
            cairo_translate(cr, 64, 66);
            cairo_rotate(cr, -0.62);
            cairo_scale(cr, 0.32, 0.32);
            cairo_translate(cr, -128, -196);
            // The thicker line makes up for the scale: a 5-pixel outline comes out at 5 * 1.9 *
            // 0.32, about 3 pixels, where a line of 1 would give 1.6.
            DrawGun(cr, th, 1.9, seed);
            i->Save(PngPath(ctx.out, icon));
            // contact tile: model and icon side by side
            auto tile = std::make_shared<Canvas>(kModelW + kIcon + 16, kModelH);
            cairo_set_source_surface(tile->cr(), m->surface(), 0, 0);
            cairo_paint(tile->cr());
            cairo_set_source_surface(tile->cr(), i->surface(), kModelW + 16, 0);
            cairo_paint(tile->cr());
            // Marks the needle tip for checking by eye. The model sits at the tile's origin, so
            // its coordinates apply unchanged, and the ring isn't part of the saved model picture.
            Stroke(
                tile->cr(), 2, [&] { Circle(tile->cr(), kTipX, kTipY, 6); }, kTeal);
            ctx.contact->Add("guns", myOrder, name, tile);
        });
    }
    const fs::path file = ctx.out / "Guns" / "guns.json";
    // An ofstream doesn't create folders, so the directory has to exist before the file is opened.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << meta.dump(2) << "\n";
}

}  // namespace art
