// The drawing screen's flat glyphs: tool tiles (pink while a tool is on), the width, colour,
// rhythm, erase and vibration tool faces, the erase-by-ad tile, selection frames and rings, the
// pain lesson's meter and check, and the fill lesson's marker ring. Written under UI/Draw/.
//
// These are not Cairo pictures: shapes are signed distances in a unit square (v up), one pixel of
// antialiasing, composited in float and rounded to 8 bits the way the engine's textures round
// (engine::ToColor32). Pictures that carry a glyph of the interface art (erase, video badge,
// vibration) are stamped from the PNGs the first phase wrote, sampled as the engine samples a
// texture (Texture2D::GetPixelBilinear), so they run after every other job. The PNGs are written
// with straight alpha exactly as composited (no premultiplied round trip), so the game shows the
// same pixels it used to paint at start-up.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/art/Art.h"
#include "tools/art/StraightPng.h"

namespace art {

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// The interface palette (game/scenes/UiKit.h), in the same float values.
constexpr Rgba kUiClear{0, 0, 0, 0};
constexpr Rgba kUiWhite{1, 1, 1, 1};
constexpr Rgba kUiCream{0xf6 / 255.f, 0xef / 255.f, 0xe3 / 255.f, 1};
constexpr Rgba kUiPink{1, 0x4e / 255.f, 0xbd / 255.f, 1};
constexpr Rgba kUiTeal{0x03 / 255.f, 0xe9 / 255.f, 0xc5 / 255.f, 1};
constexpr Rgba kUiGold{1, 0xc8 / 255.f, 0x3d / 255.f, 1};
constexpr Rgba kUiTileOff{0x3a / 255.f, 0x33 / 255.f, 0x40 / 255.f, 1};
constexpr Rgba kUiRed{0.93f, 0.25f, 0.25f, 1};
constexpr Rgba kUiBlue{0.2f, 0.5f, 1, 1};
constexpr Rgba kUiGreen{0.2f, 0.85f, 0.35f, 1};

constexpr int kGlyphSize = 128;
// Where an art glyph sits on a tool tile.
constexpr float kGlyphInset = 0.14f;

Rgba At(const StraightPicture& picture, int x, int y) {
    const uint8_t* p = picture.At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Bilinear sample at (u, v) in [0, 1], texel centres at half pixels, clamped at the edges.
Rgba Bilinear(const StraightPicture& picture, float u, float v) {
    if (picture.bytes.empty()) return kUiClear;
    const int width = picture.width, height = picture.height;
    const float fx = std::clamp(u * width - 0.5f, 0.0f, static_cast<float>(width - 1));
    const float fy = std::clamp(v * height - 0.5f, 0.0f, static_cast<float>(height - 1));
    const int32_t x0 = static_cast<int32_t>(fx), y0 = static_cast<int32_t>(fy);
    const int32_t x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const float tx = fx - x0, ty = fy - y0;
    auto mix = [](const Rgba& a, const Rgba& b, float t) {
        return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                    a.a + (b.a - a.a) * t};
    };
    return mix(mix(At(picture, x0, y0), At(picture, x1, y0), tx),
               mix(At(picture, x0, y1), At(picture, x1, y1), tx), ty);
}

class Glyph {
  public:
    explicit Glyph(int size) : size_(size), pixels_(static_cast<size_t>(size) * size, kUiClear) {}

    using Distance = std::function<float(float u, float v)>;

    // Fills where the distance is negative; with stroke > 0, a band of that width on the edge.
    Glyph& Paint(const Distance& distance, Rgba color, float stroke = 0) {
        const float pixel = 1.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) * pixel,
                            v = (static_cast<float>(y) + 0.5f) * pixel;
                float d = distance(u, v);
                if (stroke > 0) d = std::fabs(d) - stroke / 2;
                const float coverage = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                Over(pixels_[static_cast<size_t>(y) * size_ + x], color, coverage);
            }
        }
        return *this;
    }
    Glyph& Circle(float cx, float cy, float r, Rgba color, float stroke = 0) {
        return Paint([=](float u, float v) { return std::hypot(u - cx, v - cy) - r; }, color, stroke);
    }
    Glyph& Box(float cx, float cy, float hw, float hh, float radius, Rgba color, float stroke = 0) {
        return Paint(
            [=](float u, float v) {
                const float qx = std::fabs(u - cx) - hw + radius, qy = std::fabs(v - cy) - hh + radius;
                return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                       radius;
            },
            color, stroke);
    }
    Glyph& Capsule(float ax, float ay, float bx, float by, float r, Rgba color) {
        return Paint(
            [=](float u, float v) {
                const float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
                const float h =
                    std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-6f), 0.0f, 1.0f);
                return std::hypot(px - dx * h, py - dy * h) - r;
            },
            color);
    }

    // A picture laid into the unit rectangle (x0, y0)-(x1, y1), over what is there.
    Glyph& Stamp(const StraightPicture& picture, float x0, float y0, float x1, float y1) {
        if (picture.bytes.empty()) return *this;
        const float pixel = 1.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                const float u = ((static_cast<float>(x) + 0.5f) * pixel - x0) / (x1 - x0);
                const float v = ((static_cast<float>(y) + 0.5f) * pixel - y0) / (y1 - y0);
                if (u < 0 || u > 1 || v < 0 || v > 1) continue;
                const Rgba c = Bilinear(picture, u, v);
                if (c.a > 0) Over(pixels_[static_cast<size_t>(y) * size_ + x], {c.r, c.g, c.b, 1}, c.a);
            }
        }
        return *this;
    }

    // Rounded to bytes as engine::ToColor32 rounds.
    [[nodiscard]] StraightPicture Bytes() const {
        auto byte = [](float v) {
            v = v < 0 ? 0 : (v > 1 ? 1 : v);
            return static_cast<uint8_t>(v * 255.0f + 0.5f);
        };
        StraightPicture out{size_, size_, {}};
        out.bytes.reserve(pixels_.size() * 4);
        for (const Rgba& p : pixels_)
            out.bytes.insert(out.bytes.end(), {byte(p.r), byte(p.g), byte(p.b), byte(p.a)});
        return out;
    }

  private:
    static void Over(Rgba& dst, Rgba src, float coverage) {
        const float a = src.a * coverage;
        const float outA = a + dst.a * (1 - a);
        if (outA <= 0) return;
        dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
        dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
        dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
        dst.a = outA;
    }

    int size_;
    std::vector<Rgba> pixels_;
};

Glyph Tile(bool on) {
    Glyph g(kGlyphSize);
    g.Box(0.5f, 0.5f, 0.49f, 0.49f, 0.2f, on ? kUiPink : kUiTileOff);
    return g;
}

Glyph WidthIcon(bool on) {
    Glyph g = Tile(on);
    g.Circle(0.25f, 0.5f, 0.05f, kUiCream)
        .Circle(0.46f, 0.5f, 0.085f, kUiCream)
        .Circle(0.72f, 0.5f, 0.13f, kUiCream);
    return g;
}

Glyph ColourIcon(bool on) {
    Glyph g = Tile(on);
    struct Dot {
        float x, y;
        Rgba colour;
    };
    const std::array<Dot, 4> dots{
        {{0.36f, 0.64f, kUiRed}, {0.64f, 0.64f, kUiGold}, {0.36f, 0.36f, kUiBlue}, {0.64f, 0.36f, kUiGreen}}};
    for (const Dot& dot : dots)
        g.Circle(dot.x, dot.y, 0.125f, kUiCream).Circle(dot.x, dot.y, 0.1f, dot.colour);
    return g;
}

Glyph RhythmIcon(int rhythm) {
    Glyph g = Tile(false);
    if (rhythm == 0) g.Capsule(0.2f, 0.5f, 0.8f, 0.5f, 0.05f, kUiCream);
    if (rhythm == 1)
        for (float x : {0.2f, 0.45f, 0.7f}) g.Capsule(x, 0.5f, x + 0.1f, 0.5f, 0.05f, kUiCream);
    if (rhythm == 2)
        for (float x : {0.22f, 0.41f, 0.6f, 0.79f}) g.Circle(x, 0.5f, 0.05f, kUiCream);
    return g;
}

Glyph CheckIcon() {
    Glyph g(kGlyphSize);
    g.Capsule(0.26f, 0.52f, 0.43f, 0.34f, 0.065f, kUiCream)
        .Capsule(0.43f, 0.34f, 0.76f, 0.7f, 0.065f, kUiCream);
    return g;
}

Glyph MeterIcon() {
    Glyph g(kGlyphSize);
    g.Box(0.5f, 0.5f, 0.14f, 0.4f, 0.12f, kUiCream, 0.05f);
    g.Box(0.5f, 0.35f, 0.09f, 0.22f, 0.08f, kUiRed);
    return g;
}

Glyph RingIcon(Rgba colour, float width) {
    Glyph g(kGlyphSize);
    g.Circle(0.5f, 0.5f, 0.5f - width, colour, width);
    return g;
}

// A rounded-square frame: the selection mark of the width and rhythm buttons, and highlights.
Glyph FrameIcon(Rgba colour) {
    Glyph g(kGlyphSize);
    g.Box(0.5f, 0.5f, 0.46f, 0.46f, 0.2f, colour, 0.06f);
    return g;
}

// The tool tiles that carry a glyph of the interface art, read from `ui` (the UI/ folder).
Glyph EraseIcon(const fs::path& ui, bool on) {
    Glyph g = Tile(on);
    g.Stamp(ReadStraightPng(ui / "erase.png"), kGlyphInset, kGlyphInset, 1 - kGlyphInset, 1 - kGlyphInset);
    return g;
}

// The erase tool behind a rewarded ad: teal, with the video badge.
Glyph EraseAdIcon(const fs::path& ui) {
    Glyph g(kGlyphSize);
    g.Box(0.5f, 0.5f, 0.49f, 0.49f, 0.2f, kUiTeal);
    g.Stamp(ReadStraightPng(ui / "erase.png"), 0.1f, 0.06f, 0.78f, 0.74f);
    g.Stamp(ReadStraightPng(ui / "video_badge.png"), 0.52f, 0.68f, 0.98f, 1.0f);
    return g;
}

Glyph VibrationIcon(const fs::path& ui, bool on) {
    Glyph g = Tile(false);
    g.Stamp(ReadStraightPng(ui / (on ? "vibration_on.png" : "vibration_off.png")), kGlyphInset, kGlyphInset,
            1 - kGlyphInset, 1 - kGlyphInset);
    return g;
}

}  // namespace

void QueueDrawGlyphs(Context& ctx) {
    using Make = std::function<Glyph(const fs::path& ui)>;
    struct Entry {
        std::string name;
        bool stamped;  // carries a glyph of the first phase's art
        Make make;
    };
    const std::vector<Entry> entries{
        {"tile", false, [](const fs::path&) { return Tile(false); }},
        {"width_on", false, [](const fs::path&) { return WidthIcon(true); }},
        {"width_off", false, [](const fs::path&) { return WidthIcon(false); }},
        {"colour_on", false, [](const fs::path&) { return ColourIcon(true); }},
        {"colour_off", false, [](const fs::path&) { return ColourIcon(false); }},
        {"erase_on", true, [](const fs::path& ui) { return EraseIcon(ui, true); }},
        {"erase_off", true, [](const fs::path& ui) { return EraseIcon(ui, false); }},
        {"erase_ad", true, [](const fs::path& ui) { return EraseAdIcon(ui); }},
        {"vibration_on", true, [](const fs::path& ui) { return VibrationIcon(ui, true); }},
        {"vibration_off", true, [](const fs::path& ui) { return VibrationIcon(ui, false); }},
        {"rhythm_0", false, [](const fs::path&) { return RhythmIcon(0); }},
        {"rhythm_1", false, [](const fs::path&) { return RhythmIcon(1); }},
        {"rhythm_2", false, [](const fs::path&) { return RhythmIcon(2); }},
        {"selected", false, [](const fs::path&) { return FrameIcon(kUiPink); }},
        {"highlight", false, [](const fs::path&) { return FrameIcon(kUiGold); }},
        {"selected_colour", false, [](const fs::path&) { return RingIcon(kUiPink, 0.06f); }},
        {"hold_ring", false, [](const fs::path&) { return RingIcon(kUiTeal, 0.05f); }},
        {"fill_target", false, [](const fs::path&) { return RingIcon(kUiWhite, 0.04f); }},
        {"check", false, [](const fs::path&) { return CheckIcon(); }},
        {"pain_meter", false, [](const fs::path&) { return MeterIcon(); }},
    };
    int order = 0;
    for (const Entry& entry : entries) {
        Jobs* phase = entry.stamped ? ctx.post : ctx.jobs;
        phase->Add("draw glyph " + entry.name, [&ctx, entry, myOrder = order++] {
            const StraightPicture picture = entry.make(ctx.out / "UI").Bytes();
            WriteStraightPng(picture, PngPath(ctx.out, "UI/Draw/" + entry.name));
            ctx.contact->Add("drawing", myOrder, entry.name, ToContactCanvas(picture));
        });
    }
}

}  // namespace art
