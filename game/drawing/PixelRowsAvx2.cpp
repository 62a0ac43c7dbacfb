/*
 * Commits eight pixels per step where the target allows it. The target attribute applies to this
 * one function, so the caller must check the processor first; other builds get a version that
 * returns 0 and so leaves the whole row to the caller.
 */
#include "game/drawing/PixelRowsAvx2.h"

#include <bit>

#if PIXEL_ROWS_AVX2
#include <immintrin.h>
#endif

using engine::Color32;

#if PIXEL_ROWS_AVX2
__attribute__((target("avx2"))) int32_t pixel_rows_avx2::Commit(Color32* dst, Color32* src, int32_t count,
                                                                uint8_t opaqueMin, uint8_t tintMin,
                                                                Color32 clean) {
    // Alpha is the top byte of a pixel's 32-bit word (little-endian, as every AVX2 machine is).
    const __m256i opaqueBelow = _mm256_set1_epi32(opaqueMin - 1);
    const __m256i tintBelow = _mm256_set1_epi32(tintMin - 1);
    const __m256i alphaOnly = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u));
    const __m256i cleared = _mm256_set1_epi32(static_cast<int32_t>(std::bit_cast<uint32_t>(clean)));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i* s = reinterpret_cast<__m256i*>(src + i);
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        const __m256i p = _mm256_loadu_si256(s);
        const __m256i alpha = _mm256_srli_epi32(p, 24);
        const __m256i opaque = _mm256_cmpgt_epi32(alpha, opaqueBelow);
        const __m256i tinted = _mm256_cmpgt_epi32(alpha, tintBelow);
        const __m256i touched = _mm256_or_si256(opaque, tinted);
        // A block with every alpha below both thresholds needs neither the load nor the store of
        // dst.
        if (!_mm256_testz_si256(touched, touched)) {
            const __m256i old = _mm256_loadu_si256(d);
            // Lane masks are all ones or all zeros, so the byte blends pick whole pixels.
            const __m256i lower = _mm256_blendv_epi8(old, _mm256_and_si256(p, alphaOnly), tinted);
            _mm256_storeu_si256(d, _mm256_blendv_epi8(lower, p, opaque));
        }
        // -1 means all 32 bytes already equal clean; one differing pixel rewrites the block.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(p, cleared)) != -1) _mm256_storeu_si256(s, cleared);
    }
    // A multiple of eight: for 20 pixels it is 16, and the caller does the last 4.
    return i;
}
#else
int32_t pixel_rows_avx2::Commit(Color32*, Color32*, int32_t, uint8_t, uint8_t, Color32) {
    return 0;
}
#endif
