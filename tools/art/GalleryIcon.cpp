// The home screen's gallery button face: two polaroids pinned slightly askew, the front one
// showing a pink heart on a teal ground, with the ink outline and soft drop shadow of the other
// glyphs. Written as UI/gallery.
#include <cmath>
#include <memory>

#include "tools/art/Art.h"
#include "tools/art/Paint.h"

namespace art {

namespace {

// A polaroid centred on the origin: its frame, and the photo inside with the wide bottom margin.
void Polaroid(cairo_t* cr, Rgb photo) {
    const PathFn frame = [&] { RoundRect(cr, -34, -40, 68, 80, 5); };
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    Fill(cr, kInk, frame, 0.35);
    cairo_restore(cr);
    Fill(cr, kCream, frame);
    Stroke(cr, 6, frame);
    const PathFn picture = [&] { cairo_rectangle(cr, -25, -31, 50, 48); };
    Fill(cr, photo, picture);
    Stroke(cr, 4, picture);
}

}  // namespace

void QueueGalleryIcon(Context& ctx) {
    ctx.jobs->Add("ui gallery", [&ctx] {
        auto c = std::make_shared<Canvas>(128, 128);
        cairo_t* cr = c->cr();
        cairo_save(cr);
        cairo_translate(cr, 50, 60);
        cairo_rotate(cr, -0.22);
        Polaroid(cr, Hex("#8a7f90"));
        cairo_restore(cr);

        cairo_save(cr);
        cairo_translate(cr, 76, 66);
        cairo_rotate(cr, 0.14);
        Polaroid(cr, kTeal);
        // The heart on the photo.
        const PathFn heart = [&] {
            cairo_move_to(cr, 0, 8);
            cairo_curve_to(cr, -22, -6, -12, -24, 0, -14);
            cairo_curve_to(cr, 12, -24, 22, -6, 0, 8);
            cairo_close_path(cr);
        };
        cairo_translate(cr, 0, -6);
        Fill(cr, kPink, heart);
        Stroke(cr, 3, heart);
        cairo_restore(cr);
        c->Save(PngPath(ctx.out, "UI/gallery"));
        ctx.contact->Add("icons", 1002, "gallery", c);
    });
}

}  // namespace art
