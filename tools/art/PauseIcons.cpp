// The drawing screen's pause button face: two cream bars with an ink outline and a soft drop
// shadow, like the other top-bar glyphs. Written as UI/pause.
#include <memory>

#include "tools/art/Art.h"
#include "tools/art/Paint.h"

namespace art {

void QueuePauseIcons(Context& ctx) {
    ctx.jobs->Add("ui pause", [&ctx] {
        auto c = std::make_shared<Canvas>(128, 128);
        cairo_t* cr = c->cr();
        const PathFn bars = [&] {
            RoundRect(cr, 30, 22, 24, 84, 8);
            RoundRect(cr, 74, 22, 24, 84, 8);
        };
        cairo_save(cr);
        cairo_translate(cr, 0, 5);
        Fill(cr, kInk, bars, 0.35);
        cairo_restore(cr);
        Fill(cr, kCream, bars);
        Stroke(cr, 6, bars);
        c->Save(PngPath(ctx.out, "UI/pause"));
        ctx.contact->Add("icons", 1000, "pause", c);
    });
}

}  // namespace art
