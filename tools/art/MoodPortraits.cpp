// A customer's portrait in three moods, for the drawing screen's badge to agree with the live
// reaction beside it: happy (a wide open smile), neutral (a flat mouth) and angry (a frown under
// lowered brows). Each starts from the finished portrait and redraws only the mouth (and for
// anger the brows), so hair, glasses and beards stay exactly as the customer's own picture has
// them. Written as Customers/<id>/mood_<mood>.png beside the portrait.
#include <cmath>
#include <cstdint>
#include <memory>

#include "tools/art/Art.h"
#include "tools/art/Paint.h"

namespace art {
namespace {

// The portrait's framing of character space (RenderPortrait): a 256-pixel badge with the
// character's (0, 548) at its centre, 290 character pixels across, y up.
constexpr double kPortrait = 256;
constexpr double kScale = kPortrait / 290.0;
constexpr double kCentreY = 548;

void CharacterSpace(cairo_t* cr) {
    cairo_translate(cr, kPortrait / 2, kPortrait / 2);
    cairo_scale(cr, kScale, -kScale);
    cairo_translate(cr, 0, -kCentreY);
}

// The portrait's colour at a point of character space (the chin under the mouth: skin, or beard).
Rgb ColourAt(const Canvas& portrait, double x, double y) {
    cairo_surface_t* s = portrait.surface();
    cairo_surface_flush(s);
    const int px = static_cast<int>(std::lround(kPortrait / 2 + x * kScale));
    const int py = static_cast<int>(std::lround(kPortrait / 2 - (y - kCentreY) * kScale));
    const unsigned char* row = cairo_image_surface_get_data(s) + py * cairo_image_surface_get_stride(s);
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[px];
    const double a = ((argb >> 24) & 0xff) / 255.0;
    if (a <= 0) return kCream;
    return {((argb >> 16) & 0xff) / 255.0 / a, ((argb >> 8) & 0xff) / 255.0 / a, (argb & 0xff) / 255.0 / a};
}

const Rgb kMouth{0x7a / 255.0, 0x26 / 255.0, 0x36 / 255.0};

}  // namespace

void SaveMoodPortraits(const Canvas& portrait, const fs::path& dir) {
    const Rgb chin = ColourAt(portrait, 0, 479);
    for (const char* mood : {"happy", "neutral", "angry"}) {
        Canvas c(static_cast<int>(kPortrait), static_cast<int>(kPortrait));
        cairo_t* cr = c.cr();
        cairo_set_source_surface(cr, portrait.surface(), 0, 0);
        cairo_paint(cr);
        cairo_save(cr);
        CharacterSpace(cr);
        // The portrait's own mouth goes under the chin's colour first.
        Fill(cr, chin, [&] { RoundRect(cr, -25, 482, 50, 29, 10); });
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const std::string name = mood;
        if (name == "happy") {
            Shape(cr, kMouth,
                  [&] {
                      cairo_move_to(cr, -23, 508);
                      cairo_curve_to(cr, -16, 480, 16, 480, 23, 508);
                      cairo_curve_to(cr, 8, 504, -8, 504, -23, 508);
                      cairo_close_path(cr);
                  },
                  {.line = 3.5, .shade = 0});
            Fill(cr, kWhite, [&] {
                cairo_move_to(cr, -17, 505);
                cairo_curve_to(cr, -8, 502, 8, 502, 17, 505);
                cairo_line_to(cr, 15, 500);
                cairo_curve_to(cr, 6, 498, -6, 498, -15, 500);
                cairo_close_path(cr);
            });
            Fill(cr, Hex("#ff7a8c"), [&] { Ellipse(cr, 0, 489, 9, 4); });
        } else if (name == "neutral") {
            Stroke(
                cr, 5,
                [&] {
                    cairo_move_to(cr, -14, 497);
                    cairo_curve_to(cr, -5, 499, 5, 499, 14, 497);
                },
                kMouth);
        } else {
            Stroke(
                cr, 5.5,
                [&] {
                    cairo_move_to(cr, -16, 489);
                    cairo_curve_to(cr, -8, 502, 8, 502, 16, 489);
                },
                kMouth);
            // Brows pulled down towards the nose, over the portrait's own.
            for (double s : {-1.0, 1.0})
                Stroke(
                    cr, 6.5,
                    [&] {
                        cairo_move_to(cr, 44 * s, 578);
                        cairo_line_to(cr, 13 * s, 565);
                    },
                    kInk);
        }
        cairo_restore(cr);
        c.Save(dir / ("mood_" + name + ".png"));
    }
}

}  // namespace art
