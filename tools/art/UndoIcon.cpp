// The drawing screen's undo button face: a cream arrow that curls back to the left, with an ink
// outline and a soft drop shadow like the pause glyph beside it. Written as UI/undo.
#include <cmath>
#include <memory>

#include "tools/art/Art.h"
#include "tools/art/Paint.h"

namespace art {

void QueueUndoIcon(Context& ctx) {
    ctx.jobs->Add("ui undo", [&ctx] {
        auto c = std::make_shared<Canvas>(128, 128);
        cairo_t* cr = c->cr();
        const PathFn arrow = [&] {
            // The curl: a half ring from the arrow's head round to the bottom left.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 70, 70, 38, -M_PI * 0.5, M_PI * 0.75);
            cairo_arc_negative(cr, 70, 70, 18, M_PI * 0.75, -M_PI * 0.5);
            cairo_close_path(cr);
            // The head, pointing left.
            cairo_move_to(cr, 14, 42);
            cairo_line_to(cr, 72, 6);
            cairo_line_to(cr, 72, 78);
            cairo_close_path(cr);
        };
        cairo_save(cr);
        cairo_translate(cr, 0, 5);
        Fill(cr, kInk, arrow, 0.35);
        cairo_restore(cr);
        Fill(cr, kCream, arrow);
        Stroke(cr, 6, arrow);
        c->Save(PngPath(ctx.out, "UI/undo"));
        ctx.contact->Add("icons", 1001, "undo", c);
    });
}

}  // namespace art
