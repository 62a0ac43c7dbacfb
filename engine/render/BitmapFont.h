#pragma once
// The built-in 5 x 7 pixel font that texts fall back to when no font file can be loaded, so a
// machine without fonts still shows readable (if plain) printable ASCII. Each glyph sits in a
// cell of 6 x 9 font pixels (one column of spacing, a row above and one below); a font size of
// S pixels makes the cell S high. Characters outside printable ASCII show as a hollow box.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

class BitmapFont {
  public:
    static constexpr int kGlyphWidth = 5, kGlyphHeight = 7;
    static constexpr int kCellWidth = 6, kCellHeight = 9;

    // Five columns, left to right; bit 0 of each is the top row.
    [[nodiscard]] static std::array<uint8_t, 5> Glyph(uint32_t codepoint);
    // Number of code points in UTF-8 text (malformed bytes count one each).
    [[nodiscard]] static size_t CodepointCount(std::string_view utf8);
    [[nodiscard]] static float CellWidth(float fontSize) { return fontSize * kCellWidth / kCellHeight; }
};

// Decodes one UTF-8 code point at `i` and advances past it; malformed bytes decode as U+FFFD.
uint32_t NextCodepoint(std::string_view utf8, size_t& i);

}  // namespace engine
