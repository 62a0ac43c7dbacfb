/*
 * Keeps decoded pictures in one process-wide Store, a list in order of use plus a map from path to
 * list node, both guarded by one mutex. Load stamps the file, looks the path up and copies the
 * pixels out on a match. On a miss it lets the lock go, decodes with LoadPng, stamps the file
 * again, then locks once more to insert the result. Each change of the list must also change the
 * map and the byte count, which Drop does for single entries and Clear for the whole store.
 */
#include "engine/resources/DecodeCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/resources/Png.h"

namespace engine {
namespace {

// What tells one version of a file from the next without reading it.
struct FileStamp {
    off_t size = 0;
    int64_t modifiedNs = 0;
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

bool StampOf(const std::filesystem::path& file, FileStamp& stamp) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    stamp.size = info.st_size;
    // Whole seconds are widened to 64 bits before scaling: 2 s and 5 ns become 2000000005.
    stamp.modifiedNs = int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    return true;
}

struct Entry {
    std::string key;
    FileStamp stamp;
    int32_t width = 0, height = 0;
    std::string name;
    std::vector<Color32> pixels;
    [[nodiscard]] size_t bytes() const { return pixels.size() * sizeof(Color32); }
};

struct Store {
    std::mutex mutex;
    size_t budget = 0;
    size_t used = 0;
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey;

    // The map entry goes before the list node because its key is read from that node. The iterator
    // is dead afterwards.
    void Drop(std::list<Entry>::iterator it) {
        used -= it->bytes();
        byKey.erase(it->key);
        entries.erase(it);
    }
    // Evicts from the tail, the entry unused for longest. With a budget of 0 it empties the list.
    void Fit() {
        while (used > budget && !entries.empty()) Drop(std::prev(entries.end()));
    }
};

// Never destroyed: a worker may still finish a decode while the process exits.
Store& S() {
    static auto* store = new Store;
    return *store;
}

// Gives the caller its own pixels and the name LoadPng chose, so a hit looks like a fresh decode.
// The allocation may throw, which Load catches.
Texture2D CopyOut(const Entry& entry) {
    Texture2D texture(entry.width, entry.height, entry.name);
    std::copy(entry.pixels.begin(), entry.pixels.end(), texture.Pixels().begin());
    return texture;
}

}  // namespace

void DecodeCache::SetBudget(size_t bytes) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.budget = bytes;
    s.Fit();
}

size_t DecodeCache::Budget() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.budget;
}

size_t DecodeCache::UsedBytes() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.used;
}

size_t DecodeCache::EntryCount() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.entries.size();
}

Result<Texture2D> DecodeCache::Load(const std::filesystem::path& file) {
    Store& s = S();
    const std::string key = file.string();
    FileStamp before;
    const bool stamped = StampOf(file, before);
    {
        std::lock_guard lock(s.mutex);
        if (s.budget == 0) return LoadPng(file);
        if (auto it = s.byKey.find(key); it != s.byKey.end()) {
            if (stamped && it->second->stamp == before) {
                // Splicing relinks the node without moving it, so the iterator in byKey stays
                // valid.
                s.entries.splice(s.entries.begin(), s.entries, it->second);
                try {
                    return Result<Texture2D>::Ok(CopyOut(*it->second));
                } catch (const std::bad_alloc&) {
                    return Result<Texture2D>::Fail("out of memory");
                }
            }
            s.Drop(it->second);  // an older version of the file
        }
    }
    // Decoded outside the lock: the other worker and the main thread go on meanwhile.
    Result<Texture2D> texture = LoadPng(file);
    FileStamp after;
    // Kept only when the file did not change while it was read.
    if (!texture || !stamped || !StampOf(file, after) || after != before) return texture;
    const Texture2D& t = *texture.value;
    const size_t bytes = t.Pixels().size() * sizeof(Color32);
    std::lock_guard lock(s.mutex);
    // The key is looked up again because the lock was free during decoding: if two threads miss
    // the same file, the second to finish returns its own picture and leaves the first one's
    // entry. With a budget of 4000000, a 500 x 500 picture (1000000 bytes) is kept and a 501 x 500
    // one is not.
    if (bytes == 0 || bytes > s.budget / 4 || s.byKey.contains(key)) return texture;
    try {
        Entry entry{key, before, t.width(), t.height(), t.name(), {t.Pixels().begin(), t.Pixels().end()}};
        s.entries.push_front(std::move(entry));
        s.byKey[key] = s.entries.begin();
        s.used += bytes;
        s.Fit();
    } catch (const std::bad_alloc&) {
        // Not kept; the picture itself is fine.
    }
    return texture;
}

bool DecodeCache::Holds(const std::filesystem::path& file) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.byKey.contains(file.string());
}

void DecodeCache::Clear() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
    s.byKey.clear();
    s.used = 0;
}

}  // namespace engine
