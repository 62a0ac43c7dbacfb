/*
 * Drawing primitives on top of Cairo, plus colour mixing and repeatable random numbers. Path
 * helpers such as RoundRect, Smooth and Heart only append geometry to the current path; Fill,
 * Stroke, Shape and Clipped take a callback that does so, clear the old path, run the callback and
 * then paint or clip. Some run the callback several times, so it must produce the same outline on
 * each call. A Canvas owns the surface and context they draw on, and Save writes the result as a
 * PNG.
 */
#include "tools/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Throws on anything but seven characters starting with '#'. For "#ff7a8c" the pairs give 255, 122
// and 140, so about 1.0, 0.478 and 0.549.
Rgb Hex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        throw std::runtime_error("colour '" + std::string(text) + "' is not #rrggbb");
    int v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = HexDigit(text[i + 1]);
        if (v[i] < 0) throw std::runtime_error("colour '" + std::string(text) + "' is not #rrggbb");
    }
    return {(v[0] * 16 + v[1]) / 255.0, (v[2] * 16 + v[3]) / 255.0, (v[4] * 16 + v[5]) / 255.0};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) {
    return Mix(c, {1.0, 0.98, 0.94}, t);
}
// Mixes towards a dark violet rather than black, so a channel already below the target rises.
// White at 0.16 gets a red of 1 - 0.84 * 0.16, about 0.87.
Rgb Darker(Rgb c, double t) {
    return Mix(c, {0.16, 0.09, 0.2}, t);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Replaces any earlier transform. User (x0, y0) lands on the bottom left corner: with height 256
// and y0 = 0, y = 10 maps to device row 246.
void Canvas::YUp(double x0, double y0) {
    cairo_identity_matrix(cr_);
    cairo_translate(cr_, -x0, height_ + y0);
    cairo_scale(cr_, 1, -1);
}

void Canvas::Save(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_flush(surface_);
    // Cairo's PNG writer un-premultiplies ARGB32 into straight-alpha RGBA.
    const cairo_status_t st = cairo_surface_write_to_png(surface_, file.c_str());
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(st));
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

namespace {

// Paints `color` over the clip, minus the path shifted by (ddx, ddy) device pixels: a crescent.
void Crescent(cairo_t* cr, const PathFn& path, Rgb color, double ddx, double ddy, double alpha) {
    double ux = ddx, uy = ddy;
    // The offset is in device pixels, so converting it keeps the crescent on the same side and
    // equally wide when the context is scaled or flipped.
    cairo_device_to_user_distance(cr, &ux, &uy);
    // The group keeps the clearing below to this layer; painted directly, it would erase the fill
    // already on the canvas.
    cairo_push_group(cr);
    SetColor(cr, color);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, ux, uy);
    path();
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace

// Runs path up to five times: fill, clip, two crescents and outline.
void Shape(cairo_t* cr, Rgb fill, const PathFn& path, const Look& look) {
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    SetColor(cr, fill);
    cairo_fill(cr);
    if (look.shade > 0 || look.highlight > 0) {
        // This inner save drops the clip before the outline, whose outer half would otherwise be
        // cut away.
        cairo_save(cr);
        cairo_new_path(cr);
        path();
        cairo_clip(cr);
        // Shifting the cut-out up and left leaves the shade along the lower right; the highlight's
        // opposite shift leaves it along the upper left.
        if (look.shade > 0) Crescent(cr, path, Darker(fill, look.shade), -look.shadeDx, -look.shadeDy, 1);
        if (look.highlight > 0)
            Crescent(cr, path, Lighter(fill, 0.75), look.highlightWidth, look.highlightWidth, look.highlight);
        cairo_restore(cr);
    }
    if (look.line > 0) {
        cairo_new_path(cr);
        path();
        SetColor(cr, kInk);
        cairo_set_line_width(cr, look.line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void Fill(cairo_t* cr, Rgb fill, const PathFn& path, double alpha) {
    cairo_new_path(cr);
    path();
    SetColor(cr, fill, alpha);
    cairo_fill(cr);
}

// Width is in user units: 5 under a scale of 256/290 comes out about 4.4 pixels wide. The colour,
// width, caps and joins stay set afterwards.
void Stroke(cairo_t* cr, double width, const PathFn& path, Rgb color, double alpha) {
    cairo_new_path(cr);
    path();
    SetColor(cr, color, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Clipped(cairo_t* cr, const PathFn& path, const std::function<void()>& inside) {
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    cairo_clip(cr);
    cairo_new_path(cr);
    inside();
    cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side, so a 50 by 29 box allows at most 14.5 and opposite
    // corners never overlap.
    r = std::max(0.0, std::min(r, std::min(std::abs(w), std::abs(h)) / 2));
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero radius would make the matrix singular and put the context into an error state, hence
    // the floor. The matrix is restored before any stroke, so the pen isn't squashed.
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    Ellipse(cr, cx, cy, r, r);
}

void Capsule(cairo_t* cr, double ax, double ay, double bx, double by, double ra, double rb) {
    const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
    // One circle lies inside the other here, so no outer tangents exist and acos would leave its
    // domain; the larger circle alone is the outline.
    if (len <= std::abs(ra - rb) + 1e-6) {
        Circle(cr, len > 0 && rb > ra ? bx : ax, len > 0 && rb > ra ? by : ay, std::max(ra, rb));
        return;
    }
    const double ang = std::atan2(dy, dx);
    const double alpha = std::acos((ra - rb) / len);  // external tangents touch both circles at ang +- alpha
    cairo_new_sub_path(cr);
    // The two arcs share the full turn, and Cairo joins them with the tangent lines. For ra = 5,
    // rb = 3 and len = 10, alpha is about 78.5 degrees: 157 degrees round b and 203 round a.
    cairo_arc(cr, bx, by, rb, ang - alpha, ang + alpha);
    cairo_arc(cr, ax, ay, ra, ang + alpha, ang + 2 * M_PI - alpha);
    cairo_close_path(cr);
}

void Poly(cairo_t* cr, const std::vector<Pt>& pts, bool close) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    if (close) cairo_close_path(cr);
}

void Smooth(cairo_t* cr, const std::vector<Pt>& pts, bool close, double tension) {
    const size_t n = pts.size();
    if (n < 3) {
        Poly(cr, pts, close);
        return;
    }
    // Neighbours past the ends wrap on a closed curve (-1 of 5 points becomes 4) and repeat the
    // end point on an open one.
    auto at = [&](long i) -> const Pt& {
        if (close)
            return pts[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                           static_cast<long>(n))];
        return pts[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    cairo_move_to(cr, pts[0].x, pts[0].y);
    const long segments = close ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const Pt &p0 = at(i - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
        // At tension 1 this is a Catmull-Rom spline as Béziers, passing through each point; 0
        // gives straight segments.
        const double k = tension / 6.0;
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                       p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    if (close) cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? rOuter : rInner;
        // Subtracting a quarter turn puts the first outer point straight up in y-down space.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s, bool yUp) {
    const double k = yUp ? -1 : 1;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + k * s * 0.92);
    cairo_curve_to(cr, cx - s * 1.25, cy + k * s * 0.05, cx - s * 1.0, cy - k * s * 1.05, cx,
                   cy - k * s * 0.48);
    cairo_curve_to(cr, cx + s * 1.0, cy - k * s * 1.05, cx + s * 1.25, cy + k * s * 0.05, cx,
                   cy + k * s * 0.92);
    cairo_close_path(cr);
}

void TextPath(cairo_t* cr, std::string_view text, double cx, double cy, double size, bool bold) {
    const std::string s(text);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // Centres the visible ink, not the baseline or advance width, so the baseline shifts with the
    // letters used.
    cairo_move_to(cr, cx - (ext.x_bearing + ext.width / 2), cy - (ext.y_bearing + ext.height / 2));
    cairo_text_path(cr, s.c_str());
}

void Glow(cairo_t* cr, const PathFn& path, Rgb color, double width, double spread, double alpha) {
    constexpr int kSteps = 6;
    // Widest and faintest first; the overlaps build up towards the middle. At alpha 1 the opacity
    // runs from 0.02 to 0.52.
    for (int i = kSteps; i >= 1; --i) {
        const double t = static_cast<double>(i) / kSteps;
        Stroke(cr, width + spread * t, path, color, alpha * (1 - t) * 0.6 + 0.02);
    }
}

// An xorshift step: the same seed repeats the same sequence, and a zero state would stay zero.
unsigned Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Rng::Uniform(double lo, double hi) {
    return lo + (hi - lo) * (Next() / 4294967296.0);
}

// Needs hiInclusive >= lo; 2 to 4 takes the remainder by 3, giving 2, 3 or 4.
int Rng::Int(int lo, int hiInclusive) {
    return lo + static_cast<int>(Next() % static_cast<unsigned>(hiInclusive - lo + 1));
}

// FNV-1a over the bytes; the unsigned cast keeps bytes above 127 from sign-extending. Zero becomes
// 1, so the result can seed Rng's xorshift.
unsigned HashString(std::string_view s) {
    unsigned h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ? h : 1;
}

}  // namespace art
