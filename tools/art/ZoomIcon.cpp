// The badge in the corner of the drawing screen's reference card that says it opens larger: a
// cream magnifier with a plus on a round charcoal badge, which reads on the light card and on any
// design. Written as UI/zoom.
#include <cmath>
#include <memory>

#include "tools/art/Art.h"
#include "tools/art/Paint.h"

namespace art {

void QueueZoomIcon(Context& ctx) {
    ctx.jobs->Add("ui zoom", [&ctx] {
        auto c = std::make_shared<Canvas>(64, 64);
        cairo_t* cr = c->cr();
        Fill(cr, kPanel, [&] { cairo_arc(cr, 32, 32, 31, 0, 2 * M_PI); });
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgb(cr, kCream.r, kCream.g, kCream.b);
        // The lens, its handle to the lower right, and a plus inside the lens.
        cairo_set_line_width(cr, 5);
        cairo_arc(cr, 28, 28, 13, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 7);
        cairo_move_to(cr, 38, 38);
        cairo_line_to(cr, 49, 49);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, 21, 28);
        cairo_line_to(cr, 35, 28);
        cairo_move_to(cr, 28, 21);
        cairo_line_to(cr, 28, 35);
        cairo_stroke(cr);
        c->Save(PngPath(ctx.out, "UI/zoom"));
        ctx.contact->Add("icons", 1002, "zoom", c);
    });
}

}  // namespace art
