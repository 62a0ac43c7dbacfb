/*
 * Loads the whole file into memory and lets libspng decode it, carrying one return code through
 * the steps so that the first failure skips the rest and the context is freed on a single path.
 */
#include "tests/support/PngFile.h"

#include <spng.h>

#include <fstream>
#include <iterator>

namespace testing_support {

bool ReadPngFile(const std::filesystem::path& file, PngPixels& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "missing";
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    spng_ctx* ctx = spng_ctx_new(0);
    // libspng reads from this buffer without copying it, so bytes must outlive the context.
    spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    spng_ihdr ihdr{};
    size_t size = 0;
    int rc = spng_get_ihdr(ctx, &ihdr);
    if (rc == 0) rc = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
    if (rc == 0) {
        // Four bytes a pixel: a 2 x 3 picture needs 24.
        out.rgba.resize(size);
        rc = spng_decode_image(ctx, out.rgba.data(), size, SPNG_FMT_RGBA8, 0);
    }
    if (rc == 0) rc = spng_decode_chunks(ctx);
    spng_ctx_free(ctx);
    if (rc != 0) {
        error = spng_strerror(rc);
        return false;
    }
    out.width = static_cast<int>(ihdr.width);
    out.height = static_cast<int>(ihdr.height);
    return true;
}

}  // namespace testing_support
