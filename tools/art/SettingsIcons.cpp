// The settings screen's glyphs (UI/music, UI/sound) and the red slash laid over a switched-off
// preference (UI/off_mark). Same flat style as the other interface glyphs: a cream face with an
// ink outline and a soft drop shadow.
#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/art/Art.h"

namespace art {

namespace {

const Look kFace{.line = 7, .shade = 0.12, .shadeDx = 6, .shadeDy = 6, .highlight = 0, .highlightWidth = 4};

void Dropped(cairo_t* cr, const PathFn& path) {
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    Fill(cr, kInk, path, 0.35);
    Stroke(cr, kFace.line, path, kInk, 0.35);
    cairo_restore(cr);
    Shape(cr, kCream, path, kFace);
}

// Two quavers joined by a beam.
void Music(cairo_t* cr) {
    Dropped(cr, [&] {
        Ellipse(cr, 38, 92, 17, 13);
        Ellipse(cr, 88, 82, 17, 13);
    });
    Dropped(cr, [&] {
        cairo_rectangle(cr, 47, 30, 9, 62);
        cairo_rectangle(cr, 97, 20, 9, 62);
        Poly(cr, {{47, 30}, {106, 20}, {106, 38}, {47, 48}});
    });
}

// A loudspeaker with two sound waves.
void Sound(cairo_t* cr) {
    Dropped(cr, [&] { Poly(cr, {{16, 48}, {38, 48}, {66, 24}, {66, 104}, {38, 80}, {16, 80}}); });
    for (int i = 0; i < 2; ++i) {
        const double r = 20 + i * 18;
        const auto wave = [&] { cairo_arc(cr, 70, 64, r, -0.8, 0.8); };
        Stroke(cr, 13, wave, kInk);
        Stroke(cr, 6, wave, kCream);
    }
}

// The "off" mark: a red slash with an ink edge, clear everywhere else, laid over a glyph.
void OffMark(cairo_t* cr) {
    const auto slash = [&] {
        cairo_move_to(cr, 20, 20);
        cairo_line_to(cr, 108, 108);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Stroke(cr, 18, slash, kInk);
    Stroke(cr, 9, slash, Hex("#ff5a6a"));
}

struct Glyph {
    const char* name;
    void (*draw)(cairo_t*);
};
constexpr Glyph kGlyphs[] = {{"music", Music}, {"sound", Sound}, {"off_mark", OffMark}};

}  // namespace

void QueueSettingsIcons(Context& ctx, nlohmann::json& pictures) {
    int order = 500;  // after the other icons on the contact sheet
    for (const Glyph& glyph : kGlyphs) {
        const std::string path = std::string("UI/") + glyph.name;
        pictures.push_back({{"name", glyph.name}, {"picture", path}, {"size", {128, 128}}});
        const int myOrder = order++;
        ctx.jobs->Add("ui " + std::string(glyph.name), [&ctx, glyph, path, myOrder] {
            auto c = std::make_shared<Canvas>(128, 128);
            glyph.draw(c->cr());
            c->Save(PngPath(ctx.out, path));
            ctx.contact->Add("icons", myOrder, glyph.name, c);
        });
    }
}

}  // namespace art
