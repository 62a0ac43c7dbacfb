/*
 * Keeps a texture's pixels in memory, lets them go when they can be read again, and records which
 * area the renderer has to upload. Accessors call Touch, which restores released pixels and sets
 * read_; that flag, together with version_ and dirty_, later decides whether ReleasePixels may
 * free them. Writing pixels does not mark them changed: a caller writes first, then calls Apply or
 * one of its narrower forms, and the renderer collects the area with TakeDirtyRect.
 */
#include "engine/resources/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"

namespace engine {

PixelRect PixelRect::Union(const PixelRect& other) const {
    // An empty side must be skipped, not merged: a cleared dirty rect sits at (0, 0), so joining
    // it with {10, 10, 5, 5} would otherwise give {0, 0, 15, 15}.
    if (other.Empty()) return *this;
    if (Empty()) return other;
    const int32_t x0 = std::min(x, other.x);
    const int32_t y0 = std::min(y, other.y);
    const int32_t x1 = std::max(x + width, other.x + other.width);
    const int32_t y1 = std::max(y + height, other.y + other.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Texture2D::Texture2D(int32_t width, int32_t height, std::string name)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      name_(std::move(name)),
      pixels_(static_cast<size_t>(width_) * height_) {}

namespace {
uint64_t gReloads = 0;
}  // namespace

// Once read_ is set and the pixels are present, the inline test in Touch skips this call.
void Texture2D::TouchSlow() const {
    if (released_) Restore();
    read_ = true;
}

void Texture2D::Restore() const {
    FrameProfile::Scope decode(ProfilePhase::Decode);
    released_ = false;
    // Counts attempts, so a reload that fails is included.
    ++gReloads;
    const size_t count = static_cast<size_t>(width_) * height_;
    if (reload_) pixels_ = reload_();
    // Also catches a missing reload function, since pixels_ is then still empty. Filling to the
    // full count keeps Index within the array.
    if (pixels_.size() != count) {
        Log::Error("Texture2D '" + name_ +
                   "': its released pixels could not be read again; it reads as transparent");
        pixels_.assign(count, Color32{0, 0, 0, 0});
    }
}

std::span<const Color32> Texture2D::PixelsForUpload() const {
    if (released_) Restore();
    return pixels_;
}

bool Texture2D::ReleasePixels() {
    if (released_) return true;
    // version_ never goes back to 0, so a texture that was once marked changed stays in memory
    // even after its dirty rect was taken.
    if (!reload_ || read_ || version_ != 0 || !dirty_.Empty() || Empty()) return false;
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<Color32>().swap(pixels_);
    released_ = true;
    return true;
}

uint64_t Texture2D::reloadCount() {
    return gReloads;
}

std::vector<Color> Texture2D::GetPixels() const {
    Touch();
    std::vector<Color> out(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), out.begin(), ToColor);
    return out;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != static_cast<size_t>(width_) * height_) {
        Log::Error("Texture2D '" + name_ + "': SetPixels32 with " + std::to_string(pixels.size()) +
                   " pixels for a texture of " + std::to_string(static_cast<size_t>(width_) * height_));
        return;
    }
    // Needed even though every pixel is overwritten: the copy writes into existing elements, and a
    // released texture has none. It comes after the size check so a refused call does not decode
    // the file.
    Touch();
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
    if (pixels.size() != static_cast<size_t>(width_) * height_) {
        Log::Error("Texture2D '" + name_ + "': SetPixels with " + std::to_string(pixels.size()) +
                   " pixels for a texture of " + std::to_string(static_cast<size_t>(width_) * height_));
        return;
    }
    Touch();
    std::transform(pixels.begin(), pixels.end(), pixels_.begin(), ToColor32);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // With a zero side the upper clamp bound below would be -1, under the lower bound of 0.
    if (Empty()) return Color::Clear();
    Touch();
    // Pixel centres lie at half positions, hence the 0.5. For width 4 and u = 0.5, fx is 1.5, so
    // pixels 1 and 2 are mixed equally; u = 0 gives -0.5, clamped to pixel 0.
    const float fx = std::clamp(u * width_ - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    const float fy = std::clamp(v * height_ - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    const int32_t x0 = static_cast<int32_t>(fx), y0 = static_cast<int32_t>(fy);
    const int32_t x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    const float tx = fx - x0, ty = fy - y0;
    auto mix = [](const Color& a, const Color& b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
    };
    return mix(mix(GetPixel(x0, y0), GetPixel(x1, y0), tx), mix(GetPixel(x0, y1), GetPixel(x1, y1), tx), ty);
}

void Texture2D::Apply() {
    ApplyRect({0, 0, width_, height_});
}

void Texture2D::ApplyRect(const PixelRect& rect) {
    // Clip to the texture so the renderer never reads outside it.
    const int32_t x0 = std::clamp(rect.x, 0, width_), y0 = std::clamp(rect.y, 0, height_);
    const int32_t x1 = std::clamp(rect.x + rect.width, 0, width_),
                  y1 = std::clamp(rect.y + rect.height, 0, height_);
    // Nothing visible changed, so version_ stays put and the pixels may still be released.
    if (x1 <= x0 || y1 <= y0) return;
    dirty_ = dirty_.Union({x0, y0, x1 - x0, y1 - y0});
    ++version_;
}

PixelRect Texture2D::TakeDirtyRect() {
    const PixelRect rect = dirty_;
    dirty_ = {};
    return rect;
}

}  // namespace engine
