/*
 * Shrinks a drawing by averaging square blocks of pixels into a new texture, and can wrap that
 * texture as a sprite. BakeSprite goes through Bake and passes its null for an empty drawing on to
 * the caller.
 */
#include "game/customers/WornTattoo.h"

#include <algorithm>

#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"

namespace WornTattoo {

std::shared_ptr<engine::Texture2D> Bake(const engine::Texture2D& drawing, int32_t size) {
    if (drawing.Empty()) return nullptr;
    const int32_t w = drawing.width(), h = drawing.height();
    // Block side, doubled until the longer side fits or a side would reach zero. With size 256, a
    // 1024 x 512 drawing stops at k = 4 and gives 256 x 128.
    int32_t k = 1;
    while (std::max(w, h) / k > std::max(1, size) && w / (k * 2) >= 1 && h / (k * 2) >= 1) k *= 2;
    // Integer division drops the columns and rows that do not fill a whole block.
    const int32_t ow = w / k, oh = h / k;
    auto out = std::make_shared<engine::Texture2D>(ow, oh, "Tattoo");
    std::span<const engine::Color32> from = drawing.Pixels();
    std::span<engine::Color32> to = out->Pixels();
    for (int32_t oy = 0; oy < oh; ++oy) {
        for (int32_t ox = 0; ox < ow; ++ox) {
            // With k = 2, one opaque pixel of red 200 among three clear ones sums to r = 51000 and
            // a = 255: red stays 200 while alpha becomes 64.
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int32_t dy = 0; dy < k; ++dy) {
                const engine::Color32* row = &from[static_cast<size_t>(oy * k + dy) * w + ox * k];
                for (int32_t dx = 0; dx < k; ++dx) {
                    const engine::Color32 p = row[dx];
                    r += uint32_t{p.r} * p.a;
                    g += uint32_t{p.g} * p.a;
                    b += uint32_t{p.b} * p.a;
                    a += p.a;
                }
            }
            const uint32_t n = static_cast<uint32_t>(k * k);
            engine::Color32& o = to[static_cast<size_t>(oy) * ow + ox];
            o.a = static_cast<uint8_t>((a + n / 2) / n);
            // A fully clear block has no weight to divide by.
            if (a > 0) {
                o.r = static_cast<uint8_t>((r + a / 2) / a);
                o.g = static_cast<uint8_t>((g + a / 2) / a);
                o.b = static_cast<uint8_t>((b + a / 2) / a);
            }
        }
    }
    out->Apply();
    return out;
}

std::shared_ptr<engine::Sprite> BakeSprite(const engine::Texture2D& drawing) {
    std::shared_ptr<engine::Texture2D> baked = Bake(drawing);
    return baked ? engine::Sprite::Create(std::move(baked), "Tattoo") : nullptr;
}

}  // namespace WornTattoo
