/*
 * Checks encoding, decoding, saving, loading and text notes of PNG pictures. An encoder and
 * decoder that share a mistake, such as rows upside down, would still agree with each other, so
 * libspng is also called directly: to read the encoder's rows and to build files for the decoder.
 * Textures count rows from the bottom and PNG files from the top, and the cases convert between
 * the two by hand. Refusal cases feed cut, damaged or oversized data and expect a failure; the
 * file cases work in a temporary folder.
 */
#include "engine/resources/Png.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "ResourceTestSupport.h"

namespace engine {
namespace {

using testing::PositionTexture;
using testing::TempFolder;

// A failed encode is recorded as a test failure and yields empty bytes, so the absent value is
// never touched.
std::vector<uint8_t> Encode(const Texture2D& texture) {
    auto bytes = EncodePng(texture);
    EXPECT_TRUE(bytes) << bytes.error;
    return bytes ? *bytes.value : std::vector<uint8_t>{};
}

// Straight libspng, outside our code: the rows exactly as they lie in the file, top row first.
std::vector<uint8_t> RawRowsTopDown(const std::vector<uint8_t>& png, spng_ihdr* ihdrOut) {
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
    // libspng reads from this memory without copying it, so png has to outlive the context. The
    // header and size calls below need the buffer to be set first.
    spng_set_png_buffer(ctx.get(), png.data(), png.size());
    spng_get_ihdr(ctx.get(), ihdrOut);
    size_t size = 0;
    // For RGBA8 this is width x height x 4, whatever format the file itself uses.
    spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
    std::vector<uint8_t> out(size);
    EXPECT_EQ(spng_decode_image(ctx.get(), out.data(), out.size(), SPNG_FMT_RGBA8, 0), 0);
    return out;
}

// A PNG built by libspng's own encoder from raw rows, for formats our encoder never writes.
std::vector<uint8_t> EncodeRaw(spng_ihdr ihdr, const std::vector<uint8_t>& rows, spng_plte* plte = nullptr,
                               spng_trns* trns = nullptr) {
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    // Makes libspng collect the file in memory of its own, which is fetched below; it has to be
    // set before encoding.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_ihdr(ctx.get(), &ihdr);
    if (plte) spng_set_plte(ctx.get(), plte);
    if (trns) spng_set_trns(ctx.get(), trns);
    // SPNG_FMT_PNG means the rows are already in the layout the header describes: one byte per
    // pixel for 8-bit grey or palette pictures, four for RGBA. Finalizing writes the end chunk,
    // without which the decoder would refuse the file.
    EXPECT_EQ(spng_encode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), 0);
    size_t length = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &error);
    std::vector<uint8_t> out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + length);
    // Fetching the buffer passes its ownership to the caller, so it is freed here once its bytes
    // have been copied.
    std::free(buffer);
    return out;
}

TEST(Png, RoundTripKeepsEveryPixelAndTheFileStartsWithTheTopRow) {
    const Texture2D original = PositionTexture(5, 3);
    const std::vector<uint8_t> png = Encode(original);

    auto decoded = DecodePng(png);
    ASSERT_TRUE(decoded) << decoded.error;
    ASSERT_EQ(decoded.value->width(), 5);
    ASSERT_EQ(decoded.value->height(), 3);
    EXPECT_EQ(decoded.value->GetPixels32(), original.GetPixels32());

    // In the file, the first row is the texture's top row (y = 2) and the last is y = 0.
    spng_ihdr ihdr{};
    const std::vector<uint8_t> raw = RawRowsTopDown(png, &ihdr);
    ASSERT_EQ(raw.size(), 5u * 3u * 4u);
    for (int32_t fileRow = 0; fileRow < 3; ++fileRow) {
        for (int32_t x = 0; x < 5; ++x) {
            // File row 0 is matched with y = 2 and file row 2 with y = 0.
            const Color32 expected = original.GetPixel32(x, 2 - fileRow);
            // Four bytes per pixel, five pixels per row: file row 1, x 2 starts at byte (5 + 2) x
            // 4 = 28.
            const uint8_t* p = &raw[(fileRow * 5 + x) * 4];
            EXPECT_EQ((Color32{p[0], p[1], p[2], p[3]}), expected) << "file row " << fileRow << ", x " << x;
        }
    }
}

// Plain files decode row by row into place and interlaced ones in passes, then flipped: both
// must give the same bottom-up texture.
TEST(Png, InterlacedAndPlainFilesGiveTheSameTexture) {
    // Neither side is a multiple of 8, so the interlaced passes also meet incomplete blocks at the
    // edges.
    const Texture2D original = PositionTexture(13, 9);
    std::vector<uint8_t> rows;
    // Goes from y = 8 down to 0, because the encoder takes the top row first.
    for (int32_t y = original.height() - 1; y >= 0; --y) {
        for (int32_t x = 0; x < original.width(); ++x) {
            const Color32 c = original.GetPixel32(x, y);
            rows.insert(rows.end(), {c.r, c.g, c.b, c.a});
        }
    }
    for (const uint8_t interlace : {uint8_t{0}, uint8_t{1}}) {
        // The last field picks the layout: 0 stores plain rows, 1 stores the seven passes of
        // Adam7.
        spng_ihdr ihdr{13, 9, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, interlace};
        const auto decoded = DecodePng(EncodeRaw(ihdr, rows));
        ASSERT_TRUE(decoded) << "interlace " << int{interlace} << ": " << decoded.error;
        EXPECT_EQ(decoded.value->GetPixels32(), original.GetPixels32()) << "interlace " << int{interlace};
    }
}

TEST(Png, TruncatedStreamsAreRefused) {
    const std::vector<uint8_t> png = Encode(PositionTexture(16, 16));
    // Signature, header chunk and end chunk take 8 + 25 + 12 = 45 bytes, so a file over 60 has
    // image data to cut into.
    ASSERT_GT(png.size(), 60u);
    struct Cut {
        const char* what;
        size_t keep;
    };
    // The header chunk ends at byte 33, so keeping 20 stops inside it. The end chunk is the last
    // 12 bytes: dropping 12 removes it whole, dropping 2 cuts into its checksum.
    const Cut cuts[] = {
        {"signature only", 8},
        {"inside the header chunk", 20},
        {"inside the image data", png.size() / 2},
        // Every row is there; only the end marker is missing.
        {"without the end chunk", png.size() - 12},
        {"end chunk cut short", png.size() - 2},
    };
    for (const Cut& cut : cuts) {
        const std::vector<uint8_t> part(png.begin(), png.begin() + static_cast<ptrdiff_t>(cut.keep));
        const auto decoded = DecodePng(part);
        EXPECT_FALSE(decoded) << cut.what;
        EXPECT_FALSE(decoded.error.empty()) << cut.what;
    }
}

TEST(Png, GarbageAndCorruptDataAreRefused) {
    std::vector<uint8_t> flipped = Encode(PositionTexture(16, 16));
    flipped[flipped.size() / 2] ^= 0x5a;  // inside the image data: its checksum no longer matches

    std::vector<uint8_t> signatureThenNoise = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A fixed formula instead of random numbers keeps the noise the same on every run. The cast
    // keeps the low 8 bits: i = 7 gives 270, stored as 14.
    for (int i = 0; i < 64; ++i) signatureThenNoise.push_back(static_cast<uint8_t>(i * 37 + 11));

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* errorHas;
    };
    const Case cases[] = {
        {"empty", {}, "not a PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
        {"signature then noise", signatureThenNoise, ""},
        {"flipped byte", flipped, ""},
    };
    for (const Case& c : cases) {
        const auto decoded = DecodePng(c.bytes);
        EXPECT_FALSE(decoded) << c.what;
        EXPECT_NE(decoded.error.find(c.errorHas), std::string::npos) << c.what << ": " << decoded.error;
    }
}

TEST(Png, PicturesOverTheSizeLimitAreRefused) {
    // One side at a time goes over the limit. Such a picture has only 8193 pixels, so the limit
    // applies to each side and not to the area.
    for (const auto& [w, h] : {std::pair{kMaxPngDimension + 1, 1u}, std::pair{1u, kMaxPngDimension + 1}}) {
        spng_ihdr ihdr{};
        ihdr.width = w;
        ihdr.height = h;
        ihdr.bit_depth = 8;
        ihdr.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
        // Grey at 8 bits needs one byte per pixel. The cast comes before the multiplication so
        // that it is done in size_t.
        const std::vector<uint8_t> rows(static_cast<size_t>(w) * h, 0);
        const auto decoded = DecodePng(EncodeRaw(ihdr, rows));
        EXPECT_FALSE(decoded) << w << " x " << h;
        EXPECT_NE(decoded.error.find("8192"), std::string::npos) << decoded.error;
    }
    // Exactly at the limit is fine.
    spng_ihdr ihdr{};
    ihdr.width = kMaxPngDimension;
    ihdr.height = 1;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
    EXPECT_TRUE(DecodePng(EncodeRaw(ihdr, std::vector<uint8_t>(kMaxPngDimension, 9))));
}

TEST(Png, PaletteWithTransparencyBecomesRgba) {
    spng_ihdr ihdr{};
    ihdr.width = 2;
    ihdr.height = 2;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_INDEXED;
    spng_plte plte{};
    plte.n_entries = 2;
    // The fourth number of an entry is not its transparency: it is 0 here, yet this colour decodes
    // as opaque. Alpha comes from the separate list below, one value per palette index.
    plte.entries[0] = {200, 10, 20, 0};
    plte.entries[1] = {0, 0, 255, 0};
    spng_trns trns{};
    trns.n_type3_entries = 2;
    trns.type3_alpha[0] = 255;
    trns.type3_alpha[1] = 0;
    // Top row: 0 1; bottom row: 1 1.
    const auto decoded = DecodePng(EncodeRaw(ihdr, {0, 1, 1, 1}, &plte, &trns));
    ASSERT_TRUE(decoded) << decoded.error;
    // The file's top row lands at y = 1, so index 0 is found at (0, 1).
    EXPECT_EQ(decoded.value->GetPixel32(0, 1), (Color32{200, 10, 20, 255}));
    // A fully transparent pixel keeps its blue; colour is neither cleared nor multiplied by alpha.
    EXPECT_EQ(decoded.value->GetPixel32(1, 1), (Color32{0, 0, 255, 0}));
    EXPECT_EQ(decoded.value->GetPixel32(0, 0), (Color32{0, 0, 255, 0}));
}

TEST(Png, EncodingAnEmptyTextureFails) {
    const auto bytes = EncodePng(Texture2D{});
    EXPECT_FALSE(bytes);
    EXPECT_FALSE(bytes.error.empty());
}

TEST(Png, SaveReplacesTheFileWholeAndLeavesNoTemporaries) {
    TempFolder folder;
    const auto path = folder.path() / "deep" / "er" / "Anchor.png";
    ASSERT_TRUE(SavePng(PositionTexture(4, 4), path));  // creates the folders
    // Another size and other pixels than the first save, so anything left over from the old file
    // would show.
    const Texture2D second = PositionTexture(7, 2);
    const auto saved = SavePng(second, path);
    ASSERT_TRUE(saved) << saved.error;

    auto loaded = LoadPng(path);
    ASSERT_TRUE(loaded) << loaded.error;
    // The texture is named after the file, without folder or extension.
    EXPECT_EQ(loaded.value->name(), "Anchor");
    EXPECT_EQ(loaded.value->width(), 7);
    EXPECT_EQ(loaded.value->GetPixels32(), second.GetPixels32());

    std::vector<std::string> names;
    // A helper file left beside the picture by either save would turn up in this list.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"Anchor.png"});
}

TEST(Png, SaveAndLoadReportFileErrors) {
    TempFolder folder;
    folder.WriteText("plain", "not a folder");
    // "plain" is a file, so no folder can be made at that path and the save has to fail.
    const auto saved = SavePng(PositionTexture(2, 2), folder.path() / "plain" / "x.png");
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.error.empty());

    const auto missing = LoadPng(folder.path() / "nothing.png");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "file not found");

    // The path exists but is a folder, a different failure from a missing file.
    const auto directory = LoadPng(folder.path());
    EXPECT_FALSE(directory);
    EXPECT_FALSE(directory.error.empty());

    // The extension says PNG but the content does not, and the content decides.
    folder.WriteText("fake.png", "GIF89a....");
    const auto fake = LoadPng(folder.path() / "fake.png");
    EXPECT_FALSE(fake);
    EXPECT_EQ(fake.error, "not a PNG file");
}

TEST(Png, TextNotesTravelWithThePictureAndAPlainPictureHasNone) {
    const Texture2D original = PositionTexture(4, 4);
    const PngText notes = {{"Design", "Rose"}, {"Stars", "3"}};
    auto png = EncodePng(original, notes);
    ASSERT_TRUE(png) << png.error;
    auto text = ReadPngText(*png.value);
    ASSERT_TRUE(text) << text.error;
    EXPECT_EQ(*text.value, notes);
    // The notes change nothing of the pixels.
    auto decoded = DecodePng(*png.value);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.value->GetPixels32(), original.GetPixels32());

    auto plain = ReadPngText(Encode(original));
    ASSERT_TRUE(plain) << plain.error;
    // A picture without notes is a success with an empty list, which callers can tell from bytes
    // that cannot be read at all.
    EXPECT_TRUE(plain.value->empty());

    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(ReadPngText(garbage));
    // A keyword PNG cannot hold is refused, not cut short.
    EXPECT_FALSE(EncodePng(original, {{std::string(80, 'k'), "v"}}));
    // A PNG keyword has 1 to 79 bytes, so the 80 letters above are one too many and this empty one
    // is too short.
    EXPECT_FALSE(EncodePng(original, {{"", "v"}}));
    EXPECT_FALSE(EncodePng(original, {{"Design", ""}})) << "a note holds something";
}

}  // namespace
}  // namespace engine
