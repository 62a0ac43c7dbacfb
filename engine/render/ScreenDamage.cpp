/*
 * Works on recorded screen lists to save drawing. Hidden fills and triangles are first dropped
 * from a list; two lists are then compared op by op for the rectangles where their pictures may
 * differ, and the areas changed per op decide how many leading ops are worth keeping as a cached
 * picture. Rounding goes to the careful side: damage grows outward, while opaque quads shrink
 * inward before they may hide anything. A comparison without a result means the whole screen has
 * to be drawn.
 */
#include "engine/render/ScreenDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine::screen_damage {
namespace {

constexpr int32_t kMaxRects = 6;
// Each fill and triangle is tested against the occluders in turn, so this bounds the work per
// triangle.
constexpr int32_t kMaxOccluders = 32;

struct Box {
    float x0, y0, x1, y1;
};

ScreenRect Whole(const ScreenList& list) {
    return {0, 0, list.outputW, list.outputH};
}

// Rectangles that do not meet give an end before its start.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// An empty rectangle is skipped, since its coordinates would otherwise stretch the bounds.
ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box TriangleBox(const SDL_Vertex* v, const int* idx) {
    const SDL_FPoint& a = v[idx[0]].position;
    const SDL_FPoint& b = v[idx[1]].position;
    const SDL_FPoint& c = v[idx[2]].position;
    return {std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
            std::max({a.y, b.y, c.y})};
}

// The pixels a box may touch, with one to spare on each side, within `clip`.
ScreenRect Covering(const Box& box, const ScreenRect& clip) {
    // Edges at 10.2 and 20.5 become 9 and 22. A left edge at -1e12 is limited to -1e9 before the
    // cast, so it fits an int32_t, and `clip` then cuts it to the screen.
    const auto lo = [](float f) { return static_cast<int32_t>(std::max(-1e9f, std::floor(f))) - 1; };
    const auto hi = [](float f) { return static_cast<int32_t>(std::min(1e9f, std::ceil(f))) + 1; };
    return Intersect({lo(box.x0), lo(box.y0), hi(box.x1), hi(box.y1)}, clip);
}

// Two triangles that share a diagonal of an axis-aligned rectangle, every corner's alpha 255: the
// part of that rectangle drawn opaque (the whole of it untextured, else where `core` maps), or
// nothing.
std::optional<Box> QuadRect(const SDL_Vertex* v, const int* t, const std::optional<UvRect>& core) {
    // The two triangles must name exactly four different vertices between them; a fifth or only
    // three means they are not a quad sharing an edge.
    int corner[4];
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        bool seen = false;
        for (int k = 0; k < n; ++k) seen = seen || corner[k] == t[i];
        if (!seen) {
            if (n == 4) return std::nullopt;
            corner[n++] = t[i];
        }
    }
    if (n != 4) return std::nullopt;
    for (int i = 0; i < 6; ++i)
        if (v[t[i]].color.a != 255) return std::nullopt;
    // Along each axis two positions, each with one texture coordinate (the quad maps upright).
    float xs[2], ys[2], us[2], vs[2];
    // A turned or skewed quad shows a third x or y and is refused. Each x must also keep one u and
    // each y one v, or the opaque part of the texture would not map to an upright rectangle.
    int nx = 0, ny = 0;
    for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& p = v[corner[k]];
        int ix = 0;
        while (ix < nx && xs[ix] != p.position.x) ++ix;
        if (ix == nx) {
            if (nx == 2) return std::nullopt;
            xs[nx] = p.position.x;
            us[nx++] = p.tex_coord.x;
        } else if (us[ix] != p.tex_coord.x) {
            return std::nullopt;
        }
        int iy = 0;
        while (iy < ny && ys[iy] != p.position.y) ++iy;
        if (iy == ny) {
            if (ny == 2) return std::nullopt;
            ys[ny] = p.position.y;
            vs[ny++] = p.tex_coord.y;
        } else if (vs[iy] != p.tex_coord.y) {
            return std::nullopt;
        }
    }
    if (nx != 2 || ny != 2) return std::nullopt;
    // Each of the four x and y pairings must be held by exactly one vertex, so two vertices on one
    // corner cannot stand in for a missing corner.
    for (int ix = 0; ix < 2; ++ix)
        for (int iy = 0; iy < 2; ++iy) {
            int count = 0;
            for (int k = 0; k < 4; ++k)
                count += v[corner[k]].position.x == xs[ix] && v[corner[k]].position.y == ys[iy];
            if (count != 1) return std::nullopt;
        }
    // The shared edge must be a diagonal, or the two triangles overlap and leave a corner bare.
    int shared[2];
    int ns = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 3; j < 6; ++j)
            if (t[i] == t[j] && ns < 2) shared[ns++] = t[i];
    if (ns != 2) return std::nullopt;
    // The ends of a diagonal differ in both x and y; those of a side share one of them.
    const SDL_FPoint p = v[shared[0]].position, q = v[shared[1]].position;
    if (p.x == q.x || p.y == q.y) return std::nullopt;
    Box box{std::min(xs[0], xs[1]), std::min(ys[0], ys[1]), std::max(xs[0], xs[1]), std::max(ys[0], ys[1])};
    if (!core) return box;
    // A quad that shows a single column or row of the texture would make `at` divide by zero.
    if (us[0] == us[1] || vs[0] == vs[1]) return std::nullopt;
    // Where the opaque part's edges fall on the screen, within the quad.
    const auto at = [](float c, float p0, float p1, float c0, float c1) {
        return p0 + (c - c0) * (p1 - p0) / (c1 - c0);
    };
    const float ax = at(core->u0, xs[0], xs[1], us[0], us[1]), bx = at(core->u1, xs[0], xs[1], us[0], us[1]);
    const float ay = at(core->v0, ys[0], ys[1], vs[0], vs[1]), by = at(core->v1, ys[0], ys[1], vs[0], vs[1]);
    // A mirrored quad has u or v running backwards, so the mapped edges are put in order first.
    // The opaque part may also reach past what the quad shows, hence the cut to the quad.
    box = {std::max(box.x0, std::min(ax, bx)), std::max(box.y0, std::min(ay, by)),
           std::min(box.x1, std::max(ax, bx)), std::min(box.y1, std::max(ay, by))};
    // The quad shows none of the texture's opaque part.
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return std::nullopt;
    return box;
}

// `op` is the index in the list before anything is dropped. It matters because an occluder hides
// only what was drawn earlier.
struct Occluder {
    size_t op;
    ScreenRect inner;  // pixels certainly drawn opaque, a pixel in from each edge
};

bool Inside(const Box& box, const ScreenRect& r) {
    return box.x0 >= static_cast<float>(r.x0) && box.y0 >= static_cast<float>(r.y0) &&
           box.x1 <= static_cast<float>(r.x1) && box.y1 <= static_cast<float>(r.y1);
}

// Adds `r` to the few rectangles kept, merging where that costs little and when there are too many.
void AddRect(std::vector<ScreenRect>& rects, const ScreenRect& r) {
    if (r.Empty()) return;
    for (ScreenRect& k : rects) {
        const ScreenRect u = Union(k, r);
        // Merging may waste up to half of r's area. Two 10 x 10 rectangles side by side with a gap
        // of 4 have a union of 240, within 100 + 100 + 50, and merge; with a gap of 6 it is 260
        // and they stay apart.
        if (u.Area() <= k.Area() + r.Area() + r.Area() / 2) {
            k = u;
            return;
        }
    }
    rects.push_back(r);
    // Joins the pair whose union adds the least area; the growth is negative when they overlap
    // enough. As bj is greater than bi, erasing bj leaves bi in place.
    while (static_cast<int32_t>(rects.size()) > kMaxRects) {
        size_t bi = 0, bj = 1;
        int64_t best = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const int64_t growth = Union(rects[i], rects[j]).Area() - rects[i].Area() - rects[j].Area();
                if (growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

// Compares bits, so 0.0 and -0.0 count as different. That costs at most a needless redraw.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::memcmp(&a, &b, sizeof(SDL_Vertex)) == 0;
}

}  // namespace

// The clip in force at each op. A clip op replaces the one before it rather than narrowing it, and
// a negative width goes back to the whole output.
std::vector<ScreenRect> OpClips(const ScreenList& list) {
    std::vector<ScreenRect> clips(list.ops.size());
    const ScreenRect whole = Whole(list);
    ScreenRect clip = whole;
    for (size_t i = 0; i < list.ops.size(); ++i) {
        const ScreenOp& op = list.ops[i];
        if (op.kind == ScreenOp::Kind::Clip)
            clip = op.w < 0 ? whole : Intersect(whole, {op.x, op.y, op.x + op.w, op.y + op.h});
        clips[i] = clip;
    }
    return clips;
}

// Two passes: the first gathers opaque rectangles, the second rebuilds the ops and indices without
// what they hide. The vertices stay as they are, so each op's firstVertex remains valid. The
// result counts dropped triangles, not fills.
int32_t DropHidden(ScreenList& list, const OpaqueTexture& opaque) {
    const std::vector<ScreenRect> clips = OpClips(list);
    std::vector<Occluder> occluders;
    for (size_t i = 0; i < list.ops.size(); ++i) {
        const ScreenOp& op = list.ops[i];
        if (op.kind == ScreenOp::Kind::Fill && op.a == 255) {
            // Fills lie on whole pixels, so they need no inset and have no minimum size.
            const ScreenRect r = Intersect(clips[i], {op.x, op.y, op.x + op.w, op.y + op.h});
            if (!r.Empty()) occluders.push_back({i, r});
            continue;
        }
        if (op.kind != ScreenOp::Kind::Geometry) continue;
        std::optional<UvRect> core;
        if (op.texture) {
            // No opaque part in the texture means that nothing in this op can hide anything.
            core = opaque(op.texture);
            if (!core) continue;
        }
        const SDL_Vertex* v = list.vertices.data() + op.firstVertex;
        const int* idx = list.indices.data() + op.firstIndex;
        // Steps one triangle at a time, so a quad is found wherever it starts; after a match the
        // extra step passes its second triangle.
        for (uint32_t t = 0; t + 6 <= op.indexCount; t += 3) {
            const std::optional<Box> quad = QuadRect(v, idx + t, core);
            if (!quad) continue;
            // Edges at 10.2 and 100.7 give 12 and 99, leaving out pixels that the quad's border
            // may cover only in part.
            const ScreenRect inner = Intersect(clips[i], {static_cast<int32_t>(std::ceil(quad->x0)) + 1,
                                                          static_cast<int32_t>(std::ceil(quad->y0)) + 1,
                                                          static_cast<int32_t>(std::floor(quad->x1)) - 1,
                                                          static_cast<int32_t>(std::floor(quad->y1)) - 1});
            if (inner.Area() >= 64 * 64) occluders.push_back({i, inner});
            t += 3;
        }
    }
    if (occluders.empty()) return 0;
    // The largest few are enough: they are the screens and panels that hide whole layers.
    if (static_cast<int32_t>(occluders.size()) > kMaxOccluders) {
        // Puts the largest ones first in no particular order, which is enough because `hidden`
        // checks each occluder's op index itself.
        std::nth_element(
            occluders.begin(), occluders.begin() + kMaxOccluders, occluders.end(),
            [](const Occluder& a, const Occluder& b) { return a.inner.Area() > b.inner.Area(); });
        occluders.resize(kMaxOccluders);
    }
    // Only a strictly later op hides. An occluder may itself be dropped: what it hid lies inside
    // the later one that hides it, so that stays covered.
    const auto hidden = [&](size_t op, const Box& box) {
        for (const Occluder& o : occluders)
            if (o.op > op && Inside(box, o.inner)) return true;
        return false;
    };

    int32_t dropped = 0;
    std::vector<ScreenOp> ops;
    std::vector<int> indices;
    ops.reserve(list.ops.size());
    indices.reserve(list.indices.size());
    for (size_t i = 0; i < list.ops.size(); ++i) {
        ScreenOp op = list.ops[i];
        if (op.kind == ScreenOp::Kind::Fill) {
            const ScreenRect r = Intersect(clips[i], {op.x, op.y, op.x + op.w, op.y + op.h});
            if (hidden(i, Box{static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1),
                              static_cast<float>(r.y1)}))
                continue;
        }
        if (op.kind != ScreenOp::Kind::Geometry) {
            ops.push_back(op);
            continue;
        }
        const SDL_Vertex* v = list.vertices.data() + op.firstVertex;
        const int* idx = list.indices.data() + op.firstIndex;
        const auto first = static_cast<uint32_t>(indices.size());
        for (uint32_t t = 0; t + 3 <= op.indexCount; t += 3) {
            // Tests the triangle's bounding box, so a slanted triangle may be kept although it is
            // hidden, but a visible one is not dropped on a guess.
            if (hidden(i, TriangleBox(v, idx + t))) {
                ++dropped;
                continue;
            }
            indices.insert(indices.end(), idx + t, idx + t + 3);
        }
        op.firstIndex = first;
        op.indexCount = static_cast<uint32_t>(indices.size()) - first;
        ops.push_back(op);  // kept when emptied, so the frames around it still line up
    }
    // Replaced together, because each geometry op's firstIndex now refers to the new index array.
    list.ops = std::move(ops);
    list.indices = std::move(indices);
    return dropped;
}

// Nothing is returned when the lists cannot be matched op by op: another output size, op count or
// op kind, or any change in a clear or clip. Otherwise the damage covers both the old and the new
// place of each change, so what lay under a moved picture is drawn again.
std::optional<Damage> Diff(const ScreenList& shown, const ScreenList& next, const LastTouch& lastTouch,
                           size_t below) {
    if (shown.outputW != next.outputW || shown.outputH != next.outputH || shown.ops.size() != next.ops.size())
        return std::nullopt;
    // Without `lastTouch` there is no telling which texture changed, so any texture event rules
    // out a partial result.
    if (!lastTouch && shown.textureEvents != next.textureEvents) return std::nullopt;
    // Serves both lists: a clip op that differs ends the comparison, so up to any op compared the
    // clips are the same.
    const std::vector<ScreenRect> clips = OpClips(next);
    Damage damage;
    damage.opArea.assign(next.ops.size(), 0);
    std::vector<ScreenRect> own;  // the current op's changes
    // Files a change under its op and under the whole frame, and also under `belowRects` when the
    // op is among the first `below`.
    const auto add = [&](size_t op, const ScreenRect& r) {
        if (r.Empty()) return;
        AddRect(own, r);
        AddRect(damage.rects, r);
        if (op < below) AddRect(damage.belowRects, r);
    };
    for (size_t i = 0; i < next.ops.size(); ++i) {
        const ScreenOp& a = shown.ops[i];
        const ScreenOp& b = next.ops[i];
        if (a.kind != b.kind) return std::nullopt;
        own.clear();
        switch (b.kind) {
            case ScreenOp::Kind::Clear:
            case ScreenOp::Kind::Clip:
                if (!(a == b)) return std::nullopt;
                break;
            case ScreenOp::Kind::Fill:
                if (!(a == b)) {
                    add(i, Intersect(clips[i], {a.x, a.y, a.x + a.w, a.y + a.h}));
                    add(i, Intersect(clips[i], {b.x, b.y, b.x + b.w, b.y + b.h}));
                }
                break;
            case ScreenOp::Kind::Geometry: {
                const SDL_Vertex* va = shown.vertices.data() + a.firstVertex;
                const SDL_Vertex* vb = next.vertices.data() + b.firstVertex;
                const int* ia = shown.indices.data() + a.firstIndex;
                const int* ib = next.indices.data() + b.firstIndex;
                // Another picture in this place of the order (sprites at one depth swapping as they
                // move), more or fewer triangles hidden, or the same picture with new pixels:
                // wherever either of the two draws.
                const bool repainted = lastTouch && b.texture && lastTouch(b.texture) > shown.textureEvents;
                if (a.texture != b.texture || a.indexCount != b.indexCount || repainted) {
                    for (uint32_t t = 0; t + 3 <= a.indexCount; t += 3)
                        add(i, Covering(TriangleBox(va, ia + t), clips[i]));
                    for (uint32_t t = 0; t + 3 <= b.indexCount; t += 3)
                        add(i, Covering(TriangleBox(vb, ib + t), clips[i]));
                    break;
                }
                // Indices count from each op's firstVertex, so an op whose vertices merely moved
                // along in the array still compares equal.
                for (uint32_t t = 0; t + 3 <= b.indexCount; t += 3) {
                    bool same = true;
                    for (int k = 0; k < 3 && same; ++k)
                        same = ia[t + k] == ib[t + k] && SameVertex(va[ia[t + k]], vb[ib[t + k]]);
                    if (same) continue;
                    add(i, Covering(TriangleBox(va, ia + t), clips[i]));
                    add(i, Covering(TriangleBox(vb, ib + t), clips[i]));
                }
                break;
            }
        }
        // Sums the merged rectangles, which may overlap, so this is an estimate of the area and
        // not an exact pixel count.
        for (const ScreenRect& r : own) damage.opArea[i] += r.Area();
    }
    return damage;
}

std::optional<std::vector<ScreenRect>> Changed(const ScreenList& shown, const ScreenList& next,
                                               const LastTouch& lastTouch) {
    // With `below` at 0 no op is filed under belowRects.
    std::optional<Damage> damage = Diff(shown, next, lastTouch, 0);
    if (!damage) return std::nullopt;
    return std::move(damage->rects);
}

// Finds the op at which the weighted change passes half its total and returns its index, so the
// ops before it can be cached. For areas {30, 0, 0, 20} the total is 30 * 1 + 20 * 4 = 110; the
// first op's 30 is under half, the fourth passes it, and the result is 3. Unweighted, the first op
// would already pass and nothing would be cached.
size_t CachedOps(const std::vector<double>& changedArea) {
    // A change costs the more to draw the more ops lie under it, which a cached picture saves.
    double total = 0;
    for (size_t i = 0; i < changedArea.size(); ++i) total += changedArea[i] * static_cast<double>(i + 1);
    // Nothing changed, so all the ops can be cached.
    if (total <= 0) return changedArea.size();
    double sum = 0;
    for (size_t i = 0; i < changedArea.size(); ++i) {
        sum += changedArea[i] * static_cast<double>(i + 1);
        if (sum * 2 > total) return i;
    }
    return changedArea.size();
}

}  // namespace engine::screen_damage
