#pragma once
// The canvas's view of its mask texture: one MaskColors::Classify() byte per pixel.
//
// The map is a snapshot, like the pixel copy the canvas takes on each mask check: Rebuild() re-reads
// the texture, nothing else does. NeedsRebuild() tells whether the texture may have changed since
// the last snapshot: another texture, another size, or a newer Version() (every Apply raises it).
// Whoever writes the mask must therefore call Apply() on it (or set it again with SetSource()).
// With no texture, or one whose size is not the canvas's, the map reads as a transparent mask.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/resources/Texture2D.h"

class MaskClassMap {
  public:
    // Size of the canvas; the map is all zero (a transparent mask) until the first Rebuild().
    void Reset(int32_t width, int32_t height);

    // Logs one error line when the texture's size is not the canvas's.
    void SetSource(const engine::Texture2D* mask);
    [[nodiscard]] const engine::Texture2D* source() const { return source_; }

    [[nodiscard]] bool NeedsRebuild() const;
    void Rebuild();

    [[nodiscard]] const std::vector<uint8_t>& Classes() const { return classes_; }

  private:
    [[nodiscard]] bool SourceUsable() const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    const engine::Texture2D* source_ = nullptr;
    std::vector<uint8_t> classes_;
    bool forceRebuild_ = true;
    // What the snapshot was taken from.
    const engine::Texture2D* builtFrom_ = nullptr;
    uint64_t builtVersion_ = 0;
    int32_t builtWidth_ = 0;
    int32_t builtHeight_ = 0;
};
