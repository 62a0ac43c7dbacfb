#pragma once
// A texture with whole-array pixel access, stored as RGBA8, row 0 at the bottom
// (pixel (x, y) is at index y * width + x; y grows upwards).
//
// CPU pixels are the truth. Apply() only marks what changed for the renderer, which uploads
// the marked rectangle on its next frame; the fast drawing code marks just the rows it touched.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PixelRect {
    int32_t x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both; an empty side is ignored.
    [[nodiscard]] PixelRect Union(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Texture2D {
  public:
    Texture2D() = default;
    Texture2D(int32_t width, int32_t height, std::string name = {});

    [[nodiscard]] int32_t width() const { return width_; }
    [[nodiscard]] int32_t height() const { return height_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] bool Empty() const { return pixels_.empty(); }

    // Copies of the whole array (the slow, simple path; hot paths use Pixels()).
    [[nodiscard]] std::vector<Color32> GetPixels32() const { return pixels_; }
    [[nodiscard]] std::vector<Color> GetPixels() const;
    // The array must hold width * height pixels; a wrong size is logged and ignored.
    void SetPixels32(std::span<const Color32> pixels);
    void SetPixels(std::span<const Color> pixels);

    [[nodiscard]] Color32 GetPixel32(int32_t x, int32_t y) const { return pixels_[Index(x, y)]; }
    void SetPixel32(int32_t x, int32_t y, Color32 c) { pixels_[Index(x, y)] = c; }
    [[nodiscard]] Color GetPixel(int32_t x, int32_t y) const { return ToColor(GetPixel32(x, y)); }
    // Bilinear sample at normalised coordinates, clamped at the borders.
    [[nodiscard]] Color GetPixelBilinear(float u, float v) const;

    // Direct access for hot paths: no copy. Whoever writes through it marks what changed.
    [[nodiscard]] std::span<Color32> Pixels() { return pixels_; }
    [[nodiscard]] std::span<const Color32> Pixels() const { return pixels_; }

    // Marks the whole texture, a rectangle, or rows [y0, y1) for upload.
    void Apply();
    void ApplyRect(const PixelRect& rect);
    void ApplyRows(int32_t y0, int32_t y1) { ApplyRect({0, y0, width_, y1 - y0}); }

    // For the renderer: what changed since the last take, and a counter that grows with every Apply.
    [[nodiscard]] PixelRect TakeDirtyRect();
    [[nodiscard]] const PixelRect& DirtyRect() const { return dirty_; }
    [[nodiscard]] uint64_t Version() const { return version_; }

  private:
    [[nodiscard]] size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * width_ + x; }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::string name_;
    std::vector<Color32> pixels_;
    PixelRect dirty_{};
    uint64_t version_ = 0;
};

}  // namespace engine
