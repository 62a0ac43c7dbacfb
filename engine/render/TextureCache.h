#pragma once
// GPU copies of Texture2Ds for the SDL renderer. Each texture gets one static SDL texture;
// a texture seen for the first time is uploaded whole, after that only the rectangle its
// owner marked with Apply/ApplyRect (Texture2D::TakeDirtyRect) goes up, so a drawing frame that
// touched a few rows uploads a few rows.
//
// The SDL texture holds the picture top row first, as SDL expects (a Texture2D keeps its bottom
// row first), so SDL texture coordinates are (u, 1 - v) of the Texture2D's. Upright quads then
// map without a flip, which lets the software renderer blit them exactly.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/resources/Texture2D.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureTouches;

class TextureCache {
  public:
    // `touches` (may be null) hears of every texture made, uploaded to or freed.
    explicit TextureCache(SDL_Renderer* renderer, TextureTouches* touches = nullptr)
        : renderer_(renderer), touches_(touches) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture for `texture`, with its pending changes uploaded; null for an empty
    // texture or when SDL cannot make one (logged once per texture).
    [[nodiscard]] SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
    // Frees the copies of textures that no longer exist.
    void Sweep();
    void Clear();

    // The part of the copy behind `texture` that is fully opaque, filtering included: texels of
    // the SDL texture (rows top-down), x0 <= x < x1. Empty for a texture that is not one of these
    // copies, or whose opaque part is small or not one rectangle.
    struct Texels {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int32_t width = 0, height = 0;  // the whole texture
        [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    [[nodiscard]] Texels OpaquePart(SDL_Texture* texture) const;

    // Whether a texture uploaded whole lets its CPU pixels go when it can (Texture2D::ReleasePixels).
    void SetReleaseUploaded(bool on) { releaseUploaded_ = on; }

    [[nodiscard]] uint64_t uploadedBytes() const { return uploadedBytes_; }  // since creation
    [[nodiscard]] size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        SDL_Texture* texture = nullptr;
        int32_t width = 0, height = 0;
        bool failed = false;
        Texels opaque;
    };
    void Upload(Entry& entry, const Texture2D& texture, const PixelRect& rect);

    void Destroy(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    TextureTouches* touches_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::unordered_map<const SDL_Texture*, Texels> opaque_;  // every live copy's opaque part
    uint64_t uploadedBytes_ = 0;
    bool releaseUploaded_ = false;
    std::vector<uint8_t> scratch_;  // an upload's rows, top row first
};

}  // namespace engine
