/*
 * Draws words from stroke skeletons of the letters A to Z. DrawWord checks and capitalises the
 * word, finds the one cap height at which the row fits its placement, then gives each letter its
 * own pen, moved and turned along an optional lift curve. Ink letters are traced along the
 * skeleton; other styles turn it into bars, which are filled and then outlined only where no other
 * bar of the letter covers them. SpineLift makes such a lift curve from the points of a spine. The
 * letter table is built once, on first use, and only read after that.
 */
#include "tools/designs/Lettering.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace designs::lettering {
namespace {

// One stroke of a letter's skeleton, in cell units: x from 0 to the letter's width, y from 0 (cap
// line) to 1 (base line). Curved strokes are drawn as smooth bars, straight ones bar by bar.
struct Stroke {
    std::vector<Pt> pts;
    bool curved = false;
    bool closed = false;
};
struct Glyph {
    // Width of the bare skeleton; DrawWord adds the bar or pen thickness. That is why 'I' can have
    // width 0.
    double width = 0.7;
    std::vector<Stroke> strokes;
};

// Points on an elliptic arc, degrees clockwise on screen from the right.
std::vector<Pt> Arc(double cx, double cy, double rx, double ry, double a0, double a1) {
    return ArcPoints(cx, cy, rx, ry, a0, a1, 10, 3);
}
std::vector<Pt> Join(std::vector<Pt> a, const std::vector<Pt>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Stroke Straight(std::vector<Pt> pts) {
    return {std::move(pts), false, false};
}
Stroke Curved(std::vector<Pt> pts) {
    return {std::move(pts), true, false};
}

Glyph MakeGlyph(char c) {
    switch (c) {
        case 'A':
            return {0.8, {Straight({{0, 1}, {0.4, 0}, {0.8, 1}}), Straight({{0.18, 0.62}, {0.62, 0.62}})}};
        case 'B':
            return {0.66,
                    {Straight({{0, 0}, {0, 1}}), Straight({{0, 0}, {0.38, 0}}),
                     Curved(Arc(0.38, 0.24, 0.24, 0.24, -90, 90)), Straight({{0.38, 0.48}, {0, 0.48}}),
                     Curved(Arc(0.4, 0.74, 0.26, 0.26, -90, 90)), Straight({{0.4, 1}, {0, 1}})}};
        case 'C':
            // Runs counterclockwise from upper right over the top and the left to -315, which is
            // 45 degrees, leaving a quarter turn open on the right.
            return {0.8, {Curved(Arc(0.45, 0.5, 0.45, 0.5, -45, -315))}};
        case 'D':
            return {0.72,
                    {Straight({{0, 0}, {0, 1}}), Straight({{0, 0}, {0.26, 0}}),
                     Curved(Arc(0.26, 0.5, 0.46, 0.5, -90, 90)), Straight({{0.26, 1}, {0, 1}})}};
        case 'E':
            return {0.6, {Straight({{0.6, 0}, {0, 0}, {0, 1}, {0.6, 1}}), Straight({{0, 0.5}, {0.46, 0.5}})}};
        case 'F':
            return {0.6, {Straight({{0.6, 0}, {0, 0}, {0, 1}}), Straight({{0, 0.5}, {0.46, 0.5}})}};
        case 'G':
            return {0.86,
                    {Curved(Join(Arc(0.45, 0.5, 0.45, 0.5, -45, -360), {})),
                     Straight({{0.9, 0.5}, {0.9, 0.9}}), Straight({{0.9, 0.5}, {0.5, 0.5}})}};
        case 'H':
            return {0.7,
                    {Straight({{0, 0}, {0, 1}}), Straight({{0.7, 0}, {0.7, 1}}),
                     Straight({{0, 0.5}, {0.7, 0.5}})}};
        case 'I':
            return {0.0, {Straight({{0, 0}, {0, 1}})}};
        case 'J':
            return {0.56, {Straight({{0.56, 0}, {0.56, 0.7}}), Curved(Arc(0.28, 0.7, 0.28, 0.3, 0, 160))}};
        case 'K':
            return {0.7,
                    {Straight({{0, 0}, {0, 1}}), Straight({{0.7, 0}, {0, 0.56}}),
                     Straight({{0.24, 0.4}, {0.7, 1}})}};
        case 'L':
            return {0.56, {Straight({{0, 0}, {0, 1}, {0.56, 1}})}};
        case 'M':
            return {0.9, {Straight({{0, 1}, {0, 0}, {0.45, 0.62}, {0.9, 0}, {0.9, 1}})}};
        case 'N':
            return {0.72, {Straight({{0, 1}, {0, 0}, {0.72, 1}, {0.72, 0}})}};
        case 'O':
            // The halves overlap by 20 degrees at top and bottom, so the ends of each bar lie
            // inside the other, where the outline is clipped away.
            return {
                0.9,
                {Curved(Arc(0.45, 0.5, 0.45, 0.5, -100, 100)), Curved(Arc(0.45, 0.5, 0.45, 0.5, 80, 280))}};
        case 'P':
            return {0.64,
                    {Straight({{0, 1}, {0, 0}, {0.36, 0}}), Curved(Arc(0.36, 0.26, 0.28, 0.26, -90, 90)),
                     Straight({{0.36, 0.52}, {0, 0.52}})}};
        case 'Q':
            return {0.9,
                    {Curved(Arc(0.45, 0.5, 0.45, 0.5, -100, 100)), Curved(Arc(0.45, 0.5, 0.45, 0.5, 80, 280)),
                     Straight({{0.56, 0.7}, {0.92, 1.04}})}};
        case 'R':
            return {0.68,
                    {Straight({{0, 1}, {0, 0}, {0.36, 0}}), Curved(Arc(0.36, 0.26, 0.28, 0.26, -90, 90)),
                     Straight({{0.36, 0.52}, {0, 0.52}}), Straight({{0.3, 0.52}, {0.68, 1}})}};
        case 'S':
            // The upper arc ends and the lower one starts at (0.33, 0.5), so the two run on as a
            // single curved bar.
            return {0.66,
                    {Curved(Join(Arc(0.33, 0.25, 0.31, 0.25, -20, -270),
                                 Arc(0.33, 0.75, 0.33, 0.25, -90, 160)))}};
        case 'T':
            return {0.72, {Straight({{0, 0}, {0.72, 0}}), Straight({{0.36, 0}, {0.36, 1}})}};
        case 'U':
            // Going from 180 to 0 passes 90 degrees, which is down here, so the bowl touches the
            // base line at 0.64 + 0.36 = 1.
            return {0.72,
                    {Straight({{0, 0}, {0, 0.64}}), Curved(Arc(0.36, 0.64, 0.36, 0.36, 180, 0)),
                     Straight({{0.72, 0.64}, {0.72, 0}})}};
        case 'V':
            return {0.78, {Straight({{0, 0}, {0.39, 1}, {0.78, 0}})}};
        case 'W':
            return {1.04, {Straight({{0, 0}, {0.24, 1}, {0.52, 0.34}, {0.8, 1}, {1.04, 0}})}};
        case 'X':
            return {0.74, {Straight({{0, 0}, {0.74, 1}}), Straight({{0.74, 0}, {0, 1}})}};
        case 'Y':
            return {0.76, {Straight({{0, 0}, {0.38, 0.52}, {0.76, 0}}), Straight({{0.38, 0.52}, {0.38, 1}})}};
        case 'Z':
            return {0.66, {Straight({{0, 0}, {0.66, 0}, {0, 1}, {0.66, 1}})}};
        default:
            throw std::runtime_error(std::string("no letter '") + c + "'");
    }
}

// `c` must be a capital A to Z, since it indexes the table directly; DrawWord passes only letters
// that came out of Capitals.
const Glyph& GlyphOf(char c) {
    static const std::array<Glyph, 26> glyphs = [] {
        std::array<Glyph, 26> g;
        for (int i = 0; i < 26; ++i) g[static_cast<size_t>(i)] = MakeGlyph(static_cast<char>('A' + i));
        return g;
    }();
    return glyphs[static_cast<size_t>(c - 'A')];
}

// Shoelace sum, with the last point joined to the first. With y down, a positive result means
// clockwise on screen; Outside needs only the sign.
double SignedArea(const std::vector<Pt>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// The canvas outside `p` (pixel space), for clipping a bar's outline to where no other bar of the
// same letter covers it.
Path Outside(const Path& p, int size) {
    Path out;
    const double lo = -64, hi = size + 64;
    out.subs.push_back({{{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}, true});
    const bool frame = SignedArea(out.subs[0].pts) > 0;
    for (Path::Sub s : p.subs) {
        // A bar must run against the frame: under the nonzero winding rule the two then cancel
        // inside the bar and leave it out of the region. The loop works on a copy, so the caller's
        // path keeps its direction.
        if ((SignedArea(s.pts) > 0) == frame) std::reverse(s.pts.begin(), s.pts.end());
        out.subs.push_back(std::move(s));
    }
    return out;
}

// The bars of one letter, in the letter pen's cell units.
std::vector<Path> Bars(const Pen& g, const Glyph& glyph, double thick) {
    std::vector<Path> bars;
    const double h = thick / 2;
    for (const Stroke& s : glyph.strokes) {
        if (s.curved) {
            bars.push_back(g.Band(s.pts, h));
            continue;
        }
        // One bar per segment, so the three segments of 'N' give three bars. Neighbouring points
        // must differ, because the direction is divided by the segment's length.
        for (size_t i = 0; i + 1 < s.pts.size(); ++i) {
            const Pt a = s.pts[i], b = s.pts[i + 1], d = b - a;
            const double len = Length(d);
            const Pt u = d * (1 / len), n{-u.y * h, u.x * h};
            // Square ends reach half a bar past the skeleton, so joints close without a notch.
            const Pt a0 = a - u * h, b0 = b + u * h;
            // With `thick` 0.2 the stem of 'I' covers x from -0.1 to 0.1 and y from -0.1 to 1.1,
            // so bars stand half their thickness outside the cell.
            bars.push_back(g.Poly({a0 + n, b0 + n, b0 - n, a0 - n}));
        }
    }
    return bars;
}

}  // namespace

// Returns the reason a word cannot be lettered, or an empty string when it can. Characters are
// checked before length, so an overlong word with a digit is reported for the digit. Spaces are
// refused too.
std::string WordProblem(std::string_view word) {
    if (word.empty()) return "the word is empty";
    for (char c : word)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return "the word \"" + std::string(word) + "\" has '" + std::string(1, c) +
                   "': only the letters A-Z can be lettered";
    if (word.size() > kMaxLetters)
        return "the word \"" + std::string(word) + "\" has " + std::to_string(word.size()) +
               " letters: at most " + std::to_string(kMaxLetters) + " fit";
    return "";
}

std::string Capitals(std::string_view word) {
    if (const std::string why = WordProblem(word); !why.empty()) throw std::runtime_error(why);
    std::string caps(word);
    // The cast matters where char is signed: toupper is undefined for negative values other than
    // EOF.
    for (char& c : caps) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return caps;
}

// `weight` is the bar thickness as a share of the cap height; Ink ignores it. In the other styles
// kNone as colour skips the fill and leaves the outline.
void DrawWord(const Pen& m, std::string_view word, const Placement& at, Style style, int color,
              double weight) {
    const std::string caps = Capitals(word);
    const double n = static_cast<double>(caps.size());
    // The pen's line in motif units: ink letters are that much wider, and letters keep at least
    // that much skin between them.
    const double pen = (2 * m.k.PenRadius() + 1) / m.xf.Scale();
    double widths = 0;
    for (char c : caps) widths += GlyphOf(c).width;
    constexpr double kGap = 0.2;  // space between letters against the cap height
    const double bar = style == Style::Ink ? 0 : weight;
    const double inkPad = style == Style::Ink ? pen : 0;
    // Solves the row's width for the cap height. Pen widths do not shrink with the letters, so
    // they come off first. Two letters of width 0.7 with bar 0.2, pen 0.04 and room 1.04 give
    // (1.04 - 0.04) / (1.4 + 0.4 + 0.2) = 0.5.
    const double fit = (at.width - n * inkPad - (n - 1) * pen) / (widths + n * bar + (n - 1) * kGap);
    const double cap = std::min(at.cap, fit);
    // The width really taken, which is less than the room when `at.cap` is the limit; the row is
    // centred by it.
    const double total = cap * (widths + n * bar + (n - 1) * kGap) + n * inkPad + (n - 1) * pen;

    auto lift = [&](double dx) { return at.lift ? at.lift(dx) : 0.0; };
    double x = at.center.x - total / 2;
    for (char c : caps) {
        const Glyph& glyph = GlyphOf(c);
        const double extent = cap * (glyph.width + bar) + inkPad;
        const double dx = x + extent / 2 - at.center.x;
        x += extent + cap * kGap + pen;
        constexpr double e = 0.02;
        // Slope of the lift curve under the letter's centre, from a point on either side. Without
        // a lift it is 0 and the letter stands upright.
        const double slope = (lift(dx + e) - lift(dx - e)) / (2 * e);
        // Read from the right: centre the cell on the origin, scale it to the cap height, turn it
        // to the slope, then move it onto the curve. Turning before centring would swing the
        // letter away from its place.
        const Pen g = m.Sub(Affine::Translate(at.center.x + dx, at.center.y + lift(dx)) *
                            Affine::Rotation(std::atan(slope)) * Affine::Scaling(cap, cap) *
                            Affine::Translate(-glyph.width / 2, -0.5));
        if (style == Style::Ink) {
            for (const Stroke& s : glyph.strokes) g.Detail(g.Poly(s.pts, s.closed), color);
            continue;
        }
        const std::vector<Path> bars = Bars(g, glyph, weight);
        // All bars are filled before any is outlined, or a later fill would paint over an earlier
        // bar's line.
        if (color != kNone)
            for (const Path& b : bars) g.Fill(b, color);
        // Clipping to the outside of every other bar in turn leaves just the letter's outer
        // contour: in 'T' the stem's line vanishes where the crossbar covers it. Each clip is
        // undone before the next bar, which needs a different set.
        for (size_t i = 0; i < bars.size(); ++i) {
            int clips = 0;
            for (size_t j = 0; j < bars.size(); ++j) {
                if (j == i) continue;
                g.Clip(Outside(bars[j], m.k.Size()));
                ++clips;
            }
            g.Line(bars[i]);
            for (int c2 = 0; c2 < clips; ++c2) g.Unclip(false);
        }
    }
}

// The identity placement keeps the smoothed points in the spine's own units instead of pixels, so
// `center` must be in those units too. Sorting by x suits a spine with one height for each x; it
// must yield at least one point.
std::function<double(double)> SpineLift(const Pen& m, const std::vector<Pt>& spine, Pt center) {
    const Path s = Pen{m.k, Affine{}, m.col}.Smooth(spine, false);
    std::vector<Pt> pts = s.subs.front().pts;
    std::sort(pts.begin(), pts.end(), [](Pt a, Pt b) { return a.x < b.x; });
    // Holds its own copy of the points, so it may outlive the spine. Beyond either end the height
    // of the end point holds.
    return [pts, center](double dx) {
        const double x = center.x + dx;
        if (x <= pts.front().x) return pts.front().y - center.y;
        for (size_t i = 1; i < pts.size(); ++i)
            if (x <= pts[i].x) {
                // Between (0, 0.5) and (0.2, 0.6) with centre (0, 0.5), dx 0.1 gives t = 0.5 and a
                // lift of 0.05, downwards. The lower bound avoids dividing by zero when two points
                // share an x.
                const double t = (x - pts[i - 1].x) / std::max(1e-9, pts[i].x - pts[i - 1].x);
                return pts[i - 1].y + (pts[i].y - pts[i - 1].y) * t - center.y;
            }
        return pts.back().y - center.y;
    };
}

}  // namespace designs::lettering
