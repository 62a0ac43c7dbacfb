#pragma once
// PNG files to and from textures. Pixels are RGBA8 in both directions: any PNG colour type and
// bit depth is converted on read (palette and tRNS transparency applied, 16-bit reduced), and
// every write is 8-bit RGBA.
//
// PNG rows run top-down while a Texture2D keeps row 0 at the bottom: both directions flip, so
// texture pixel (0, 0) is the bottom-left pixel of the picture as any viewer shows it.
//
// Error strings name the reason only ("file not found", "not a PNG file", ...); the caller adds
// the path or asset name to its one log line.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/RegularFile.h"
#include "engine/resources/Result.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// Larger pictures are refused before anything is allocated (8192 x 8192 RGBA8 is 256 MiB).
inline constexpr uint32_t kMaxPngDimension = 8192;
// A PNG larger than the biggest picture we accept, even uncompressed, is not worth reading.
inline constexpr uintmax_t kMaxPngFileBytes =
    uintmax_t{kMaxPngDimension} * kMaxPngDimension * 4 + (uintmax_t{1} << 20);

// Reads and decodes a whole file. The texture is named after the file name without extension.
// Only a regular file is read (a pipe or device is refused without blocking); with Links::Refuse
// a symbolic link is refused too. A file over maxBytes is refused before it is read; the default
// is what the largest picture could take uncompressed.
[[nodiscard]] Result<Texture2D> LoadPng(const std::filesystem::path& path, Links links = Links::Follow,
                                        uintmax_t maxBytes = kMaxPngFileBytes);

struct PngShape {
    int32_t width = 0, height = 0;
};
// A quick look at a file without decoding it: a regular file that starts with the PNG signature
// and a sound header chunk (checksum, size within kMaxPngDimension) and ends with the end chunk.
// Catches a file of other bytes or one cut short; damage in the middle shows only on decoding.
[[nodiscard]] Result<PngShape> ProbePng(const std::filesystem::path& path, Links links = Links::Follow);
// Decodes a PNG held in memory. A stream cut short anywhere (even after the last image row,
// before the end marker) is refused.
[[nodiscard]] Result<Texture2D> DecodePng(std::span<const uint8_t> bytes);

// Text notes carried inside a picture (tEXt chunks): keyword and value pairs, in order. Keywords are
// 1 to 79 printable Latin-1 characters; values 1 or more printable ASCII characters (the caller
// escapes anything else, and leaves out a note with nothing to say).
using PngText = std::vector<std::pair<std::string, std::string>>;

// With `text`, the notes go into the file before the pixels.
[[nodiscard]] Result<std::vector<uint8_t>> EncodePng(const Texture2D& texture, const PngText& text = {});
// Writes a temporary file beside the target, flushes it to disk and renames it over the target,
// so a crash leaves either the old file or the new one, never half a PNG. Missing parent folders
// are created.
[[nodiscard]] Result<void> SavePng(const Texture2D& texture, const std::filesystem::path& path,
                                   const PngText& text = {});
// The same write for a picture encoded already (EncodePng's bytes, made on another thread).
[[nodiscard]] Result<void> SaveEncodedPng(std::span<const uint8_t> png, const std::filesystem::path& path);
// The tEXt notes of a PNG held in memory (none is an empty list); a stream that is not a PNG, or
// whose chunks before the pixels are damaged, is refused.
[[nodiscard]] Result<PngText> ReadPngText(std::span<const uint8_t> bytes);

}  // namespace engine
