// The drawing screen's working area: a veil over the close-up skin with a clear window where
// the canvas lies, edged by a light frame with corner ticks, so the skin that ink cannot reach
// reads as out of reach. Written as UI/Draw/canvas_frame.
//
// 998 x 998 pixels at the canvas's 100 pixels a unit: the size of the close-up skin as the
// drawing world shows it (768 pixels drawn 1.3 times larger), with the 512-pixel window in the
// middle, so one picture covers all the skin the player sees and leaves the canvas untouched.
#include <cmath>
#include <memory>

#include "tools/art/Art.h"
#include "tools/art/Paint.h"

namespace art {

void QueueCanvasFrame(Context& ctx) {
    ctx.jobs->Add("ui canvas frame", [&ctx] {
        constexpr double kSize = 998, kWindow = 512, kRadius = 18;
        constexpr double kLeft = (kSize - kWindow) / 2;
        auto c = std::make_shared<Canvas>(static_cast<int>(kSize), static_cast<int>(kSize));
        cairo_t* cr = c->cr();
        const auto window = [&](double grow) {
            const double x = kLeft - grow, y = kLeft - grow, s = kWindow + 2 * grow, r = kRadius + grow;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + s - r, y + r, r, -M_PI / 2, 0);
            cairo_arc(cr, x + s - r, y + s - r, r, 0, M_PI / 2);
            cairo_arc(cr, x + r, y + s - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
        };
        // The veil: everything but the window (even-odd leaves the window clear). The window's
        // corners are rounded outside the canvas only, so no canvas pixel lies under the veil.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, 0, 0, kSize, kSize);
        window(kRadius * 0.3);
        cairo_set_source_rgba(cr, kPanel.r, kPanel.g, kPanel.b, 0.55);
        cairo_fill(cr);
        // A soft dark line just outside the window, then the light frame on it.
        window(9);
        cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 0.35);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        window(8);
        cairo_set_source_rgba(cr, kCream.r, kCream.g, kCream.b, 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // Corner ticks in the accent colour mark the frame as the place to draw.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 8);
        cairo_set_source_rgb(cr, kPink.r, kPink.g, kPink.b);
        constexpr double kTick = 46, kOut = kLeft - 12, kFar = kLeft + kWindow + 12;
        for (const double x : {kOut, kFar})
            for (const double y : {kOut, kFar}) {
                const double dx = x < kSize / 2 ? 1 : -1, dy = y < kSize / 2 ? 1 : -1;
                cairo_move_to(cr, x, y + dy * kTick);
                cairo_line_to(cr, x, y);
                cairo_line_to(cr, x + dx * kTick, y);
                cairo_stroke(cr);
            }
        c->Save(PngPath(ctx.out, "UI/Draw/canvas_frame"));
        ctx.contact->Add("drawing", 1001, "canvas frame", c);
    });
}

}  // namespace art
