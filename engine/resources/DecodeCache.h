#pragma once
// Pictures decoded lately, kept as their pixels, so that loading one again after the resource
// store let it go (every drawing sweeps unused assets; a book page turned back; the next
// customer of the day) copies a megabyte instead of inflating and unfiltering it again.
//
// Bounded by a byte budget, the least recently used out first; a picture larger than a quarter
// of the budget is not kept. An entry serves only the file it was decoded from as it was then
// (same size, modification time, device and inode), so a file replaced on disk decodes afresh (a
// file rewritten in place to the same size within one tick of the file system's clock would not
// be noticed: content is not edited that way while the game runs).
// What is handed out is a new texture with a copy of the pixels as decoded: nothing a holder
// draws into a loaded picture reaches the cache.
//
// The budget is 0 (nothing kept) until someone sets it: headless play sets one, the window keeps
// its memory. Safe from any thread: the resource workers decode through it.
#include <cstddef>
#include <filesystem>

#include "engine/resources/Result.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class DecodeCache {
  public:
    DecodeCache() = delete;

    // Shrinking drops the oldest entries until the rest fit.
    static void SetBudget(size_t bytes);
    [[nodiscard]] static size_t Budget();
    [[nodiscard]] static size_t UsedBytes();
    [[nodiscard]] static size_t EntryCount();

    // LoadPng(file), from the cache when it holds this version of the file; a picture decoded
    // here is kept when it fits. Failures are not kept.
    [[nodiscard]] static Result<Texture2D> Load(const std::filesystem::path& file);

    // Whether an entry for this file (in whatever version) is kept.
    [[nodiscard]] static bool Holds(const std::filesystem::path& file);

    // Drops every entry; the budget stays.
    static void Clear();
};

}  // namespace engine
