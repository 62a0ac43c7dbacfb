/*
 * Draws shapes into three pixel planes, later calls overwriting earlier ones. Areas go through
 * Cairo: Rasterise fills one shared scratch surface, and Fill and PushClip read it back as an
 * inside test. Lines go through StampLine, which moves the pen disc along the points and hands
 * each covered index to a callback. Both routes ask Clipped, so a pushed clip limits them until
 * PopClip. Stroke and Detail also record their point lists.
 */
#include "tools/designs/Sketch.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace designs {

Sketch::Sketch(int size, int penRadius, int outlineColor)
    : size_(size),
      radius_(penRadius),
      outline_(outlineColor),
      base_(static_cast<size_t>(size) * size, kNone),
      stroke_(static_cast<size_t>(size) * size, 0),
      detail_(static_cast<size_t>(size) * size, kNone),
      disc_(Disc(penRadius)) {
    scratch_ = cairo_image_surface_create(CAIRO_FORMAT_A8, size, size);
    if (cairo_surface_status(scratch_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo: cannot create surface");
}

Sketch::~Sketch() {
    cairo_surface_destroy(scratch_);
}

std::vector<std::pair<int, int>> Sketch::Disc(int r) {
    std::vector<std::pair<int, int>> d;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r) d.emplace_back(dx, dy);
    return d;
}

// The returned pointer leads into scratch_, so the next call overwrites the result; callers read
// it before they rasterise again.
const uint8_t* Sketch::Rasterise(const Path& path, bool evenOdd) {
    // Cairo wants a flush before its bytes are touched directly and mark_dirty afterwards. The
    // clearing is needed because scratch_ still holds the previous path.
    cairo_surface_flush(scratch_);
    std::memset(cairo_image_surface_get_data(scratch_), 0,
                static_cast<size_t>(cairo_image_surface_get_stride(scratch_)) * size_);
    cairo_surface_mark_dirty(scratch_);
    cairo_t* cr = cairo_create(scratch_);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Pixel-index space puts pixel centres on integers; Cairo puts them on halves.
    cairo_translate(cr, 0.5, 0.5);
    for (const auto& sub : path.subs) {
        if (sub.pts.size() < 3) continue;
        cairo_move_to(cr, sub.pts[0].x, sub.pts[0].y);
        for (size_t i = 1; i < sub.pts.size(); ++i) cairo_line_to(cr, sub.pts[i].x, sub.pts[i].y);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scratch_);
    return cairo_image_surface_get_data(scratch_);
}

void Sketch::Fill(const Path& path, int color, bool evenOdd) {
    const uint8_t* a8 = Rasterise(path, evenOdd);
    const int stride = cairo_image_surface_get_stride(scratch_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const int idx = y * size_ + x;
            if (a8[y * stride + x] < 128 || Clipped(idx)) continue;
            base_[idx] = static_cast<int8_t>(color == kClear ? kNone : color);
            // A fill buries earlier outline ink, so the stroke flag goes with the colour, for
            // kClear too. The detail plane is left alone.
            stroke_[idx] = 0;
        }
}

// The pen's segment rule: from a to b, a disc at every 1/d step of t, centres rounded to pixels.
template <class F>
void Sketch::StampLine(const std::vector<Pt>& pts, bool closed, F&& put) {
    if (pts.empty()) return;
    auto stamp = [&](Pt p) {
        const int cx = static_cast<int>(std::lround(p.x)), cy = static_cast<int>(std::lround(p.y));
        for (auto [dx, dy] : disc_) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= size_ || y >= size_) continue;
            const int idx = y * size_ + x;
            if (!Clipped(idx)) put(idx);
        }
    };
    // A closed path gets one more round: with 4 points, i = 4 wraps to point 0 and draws the edge
    // from point 3 back.
    const size_t n = pts.size() + (closed ? 1 : 0);
    stamp(pts[0]);
    for (size_t i = 1; i < n; ++i) {
        const Pt a = pts[i - 1], b = pts[i % pts.size()];
        const double d = Length(b - a);
        // Coinciding points would make the step 1 / d infinite or huge, and point a is stamped
        // already.
        if (d < 1e-9) continue;
        for (double t = 1.0 / d; t <= 1.0; t += 1.0 / d) stamp(Lerp(a, b, t));
        // The steps need not land on t = 1: for d = 2.5 they are 0.4 and 0.8, so the end is
        // stamped separately.
        stamp(b);
    }
}

void Sketch::Stroke(const Path& path) {
    for (const auto& sub : path.subs) {
        StampLine(sub.pts, sub.closed, [&](int idx) {
            base_[idx] = static_cast<int8_t>(outline_);
            stroke_[idx] = 1;
        });
        // The recorded line is the full path, not cut by the clip; a closed one repeats its first
        // point at the end.
        std::vector<Pt> line = sub.pts;
        if (sub.closed && !line.empty()) line.push_back(line.front());
        strokeLines_.push_back(std::move(line));
    }
}

void Sketch::Detail(const Path& path, int color) {
    for (const auto& sub : path.subs) {
        StampLine(sub.pts, sub.closed, [&](int idx) { detail_[idx] = static_cast<int8_t>(color); });
        std::vector<Pt> line = sub.pts;
        if (sub.closed && !line.empty()) line.push_back(line.front());
        detailLines_.push_back({color, std::move(line)});
    }
}

void Sketch::Dot(Pt p, int color) {
    Path path;
    path.subs.push_back({{p}, false});
    Detail(path, color);
}

void Sketch::PushClip(const Path& path) {
    const uint8_t* a8 = Rasterise(path, false);
    const int stride = cairo_image_surface_get_stride(scratch_);
    std::vector<uint8_t> clip(static_cast<size_t>(size_) * size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const int idx = y * size_ + x;
            // Each clip is stored already intersected with the one below it, so Clipped only has
            // to look at the top.
            clip[idx] = a8[y * stride + x] >= 128 && !Clipped(idx);
        }
    clips_.push_back(std::move(clip));
    clipPaths_.push_back(path);
}

void Sketch::PopClip(bool restroke) {
    if (clips_.empty()) throw std::logic_error("PopClip without PushClip");
    // The clip goes before the restroke; otherwise it would cut off the outer half of the outline.
    // Enclosing clips still apply.
    clips_.pop_back();
    const Path path = std::move(clipPaths_.back());
    clipPaths_.pop_back();
    if (restroke) Stroke(path);
}

}  // namespace designs
