/*
 * Checks, on frames recorded by hand, how the screen-damage code decides what need not be drawn
 * again. A builder assembles a ScreenList, which goes to DropHidden to lose covered work in place,
 * or is compared with a second list through Changed or Diff to get the pixel rectangles that
 * differ. CachedOps then picks, from changed areas per op, how many of the lowest ops to keep as a
 * cached picture. Textures are made-up pointers compared by value, so no renderer or window is
 * needed.
 */
#include "engine/render/ScreenDamage.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using screen_damage::CachedOps;
using screen_damage::Changed;
using screen_damage::Diff;
using screen_damage::DropHidden;
using screen_damage::UvRect;

// A recorded frame built by hand: quads as the renderer emits them (a fan over four corners).
struct ListBuilder {
    ScreenList list;
    // These two ops precede whatever a test adds, so the first quad is op 2, the second op 3 and
    // the third op 4. Tests that index `ops` or `opArea` rely on it.
    ListBuilder() {
        list.outputW = 540;
        list.outputH = 960;
        list.ops.push_back({.kind = ScreenOp::Kind::Clip, .w = -1});
        list.ops.push_back({.kind = ScreenOp::Kind::Clear, .a = 255});
    }
    ListBuilder& Quad(float x0, float y0, float x1, float y1, SDL_Texture* texture = nullptr,
                      uint8_t alpha = 255) {
        // Built before the vertices and indices are pushed, because the current sizes of both
        // arrays are where this quad's own entries will start.
        ScreenOp op{.kind = ScreenOp::Kind::Geometry,
                    .texture = texture,
                    .firstVertex = static_cast<uint32_t>(list.vertices.size()),
                    .vertexCount = 4,
                    .firstIndex = static_cast<uint32_t>(list.indices.size()),
                    .indexCount = 6};
        const SDL_Color c{255, 255, 255, alpha};
        list.vertices.push_back({{x0, y0}, c, {0, 0}});
        list.vertices.push_back({{x1, y0}, c, {1, 0}});
        list.vertices.push_back({{x1, y1}, c, {1, 1}});
        list.vertices.push_back({{x0, y1}, c, {0, 1}});
        // The indices count from the op's firstVertex, not from the start of the list, so every
        // quad stores the same six numbers.
        for (int i : {0, 1, 2, 0, 2, 3}) list.indices.push_back(i);
        list.ops.push_back(op);
        // Returning the builder lets calls chain on a temporary; a closing `.list` copies the
        // frame out before that temporary dies.
        return *this;
    }
    ListBuilder& Fill(int32_t x, int32_t y, int32_t w, int32_t h) {
        list.ops.push_back({.kind = ScreenOp::Kind::Fill, .a = 255, .x = x, .y = y, .w = w, .h = h});
        return *this;
    }
};

// A distinct non-null address for each positive n. It must not be dereferenced.
SDL_Texture* FakeTexture(int n) {
    return reinterpret_cast<SDL_Texture*>(static_cast<uintptr_t>(0x1000 * n));
}

// Texture 1 is see-through everywhere, texture 2 opaque in its middle half.
std::optional<UvRect> Opacity(SDL_Texture* t) {
    if (t == FakeTexture(2)) return UvRect{0.25f, 0.25f, 0.75f, 0.75f};
    return std::nullopt;
}

// A Geometry op that has lost all its triangles keeps its place with an index count of zero;
// adding the comparison counts it as 0 or 1.
size_t EmptyOps(const ScreenList& list) {
    size_t n = 0;
    for (const ScreenOp& op : list.ops) n += op.kind == ScreenOp::Kind::Geometry && op.indexCount == 0;
    return n;
}

TEST(ScreenDamage, OnlyWhatAnOpaqueRectangleDrawnLaterCoversIsDropped) {
    // `dropped` counts triangles, not ops: a quad hidden whole gives 2.
    struct Case {
        std::string what;
        ListBuilder frame;
        int32_t dropped;
    };
    // Near misses matter as much as hits here. Alpha 254 is already see-through, and a panel
    // ending at 200.5 does not hide a quad ending at 200, though it contains it geometrically. In
    // the last picture case the quad starts at x 100, left of the opaque part's 135.
    const Case cases[] = {
        {"under an opaque panel", ListBuilder().Quad(100, 100, 200, 200).Quad(0, 0, 540, 400), 2},
        {"over the panel: drawn after it", ListBuilder().Quad(0, 0, 540, 400).Quad(100, 100, 200, 200), 0},
        {"a see-through panel", ListBuilder().Quad(100, 100, 200, 200).Quad(0, 0, 540, 400, nullptr, 254), 0},
        {"reaching the panel's edge pixel", ListBuilder().Quad(100, 100, 200, 200).Quad(0, 0, 540, 200.5f),
         0},
        {"a picture with no opaque part",
         ListBuilder().Quad(100, 100, 200, 200).Quad(0, 0, 540, 400, FakeTexture(1)), 0},
        // The picture's opaque middle half covers 135..405 x 100..300 of the screen.
        {"inside a picture's opaque part",
         ListBuilder().Quad(150, 120, 390, 280).Quad(0, 0, 540, 400, FakeTexture(2)), 2},
        {"outside a picture's opaque part",
         ListBuilder().Quad(100, 120, 390, 280).Quad(0, 0, 540, 400, FakeTexture(2)), 0},
        {"under an opaque fill", ListBuilder().Quad(100, 100, 200, 200).Fill(0, 0, 540, 400), 2},
    };
    for (const Case& c : cases) {
        // DropHidden edits the list it is given, and the cases are const, so it works on a copy.
        ScreenList list = c.frame.list;
        const size_t ops = list.ops.size();
        EXPECT_EQ(DropHidden(list, Opacity), c.dropped) << c.what;
        EXPECT_EQ(list.ops.size(), ops) << c.what << ": an emptied op stays, so frames line up";
        EXPECT_EQ(EmptyOps(list), c.dropped > 0 ? 1u : 0u) << c.what;
    }

    // A Fill has no triangles to empty, so unlike a Geometry op it is removed outright: four ops
    // become three.
    ScreenList fills = ListBuilder().Fill(10, 10, 50, 50).Quad(0, 0, 540, 400).list;
    DropHidden(fills, Opacity);
    EXPECT_EQ(fills.ops.size(), 3u) << "the hidden fill goes, the clip, clear and panel stay";
}

TEST(ScreenDamage, ChangedCoversTheOldAndNewPlaceOfWhatMoved) {
    const ScreenList shown = ListBuilder().Quad(0, 0, 540, 960, FakeTexture(1)).Quad(100, 100, 140, 140).list;
    // An optional equals a vector only when it holds one, so this also rules out nullopt, the
    // answer that asks for a whole redraw.
    EXPECT_EQ(Changed(shown, shown), std::vector<ScreenRect>{}) << "the same frame changes nothing";

    ScreenList moved = ListBuilder().Quad(0, 0, 540, 960, FakeTexture(1)).Quad(110, 100, 150, 140).list;
    const auto rects = Changed(shown, moved);
    ASSERT_TRUE(rects.has_value());
    ScreenRect all{};
    int64_t area = 0;
    for (const ScreenRect& r : *rects) {
        area += r.Area();
        // The empty check keeps the zero-initialised `all` from pinning the minimum at 0; the
        // first rectangle supplies the corner instead.
        all = {std::min(all.Empty() ? r.x0 : all.x0, r.x0), std::min(all.Empty() ? r.y0 : all.y0, r.y0),
               std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
    }
    EXPECT_LE(all.x0, 100);
    EXPECT_LE(all.y0, 100);
    EXPECT_GE(all.x1, 150);
    EXPECT_GE(all.y1, 140);
    // The union of both places is 50 by 40, or 2000 pixels, under the limit of 3000. Reporting the
    // two 40 by 40 squares apart would total 3200 and fail.
    EXPECT_LT(area, 60 * 50) << "a few pixels to spare, not the screen";

    // Coming out from behind a panel: one op, its triangles dropped in one frame and not the next.
    ScreenList behind = ListBuilder().Quad(100, 100, 140, 140).Quad(0, 0, 540, 400).list;
    // This quad reaches 20 pixels below the panel's edge at 400, so DropHidden keeps it, while the
    // one in `behind` is emptied.
    ScreenList out = ListBuilder().Quad(100, 380, 140, 420).Quad(0, 0, 540, 400).list;
    DropHidden(behind, Opacity);
    DropHidden(out, Opacity);
    const auto emerged = Changed(behind, out);
    ASSERT_TRUE(emerged.has_value()) << "the same ops, one with fewer triangles: no whole redraw";
    ASSERT_FALSE(emerged->empty());
    for (const ScreenRect& r : *emerged) EXPECT_GE(r.y1, 420);

    // Two sprites at one depth trading places in the order: only where they are.
    const ScreenList pair =
        ListBuilder().Quad(10, 10, 50, 50, FakeTexture(1)).Quad(20, 20, 60, 60, FakeTexture(3)).list;
    const ScreenList swapped =
        ListBuilder().Quad(20, 20, 60, 60, FakeTexture(3)).Quad(10, 10, 50, 50, FakeTexture(1)).list;
    const auto traded = Changed(pair, swapped);
    ASSERT_TRUE(traded.has_value());
    // Together the sprites span 10 to 60 on both axes; the bounds allow 2 pixels of margin on each
    // side.
    for (const ScreenRect& r : *traded) EXPECT_TRUE(r.x0 >= 8 && r.y0 >= 8 && r.x1 <= 62 && r.y1 <= 62);

    ScreenList recoloured = shown;
    // With four vertices to a quad, vertex 4 is the first corner of the second one.
    recoloured.vertices[4].color.a = 128;
    ASSERT_TRUE(Changed(shown, recoloured).has_value());
    EXPECT_FALSE(Changed(shown, recoloured)->empty()) << "a colour is a change too";
}

// Each case starts again from `shown` with one difference, and a false optional means no
// rectangles could be given.
TEST(ScreenDamage, ADifferentStructureAsksForAWholeRedraw) {
    const ScreenList shown = ListBuilder().Quad(0, 0, 540, 960, FakeTexture(1)).Quad(100, 100, 140, 140).list;
    ScreenList other = ListBuilder().Quad(0, 0, 540, 960, FakeTexture(1)).list;
    EXPECT_FALSE(Changed(shown, other)) << "an op fewer";
    other = shown;
    ++other.textureEvents;
    EXPECT_FALSE(Changed(shown, other)) << "a texture uploaded: its pixels are not in the list";
    other = shown;
    other.outputW = 1080;
    EXPECT_FALSE(Changed(shown, other)) << "another output size";
    other = shown;
    other.ops[0] = {.kind = ScreenOp::Kind::Clip, .x = 0, .y = 0, .w = 10, .h = 10};
    EXPECT_FALSE(Changed(shown, other)) << "another clip";
}

// A picture uploaded anew changes where the ops that draw it are, not the whole frame; the ops
// before a cached picture's end report their changes apart.
TEST(ScreenDamage, ARepaintedTextureChangesOnlyWhereItIsDrawn) {
    ScreenList shown = ListBuilder()
                           .Quad(0, 0, 540, 960, FakeTexture(1))
                           .Quad(100, 100, 140, 140, FakeTexture(3))
                           .Quad(300, 300, 340, 340, FakeTexture(4))
                           .list;
    shown.textureEvents = 10;
    ScreenList next = shown;
    next.textureEvents = 11;
    uint64_t touched3 = 5;  // before `shown` was recorded
    // Captures `touched3` by reference, so assigning it later changes the answer without a new
    // lambda. Other textures report 0, older than the shown frame.
    const auto lastTouch = [&](SDL_Texture* t) -> uint64_t { return t == FakeTexture(3) ? touched3 : 0; };
    ASSERT_TRUE(Changed(shown, next, lastTouch).has_value());
    EXPECT_TRUE(Changed(shown, next, lastTouch)->empty()) << "touched before the shown frame";

    // Now later than the 10 events `shown` was recorded at, so the texture's pixels differ from
    // those on screen.
    touched3 = 11;
    const auto rects = Changed(shown, next, lastTouch);
    ASSERT_TRUE(rects.has_value()) << "an upload alone is no change of structure";
    ASSERT_FALSE(rects->empty());
    for (const ScreenRect& r : *rects) EXPECT_TRUE(r.x0 >= 98 && r.y0 >= 98 && r.x1 <= 142 && r.y1 <= 142);
    EXPECT_FALSE(Changed(shown, next)) << "without knowing which texture, any upload redraws all";

    // The quad at 300 moves as well: below op 4 only the repainted one counts.
    next.vertices[8].position.x = 310;
    // The cut at 4 limits `belowRects` to ops 0 to 3, while `opArea` still has an entry for every
    // op, including those above the cut.
    const auto diff = Diff(shown, next, lastTouch, 4);
    ASSERT_TRUE(diff.has_value());
    ASSERT_EQ(diff->opArea.size(), next.ops.size());
    EXPECT_GT(diff->opArea[3], 0);
    EXPECT_GT(diff->opArea[4], 0);
    EXPECT_EQ(diff->opArea[2], 0);
    ASSERT_FALSE(diff->belowRects.empty());
    for (const ScreenRect& r : diff->belowRects) EXPECT_LE(r.x1, 142) << "the moved quad is above the cut";
}

TEST(ScreenDamage, TheCachedOpsStopUnderWhatChangesMostOverTheDeepestStack) {
    struct Case {
        const char* what;
        std::vector<double> area;
        size_t expected;
    };
    // `area` is indexed by op, and the result counts the ops below the cut, so 4 means ops 0 to 3.
    // The expected values agree with weighing area by the ops beneath: in the third case 1000 * 2
    // = 2000 beats 50 * 8 = 400, and in the last 500 * 9 = 4500 beats 300 * 4 = 1200.
    const Case cases[] = {
        {"nothing changed: all of them", {0, 0, 0, 0, 0}, 5},
        {"only the top op changes", {0, 0, 0, 0, 100}, 4},
        {"a large change low down", {0, 0, 1000, 0, 0, 0, 0, 0, 50}, 2},
        // A figure breathing under the card (ops 3 and 4) and the card's button on top (op 9):
        // the button's region over the deeper stack wins, the figure is redrawn into the cache.
        {"a small change deep, a larger one on top", {0, 0, 0, 300, 300, 0, 0, 0, 0, 500}, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(CachedOps(c.area), c.expected) << c.what;
}

}  // namespace
}  // namespace engine
