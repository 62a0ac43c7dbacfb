/*
 * Paints a score breakdown as a patterned overlay. Make walks the area shared by the picture and
 * the breakdown and asks Shade for each pixel, which depends only on class and position, so
 * patterns run unbroken across neighbouring pixels.
 */
#include "game/drawing/BreakdownPicture.h"

#include <algorithm>

namespace BreakdownPicture {

engine::Color32 Shade(CompletitionRun::Breakdown::Class c, int32_t x, int32_t y) {
    using Class = CompletitionRun::Breakdown::Class;
    auto with = [](engine::Color32 colour, uint8_t alpha) {
        colour.a = alpha;
        return colour;
    };
    switch (c) {
        case Class::Matched:  // thin level lines, so the ink's own colour shows between them
            return with(kMatched, y % 8 < 2 ? 230 : 0);
        case Class::Spilled:  // stripes rising to the right, 6 on and 6 off
            return with(kSpilled, (x + y) % 12 < 6 ? 235 : 80);
        case Class::Missed: {  // dots on a 10-pixel grid
            // Offsets from the cell's centre run from -5 to 4, and the dot has radius 3: at (12,
            // 15) dx = -3 and dy = 0, so 9 <= 9 gives the strong alpha.
            const int32_t dx = x % 10 - 5, dy = y % 10 - 5;
            return with(kMissed, dx * dx + dy * dy <= 9 ? 240 : 70);
        }
        case Class::Nothing:
            break;
    }
    return engine::Color32{0, 0, 0, 0};
}

std::shared_ptr<engine::Texture2D> Make(const CompletitionRun::Breakdown& breakdown, int32_t width,
                                        int32_t height) {
    auto picture = std::make_shared<engine::Texture2D>(width, height, "ScoreBreakdown");
    // The smaller sides keep both the breakdown read and the picture write in range.
    const int32_t w = std::min(width, breakdown.width), h = std::min(height, breakdown.height);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) picture->SetPixel32(x, y, Shade(breakdown.At(x, y), x, y));
    picture->Apply();
    return picture;
}

}  // namespace BreakdownPicture
