#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/render/TextureTouches.h"

namespace engine {
namespace {

constexpr size_t kKeptScratchBytes = 1 << 20;

// The largest rectangle found by taking off, one at a time, the edge row or column with the most
// see-through pixels, once every pixel inside is opaque; empty when that leaves less than a
// quarter of the picture or a hole remains. Rows top-down.
TextureCache::Texels FindOpaquePart(const Texture2D& texture) {
    const int32_t w = texture.width(), h = texture.height();
    const auto pixels = texture.PixelsForUpload();
    const auto see = [&](int32_t x, int32_t row) {
        return pixels[static_cast<size_t>(h - 1 - row) * w + x].a != 255;
    };
    int32_t x0 = 0, y0 = 0, x1 = w, y1 = h;
    while (x1 - x0 > 0 && y1 - y0 > 0) {
        int32_t top = 0, bottom = 0, left = 0, right = 0;
        for (int32_t x = x0; x < x1; ++x) {
            top += see(x, y0);
            bottom += see(x, y1 - 1);
        }
        for (int32_t y = y0; y < y1; ++y) {
            left += see(x0, y);
            right += see(x1 - 1, y);
        }
        if (top + bottom + left + right == 0) break;
        // Compare as shares of each edge's length, so a long edge is not favoured.
        const double st = static_cast<double>(top) / (x1 - x0), sb = static_cast<double>(bottom) / (x1 - x0);
        const double sl = static_cast<double>(left) / (y1 - y0), sr = static_cast<double>(right) / (y1 - y0);
        const double most = std::max({st, sb, sl, sr});
        if (most == st)
            ++y0;
        else if (most == sb)
            --y1;
        else if (most == sl)
            ++x0;
        else
            --x1;
    }
    TextureCache::Texels part{x0, y0, x1, y1, w, h};
    if (part.Empty() || int64_t{x1 - x0} * (y1 - y0) * 4 < int64_t{w} * h) return {};
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            if (see(x, y)) return {};
    // Linear filtering blends a texel inside with its neighbour outside along an inner edge.
    if (x0 > 0) ++part.x0;
    if (y0 > 0) ++part.y0;
    if (x1 < w) --part.x1;
    if (y1 < h) --part.y1;
    return part.Empty() ? TextureCache::Texels{} : part;
}

}  // namespace

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) Destroy(e.texture);
    entries_.clear();
    opaque_.clear();
}

void TextureCache::Destroy(SDL_Texture* texture) {
    if (touches_) touches_->Forget(texture);
    SDL_DestroyTexture(texture);
}

void TextureCache::Upload(Entry& entry, const Texture2D& texture, const PixelRect& rect) {
    if (rect.Empty() || !entry.texture) return;
    FrameProfile::Scope upload(ProfilePhase::Upload);
    // The same rectangle counted from the top; rows are turned over while they are copied.
    const SDL_Rect r{rect.x, texture.height() - rect.y - rect.height, rect.width, rect.height};
    // Rows turned over into one buffer and sent with one update: a static texture keeps no
    // copy of its own on the CPU side, as a streaming one does.
    const auto pixels = texture.PixelsForUpload();
    const size_t rowBytes = static_cast<size_t>(rect.width) * 4;
    scratch_.resize(rowBytes * static_cast<size_t>(rect.height));
    for (int32_t i = 0; i < rect.height; ++i) {
        const int32_t sourceRow = rect.y + rect.height - 1 - i;
        std::memcpy(scratch_.data() + static_cast<size_t>(i) * rowBytes,
                    &pixels[static_cast<size_t>(sourceRow) * texture.width() + rect.x], rowBytes);
    }
    const bool updated =
        SDL_UpdateTexture(entry.texture, &r, scratch_.data(), static_cast<int>(rowBytes)) == 0;
    // A whole picture's worth stays only while it is small.
    if (scratch_.capacity() > kKeptScratchBytes) {
        scratch_.clear();
        scratch_.shrink_to_fit();
    }
    if (!updated) {
        Log::Error("Renderer: uploading texture '" + texture.name() + "' failed (" + SDL_GetError() + ")");
        return;
    }
    // A whole upload finds the opaque part afresh; a part can only take it away.
    if (rect.width == texture.width() && rect.height == texture.height()) {
        entry.opaque = FindOpaquePart(texture);
    } else if (!entry.opaque.Empty()) {
        const int32_t top = texture.height() - rect.y - rect.height;  // the rectangle's rows, top-down
        const int32_t ax = std::max(rect.x, entry.opaque.x0),
                      bx = std::min(rect.x + rect.width, entry.opaque.x1);
        const int32_t ay = std::max(top, entry.opaque.y0), by = std::min(top + rect.height, entry.opaque.y1);
        // One texel further out, which filtering blends in.
        bool opaque = true;
        for (int32_t y = std::max(0, ay - 1); y < std::min(texture.height(), by + 1) && opaque; ++y)
            for (int32_t x = std::max(0, ax - 1); x < std::min(texture.width(), bx + 1) && opaque; ++x)
                opaque = pixels[static_cast<size_t>(texture.height() - 1 - y) * texture.width() + x].a == 255;
        if (!opaque) entry.opaque = {};
    }
    opaque_[entry.texture] = entry.opaque;
    if (touches_) touches_->Touch(entry.texture);
    uploadedBytes_ += static_cast<uint64_t>(rect.width) * rect.height * 4;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->Empty()) return nullptr;
    Entry& e = entries_[texture.get()];
    // Same address but a different (newer) texture: the old one died and its copy is stale.
    if ((e.texture || e.failed) &&
        (e.owner.expired() || e.width != texture->width() || e.height != texture->height())) {
        if (e.texture) {
            opaque_.erase(e.texture);
            Destroy(e.texture);
        }
        e = Entry{};
    }
    if (e.failed) return nullptr;
    if (!e.texture) {
        e.owner = texture;
        e.width = texture->width();
        e.height = texture->height();
        e.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, e.width, e.height);
        if (!e.texture) {
            e.failed = true;
            Log::Error("Renderer: cannot make a GPU texture for '" + texture->name() + "' (" +
                       std::to_string(e.width) + " x " + std::to_string(e.height) + "): " + SDL_GetError());
            return nullptr;
        }
        if (touches_) touches_->Touch(e.texture);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        (void)texture->TakeDirtyRect();
        Upload(e, *texture, {0, 0, e.width, e.height});
        if (releaseUploaded_) texture->ReleasePixels();
        return e.texture;
    }
    const PixelRect dirty = texture->TakeDirtyRect();
    if (!dirty.Empty()) Upload(e, *texture, dirty);
    return e.texture;
}

void TextureCache::Sweep() {
    std::erase_if(entries_, [this](auto& kv) {
        if (!kv.second.owner.expired()) return false;
        if (kv.second.texture) {
            opaque_.erase(kv.second.texture);
            Destroy(kv.second.texture);
        }
        return true;
    });
}

TextureCache::Texels TextureCache::OpaquePart(SDL_Texture* texture) const {
    const auto it = opaque_.find(texture);
    return it != opaque_.end() ? it->second : Texels{};
}

}  // namespace engine
