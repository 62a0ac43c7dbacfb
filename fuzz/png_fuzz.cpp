// Any bytes in: DecodePng must refuse or decode, never crash, hang or leak.
// Also checks the decoder's promises: a decoded picture is within the size limit, holds exactly
// width * height pixels, and encodes and decodes back to the same pixels.
// Seeds: fuzz/corpus/png_fuzz (one small picture of each colour type, interlaced, with a text chunk).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/resources/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto decoded = engine::DecodePng(std::span<const uint8_t>(data, size));
    if (!decoded) {
        if (decoded.error.empty()) std::abort();
        return 0;
    }
    const engine::Texture2D& texture = *decoded.value;
    if (texture.width() <= 0 || texture.height() <= 0 ||
        static_cast<uint32_t>(texture.width()) > engine::kMaxPngDimension ||
        static_cast<uint32_t>(texture.height()) > engine::kMaxPngDimension ||
        texture.Pixels().size() != static_cast<size_t>(texture.width()) * texture.height()) {
        std::abort();
    }
    // Round trips of small pictures only: big ones would slow the fuzzer for nothing new.
    if (texture.Pixels().size() <= 64 * 64) {
        const auto bytes = engine::EncodePng(texture);
        if (!bytes) std::abort();
        const auto again = engine::DecodePng(*bytes.value);
        if (!again || again.value->GetPixels32() != texture.GetPixels32()) std::abort();
    }
    return 0;
}
