/*
 * Runs the canvas's row loops, with vector blocks first where SSE2 is compiled in and a one-pixel
 * loop for what is left of the row. A commit goes through CommitWith, which hands the row to one
 * block version; that returns the index it reached, and CommitPlain carries on from there. Vector
 * loads and stores of pixels are the unaligned kind, so a row may start at any pixel.
 */
#include "game/drawing/PixelRows.h"

#include "game/drawing/PixelRowsAvx2.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using engine::Color32;

namespace {
// The SSE2 paths read alpha as the top byte of a pixel's 32-bit word.
constexpr bool kVector =
#if defined(__SSE2__)
    std::endian::native == std::endian::little;
#else
    false;
#endif
}  // namespace

void PixelRows::Fill(Color32* dst, int32_t count, Color32 value) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int32_t>(std::bit_cast<uint32_t>(value)));
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
#endif
    for (; i < count; ++i) dst[i] = value;
}

namespace {
// Starting at i lets this serve as the whole plain path and as the tail of a block path. The
// opaque test comes first, so a pixel that passes both keeps its colour.
void CommitPlain(Color32* dst, Color32* src, int32_t i, int32_t count, uint8_t opaqueMin, uint8_t tintMin,
                 Color32 clean) {
    for (; i < count; ++i) {
        const Color32 p = src[i];
        if (p.a >= opaqueMin) {
            dst[i] = p;
        } else if (p.a >= tintMin) {
            dst[i] = Color32{0, 0, 0, p.a};
        }
        // Done for pixels below both thresholds too, so faint ink is dropped and does not stay for
        // the next commit.
        src[i] = clean;
    }
}

// Pixels done four at a time; the caller finishes the rest.
int32_t CommitSse2(Color32* dst, Color32* src, int32_t count, uint8_t opaqueMin, uint8_t tintMin,
                   Color32 clean) {
    int32_t i = 0;
#if defined(__SSE2__)
    if constexpr (kVector) {
        // SSE2 compares signed lanes with greater-than, so alpha >= min is written as alpha > min
        // - 1: a minimum of 230 tests against 229, and a minimum of 0 against -1, which every
        // alpha passes.
        const __m128i opaqueBelow = _mm_set1_epi32(opaqueMin - 1);
        const __m128i tintBelow = _mm_set1_epi32(tintMin - 1);
        const __m128i alphaOnly = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
        const __m128i cleared = _mm_set1_epi32(static_cast<int32_t>(std::bit_cast<uint32_t>(clean)));
        for (; i + 4 <= count; i += 4) {
            __m128i* s = reinterpret_cast<__m128i*>(src + i);
            __m128i* d = reinterpret_cast<__m128i*>(dst + i);
            const __m128i p = _mm_loadu_si128(s);
            const __m128i old = _mm_loadu_si128(d);
            const __m128i alpha = _mm_srli_epi32(p, 24);
            const __m128i opaque = _mm_cmpgt_epi32(alpha, opaqueBelow);
            const __m128i tinted = _mm_cmpgt_epi32(alpha, tintBelow);
            const __m128i tint = _mm_and_si128(p, alphaOnly);
            const __m128i lower = _mm_or_si128(_mm_and_si128(tinted, tint), _mm_andnot_si128(tinted, old));
            // Opaque is blended last and so wins where both masks are set.
            _mm_storeu_si128(d, _mm_or_si128(_mm_and_si128(opaque, p), _mm_andnot_si128(opaque, lower)));
            _mm_storeu_si128(s, cleared);
        }
    }
#else
    (void)dst, (void)src, (void)count, (void)opaqueMin, (void)tintMin, (void)clean;
#endif
    return i;
}

bool CpuHasAvx2() {
#if PIXEL_ROWS_AVX2
    // Initialised on the first call only; later calls read the stored answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has && kVector;
#else
    return false;
#endif
}
}  // namespace

bool PixelRows::Runs(Path path) {
    switch (path) {
        case Path::Plain:
            return true;
        case Path::Sse2:
            return kVector;
        case Path::Avx2:
            return CpuHasAvx2();
    }
    return false;
}

void PixelRows::CommitWith(Path path, Color32* dst, Color32* src, int32_t count, uint8_t opaqueMin,
                           uint8_t tintMin, Color32 clean) {
    int32_t i = 0;
    // An Avx2 request the processor cannot meet drops to the four-pixel version. With 15 pixels
    // AVX2 does 8 and CommitPlain the last 7.
    if (path == Path::Avx2 && Runs(Path::Avx2)) {
        i = pixel_rows_avx2::Commit(dst, src, count, opaqueMin, tintMin, clean);
    } else if (path != Path::Plain) {
        i = CommitSse2(dst, src, count, opaqueMin, tintMin, clean);
    }
    CommitPlain(dst, src, i, count, opaqueMin, tintMin, clean);
}

void PixelRows::Commit(Color32* dst, Color32* src, int32_t count, uint8_t opaqueMin, uint8_t tintMin,
                       Color32 clean) {
    CommitWith(CpuHasAvx2() ? Path::Avx2 : Path::Sse2, dst, src, count, opaqueMin, tintMin, clean);
}

void PixelRows::FillUnmasked(Color32* dst, const uint8_t* mask, int32_t count, Color32 value, uint8_t keep) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int32_t>(std::bit_cast<uint32_t>(value)));
    const __m128i bits = _mm_set1_epi32(keep);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        uint32_t m4;
        std::memcpy(&m4, mask + i, 4);
        // The four mask bytes, one per 32-bit lane.
        const __m128i m =
            _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(m4)), zero), zero);
        const __m128i kept = _mm_cmpeq_epi32(_mm_and_si128(m, bits), zero);  // all ones: write
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        const __m128i old = _mm_loadu_si128(d);
        _mm_storeu_si128(d, _mm_or_si128(_mm_and_si128(kept, v), _mm_andnot_si128(kept, old)));
    }
#endif
    for (; i < count; ++i) {
        if ((mask[i] & keep) == 0) dst[i] = value;
    }
}

int32_t PixelRows::CountBit(const uint8_t* bytes, int32_t count, uint8_t bit) {
    int32_t n = 0, i = 0;
#if defined(__SSE2__)
    // Per byte lane: 0 - (number of matches), at most 255 chunks before the lanes are summed.
    const __m128i b = _mm_set1_epi8(static_cast<char>(bit));
    while (i + 16 <= count) {
        __m128i lanes = _mm_setzero_si128();
        // A lane grows by at most one per chunk, so 255 chunks (4080 bytes) are the most it can
        // count; one more could wrap it to 0.
        for (int chunk = 0; chunk < 255 && i + 16 <= count; ++chunk, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            // A match compares as -1, so subtracting it adds one. This test wants all of b set
            // while the tail accepts any part of it, so bit must be a single bit.
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_and_si128(v, b), b));
        }
        // Each half sums eight lanes, at most 8 * 255 = 2040, so the 16-bit extract loses nothing.
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        n += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    for (; i < count; ++i) n += (bytes[i] & bit) != 0;
    return n;
}
