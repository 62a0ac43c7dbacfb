/*
 * Loads and saves PNG files as straight-alpha RGBA8 pixels and makes premultiplied Cairo copies of
 * them. Rows are held bottom-up in memory, so the reader and the writer both pass their pixels
 * through FlipRows, and the canvas copy turns them over in its own loop. Contexts and file handles
 * sit in unique_ptrs, so a throw part-way still frees and closes them.
 */
#include "tools/art/StraightPng.h"

#include <spng.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace art {

namespace {

struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Spng = std::unique_ptr<spng_ctx, SpngDeleter>;
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// PNG rows run top-down; ours bottom-up.
std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& bytes, int width, int height) {
    // Rows are packed without padding, so bytes must hold width * height * 4. With three rows, row
    // 0 lands in row 2 and row 1 stays put.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(bytes.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&bytes[static_cast<size_t>(y) * stride], stride,
                    &flipped[static_cast<size_t>(height - 1 - y) * stride]);
    return flipped;
}

}  // namespace

StraightPicture ReadStraightPng(const std::filesystem::path& file) {
    File in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    Spng ctx(spng_ctx_new(0));
    if (!ctx) throw std::runtime_error("out of memory for " + file.string());
    spng_ihdr ihdr{};
    size_t size = 0;
    // A nonzero return means failure. The order matters: the header comes from the attached file,
    // and the size from the header.
    if (spng_set_png_file(ctx.get(), in.get()) || spng_get_ihdr(ctx.get(), &ihdr) ||
        spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size))
        throw std::runtime_error("cannot decode " + file.string());
    std::vector<uint8_t> rows(size);
    // SPNG_DECODE_TRNS turns a tRNS chunk into alpha; without it such pixels would come out
    // opaque.
    if (spng_decode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        throw std::runtime_error("cannot decode " + file.string());
    const int width = static_cast<int>(ihdr.width), height = static_cast<int>(ihdr.height);
    return {width, height, FlipRows(rows, width, height)};
}

void WriteStraightPng(const StraightPicture& picture, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    const std::vector<uint8_t> rows = FlipRows(picture.bytes, picture.width, picture.height);
    Spng ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) throw std::runtime_error("out of memory for " + file.string());
    File out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(picture.width);
    ihdr.height = static_cast<uint32_t>(picture.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    // After the first failure the later steps are skipped, so rc still names the one that failed.
    int rc = spng_set_png_file(ctx.get(), out.get());
    if (!rc) rc = spng_set_ihdr(ctx.get(), &ihdr);
    if (!rc) rc = spng_encode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    if (rc) throw std::runtime_error("cannot write " + file.string() + ": " + spng_strerror(rc));
}

std::shared_ptr<Canvas> ToContactCanvas(const StraightPicture& picture) {
    auto canvas = std::make_shared<Canvas>(picture.width, picture.height);
    cairo_surface_t* surface = canvas->surface();
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(picture.height - 1 - y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and alpha
            // 255 keeps c unchanged.
            auto pre = [&](uint8_t c) { return static_cast<uint32_t>((c * p[3] + 127) / 255); };
            row[x] = static_cast<uint32_t>(p[3]) << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
        }
    }
    // Cairo cannot see direct writes to the pixels, so it has to be told.
    cairo_surface_mark_dirty(surface);
    return canvas;
}

}  // namespace art
