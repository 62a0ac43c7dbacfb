#pragma once
// Per-row pixel loops of the canvas's layer passes, four pixels at a time where SSE2 is available
// (always on x86-64), with plain loops elsewhere; the commit also has an eight-pixel AVX2 path,
// taken when the processor has it. Each gives exactly what its one-pixel rule says.
#include <cstdint>

#include "engine/core/Math.h"

class PixelRows {
  public:
    static void Fill(engine::Color32* dst, int32_t count, engine::Color32 value);
    // The commit of one row: where src's alpha >= opaqueMin dst takes the pixel, else where it is
    // >= tintMin dst takes (0, 0, 0, alpha); src becomes clean.
    static void Commit(engine::Color32* dst, engine::Color32* src, int32_t count, uint8_t opaqueMin,
                       uint8_t tintMin, engine::Color32 clean);
    // The commit's ways one by one, so a test can hold each to the one-pixel rule; Commit takes the
    // widest that Runs.
    enum class Path { Plain, Sse2, Avx2 };
    [[nodiscard]] static bool Runs(Path path);
    static void CommitWith(Path path, engine::Color32* dst, engine::Color32* src, int32_t count,
                           uint8_t opaqueMin, uint8_t tintMin, engine::Color32 clean);
    // dst takes value wherever the mask byte has none of the bits of keep.
    static void FillUnmasked(engine::Color32* dst, const uint8_t* mask, int32_t count, engine::Color32 value,
                             uint8_t keep);
    // How many of count bytes have the given bit set.
    static int32_t CountBit(const uint8_t* bytes, int32_t count, uint8_t bit);
};
