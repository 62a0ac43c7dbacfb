#pragma once
// A typed reference to an asset in the resource store (a design's picture, say), loaded on first
// use and remembered.
//
// Ownership: the store owns the asset. The item keeps only a weak reference, so the store can
// unload the asset at any time; from then on the item counts as empty and the next Load loads
// again. Copies of an item each have their own cache (the store still hands both the same asset).
//
// Background loads: LoadAsync completes inside engine::Resources::Update on the main thread. If
// the item is moved before that, the move target receives the asset; if it is destroyed, the
// asset is not cached anywhere but onLoad is still called.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/resources/Resources.h"
#include "game/library/DynamicResourcesItem.h"

namespace VeskLibrary {

namespace detail {
// "engine::Sprite" for engine::Sprite: the compiler's spelling of T, taken from the signature.
template <class T>
std::string_view QualifiedTypeName() {
    std::string_view signature = __PRETTY_FUNCTION__;
    const size_t start = signature.find("T = ");
    if (start == std::string_view::npos) return "unknown";
    signature.remove_prefix(start + 4);
    const size_t end = signature.find_first_of(";]");
    return signature.substr(0, end);
}
}  // namespace detail

template <engine::ResourceAsset T>
class ResourcesItem : public DynamicResourcesItem {
  public:
    using Callback = std::function<void(const std::shared_ptr<T>& asset)>;

    ResourcesItem() : DynamicResourcesItem({}, std::string(detail::QualifiedTypeName<T>())) {}
    explicit ResourcesItem(std::string path_, std::string guid_ = {})
        : DynamicResourcesItem(std::move(path_), std::string(detail::QualifiedTypeName<T>()),
                               std::move(guid_)) {}

    ResourcesItem(const ResourcesItem& other) : DynamicResourcesItem(other), cache_(CopyCache(other)) {}
    ResourcesItem& operator=(const ResourcesItem& other) {
        if (this != &other) {
            DynamicResourcesItem::operator=(other);
            cache_ = CopyCache(other);
        }
        return *this;
    }
    ResourcesItem(ResourcesItem&&) noexcept = default;
    ResourcesItem& operator=(ResourcesItem&&) noexcept = default;
    ~ResourcesItem() = default;

    // The cached asset; when there is none (never loaded, or unloaded since), loads it from the
    // store and caches it. Null for an empty path, a path with no store path (error line) and a
    // failed load (the store logs it); none of those caches anything.
    std::shared_ptr<T> Load() {
        if (auto cached = Cached()) return cached;
        if (path.empty()) return nullptr;
        const auto resourcePath = ResourcePath(path);
        if (!resourcePath) return nullptr;
        std::shared_ptr<T> asset = engine::Resources::Load<T>(*resourcePath);
        if (asset) Cell().obj = asset;
        return asset;
    }

    // With an asset cached, calls onLoad with it at once. Otherwise, for a non-empty path, starts a
    // background load; when it completes the asset (if any) is cached and onLoad is called with it,
    // or with null after a failure. A path with no store path fails at once: error line, onLoad(null).
    // An empty path does nothing and never calls onLoad.
    void LoadAsync(Callback onLoad = {}) {
        if (auto cached = Cached()) {
            if (onLoad) onLoad(cached);
            return;
        }
        if (path.empty()) return;
        const auto resourcePath = ResourcePath(path);
        if (!resourcePath) {
            if (onLoad) onLoad(nullptr);
            return;
        }
        std::weak_ptr<CacheCell> cell = CellPointer();
        engine::Resources::LoadAsync<T>(*resourcePath,
                                        [cell, onLoad = std::move(onLoad)](const std::shared_ptr<T>& asset) {
                                            if (asset)
                                                if (auto target = cell.lock()) target->obj = asset;
                                            if (onLoad) onLoad(asset);
                                        });
    }

    // Asks the store to unload the cached asset. True when the item now counts as empty: the
    // asset is gone from the store, or nothing was cached to begin with. The weak reference itself
    // stays; it simply reports the asset as gone.
    bool Unload() {
        if (auto cached = Cached()) engine::Resources::Unload(cached);
        return !Cached();
    }

    // The cached asset without loading; null when empty.
    [[nodiscard]] std::shared_ptr<T> Cached() const {
        if (!cache_) return nullptr;
        if (!engine::Resources::IsLoaded(cache_->obj)) return nullptr;
        return cache_->obj.lock();
    }
    operator std::shared_ptr<T>() const { return Cached(); }

  private:
    struct CacheCell {
        std::weak_ptr<T> obj;
    };

    static std::shared_ptr<CacheCell> CopyCache(const ResourcesItem& other) {
        return other.cache_ ? std::make_shared<CacheCell>(*other.cache_) : nullptr;
    }
    const std::shared_ptr<CacheCell>& CellPointer() {
        if (!cache_) cache_ = std::make_shared<CacheCell>();
        return cache_;
    }
    CacheCell& Cell() { return *CellPointer(); }

    // Shared only with the callbacks of background loads in flight (they hold it weakly).
    std::shared_ptr<CacheCell> cache_;
};

}  // namespace VeskLibrary
