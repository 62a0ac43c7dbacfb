/*
 * Turns PNG bytes into bottom-up RGBA textures and back, and reads or writes the text notes a PNG
 * carries. LoadPng reads a file and hands its bytes to DecodePng, while ProbePng learns a
 * picture's size from the two ends of the file without decoding it. SavePng encodes in memory
 * first and then passes the bytes to SaveEncodedPng, which replaces the target through a temporary
 * file. DecodePng and ReadPngText both begin with StartReading, which checks the signature and
 * sets up the spng context. Failures, running out of memory during decoding or encoding among
 * them, come back as a Result with a readable reason.
 */
#include "engine/resources/Png.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include <spng.h>

#include "engine/core/FrameProfile.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

// Buffer sizes and row lengths below are counted as pixels times sizeof(Color32), which matches
// spng's RGBA8 output only at four bytes a pixel.
static_assert(sizeof(Color32) == 4, "texture pixels are decoded straight into Color32 storage");

// Ancillary chunks (text, ICC profiles) are kept in memory by the decoder; we need none of them.
constexpr size_t kChunkCacheLimit = size_t{16} << 20;

// Compared before spng sees the data, so a file of another kind is reported as such and not as a
// damaged PNG.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The end chunk is always the same 12 bytes: zero length, "IEND", and its fixed checksum.
constexpr uint8_t kEndChunk[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};

// Lets each early return in the functions below free its context.
struct CtxDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

std::string SpngError(const char* what, int code) {
    return std::string(what) + ": " + spng_strerror(code);
}

// Swaps rows in place from the outside in. With 5 rows it swaps 0 with 4 and 1 with 3, and row 2
// stays; with 0 or 1 rows the loop does not run.
void FlipRows(std::span<Color32> pixels, int32_t width, int32_t height) {
    const size_t w = static_cast<size_t>(width);
    for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + top * w, pixels.begin() + (top + 1) * w,
                         pixels.begin() + bottom * w);
    }
}

// The PNG chunk checksum (CRC-32, polynomial 0xedb88320).
uint32_t Crc32(std::span<const uint8_t> bytes) {
    // Starting from all ones and inverting at the end are part of the PNG definition; without
    // both, the result would not match the stored checksum.
    uint32_t crc = 0xffffffffu;
    for (const uint8_t b : bytes) {
        crc ^= b;
        // Handles one bit, lowest first. 0 - (crc & 1) is all ones when that bit is set and 0
        // otherwise, so the polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

// One write may take fewer bytes than asked, so it goes on from where the last one stopped: if 6
// of 10 bytes went out, the next call offers the 4 from offset 6.
Result<void> WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            return Result<void>::Fail(std::string("cannot write: ") + std::strerror(errno));
        }
        done += static_cast<size_t>(n);
    }
    return Result<void>::Ok();
}

// A reading context over `bytes` with our size limits in `ctx`; the reason when there is none.
std::string StartReading(std::span<const uint8_t> bytes, Ctx& ctx) {
    // The length is tested first, so the comparison never reads past the end of a short input. An
    // empty string returned from here means success. spng reads from the caller's buffer and does
    // not copy it, so `bytes` must outlive the context.
    if (bytes.size() < sizeof(kSignature) ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
        return "not a PNG file";
    }
    ctx.reset(spng_ctx_new(0));
    if (!ctx) return "out of memory";
    spng_set_chunk_limits(ctx.get(), SIZE_MAX, kChunkCacheLimit);
    // Set before the header is read, so that spng_get_ihdr refuses a larger picture with one of
    // the two codes DecodePng looks for.
    spng_set_image_limits(ctx.get(), kMaxPngDimension, kMaxPngDimension);
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return SpngError("bad PNG", rc);
    return {};
}

}  // namespace

// The size is checked before the texture is allocated, so a header with huge dimensions costs no
// pixel memory. After the pixels it also checks the end of the file, and a picture with any part
// missing is refused as a whole.
Result<Texture2D> DecodePng(std::span<const uint8_t> bytes) {
    using R = Result<Texture2D>;
    Ctx ctx;
    if (std::string why = StartReading(bytes, ctx); !why.empty()) return R::Fail(std::move(why));

    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) {
        // These codes mean our own limit was exceeded, not that the file is damaged, so they get
        // their own message.
        if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
            return R::Fail("picture larger than " + std::to_string(kMaxPngDimension) + " x " +
                           std::to_string(kMaxPngDimension));
        }
        return R::Fail(SpngError("bad PNG header", rc));
    }
    if (ihdr.width > kMaxPngDimension || ihdr.height > kMaxPngDimension) {
        return R::Fail("picture of " + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) +
                       " is larger than " + std::to_string(kMaxPngDimension) + " x " +
                       std::to_string(kMaxPngDimension));
    }

    size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size))
        return R::Fail(SpngError("bad PNG", rc));
    const int32_t width = static_cast<int32_t>(ihdr.width), height = static_cast<int32_t>(ihdr.height);
    // The interlaced path lets spng write `size` bytes into the texture, so this must be exactly
    // what the texture holds: 512 x 512 gives 1048576.
    if (size != static_cast<size_t>(width) * height * sizeof(Color32))
        return R::Fail("bad PNG: unexpected image size");

    try {
        Texture2D texture(width, height);
        std::span<Color32> pixels = texture.Pixels();
        // PNG rows run top down and ours bottom up: a plain image decodes each row straight
        // into its place; an interlaced one arrives in passes, so it is flipped afterwards.
        const bool rowByRow = ihdr.interlace_method == 0;
        if (rowByRow) {
            // With the progressive flag and no buffer this call only prepares decoding; the loop
            // below fetches the rows. SPNG_DECODE_TRNS turns a transparency chunk into alpha
            // values.
            int rc = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8,
                                       SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
            const size_t w = static_cast<size_t>(width);
            // spng_decode_row returns SPNG_EOI with the last row, which ends the loop, so that
            // code and not 0 is the sign of success.
            while (rc == 0) {
                spng_row_info row{};
                rc = spng_get_row_info(ctx.get(), &row);
                // The row number is checked before it is used to compute an address. Leaving here
                // with rc still 0 is reported below as an early end of file.
                if (rc != 0 || row.row_num >= ihdr.height) break;
                // In a picture 4 rows high, PNG row 0 is written to texture row 3 and PNG row 3 to
                // texture row 0.
                rc = spng_decode_row(ctx.get(), pixels.data() + (height - 1 - row.row_num) * w,
                                     w * sizeof(Color32));
            }
            if (rc != SPNG_EOI)
                return R::Fail(SpngError("truncated or corrupt PNG", rc == 0 ? SPNG_EOF : rc));
        } else if (int rc =
                       spng_decode_image(ctx.get(), pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
            return R::Fail(SpngError("truncated or corrupt PNG", rc));
        }
        // The image can decode completely from a file that is cut short after its last row:
        // reading on to the end marker is what tells a whole file from a truncated one.
        if (int rc = spng_decode_chunks(ctx.get())) return R::Fail(SpngError("truncated or corrupt PNG", rc));
        // The decoder stops once it has read the end chunk's type, without its checksum.
        if (std::find_end(bytes.begin(), bytes.end(), std::begin(kEndChunk), std::end(kEndChunk)) ==
            bytes.end()) {
            // The end chunk is searched for in the whole input, so extra bytes after it do not
            // make the picture fail here. ProbePng is stricter and wants it as the last 12 bytes.
            return R::Fail("truncated PNG: the end chunk is incomplete");
        }
        if (!rowByRow) FlipRows(pixels, width, height);
        return R::Ok(std::move(texture));
    } catch (const std::bad_alloc&) {
        return R::Fail("out of memory for a picture of " + std::to_string(width) + " x " +
                       std::to_string(height));
    }
}

// Adds a name to what DecodePng returns, which has none from the bytes alone. The catch covers
// reading the file and building the name; DecodePng reports its own lack of memory for the pixels.
Result<Texture2D> LoadPng(const std::filesystem::path& path, Links links, uintmax_t maxBytes) {
    try {
        auto bytes = ReadRegularFile(path, maxBytes, links);
        if (!bytes) return Result<Texture2D>::Fail(std::move(bytes.error));
        auto texture =
            DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes.value->data()), bytes.value->size()));
        // The name is the file name without folder and last extension: art/cover.png becomes
        // "cover".
        if (texture) texture.value->SetName(path.stem().string());
        return texture;
    } catch (const std::bad_alloc&) {
        return Result<Texture2D>::Fail("out of memory");
    }
}

// Reads 33 bytes at the start and 12 at the end, however large the file is. Success vouches for
// the header and the end chunk only: damage in the pixel data between them shows up when the
// picture is decoded.
Result<PngShape> ProbePng(const std::filesystem::path& path, Links links) {
    using R = Result<PngShape>;
    Result<FileHandle> file = OpenRegularFile(path, links);
    if (!file) return R::Fail(std::move(file.error));
    // Size and contents are read through this one descriptor, so they belong to the same file even
    // if the path is replaced meanwhile.
    const int fd = file.value->fd();
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return R::Fail(std::string("cannot examine the file: ") + std::strerror(errno));
    // Signature, then the header chunk: length 13, "IHDR", 13 bytes of data, its checksum.
    uint8_t head[8 + 8 + 13 + 4] = {};
    uint8_t tail[sizeof(kEndChunk)] = {};
    const auto size = static_cast<uintmax_t>(info.st_size);
    if (size > kMaxPngFileBytes) return R::Fail("file too large for a picture");
    // The shortest length accepted is 33 + 12 = 45 bytes. This test must come first, since size -
    // sizeof tail is unsigned and would wrap around for a tiny file. A read that returns fewer
    // bytes than asked counts as too short as well.
    if (size < sizeof head + sizeof tail ||
        ::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head) ||
        ::pread(fd, tail, sizeof tail, static_cast<off_t>(size - sizeof tail)) !=
            static_cast<ssize_t>(sizeof tail))
        return R::Fail("not a PNG file: too short");
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head)) return R::Fail("not a PNG file");
    static constexpr uint8_t kHeaderStart[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (!std::equal(std::begin(kHeaderStart), std::end(kHeaderStart), head + 8))
        return R::Fail("bad PNG: it does not start with its header chunk");
    // PNG numbers have their high byte first: the bytes 0, 0, 2, 0 read as 512. In `head` the
    // chunk type is at 12, the width at 16, the height at 20 and the checksum at 29.
    const auto word = [&](size_t at) {
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 |
               head[at + 3];
    };
    // The checksum covers the chunk's type and its 13 data bytes, offsets 12 to 28, but not the
    // length before them. It is verified before the width and height are used.
    if (Crc32(std::span<const uint8_t>(head + 12, 4 + 13)) != word(29))
        return R::Fail("bad PNG: its header is damaged");
    const uint32_t width = word(16), height = word(20);
    if (width == 0 || height == 0) return R::Fail("bad PNG: a picture of no pixels");
    if (width > kMaxPngDimension || height > kMaxPngDimension)
        return R::Fail("picture larger than " + std::to_string(kMaxPngDimension) + " x " +
                       std::to_string(kMaxPngDimension));
    if (!std::equal(std::begin(kEndChunk), std::end(kEndChunk), tail))
        return R::Fail("truncated PNG: no end chunk");
    return R::Ok(PngShape{static_cast<int32_t>(width), static_cast<int32_t>(height)});
}

// Works on a copy of the pixels, because the rows must be turned over and the texture is const.
// The result is a complete PNG in memory, ready for SaveEncodedPng.
Result<std::vector<uint8_t>> EncodePng(const Texture2D& texture, const PngText& text) {
    using R = Result<std::vector<uint8_t>>;
    FrameProfile::Scope encode(ProfilePhase::Encode);
    const int32_t width = texture.width(), height = texture.height();
    if (texture.Empty()) return R::Fail("cannot encode an empty texture");
    if (static_cast<uint32_t>(width) > kMaxPngDimension || static_cast<uint32_t>(height) > kMaxPngDimension) {
        return R::Fail("texture larger than " + std::to_string(kMaxPngDimension) + " x " +
                       std::to_string(kMaxPngDimension));
    }
    try {
        // PNG wants the top row first.
        std::vector<Color32> rows(texture.Pixels().begin(), texture.Pixels().end());
        FlipRows(rows, width, height);

        Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
        if (!ctx) return R::Fail("out of memory");
        // Without this option there would be no internal buffer for spng_get_png_buffer to hand
        // over.
        spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
        // Our pictures are flat-colour art: trying only these filters per row encodes a 512 x 512
        // design about twice as fast as trying all five, and the files come out smaller, not larger.
        spng_set_option(ctx.get(), SPNG_FILTER_CHOICE,
                        SPNG_FILTER_CHOICE_NONE | SPNG_FILTER_CHOICE_SUB | SPNG_FILTER_CHOICE_UP);
        spng_ihdr ihdr{};
        ihdr.width = static_cast<uint32_t>(width);
        ihdr.height = static_cast<uint32_t>(height);
        // Eight bits and four channels are the layout of Color32, so SPNG_FMT_PNG below can take
        // the rows as they are, without conversion.
        ihdr.bit_depth = 8;
        ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
        if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) return R::Fail(SpngError("cannot encode", rc));
        // spng keeps pointers into these until the image is encoded.
        std::vector<spng_text> chunks(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            const auto& [keyword, value] = text[i];
            // The keyword field also has to hold the terminating zero, which the copy below
            // includes by taking size() + 1 bytes. An empty keyword is refused because PNG does
            // not allow one.
            if (keyword.empty() || keyword.size() >= sizeof chunks[i].keyword)
                return R::Fail("cannot encode the note \"" + keyword + "\": a keyword is 1 to 79 characters");
            std::memcpy(chunks[i].keyword, keyword.c_str(), keyword.size() + 1);
            chunks[i].type = SPNG_TEXT;
            chunks[i].length = value.size();
            // The text is not copied: the chunk points into the caller's string, which stays alive
            // through the call. The cast is needed because the struct declares a plain char
            // pointer, used for reading and encoding alike.
            chunks[i].text = const_cast<char*>(value.c_str());
        }
        if (!chunks.empty()) {
            if (int rc = spng_set_text(ctx.get(), chunks.data(), static_cast<uint32_t>(chunks.size())))
                return R::Fail(SpngError("cannot encode the picture's notes", rc));
        }
        // Finalizing writes the end chunk, which DecodePng and ProbePng both insist on.
        if (int rc = spng_encode_image(ctx.get(), rows.data(), rows.size() * sizeof(Color32), SPNG_FMT_PNG,
                                       SPNG_ENCODE_FINALIZE)) {
            return R::Fail(SpngError("cannot encode", rc));
        }
        size_t length = 0;
        int error = 0;
        // spng gives up ownership of this buffer and it comes from malloc, hence std::free. The
        // bytes are then copied into a vector.
        std::unique_ptr<uint8_t, void (*)(void*)> buffer(
            static_cast<uint8_t*>(spng_get_png_buffer(ctx.get(), &length, &error)), &std::free);
        if (!buffer || error) return R::Fail(SpngError("cannot encode", error));
        return R::Ok(std::vector<uint8_t>(buffer.get(), buffer.get() + length));
    } catch (const std::bad_alloc&) {
        return R::Fail("out of memory");
    }
}

// Encoding finishes before the disk is touched, so a picture that cannot be encoded leaves an
// existing file as it was.
Result<void> SavePng(const Texture2D& texture, const std::filesystem::path& path, const PngText& text) {
    auto bytes = EncodePng(texture, text);
    if (!bytes) return Result<void>::Fail(std::move(bytes.error));
    return SaveEncodedPng(*bytes.value, path);
}

// Writes a temporary file beside the target, flushes it and renames it over the target, so a
// reader of `path` finds either the old file or the complete new one. The temporary must be in the
// same folder because a rename cannot cross file systems.
Result<void> SaveEncodedPng(std::span<const uint8_t> png, const std::filesystem::path& path) {
    std::error_code ec;
    // A bare name such as a.png has an empty parent path, which could be neither created nor
    // opened, so the current folder stands in for it.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder, ec);
    if (ec) return Result<void>::Fail("cannot create the folder: " + ec.message());

    // Unique per process and call, so two writers of the same file never share a temporary.
    static std::atomic<uint64_t> counter{0};
    std::filesystem::path temp = path;
    // For process 123 the first save of a.png goes to a.png.tmp-123-0 and the next to
    // a.png.tmp-123-1.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    // O_EXCL makes the call fail if the name is already there, so a leftover file is never written
    // into.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Result<void>::Fail(std::string("cannot create the file: ") + std::strerror(errno));
    Result<void> written = WriteAll(fd, png);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (written && ::fsync(fd) != 0)
        written = Result<void>::Fail(std::string("cannot flush: ") + std::strerror(errno));
    // The descriptor is closed even when writing failed, and the first error is the one reported.
    if (::close(fd) != 0 && written)
        written = Result<void>::Fail(std::string("cannot close: ") + std::strerror(errno));
    if (!written) {
        ::unlink(temp.c_str());
        return written;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // The reason is copied first because unlink may change errno.
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return Result<void>::Fail("cannot replace the file: " + why);
    }
    // Make the rename itself durable.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // The new file is already in place here, so trouble with syncing the folder does not turn the
    // save into a failure.
    return Result<void>::Ok();
}

// Returns the notes as keyword and text pairs without decoding the pixels.
Result<PngText> ReadPngText(std::span<const uint8_t> bytes) {
    using R = Result<PngText>;
    Ctx ctx;
    if (std::string why = StartReading(bytes, ctx); !why.empty()) return R::Fail(std::move(why));
    uint32_t count = 0;
    // Called with no array it only reports how many notes there are; the second call fills an
    // array of that size.
    const int rc = spng_get_text(ctx.get(), nullptr, &count);
    // This code means the picture has no text chunks, which is an empty list and not an error.
    if (rc == SPNG_ECHUNKAVAIL) return R::Ok(PngText{});
    if (rc) return R::Fail(SpngError("bad PNG", rc));
    try {
        std::vector<spng_text> chunks(count);
        if (int got = spng_get_text(ctx.get(), chunks.data(), &count))
            return R::Fail(SpngError("bad PNG", got));
        PngText text;
        text.reserve(count);
        // The strings belong to the context and go away with it, so they are copied here, each by
        // its stated length.
        for (uint32_t i = 0; i < count; ++i)
            text.emplace_back(chunks[i].keyword, std::string(chunks[i].text, chunks[i].length));
        return R::Ok(std::move(text));
    } catch (const std::bad_alloc&) {
        return R::Fail("out of memory");
    }
}

}  // namespace engine
