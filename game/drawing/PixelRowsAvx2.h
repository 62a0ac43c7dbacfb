#pragma once
// The eight-pixel commit, compiled for AVX2 on its own so the rest of the game keeps the baseline
// instruction set; PixelRows calls it only when the processor reports AVX2.
#include <cstdint>

#include "engine/core/Math.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PIXEL_ROWS_AVX2 1
#else
#define PIXEL_ROWS_AVX2 0
#endif

namespace pixel_rows_avx2 {
// PixelRows::Commit's rule for the first multiple of eight of count pixels; returns how many it did.
// Blocks whose pixels leave dst as it is are not written, nor src blocks that are clean already, so
// a commit over a mostly empty layer mostly reads.
int32_t Commit(engine::Color32* dst, engine::Color32* src, int32_t count, uint8_t opaqueMin, uint8_t tintMin,
               engine::Color32 clean);
}  // namespace pixel_rows_avx2
