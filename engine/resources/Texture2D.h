#pragma once
// A texture with whole-array pixel access, stored as RGBA8, row 0 at the bottom
// (pixel (x, y) is at index y * width + x; y grows upwards).
//
// CPU pixels are the truth. Apply() only marks what changed for the renderer, which uploads
// the marked rectangle on its next frame; the fast drawing code marks just the rows it touched.
//
// A picture that can be read again from its file (SetReloadSource) may hand its pixels back once
// the renderer holds its copy, if nothing has read or written them yet (ReleasePixels): most
// pictures are only ever drawn. Every accessor brings them back first (decoding the file again), so
// a reader never sees the difference, and a texture that was read once is never released again,
// so a span it handed out stays valid.
#include <cstdint>
#include <functional>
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
    [[nodiscard]] bool Empty() const { return width_ == 0 || height_ == 0; }

    // Copies of the whole array (the slow, simple path; hot paths use Pixels()).
    [[nodiscard]] std::vector<Color32> GetPixels32() const {
        Touch();
        return pixels_;
    }
    [[nodiscard]] std::vector<Color> GetPixels() const;
    // The array must hold width * height pixels; a wrong size is logged and ignored.
    void SetPixels32(std::span<const Color32> pixels);
    void SetPixels(std::span<const Color> pixels);

    [[nodiscard]] Color32 GetPixel32(int32_t x, int32_t y) const {
        Touch();
        return pixels_[Index(x, y)];
    }
    void SetPixel32(int32_t x, int32_t y, Color32 c) {
        Touch();
        pixels_[Index(x, y)] = c;
    }
    [[nodiscard]] Color GetPixel(int32_t x, int32_t y) const { return ToColor(GetPixel32(x, y)); }
    // Bilinear sample at normalised coordinates, clamped at the borders.
    [[nodiscard]] Color GetPixelBilinear(float u, float v) const;

    // Direct access for hot paths: no copy. Whoever writes through it marks what changed.
    [[nodiscard]] std::span<Color32> Pixels() {
        Touch();
        return pixels_;
    }
    [[nodiscard]] std::span<const Color32> Pixels() const {
        Touch();
        return pixels_;
    }
    // For the renderer's upload: the pixels (brought back if they were released), without
    // counting as a read, so the picture may still be released afterwards.
    [[nodiscard]] std::span<const Color32> PixelsForUpload() const;

    // Where the pixels can be read again: a function giving the same width * height pixels, or
    // nothing when it cannot (then the picture reads as transparent, with an error line). The
    // pixels held now are declared the source's, unread so far (the loader's own writes do not count).
    void SetReloadSource(std::function<std::vector<Color32>()> reload) {
        reload_ = std::move(reload);
        read_ = false;
    }
    // Frees the pixels when they can be read again and nothing has read or written them, nor
    // marked them changed; true when they went.
    bool ReleasePixels();
    [[nodiscard]] bool pixelsReleased() const { return released_; }
    // How often released pixels had to be read again, over the process (for measurements).
    [[nodiscard]] static uint64_t reloadCount();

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
    // Every read or write goes through here: it brings released pixels back and pins them.
    void Touch() const {
        if (!read_ || released_) TouchSlow();
    }
    void TouchSlow() const;
    void Restore() const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::string name_;
    mutable std::vector<Color32> pixels_;  // empty while released
    PixelRect dirty_{};
    uint64_t version_ = 0;
    std::function<std::vector<Color32>()> reload_;
    mutable bool read_ = false;
    mutable bool released_ = false;
};

}  // namespace engine
