#include "engine/resources/Resources.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"
#include "engine/resources/DecodeCache.h"
#include "engine/resources/Png.h"
#include "engine/resources/Result.h"

namespace engine {
namespace {

constexpr std::string_view kPictureExtensions[] = {".png"};
constexpr std::string_view kTextExtensions[] = {".json", ".txt"};
constexpr uintmax_t kMaxTextBytes = uintmax_t{64} << 20;
// Decoding is short and the disk is the same for every thread: two workers keep a burst of
// requests moving without flooding the machine with threads.
constexpr size_t kWorkerCount = 2;

// The one accepted spelling of a path: folders joined by '/', no empty or "." parts.
Result<std::string> NormalizePath(std::string_view path) {
    using R = Result<std::string>;
    if (path.empty()) return R::Fail("the path is empty");
    if (path.find('\0') != std::string_view::npos) return R::Fail("the path holds a NUL character");
    if (path.front() == '/' || path.front() == '\\' || std::filesystem::path(path).is_absolute() ||
        (path.size() >= 2 && path[1] == ':')) {
        return R::Fail("absolute paths are not allowed; give a path relative to the resource roots");
    }
    std::string key;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") return R::Fail("'..' is not allowed in resource paths");
        if (!part.empty() && part != ".") {
            if (!key.empty()) key += '/';
            key += part;
        }
        start = end + 1;
    }
    if (key.empty()) return R::Fail("the path names no file");
    return R::Ok(std::move(key));
}

std::optional<std::filesystem::path> Find(const std::vector<std::filesystem::path>& roots,
                                          const std::string& key,
                                          std::span<const std::string_view> extensions) {
    std::error_code ec;
    for (const auto& root : roots) {
        for (std::string_view ext : extensions) {
            std::filesystem::path file = root / key;
            file += ext;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

std::string NotFound(const std::vector<std::filesystem::path>& roots,
                     std::span<const std::string_view> extensions) {
    if (roots.empty()) return "no resource roots are set";
    std::string exts;
    for (std::string_view ext : extensions) exts += (exts.empty() ? "" : " or ") + std::string(ext);
    return "no " + exts + " file under " + std::to_string(roots.size()) +
           (roots.size() == 1 ? " root" : " roots");
}

// What a worker hands back: the decoded picture, or why there is none.
struct Fetched {
    Result<Texture2D> texture;
};

Fetched FetchPicture(const std::vector<std::filesystem::path>& roots, const std::string& key) {
    try {
        const auto file = Find(roots, key, kPictureExtensions);
        if (!file) return {Result<Texture2D>::Fail(NotFound(roots, kPictureExtensions))};
        Result<Texture2D> texture = DecodeCache::Load(*file);
        if (!texture) texture.error = file->string() + ": " + texture.error;
        return {std::move(texture)};
    } catch (const std::exception& e) {
        return {Result<Texture2D>::Fail(std::string("unexpected failure: ") + e.what())};
    }
}

void LogFailure(std::string_view what, std::string_view path, std::string_view why) {
    Log::Error("Resources: cannot load " + std::string(what) + " '" + std::string(path) +
               "': " + std::string(why));
}

// A few threads draining a queue of decode jobs. The jobs touch nothing but their own copies
// of the roots and the key, and the file system.
class Workers {
  public:
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

    std::future<Fetched> Submit(std::function<Fetched()> job) {
        std::packaged_task<Fetched()> task(std::move(job));
        std::future<Fetched> result = task.get_future();
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
            while (threads_.size() < kWorkerCount) threads_.emplace_back([this] { Run(); });
        }
        wake_.notify_one();
        return result;
    }

  private:
    void Run() {
        for (;;) {
            std::packaged_task<Fetched()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;  // queued jobs are dropped: nobody waits for them at exit
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Fetched()>> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace

struct Resources::State {
    struct Pending {
        Kind kind;
        std::string path;              // as asked, for the error line
        std::string key;               // empty when the path was refused
        std::future<Fetched> fetched;  // not valid when nothing had to be read at the start
        std::function<void(std::shared_ptr<void>)> finish;
    };

    std::vector<std::filesystem::path> roots;
    std::unordered_map<std::string, std::shared_ptr<Texture2D>> textures;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
    // Every cached object, for IsLoaded and Unload(asset).
    std::unordered_map<const void*, std::pair<Kind, std::string>> owners;
    std::vector<Pending> pending;
    // Pictures decoding (or decoded) on the workers ahead of a Load; the first Load or LoadAsync
    // of the key takes its result.
    std::unordered_map<std::string, std::future<Fetched>> prefetched;
    bool deterministic = true;
    bool updating = false;
    uint64_t generation = 0;  // bumped by Reset, so an Update in progress stops completing
    // Last member: destroyed first, so the threads are joined before the state they never touch goes.
    Workers workers;

    void Clear() {
        textures.clear();
        sprites.clear();
        owners.clear();
        prefetched.clear();  // a running decode finishes into nothing
    }
    // The prefetched result for key, if one was asked for (it may still be decoding).
    std::future<Fetched> TakePrefetched(const std::string& key) {
        auto it = prefetched.find(key);
        if (it == prefetched.end()) return {};
        std::future<Fetched> f = std::move(it->second);
        prefetched.erase(it);
        return f;
    }
};

Resources::State& Resources::GetState() {
    static State state;
    return state;
}

namespace {
std::string_view KindName(bool sprite) {
    return sprite ? "Sprite" : "Texture2D";
}
}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    State& s = GetState();
    s.roots = std::move(roots);
    s.Clear();
}

const std::vector<std::filesystem::path>& Resources::Roots() {
    return GetState().roots;
}

std::vector<std::filesystem::path> Resources::DefaultRoots() {
    std::vector<std::filesystem::path> roots;
#ifdef PARLOUR_CONTENT_DIR
    roots.emplace_back(PARLOUR_CONTENT_DIR);
#endif
#ifdef PARLOUR_GENERATED_DIR
    roots.emplace_back(PARLOUR_GENERATED_DIR);
#endif
    return roots;
}

std::shared_ptr<void> Resources::Cached(Kind kind, const std::string& key) {
    State& s = GetState();
    if (kind == Kind::Texture) {
        if (auto it = s.textures.find(key); it != s.textures.end()) return it->second;
        // Share the picture of a sprite loaded from the same file.
        if (auto it = s.sprites.find(key); it != s.sprites.end() && it->second->texture()) {
            std::shared_ptr<Texture2D> texture = it->second->texture();
            s.textures[key] = texture;
            s.owners[texture.get()] = {Kind::Texture, key};
            return texture;
        }
        return nullptr;
    }
    if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second;
    if (auto it = s.textures.find(key); it != s.textures.end()) {
        std::shared_ptr<Sprite> sprite = Sprite::Create(it->second, it->second->name());
        s.sprites[key] = sprite;
        s.owners[sprite.get()] = {Kind::Sprite, key};
        return sprite;
    }
    return nullptr;
}

std::shared_ptr<void> Resources::Insert(Kind kind, const std::string& key, Texture2D&& texture) {
    State& s = GetState();
    auto shared = std::make_shared<Texture2D>(std::move(texture));
    // The renderer may let the pixels go once it has its copy; a later read decodes the file again.
    shared->SetReloadSource([roots = s.roots, key]() -> std::vector<Color32> {
        Fetched again = FetchPicture(roots, key);
        if (!again.texture) return {};
        return again.texture.value->GetPixels32();
    });
    if (kind == Kind::Texture) {
        s.textures[key] = shared;
        s.owners[shared.get()] = {Kind::Texture, key};
        return shared;
    }
    std::shared_ptr<Sprite> sprite = Sprite::Create(shared, shared->name());
    s.sprites[key] = sprite;
    s.owners[sprite.get()] = {Kind::Sprite, key};
    return sprite;
}

std::shared_ptr<void> Resources::LoadAsset(Kind kind, std::string_view path) {
    const std::string_view what = KindName(kind == Kind::Sprite);
    Result<std::string> key = NormalizePath(path);
    if (!key) {
        LogFailure(what, path, key.error);
        return nullptr;
    }
    if (auto cached = Cached(kind, *key.value)) return cached;
    // A prefetched picture is waited for rather than decoded a second time.
    std::future<Fetched> ahead = GetState().TakePrefetched(*key.value);
    Fetched fetched = [&] {
        FrameProfile::Scope decode(ProfilePhase::Decode);
        return ahead.valid() ? ahead.get() : FetchPicture(GetState().roots, *key.value);
    }();
    if (!fetched.texture) {
        LogFailure(what, path, fetched.texture.error);
        return nullptr;
    }
    return Insert(kind, *key.value, std::move(*fetched.texture.value));
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    Result<std::string> key = NormalizePath(path);
    if (!key) {
        LogFailure("text", path, key.error);
        return std::nullopt;
    }
    const auto& roots = GetState().roots;
    const auto file = Find(roots, *key.value, kTextExtensions);
    if (!file) {
        LogFailure("text", path, NotFound(roots, kTextExtensions));
        return std::nullopt;
    }
    // A pipe standing in for a content file would block the start for ever.
    Result<std::string> text = ReadRegularFile(*file, kMaxTextBytes, Links::Follow);
    if (!text) {
        LogFailure("text", path, file->string() + ": " + text.error);
        return std::nullopt;
    }
    return std::move(*text.value);
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::span<const std::string_view> extensions) {
    Result<std::string> key = NormalizePath(path);
    if (!key) return std::nullopt;
    return Find(GetState().roots, *key.value, extensions);
}

void Resources::StartAsync(Kind kind, std::string_view path,
                           std::function<void(std::shared_ptr<void>)> finish) {
    State& s = GetState();
    State::Pending pending{kind, std::string(path), {}, {}, std::move(finish)};
    if (Result<std::string> key = NormalizePath(path)) {
        pending.key = std::move(*key.value);
        // Either kind serves the other from memory (they share the picture), so no read is needed.
        if (!s.textures.contains(pending.key) && !s.sprites.contains(pending.key)) {
            pending.fetched = s.TakePrefetched(pending.key);
            if (!pending.fetched.valid())
                pending.fetched = s.workers.Submit(
                    [roots = s.roots, key = pending.key] { return FetchPicture(roots, key); });
        }
    }
    s.pending.push_back(std::move(pending));
}

bool Resources::Prefetch(std::string_view path) {
    State& s = GetState();
    Result<std::string> key = NormalizePath(path);
    if (!key) return false;  // the Load that follows reports it
    if (s.textures.contains(*key.value) || s.sprites.contains(*key.value) ||
        s.prefetched.contains(*key.value))
        return false;
    std::string k = *key.value;
    s.prefetched.emplace(std::move(k), s.workers.Submit([roots = s.roots, key = *key.value] {
        return FetchPicture(roots, key);
    }));
    return true;
}

size_t Resources::PrefetchFolder(std::string_view folder) {
    Result<std::string> key = NormalizePath(folder);
    if (!key) {
        Log::Error("Resources: cannot prefetch '" + std::string(folder) + "': " + key.error);
        return 0;
    }
    size_t started = 0;
    std::error_code ec;
    for (const auto& root : GetState().roots) {
        const std::filesystem::path base = root / *key.value;
        if (!std::filesystem::is_directory(base, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::filesystem::path& file = it->path();
            if (std::find(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                          file.extension().string()) == std::end(kPictureExtensions))
                continue;
            std::filesystem::path relative = file.lexically_relative(root);
            relative.replace_extension();
            started += Prefetch(relative.generic_string());
        }
    }
    return started;
}

size_t Resources::PrefetchedCount() {
    return GetState().prefetched.size();
}

void Resources::Update() {
    State& s = GetState();
    if (s.updating) {
        Log::Assert("Resources::Update called from inside a load callback; ignored");
        return;
    }
    s.updating = true;
    const uint64_t generation = s.generation;
    // Requests started by the callbacks below land in s.pending and wait for the next Update.
    std::vector<State::Pending> due = std::exchange(s.pending, {});
    std::vector<State::Pending> later;
    for (auto& request : due) {
        if (s.generation != generation) break;  // Reset from a callback drops the rest
        std::shared_ptr<void> asset;
        if (!request.fetched.valid()) {
            // Refused path (logs now), or cached when it started: the synchronous path serves both,
            // and reloads in the rare case the entry was dropped meanwhile.
            asset = LoadAsset(request.kind, request.path);
        } else {
            if (s.deterministic) {
                FrameProfile::Scope decode(ProfilePhase::Decode);
                request.fetched.wait();
            } else if (request.fetched.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                later.push_back(std::move(request));
                continue;
            }
            Fetched fetched = request.fetched.get();
            // A synchronous load of the same path may have won the race; keep one object per path.
            asset = Cached(request.kind, request.key);
            if (!asset) {
                if (fetched.texture) {
                    asset = Insert(request.kind, request.key, std::move(*fetched.texture.value));
                } else {
                    LogFailure(KindName(request.kind == Kind::Sprite), request.path, fetched.texture.error);
                }
            }
        }
        request.finish(std::move(asset));
    }
    if (s.generation == generation && !later.empty()) {
        // Unfinished requests keep their place ahead of the ones started during this Update.
        std::move(s.pending.begin(), s.pending.end(), std::back_inserter(later));
        s.pending = std::move(later);
    }
    s.updating = false;
}

void Resources::SetDeterministicCompletion(bool deterministic) {
    GetState().deterministic = deterministic;
}

size_t Resources::PendingRequests() {
    return GetState().pending.size();
}

bool Resources::UnloadObject(const void* asset) {
    State& s = GetState();
    auto it = s.owners.find(asset);
    if (asset == nullptr || it == s.owners.end()) return false;
    const auto [kind, key] = it->second;
    s.owners.erase(it);
    if (kind == Kind::Texture)
        s.textures.erase(key);
    else
        s.sprites.erase(key);
    return true;
}

bool Resources::UnloadAsset(std::string_view path) {
    Result<std::string> key = NormalizePath(path);
    if (!key) {
        Log::Error("Resources: cannot unload '" + std::string(path) + "': " + key.error);
        return false;
    }
    State& s = GetState();
    bool any = false;
    if (auto it = s.sprites.find(*key.value); it != s.sprites.end()) {
        any = UnloadObject(it->second.get());
    }
    if (auto it = s.textures.find(*key.value); it != s.textures.end()) {
        any = UnloadObject(it->second.get()) || any;
    }
    return any;
}

int32_t Resources::UnloadUnusedAssets() {
    State& s = GetState();
    int32_t count = 0;
    auto sweep = [&](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (it->second.use_count() == 1) {
                s.owners.erase(it->second.get());
                it = map.erase(it);
                ++count;
            } else {
                ++it;
            }
        }
    };
    // Sprites first: an unused sprite is what keeps its texture "used".
    sweep(s.sprites);
    sweep(s.textures);
    // Prefetched pictures nobody loaded are unused too.
    count += static_cast<int32_t>(s.prefetched.size());
    s.prefetched.clear();
    return count;
}

bool Resources::IsLoadedObject(const void* asset) {
    return asset != nullptr && GetState().owners.contains(asset);
}

size_t Resources::CachedCount() {
    return GetState().owners.size();
}

void Resources::Reset() {
    State& s = GetState();
    ++s.generation;
    // Dropping a future of a job still in the queue is fine: the job runs and its result is discarded.
    s.pending.clear();
    s.roots.clear();
    s.Clear();
    s.deterministic = true;
    DecodeCache::Clear();
}

}  // namespace engine
