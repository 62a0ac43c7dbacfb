#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

void TextureCache::Upload(Entry& entry, const Texture2D& texture, const PixelRect& rect) {
    if (rect.Empty() || !entry.texture) return;
    // The same rectangle counted from the top; rows are turned over while they are copied.
    const SDL_Rect r{rect.x, texture.height() - rect.y - rect.height, rect.width, rect.height};
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry.texture, &r, &locked, &pitch) != 0) {
        Log::Error("Renderer: uploading texture '" + texture.name() + "' failed (" + SDL_GetError() + ")");
        return;
    }
    const auto pixels = texture.Pixels();
    const size_t rowBytes = static_cast<size_t>(rect.width) * 4;
    for (int32_t i = 0; i < rect.height; ++i) {
        const int32_t sourceRow = rect.y + rect.height - 1 - i;
        std::memcpy(static_cast<uint8_t*>(locked) + static_cast<size_t>(i) * pitch,
                    &pixels[static_cast<size_t>(sourceRow) * texture.width() + rect.x], rowBytes);
    }
    SDL_UnlockTexture(entry.texture);
    uploadedBytes_ += static_cast<uint64_t>(rect.width) * rect.height * 4;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->Empty()) return nullptr;
    Entry& e = entries_[texture.get()];
    // Same address but a different (newer) texture: the old one died and its copy is stale.
    if ((e.texture || e.failed) &&
        (e.owner.expired() || e.width != texture->width() || e.height != texture->height())) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e = Entry{};
    }
    if (e.failed) return nullptr;
    if (!e.texture) {
        e.owner = texture;
        e.width = texture->width();
        e.height = texture->height();
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, e.width,
                                      e.height);
        if (!e.texture) {
            e.failed = true;
            Log::Error("Renderer: cannot make a GPU texture for '" + texture->name() + "' (" +
                       std::to_string(e.width) + " x " + std::to_string(e.height) + "): " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        (void)texture->TakeDirtyRect();
        Upload(e, *texture, {0, 0, e.width, e.height});
        return e.texture;
    }
    const PixelRect dirty = texture->TakeDirtyRect();
    if (!dirty.Empty()) Upload(e, *texture, dirty);
    return e.texture;
}

void TextureCache::Sweep() {
    std::erase_if(entries_, [](auto& kv) {
        if (!kv.second.owner.expired()) return false;
        if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

}  // namespace engine
