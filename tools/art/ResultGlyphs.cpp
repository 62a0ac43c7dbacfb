// The result screen's soft shapes (UI/Result/...): white pictures the screen tints, a filled and an
// empty star, rays, a glow, a ring, a play triangle and a dot, plus the deep-blue backdrop.
//
// They are not drawn with Cairo: each is a coverage function sampled 4 x 4 per pixel and rounded
// to 8 bits, in float, so every build gives the same bytes. They are written with straight alpha
// and white even where alpha is 0: the engine filters textures linearly, so the colour of a clear
// pixel bleeds into the soft edge next to it, and a premultiplied surface (Cairo's) would keep
// black there and darken every edge.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/art/Art.h"
#include "tools/art/StraightPng.h"

namespace art {

namespace {

// A white shape with soft edges: `shape` gives coverage (0..1) at a point of [-1, 1]^2, y up.
StraightPicture DrawShape(int32_t size, const std::function<float(float, float)>& shape) {
    StraightPicture picture{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 255)};
    constexpr int kSamples = 4;
    const auto side = static_cast<float>(size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            float coverage = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u =
                        ((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / side) * 2 - 1;
                    const float v =
                        ((static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / side) * 2 - 1;
                    coverage += std::clamp(shape(u, v), 0.0f, 1.0f);
                }
            }
            const auto alpha = static_cast<uint8_t>(std::lround(coverage / (kSamples * kSamples) * 255));
            picture.bytes[(static_cast<size_t>(y) * size + x) * 4 + 3] = alpha;
        }
    }
    return picture;
}

// Five-pointed star, point up, as a polygon of ten corners.
bool InStar(float x, float y, float outer, float inner) {
    struct Corner {
        float x, y;
    };
    std::array<Corner, 10> corners{};
    for (int i = 0; i < 10; ++i) {
        const float angle =
            std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float r = i % 2 == 0 ? outer : inner;
        corners[static_cast<size_t>(i)] = {r * std::cos(angle), r * std::sin(angle) - 0.04f};
    }
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Corner a = corners[i];
        const Corner b = corners[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Deep blue at the bottom to a lighter violet at the top; opaque (the screen fades it in). Every
// column is the same; 8 wide only so that no picture is a sliver.
constexpr int kBackdropWidth = 8;
StraightPicture Backdrop() {
    StraightPicture picture{kBackdropWidth, 128, std::vector<uint8_t>(kBackdropWidth * 128 * 4)};
    for (int32_t y = 0; y < 128; ++y) {
        const float t = static_cast<float>(y) / 127;
        const std::array<uint8_t, 4> c{static_cast<uint8_t>(14 + 40 * t), static_cast<uint8_t>(12 + 22 * t),
                                       static_cast<uint8_t>(40 + 90 * t), 255};
        for (int32_t x = 0; x < kBackdropWidth; ++x)
            std::copy(c.begin(), c.end(), &picture.bytes[(y * kBackdropWidth + x) * 4]);
    }
    return picture;
}

struct Glyph {
    std::string name;  // under UI/
    int width, height;
    // The coverage of a square shape; none for the backdrop.
    std::function<float(float, float)> shape;

    [[nodiscard]] StraightPicture Draw() const { return shape ? DrawShape(width, shape) : Backdrop(); }
};

std::vector<Glyph> Glyphs() {
    return {
        {"Result/star", 128, 128, [](float x, float y) { return InStar(x, y, 0.96f, 0.42f) ? 1.0f : 0.0f; }},
        // Bright rim, faint inside.
        {"Result/star_frame", 128, 128,
         [](float x, float y) {
             if (!InStar(x, y, 0.96f, 0.42f)) return 0.0f;
             return InStar(x, y, 0.80f, 0.34f) ? 0.28f : 1.0f;
         }},
        {"Result/rays", 256, 256,
         [](float x, float y) {
             const float r = std::hypot(x, y);
             if (r > 1) return 0.0f;
             const float sector = 2 * std::numbers::pi_v<float> / 14;
             const float a = std::atan2(y, x) + std::numbers::pi_v<float>;
             const bool ray = std::fmod(a, sector) < sector / 2;
             return ray ? (1 - r) * (1 - r) : 0.0f;
         }},
        {"Result/glow", 128, 128,
         [](float x, float y) {
             const float r = std::hypot(x, y);
             return r >= 1 ? 0.0f : (1 - r) * (1 - r);
         }},
        {"Result/ring", 128, 128,
         [](float x, float y) {
             const float r = std::hypot(x, y);
             return r > 0.82f && r < 0.96f ? 1.0f : 0.0f;
         }},
        // A triangle pointing right, for the video badge.
        {"Result/play", 64, 64,
         [](float x, float y) {
             return x > -0.45f && x < 0.62f && std::abs(y) < (0.62f - x) * 0.58f ? 1.0f : 0.0f;
         }},
        {"Result/dot", 32, 32, [](float x, float y) { return std::hypot(x, y) < 0.9f ? 1.0f : 0.0f; }},
        {"Result/backdrop", kBackdropWidth, 128, nullptr},
    };
}

}  // namespace

void QueueResultGlyphs(Context& ctx, nlohmann::json& pictures) {
    int order = 0;
    for (Glyph& glyph : Glyphs()) {
        const std::string path = "UI/" + glyph.name;
        pictures.push_back({{"name", glyph.name}, {"picture", path}, {"size", {glyph.width, glyph.height}}});
        const int myOrder = order++;
        ctx.jobs->Add("ui " + glyph.name, [&ctx, glyph, path, myOrder] {
            const StraightPicture picture = glyph.Draw();
            WriteStraightPng(picture, PngPath(ctx.out, path));
            ctx.contact->Add("result", myOrder, glyph.name, ToContactCanvas(picture));
        });
    }
}

}  // namespace art
