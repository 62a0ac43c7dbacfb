// The drawing screen's glyphs (tools/art/DrawGlyphs.cpp) as the game loads them: each exists at
// 128 x 128, antialiased edges keep their colour (straight alpha: a premultiplied round trip would
// darken them), and the tool tiles that carry an interface glyph show it inside the tile's inset.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/PngFile.h"

namespace {

namespace fs = std::filesystem;

fs::path GeneratedDir() {
    if (const char* env = std::getenv("PARLOUR_GENERATED_DIR"); env && *env) return env;
    return PARLOUR_GENERATED_DIR;
}

struct Glyph : testing_support::PngPixels {
    // Rows are stored top-down; y counts from the top here too (the tests only compare glyphs).
    [[nodiscard]] const uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

Glyph Read(const std::string& name) {
    Glyph g;
    std::string error;
    EXPECT_TRUE(testing_support::ReadPngFile(GeneratedDir() / "UI" / "Draw" / (name + ".png"), g, error))
        << name << ": " << error;
    return g;
}

bool SamePixel(const Glyph& a, const Glyph& b, int x, int y) {
    for (int c = 0; c < 4; ++c)
        if (a.At(x, y)[c] != b.At(x, y)[c]) return false;
    return true;
}

TEST(DrawGlyphsTest, EveryGlyphTheScreenLoadsIs128Square) {
    for (const char* name :
         {"tile",      "width_on",  "width_off",    "colour_on",       "colour_off", "erase_on",
          "erase_off", "erase_ad",  "vibration_on", "vibration_off",   "rhythm_0",   "rhythm_1",
          "rhythm_2",  "selected",  "highlight",    "selected_colour", "hold_ring",  "fill_target",
          "check",     "pain_meter"}) {
        const Glyph g = Read(name);
        EXPECT_EQ(g.width, 128) << name;
        EXPECT_EQ(g.height, 128) << name;
    }
}

// One shape on a clear picture: every partly covered pixel has exactly the shape's colour.
TEST(DrawGlyphsTest, AntialiasedEdgesKeepTheShapesColour) {
    struct Case {
        const char* name;
        uint8_t r, g, b;
    };
    for (const Case& c : {Case{"tile", 0x3a, 0x33, 0x40}, Case{"selected", 0xff, 0x4e, 0xbd},
                          Case{"highlight", 0xff, 0xc8, 0x3d}, Case{"hold_ring", 0x03, 0xe9, 0xc5}}) {
        const Glyph g = Read(c.name);
        if (g.rgba.empty()) continue;
        int edges = 0;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                const uint8_t* p = g.At(x, y);
                if (p[3] == 0 || p[3] == 255) continue;
                ++edges;
                ASSERT_TRUE(p[0] == c.r && p[1] == c.g && p[2] == c.b)
                    << c.name << " at " << x << ", " << y << ": " << int(p[0]) << " " << int(p[1]) << " "
                    << int(p[2]) << " alpha " << int(p[3]);
            }
        }
        EXPECT_GT(edges, 0) << c.name << " has no antialiased edge";
    }
}

// The art glyph is stamped inside the inset (14 % of the tile): the tile shows around it, the
// glyph in the middle.
TEST(DrawGlyphsTest, ArtToolTilesCarryTheirGlyphInsideTheInset) {
    const Glyph tile = Read("tile");
    for (const char* name : {"erase_off", "vibration_on", "vibration_off"}) {
        const Glyph g = Read(name);
        if (g.rgba.empty() || tile.rgba.empty()) continue;
        EXPECT_TRUE(SamePixel(g, tile, 10, 64)) << name << ": the tile left of the glyph";
        EXPECT_TRUE(SamePixel(g, tile, 64, 8)) << name << ": the tile above the glyph";
        int changed = 0;
        for (int y = 18; y < 110; ++y)
            for (int x = 18; x < 110; ++x) changed += SamePixel(g, tile, x, y) ? 0 : 1;
        EXPECT_GT(changed, 500) << name << ": no glyph on the tile";
    }
}

}  // namespace
