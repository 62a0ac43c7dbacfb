#pragma once
// A window frame as the renderer records it before sending it to SDL, and the two questions a
// loop that keeps the shown picture up asks of it:
//   - which of its triangles and fills a later opaque rectangle hides completely (they need not
//     be drawn at all, and moving them changes nothing on screen: a customer idling behind an
//     opaque screen);
//   - where on the output the new frame can differ from the one shown, so only those rectangles
//     are drawn again over a kept copy of the last picture.
// Both are exact for SDL's renderers: a pixel is counted as changed when any triangle or fill that
// may touch it changed, and a triangle is dropped only when an opaque rectangle drawn after it
// covers its bounding box with a pixel to spare on every side.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

struct ScreenOp {
    enum class Kind : uint8_t { Clear, Clip, Fill, Geometry };
    Kind kind = Kind::Clear;
    uint8_t r = 0, g = 0, b = 0, a = 0;
    int32_t x = 0, y = 0, w = 0, h = 0;  // Clip, Fill; a Clip with w < 0 is none
    SDL_Texture* texture = nullptr;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool operator==(const ScreenOp&) const = default;
};

struct ScreenList {
    std::vector<ScreenOp> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;    // relative to each op's firstVertex
    uint64_t textureEvents = 0;  // textures made or uploaded before this frame (a count)
    int32_t outputW = 0, outputH = 0;
};

// Output pixels, half-open: x0 <= x < x1.
struct ScreenRect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] int64_t Area() const { return Empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    bool operator==(const ScreenRect&) const = default;
};

namespace screen_damage {

// The part of a texture whose texels, and whatever linear filtering blends into them, are all
// fully opaque: texture coordinates u0, v0, u1, v1 (SDL's, v down), u0 < u1 and v0 < v1 when
// there is such a part. Asked only of textured geometry; nothing: no such part.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};
using OpaqueTexture = std::function<std::optional<UvRect>(SDL_Texture*)>;

// Removes from `list` the triangles and fills that an opaque axis-aligned rectangle drawn later
// covers: an untextured quad, or the opaque part of a textured one, with every corner's alpha 255,
// or an opaque fill. Geometry ops left without triangles stay, empty, so that frames before and
// after line up op for op. Returns the triangles removed.
int32_t DropHidden(ScreenList& list, const OpaqueTexture& opaque);

// When a texture last got new pixels, on the count that ScreenList::textureEvents records.
using LastTouch = std::function<uint64_t(SDL_Texture*)>;

// Where `next` may draw other pixels than `shown`: a few rectangles (empty when the two frames
// draw the same), or none when they differ in structure (other ops or clips, the output's size),
// which calls for a whole redraw. Without `lastTouch` any texture made or uploaded between the
// two is a change of structure too; with it, only the ops drawing a texture touched since
// `shown` was recorded count, where they draw.
[[nodiscard]] std::optional<std::vector<ScreenRect>> Changed(const ScreenList& shown, const ScreenList& next,
                                                             const LastTouch& lastTouch = {});

// Changed, with what a cache of the first ops needs besides.
struct Damage {
    std::vector<ScreenRect> rects;       // as Changed
    std::vector<ScreenRect> belowRects;  // where the ops before `below` changed (within rects)
    std::vector<int64_t> opArea;         // per op of `next`: the output pixels its changes cover
};
[[nodiscard]] std::optional<Damage> Diff(const ScreenList& shown, const ScreenList& next,
                                         const LastTouch& lastTouch, size_t below);

// How many of the first ops to keep drawn in a cached picture, from how much each op changed over
// recent frames (`changedArea`, per op): each op's change weighed by the ops under it (what
// redrawing it costs without the picture), the picture stops below the op where half of that
// weight is reached. So the op that changes most over the deepest stack, and everything over it,
// stay out of the picture, while small parts changing deep down (a figure breathing under a stack
// of panels) do not keep the rest of the stack from being cached. All of them when nothing changed.
[[nodiscard]] size_t CachedOps(const std::vector<double>& changedArea);

// The rectangle each op is drawn under (its clip, or the whole output), for every op of `list`.
[[nodiscard]] std::vector<ScreenRect> OpClips(const ScreenList& list);

}  // namespace screen_damage
}  // namespace engine
