/*
 * Turns a drawn Sketch into a DesignResult: fill seeds with radii, pen strokes, the tattoo,
 * outline and mask pictures, and lists of warnings and violations. Analyse first labels the
 * regions between outline ink and classifies them using DistanceSquared. It then edits the
 * sketch's base and stroke planes to match, so the pictures and the pen plan, which read those
 * planes afterwards, depend on that order. Sketch planes are stored with y down, while seeds,
 * strokes and coordinates in messages are flipped to y up. Broken geometry throws, whereas design
 * problems are collected as text in the result.
 */
#include "tools/designs/Analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <stdexcept>

namespace designs {
namespace {

// Large but finite on purpose: Edt1d subtracts one such value from another, which with a real
// infinity would give NaN. Small squares added to it vanish in float rounding, so a grid without
// obstacles stays at exactly this value.
constexpr float kInf = 1e20f;
constexpr int kHighlight = 7;  // white

// One dimension of the exact distance transform of Felzenszwalb and Huttenlocher.
void Edt1d(const float* f, int n, float* d, int* v, float* z) {
    // Keeps the lower envelope of the parabolas f[a] + (x - a)^2. v holds the roots of those on
    // the envelope and z[k]..z[k + 1] is the stretch where root v[k] is lowest, so z needs n + 1
    // entries. f and d must be separate buffers, because the second loop still reads f at roots
    // whose d is already written.
    int k = 0;
    v[0] = 0;
    z[0] = -kInf;
    z[1] = kInf;
    for (int q = 1; q < n; ++q) {
        // The x at which the parabolas rooted at q and a are equally high. With f zero at both, a
        // = 0 and q = 4 give 16 / 8 = 2, the midpoint.
        auto meet = [&](int a) { return ((f[q] + q * q) - (f[a] + a * a)) / (2.0f * (q - a)); };
        float s = meet(v[k]);
        // The new parabola is already lower where the last one would begin, so the last one never
        // shows and is dropped. With f between 0 and kInf the division by at least 2 keeps s above
        // -kInf, which is why k cannot fall below 0.
        while (s <= z[k]) {  // z[0] is -inf, so this stops at k = 0
            --k;
            s = meet(v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kInf;
    }
    // Second sweep: the boundaries in z rise with k, so k only moves forward and the whole pass
    // stays linear in n.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

// Douglas-Peucker simplification of a polyline.
void Simplify(const std::vector<Pt>& p, size_t i0, size_t i1, double tol, std::vector<uint8_t>& keep) {
    // Neighbouring indices have nothing between them, which ends the recursion. The caller marks
    // both end points as kept; only inner points are decided here.
    if (i1 <= i0 + 1) return;
    const Pt a = p[i0], b = p[i1];
    const Pt ab = b - a;
    const double len = Length(ab);
    double best = -1;
    size_t at = i0;
    for (size_t i = i0 + 1; i < i1; ++i) {
        const Pt ap = p[i] - a;
        // Distance from the line through a and b, as cross product over length. A closed loop has
        // a equal to b and no line to measure from, so the distance from a is used instead of
        // dividing by zero.
        const double dist = len < 1e-9 ? Length(ap) : std::abs(ab.x * ap.y - ab.y * ap.x) / len;
        if (dist > best) {
            best = dist;
            at = i;
        }
    }
    // The farthest point is kept and splits the range in two. Otherwise the whole range is within
    // tolerance and its inner points stay unmarked.
    if (best > tol) {
        keep[at] = 1;
        Simplify(p, i0, at, tol, keep);
        Simplify(p, at, i1, tol, keep);
    }
}

// Resamples a polyline so that neighbouring points are at most one pixel apart, which lets the bot
// plan test visibility point by point. A segment of length 2.5 is cut into 3 equal steps; one of
// length 0 still yields one point, so duplicates survive.
std::vector<Pt> Densify(const std::vector<Pt>& pts) {
    std::vector<Pt> out;
    if (pts.empty()) return out;
    out.push_back(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) {
        const Pt a = pts[i - 1], b = pts[i];
        const int n = std::max(1, static_cast<int>(std::ceil(Length(b - a))));
        for (int k = 1; k <= n; ++k) out.push_back(Lerp(a, b, static_cast<double>(k) / n));
    }
    return out;
}

// Rounded, simplified, flipped to y up; consecutive duplicates dropped.
std::vector<IPt> ToCanvas(const std::vector<Pt>& pts, int size) {
    std::vector<IPt> out;
    if (pts.empty()) return out;
    // The first and last points are marked up front because Simplify never marks them itself.
    std::vector<uint8_t> keep(pts.size(), 0);
    keep.front() = keep.back() = 1;
    Simplify(pts, 0, pts.size() - 1, 0.6, keep);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (!keep[i]) continue;
        const IPt q{static_cast<int>(std::lround(pts[i].x)),
                    size - 1 - static_cast<int>(std::lround(pts[i].y))};
        // Compared after rounding, since distinct points less than a pixel apart can land on the
        // same pixel.
        if (out.empty() || out.back() != q) out.push_back(q);
    }
    return out;
}

// A negative colour becomes fully transparent, and it must be caught before it is used as a
// palette index. The rest get full alpha.
uint32_t Argb(int color) {
    return color < 0 ? 0u : 0xFF000000u | kPalette[color];
}

}  // namespace

// Squared distance from each pixel to the nearest obstacle pixel, zero on the obstacle itself. The
// squared distance splits into x and y parts, so a pass over the columns followed by one over the
// rows gives the exact result. Callers compare against squared radii and take a root only where
// they need pixels.
std::vector<float> DistanceSquared(const std::vector<uint8_t>& obstacle, int w, int h) {
    std::vector<float> grid(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = obstacle[i] ? 0.0f : kInf;
    // One set of scratch buffers serves both passes, so it is sized for the longer side.
    const int n = std::max(w, h);
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[y * w + x];
        Edt1d(f.data(), h, d.data(), v.data(), z.data());
        for (int y = 0; y < h; ++y) grid[y * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = grid[y * w + x];
        Edt1d(f.data(), w, d.data(), v.data(), z.data());
        for (int x = 0; x < w; ++x) grid[y * w + x] = d[x];
    }
    return grid;
}

// Modifies the sketch it is given: narrow areas and pockets are repainted or cleared in its
// planes. `narrow` decides what happens to coloured areas that cannot hold the fill pen: refuse
// them with a violation, ink them solid, or leave them open.
DesignResult Analyse(Sketch& sketch, NarrowAreas narrow) {
    const int n = sketch.Size();
    const size_t count = static_cast<size_t>(n) * n;
    std::vector<int8_t>& base = sketch.MutableBase();
    std::vector<uint8_t>& stroke = sketch.MutableStroke();
    const std::vector<int8_t>& detail = sketch.DetailPlane();
    const int outline = sketch.OutlineColor();
    DesignResult out;

    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int idx = y * n + x;
            const bool edge =
                x < kBorderMargin || y < kBorderMargin || x >= n - kBorderMargin || y >= n - kBorderMargin;
            // Thrown rather than reported, so nothing is analysed for a drawing that enters the
            // margin.
            if (edge && (base[idx] != kNone || detail[idx] != kNone))
                throw std::runtime_error("ink within the canvas border margin");
        }

    // Areas the flood fill sees: 4-connected regions of pixels that are not outline ink.
    std::vector<int> label(count, -1);
    struct Region {
        std::vector<int> pixels;
        bool outside = false;
        int color = kNone;
        bool mixed = false;
        // Outside touches the canvas edge; Hole is enclosed bare skin; FillArea gets a seed;
        // Pocket is too small to treat separately and becomes outline ink; Inked is a narrow
        // coloured area covered by pen strokes.
        enum Kind { Outside, Hole, FillArea, Pocket, Inked } kind = Outside;
    };
    std::vector<Region> regions;
    std::vector<int> queue;
    for (size_t start = 0; start < count; ++start) {
        if (stroke[start] || label[start] >= 0) continue;
        Region r;
        // The label is the index in `regions`, so regions[label[i]] finds a pixel's region.
        // Outline pixels keep -1 and must be ruled out before that lookup.
        const int id = static_cast<int>(regions.size());
        queue.assign(1, static_cast<int>(start));
        // Labelled when queued, not when taken out, so a pixel cannot enter the queue twice.
        label[start] = id;
        r.color = base[start];
        for (size_t qi = 0; qi < queue.size(); ++qi) {
            const int p = queue[qi];
            r.pixels.push_back(p);
            const int x = p % n, y = p / n;
            if (x == 0 || y == 0 || x == n - 1 || y == n - 1) r.outside = true;
            if (base[p] != r.color) r.mixed = true;
            // The -1 entries stop the walk from wrapping from the end of one row to the start of
            // the next.
            const int nb[4] = {x > 0 ? p - 1 : -1, x < n - 1 ? p + 1 : -1, y > 0 ? p - n : -1,
                               y < n - 1 ? p + n : -1};
            for (int q : nb)
                if (q >= 0 && !stroke[q] && label[q] < 0) {
                    label[q] = id;
                    queue.push_back(q);
                }
        }
        regions.push_back(std::move(r));
    }

    // Seeds keep their distance from the outline. Decorations are drawn after the fills, so they
    // only steer the choice: among the seeds that hold the fill pen's disc with its slack, the one
    // farthest from both. An area whose widest point lies among its decorations is not narrow.
    std::vector<uint8_t> obstacle(count);
    for (size_t i = 0; i < count; ++i) obstacle[i] = stroke[i];
    const std::vector<float> clear2 = DistanceSquared(obstacle, n, n);
    for (size_t i = 0; i < count; ++i) obstacle[i] = detail[i] != kNone;
    const std::vector<float> detail2 = DistanceSquared(obstacle, n, n);
    const float min2 = static_cast<float>(kMinColourRadius * kMinColourRadius);

    for (auto& r : regions) {
        // An area that reaches the edge has no closed outline to hold a fill, so it must be bare
        // throughout.
        if (r.outside) {
            if (r.mixed || r.color != kNone)
                throw std::runtime_error("a colour area reaches the canvas edge (outline not closed)");
            r.kind = Region::Outside;
            continue;
        }
        if (r.mixed) throw std::runtime_error("two colours meet without an outline between them");
        const int area = static_cast<int>(r.pixels.size());
        if (r.color == kNone) {
            r.kind = area < kTinyPocket ? Region::Pocket : Region::Hole;
            continue;
        }
        int best = -1;
        float bestScore = -1;
        for (int p : r.pixels) {
            // Pixels under a decoration are not seed candidates. If decorations cover the whole
            // area, best stays -1 and the first pixel stands in below.
            if (detail[p] != kNone) continue;
            // Room for the wide pen first, then distance from decorations, so a decoration or a
            // word lettered across an area cannot push its seed towards the outline.
            const float score = clear2[p] >= min2 ? std::min(clear2[p], detail2[p]) + 1e6f : clear2[p];
            // The bonus of 1e6 ranks a pixel with room for the pen above one without. With room,
            // squared distances of 100 to the outline and 25 to a decoration score 1000025;
            // without room, only the outline counts.
            if (score > bestScore) {
                bestScore = score;
                best = p;
            }
        }
        if (best < 0) best = r.pixels[0];
        const double clearance = std::sqrt(clear2[best]);
        if (clearance < kMinColourRadius && area >= kTinyPocket && narrow != NarrowAreas::Refuse) {
            // The design asks for its narrow areas in solid outline colour (traced, not filled), or
            // open (outline only, skin inside).
            const bool ink = narrow == NarrowAreas::Ink;
            const int px = best % n, py = n - 1 - best / n;
            out.warnings.push_back("a " + std::string(kColorNames[r.color]) + " area of " +
                                   std::to_string(area) + " px near (" + std::to_string(px) + ", " +
                                   std::to_string(py) + ") " + (ink ? "inked" : "left open") +
                                   " (clearance " + std::to_string(static_cast<int>(clearance)) + ")");
            // An inked area keeps its colour in the base plane until the repaint after this loop.
            // An open one is cleared at once and from then on counts as a hole.
            r.kind = ink ? Region::Inked : Region::Hole;
            if (!ink)
                for (int p : r.pixels) base[p] = kNone;
            continue;
        }
        // Reached with NarrowAreas::Refuse only. The violation is recorded but the area carries
        // on, so it may still receive a seed and the result stays complete.
        if (clearance < kMinColourRadius && area >= kTinyPocket) {
            const int px = best % n, py = n - 1 - best / n;
            out.violations.push_back("a " + std::string(kColorNames[r.color]) + " area of " +
                                     std::to_string(area) + " px near (" + std::to_string(px) + ", " +
                                     std::to_string(py) + ") is too narrow: inscribed radius " +
                                     std::to_string(static_cast<int>(clearance)) + " px, needs " +
                                     std::to_string(static_cast<int>(kMinColourRadius)) +
                                     " (widen it, scale the motif or leave the area unfilled)");
        }
        // Tiny areas arrive here without a message, as both checks above require kTinyPocket
        // pixels. They turn into outline ink, while larger ones lose their colour and are left as
        // skin.
        if (clearance < kMinSeedClearance) {
            if (area < kTinyPocket) {
                r.kind = Region::Pocket;
            } else {
                out.warnings.push_back("area of " + std::to_string(area) +
                                       " px too narrow to fill (clearance " +
                                       std::to_string(static_cast<int>(clearance)) + "); left as skin");
                r.kind = Region::Hole;
                for (int p : r.pixels) base[p] = kNone;
            }
            continue;
        }
        r.kind = Region::FillArea;
        FillArea fa;
        fa.color = r.color;
        fa.pixels = area;
        fa.clearance = clearance;
        const int sx = best % n, sy = best / n;
        // The stored seed is y up, but sx and sy stay y down because the distances below are taken
        // between plane pixels.
        fa.seed = {sx, n - 1 - sy};
        // The fill grows as a disc from the seed and only spreads through pixels inside the disc:
        // a pixel is reached once the radius passes the largest seed distance along its best path.
        std::vector<float> reach(count, kInf);
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> heap;
        // A shortest-path search in which a path costs its largest distance from the seed, not its
        // length. A pixel 5 px away that can only be reached round a bend 9 px out therefore costs
        // 9.
        reach[best] = 0;
        heap.push({0.0f, best});
        const int myId = label[best];
        float worst = 0;
        while (!heap.empty()) {
            auto [k, p] = heap.top();
            heap.pop();
            // The heap has no way to lower a key, so an improved pixel is pushed again and its
            // older, larger entry is skipped here.
            if (k > reach[p]) continue;
            worst = std::max(worst, k);
            const int x = p % n, y = p / n;
            const int nb[4] = {x > 0 ? p - 1 : -1, x < n - 1 ? p + 1 : -1, y > 0 ? p - n : -1,
                               y < n - 1 ? p + n : -1};
            for (int q : nb) {
                // Staying within the label keeps the search behind the outline, whose pixels carry
                // -1.
                if (q < 0 || label[q] != myId) continue;
                const float dx = static_cast<float>(q % n - sx), dy = static_cast<float>(q / n - sy);
                const float nk = std::max(k, std::sqrt(dx * dx + dy * dy));
                if (nk < reach[q]) {
                    reach[q] = nk;
                    heap.push({nk, q});
                }
            }
        }
        // Rounded up with one pixel to spare: a worst cost of 7.2 gives radius 9.
        fa.radius = static_cast<int>(std::ceil(worst)) + 1;
        out.fills.push_back(fa);
    }
    // Done after the classification so that clearances were measured against the outline as drawn,
    // not one thickened by pockets. Labels are left alone, since the row-by-row inking below still
    // finds its areas by them.
    for (auto& r : regions)
        if (r.kind == Region::Pocket || r.kind == Region::Inked)
            for (int p : r.pixels) {
                base[p] = static_cast<int8_t>(outline);
                stroke[p] = 1;
            }
        else if (r.kind == Region::Hole)
            ++out.holes;

    // A highlight (white, drawn over a colour) must lie on ink: on bare skin it floats. Coloured
    // line work over skin is drawn on purpose and stays.
    {
        // Relies on the base edits above: a highlight inside an area that was left open now lies
        // on skin and counts. When the outline itself is white the test is off. The position
        // reported is the first in scan order, from the top row down.
        int strays = 0, sx = 0, sy = 0;
        for (size_t i = 0; i < count; ++i)
            if (detail[i] == kHighlight && outline != kHighlight && base[i] == kNone && !stroke[i]) {
                if (strays++ == 0) {
                    sx = static_cast<int>(i) % n;
                    sy = n - 1 - static_cast<int>(i) / n;
                }
            }
        if (strays > 0)
            out.violations.push_back("a highlight lies on bare skin (" + std::to_string(strays) +
                                     " px, first at (" + std::to_string(sx) + ", " + std::to_string(sy) +
                                     ")): highlights belong inside a coloured area");
    }

    // Pictures.
    out.tattoo.assign(count, 0);
    out.outline.assign(count, 0);
    out.mask.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        // Detail lines cover the base, as they are drawn after the fills.
        const int c = detail[i] != kNone ? detail[i] : base[i];
        out.tattoo[i] = Argb(c);
        if (c != kNone) {
            ++out.opaquePixels;
            ++out.colorPixels[static_cast<size_t>(c)];
        }
        // Decorations in the outline colour are included here, although they are not part of the
        // stroke plane.
        if (stroke[i] || detail[i] == outline) out.outline[i] = 0xFF000000u;
    }
    // Mask: fill areas purple; holes and a band around the design green-yellow; the outline and a
    // one-pixel margin around it unmasked, so the thin pen can lay the outline down.
    std::vector<uint8_t> design(count, 0);
    // Everything except the regions open to the edge, holes included, so the band measured from it
    // surrounds the design.
    for (size_t i = 0; i < count; ++i) design[i] = stroke[i] || label[i] < 0 || !regions[label[i]].outside;
    const std::vector<float> toDesign = DistanceSquared(design, n, n);
    const float band2 = static_cast<float>(kMaskBand * kMaskBand);
    for (size_t i = 0; i < count; ++i) {
        // Also protects the lookup below: the stroke plane has only grown since labelling, so a
        // pixel without stroke has a valid label.
        if (stroke[i]) continue;
        const Region& r = regions[label[i]];
        if (r.kind == Region::FillArea) out.mask[i] = kMaskFill;
        // Pen work over a hole (a solid socket, a spot) is ink the player lays: not protected.
        else if ((r.kind == Region::Hole && detail[i] == kNone) ||
                 (r.kind == Region::Outside && toDesign[i] <= band2))
            out.mask[i] = kMaskBandColor;
    }
    // Must follow the painting above, because it clears mask pixels the fills and bands have just
    // set. Pockets and inked areas are stroke by now, so they are cleared as well.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!stroke[y * n + x]) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx >= 0 && yy >= 0 && xx < n && yy < n) out.mask[yy * n + xx] = 0;
                }
        }

    // Bot plan for the outline: the recorded stroke paths, cut to where their ink is still visible
    // (later fills cover parts of earlier outlines) and to where they add ink not laid down yet.
    const std::vector<std::pair<int, int>> disc = Sketch::Disc(sketch.PenRadius());
    std::vector<uint8_t> covered(count, 0);
    std::vector<std::vector<Pt>> runs;
    // Fresh ink needed to start a run, so a few uncovered pixels beside an earlier stroke do not
    // cause a separate pen stroke.
    const int need = std::max(2, sketch.PenRadius());
    for (const auto& line : sketch.StrokeLines()) {
        const std::vector<Pt> dense = Densify(line);
        std::vector<Pt> run;
        auto flush = [&]() {
            if (!run.empty()) runs.push_back(run);
            run.clear();
        };
        for (const Pt p : dense) {
            const int cx = static_cast<int>(std::lround(p.x)), cy = static_cast<int>(std::lround(p.y));
            int onStroke = 0, fresh = 0;
            for (auto [dx, dy] : disc) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= n || y >= n) continue;
                const int idx = y * n + x;
                if (stroke[idx]) {
                    ++onStroke;
                    if (!covered[idx]) ++fresh;
                }
            }
            // At least nine tenths of the pen disc must lie on visible outline. For a disc of 29
            // pixels that means 27. Parts of the disc beyond the canvas count as not visible.
            const bool visible = onStroke * 10 >= static_cast<int>(disc.size()) * 9;
            // Starting a run takes `need` fresh pixels, but a run under way continues with fewer,
            // so it does not break up where strokes partly overlap.
            if (visible && (fresh >= need || !run.empty())) {
                if (fresh == 0 && run.size() > 1) {  // running over ink already laid: end here
                    flush();
                    continue;
                }
                run.push_back(p);
                for (auto [dx, dy] : disc) {
                    const int x = cx + dx, y = cy + dy;
                    if (x >= 0 && y >= 0 && x < n && y < n) covered[y * n + x] = 1;
                }
            } else {
                flush();
            }
        }
        // Ends the run with its line; otherwise it would jump to the start of the next recorded
        // line.
        flush();
    }
    // Join runs that meet end to start, so the pen is lifted less often.
    auto close = [](Pt a, Pt b) { return Length(a - b) <= 2.0; };
    // Each merge changes the indices, so the search starts over until a full pass finds no pair.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < runs.size() && !merged; ++i)
            for (size_t j = 0; j < runs.size() && !merged; ++j) {
                if (i == j) continue;
                auto& a = runs[i];
                auto& b = runs[j];
                // Already in order, nothing to reverse. The missing case, a's start meeting b's
                // end, is found when the two indices swap roles.
                if (close(a.back(), b.front())) {
                } else if (close(a.back(), b.back())) {
                    std::reverse(b.begin(), b.end());
                } else if (close(a.front(), b.front())) {
                    std::reverse(a.begin(), a.end());
                } else {
                    continue;
                }
                // Append before erasing: the erase shifts the vector and leaves a and b unusable.
                // Setting `merged` then ends both loops before they are touched again.
                a.insert(a.end(), b.begin(), b.end());
                runs.erase(runs.begin() + static_cast<long>(j));
                merged = true;
            }
    }
    for (const auto& r : runs) {
        double len = 0;
        for (size_t i = 1; i < r.size(); ++i) len += Length(r[i] - r[i - 1]);
        // Drops specks: one or two points spanning less than 2 px.
        if (len < 2.0 && r.size() < 3) continue;
        out.strokes.push_back({outline, ToCanvas(r, n)});
    }
    // Inked areas are covered row by row, one pen radius apart, each row's spans end to end; a
    // row with one span continues the zigzag of the row before when the two overlap.
    const int step = std::max(1, sketch.PenRadius());
    for (const auto& r : regions) {
        if (r.kind != Region::Inked) continue;
        int y0 = n, y1 = -1;
        for (int p : r.pixels) {
            y0 = std::min(y0, p / n);
            y1 = std::max(y1, p / n);
        }
        const int id = label[r.pixels[0]];
        std::vector<IPt> zig;
        int lastA = 0, lastB = -1;
        auto flushZig = [&]() {
            if (!zig.empty()) out.strokes.push_back({outline, zig});
            zig.clear();
        };
        // Rounded up so rows are never more than `step` apart and the last falls on y1. A height
        // difference of 10 with step 4 gives 3 intervals, at offsets 0, 3, 6 and 10.
        const int rows = std::max(1, (y1 - y0 + step - 1) / step);
        for (int i = 0; i <= rows; ++i) {
            const int y = y0 + (y1 - y0) * i / rows;
            std::vector<std::pair<int, int>> spans;
            for (int x = 0; x < n; ++x) {
                if (label[y * n + x] != id) continue;
                if (!spans.empty() && spans.back().second == x - 1)
                    spans.back().second = x;
                else
                    spans.push_back({x, x});
            }
            const int yUp = n - 1 - y;
            // Without overlap the link between the rows could cross pixels outside the area, so a
            // new stroke begins instead.
            if (spans.size() == 1 && !zig.empty() && spans[0].first <= lastB && spans[0].second >= lastA) {
                // The pen crosses to the far end of the new row and sweeps back. At x = 12 with a
                // span from 10 to 20 it goes to 20, then to 10.
                const bool rightward = zig.back().first <= (spans[0].first + spans[0].second) / 2;
                zig.push_back({rightward ? spans[0].second : spans[0].first, yUp});
                zig.push_back({rightward ? spans[0].first : spans[0].second, yUp});
            } else {
                flushZig();
                for (size_t k = 0; k < spans.size(); ++k) {
                    zig = {{spans[k].first, yUp}, {spans[k].second, yUp}};
                    // With several spans each is a stroke of its own, since joining them would
                    // draw across the gaps. A single span stays in `zig` for the next row to
                    // extend.
                    if (spans.size() > 1) flushZig();
                }
            }
            if (spans.size() == 1) {
                lastA = spans[0].first;
                lastB = spans[0].second;
            }
        }
        flushZig();
    }
    // Decorations keep their own colours and are passed on whole, without the visibility cut
    // applied to the outline.
    for (const auto& d : sketch.DetailLines()) out.details.push_back({d.color, ToCanvas(Densify(d.pts), n)});
    return out;
}

}  // namespace designs
