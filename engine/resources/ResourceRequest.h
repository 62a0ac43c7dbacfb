#pragma once
// The handle of one background load (Resources::LoadAsync). Shared between the caller and the
// store; the caller may drop it and the load still completes (and still caches the asset).
//
// Everything observable here changes only inside Resources::Update() on the main thread, so
// reading it needs no locking and never sees a half-finished state.
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

template <class T>
class ResourceRequest {
  public:
    // Receives the loaded asset, or null when the load failed (the error line is already logged).
    using Callback = std::function<void(const std::shared_ptr<T>& asset)>;

    // The path as it was asked for.
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] bool isDone() const { return done_; }
    // 0 while the load runs, 1 once it is done (the store reports no steps in between).
    [[nodiscard]] float progress() const { return done_ ? 1.0f : 0.0f; }
    // Null until done, and null after a failed load.
    [[nodiscard]] const std::shared_ptr<T>& asset() const { return asset_; }

    // Called once, inside the Update that completes the request, after the asset is cached.
    // Set it before that Update; it is released after the call, so it may capture the request.
    Callback completed;

  private:
    friend class Resources;
    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

    void Complete(std::shared_ptr<T> asset) {
        asset_ = std::move(asset);
        done_ = true;
        if (Callback callback = std::exchange(completed, nullptr)) callback(asset_);
    }

    std::string path_;
    std::shared_ptr<T> asset_;
    bool done_ = false;
};

}  // namespace engine
