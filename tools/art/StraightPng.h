#pragma once
// Pictures the generator composites itself, in 8-bit straight alpha, and their PNG files.
//
// Cairo's surfaces are premultiplied, so a clear pixel can only be black there, and the engine's
// linear filtering bleeds that black into every soft edge next to it. Pictures that must keep a
// colour in clear pixels, or that must match bytes the engine itself would compute, are drawn
// into a StraightPicture and written here as they are.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "tools/art/Paint.h"

namespace art {

// RGBA8, four bytes a pixel, row 0 at the bottom (as the engine's textures count rows).
struct StraightPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;

    [[nodiscard]] const uint8_t* At(int x, int y) const {
        return &bytes[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Throws with the file's name when it cannot be read or decoded.
[[nodiscard]] StraightPicture ReadStraightPng(const std::filesystem::path& file);
// Creates the folder; throws with the file's name when it cannot be written.
void WriteStraightPng(const StraightPicture& picture, const std::filesystem::path& file);
// A premultiplied copy for the contact sheets.
[[nodiscard]] std::shared_ptr<Canvas> ToContactCanvas(const StraightPicture& picture);

}  // namespace art
