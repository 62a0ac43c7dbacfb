#pragma once
// The resource store: assets loaded by path from a list of root folders, cached, and unloaded.
//
// Paths are relative to a root, use '/' between folders and carry no extension:
// "Tattoos/Page1/Anchor" finds "<root>/Tattoos/Page1/Anchor.png" in the first root that has it.
// Pictures (Sprite, Texture2D) are .png; text is .json, then .txt. Absolute paths and ".."
// components are refused, so content paths cannot reach outside the roots.
//
// Failures never throw or crash: a missing, unreadable or refused file gives one error line
// "Resources: cannot load <kind> '<path>': <reason>" and a null result.
//
// Ownership and "gone". The store owns what it loads: it keeps one shared_ptr per cached asset,
// and loading the same path again returns that same object. Unload / UnloadAsset / SetRoots drop
// the store's entry; from then on IsLoaded(asset) is false, and the next Load of the path loads
// a new object. A holder that wants to notice an unload (a resource reference in a config
// record, say) keeps a std::weak_ptr (owning nothing) or a shared_ptr, and asks IsLoaded: an
// asset reports gone once the store no longer holds it, whether or not other holders still keep
// its memory alive. IsLoaded is exact because a held pointer's address cannot be reused.
//
// A Sprite and a Texture2D loaded from the same path share one texture: Load<Texture2D>(p) is
// Load<Sprite>(p)->texture() whenever both are loaded. Each is still its own cache entry (unloading
// one leaves the other), and loading a sprite does not pin its texture in the store on its own.
//
// Background loads: LoadAsync reads and decodes on a worker thread; caching the asset, marking the
// request done and calling its callback happen only inside Update(), on the main thread, which
// the frame loop calls once per frame. A request completes at the earliest in the first Update
// after it started. With deterministic completion (the default) that Update waits for the
// decode, so every request completes exactly one Update after it started and seeded runs repeat
// frame for frame; without it, Update completes only what has finished and never blocks.
//
// Prefetch starts a picture's read and decode on the same workers with nothing to complete: the
// first Load (or LoadAsync) of the path takes the result, waiting for the rest of the decode if it
// is still running, instead of decoding on the spot. The result is the one Load would give (a
// failure is reported by that Load). Pictures prefetched and never loaded are let go by
// UnloadUnusedAssets, SetRoots and Reset.
//
// Pictures are decoded through the DecodeCache, which may hand back a copy of a recent decode of the
// same file instead of decoding it again (see DecodeCache.h; off unless given a budget).
//
// Main thread only, like the rest of the engine.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ResourceRequest.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"

namespace engine {

template <class T>
concept ResourceAsset = std::same_as<T, Sprite> || std::same_as<T, Texture2D>;

class Resources {
  public:
    // Searched in order. Setting them empties the cache (assets found under the old roots are
    // gone). Pending background loads finish with the roots they started with.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    [[nodiscard]] static const std::vector<std::filesystem::path>& Roots();
    // The authored content folder, then the build's generated-content folder.
    [[nodiscard]] static std::vector<std::filesystem::path> DefaultRoots();

    // The cached asset, or loads and caches it; null on failure (error line logged).
    template <ResourceAsset T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view path);
    // A text file's contents (.json, then .txt), read afresh every call and not cached;
    // nothing on failure (error line logged).
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
    // The file a path resolves to with one of `extensions` (".png"), searching the roots in order;
    // nothing when no root has it. Quiet: for optional content.
    [[nodiscard]] static std::optional<std::filesystem::path> Locate(
        std::string_view path, std::span<const std::string_view> extensions);

    template <ResourceAsset T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(
        std::string_view path, typename ResourceRequest<T>::Callback completed = {});
    // Completes background loads (see above). Called by the frame loop once per frame; calling it
    // from inside a completion callback is a misuse and is ignored.
    static void Update();
    // True when a decode was started (false for a refused path, a cached or an already prefetched
    // picture).
    static bool Prefetch(std::string_view path);
    // Prefetch of every picture under a folder of each root (sub-folders included); how many started.
    static size_t PrefetchFolder(std::string_view folder);
    [[nodiscard]] static size_t PrefetchedCount();
    static void SetDeterministicCompletion(bool deterministic);
    [[nodiscard]] static size_t PendingRequests();

    // Drops the store's entry for this asset; true when it was cached. Null is ignored.
    template <class T>
    static bool Unload(const std::shared_ptr<T>& asset) {
        return UnloadObject(asset.get());
    }
    // Drops every entry (sprite and texture) loaded from this path; true when there was one.
    static bool UnloadAsset(std::string_view path);
    // Drops every entry that nobody outside the store holds; returns how many went.
    static int32_t UnloadUnusedAssets();

    // Whether the store still holds this asset: false for null, for an unloaded asset and for
    // objects the store never loaded.
    template <class T>
    [[nodiscard]] static bool IsLoaded(const std::shared_ptr<T>& asset) {
        return IsLoadedObject(asset.get());
    }
    template <class T>
    [[nodiscard]] static bool IsLoaded(const std::weak_ptr<T>& asset) {
        return IsLoadedObject(asset.lock().get());
    }
    [[nodiscard]] static size_t CachedCount();

    // Back to the start-up state, for tests: no roots, empty cache (the DecodeCache too; its
    // budget stays), pending loads dropped without their callbacks, deterministic completion.
    static void Reset();

  private:
    enum class Kind : uint8_t { Texture, Sprite };
    template <class T>
    static constexpr Kind KindOf() {
        return std::same_as<T, Sprite> ? Kind::Sprite : Kind::Texture;
    }

    static std::shared_ptr<void> LoadAsset(Kind kind, std::string_view path);
    static void StartAsync(Kind kind, std::string_view path,
                           std::function<void(std::shared_ptr<void>)> finish);
    static bool UnloadObject(const void* asset);
    static bool IsLoadedObject(const void* asset);

    struct State;
    static State& GetState();
    static std::shared_ptr<void> Cached(Kind kind, const std::string& key);
    static std::shared_ptr<void> Insert(Kind kind, const std::string& key, Texture2D&& texture);
};

template <ResourceAsset T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAsset(KindOf<T>(), path));
}

template <ResourceAsset T>
std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync(std::string_view path,
                                                         typename ResourceRequest<T>::Callback completed) {
    std::shared_ptr<ResourceRequest<T>> request(new ResourceRequest<T>(std::string(path)));
    request->completed = std::move(completed);
    StartAsync(KindOf<T>(), path, [request](std::shared_ptr<void> asset) {
        request->Complete(std::static_pointer_cast<T>(std::move(asset)));
    });
    return request;
}

}  // namespace engine
