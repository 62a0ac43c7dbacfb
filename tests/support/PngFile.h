#pragma once
// Reads a PNG file into RGBA8 pixels with libspng directly, independent of the engine's reader, so
// the content tests do not check the generators' pictures with the code under test.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// RGBA8, rows top-down as stored in the file.
struct PngPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Decodes `file` into `out` (any PNG colour type becomes RGBA8). False when it cannot: `error`
// then says "missing" for a file that cannot be opened, else libspng's reason.
bool ReadPngFile(const std::filesystem::path& file, PngPixels& out, std::string& error);

}  // namespace testing_support
