#include "game/customers/TattooEncoder.h"

#include <gtest/gtest.h>

#include "engine/resources/Png.h"

namespace {

engine::Texture2D Picture(uint8_t shade) {
    engine::Texture2D picture(64, 48, "tattoo");
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x)
            picture.SetPixel32(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), shade, 255});
    return picture;
}

// The bytes made on the worker are the ones the save would have encoded itself, and only for
// the very pixels that were copied.
TEST(TattooEncoder, HandsOutThePngOfExactlyThePictureItCopied) {
    TattooEncoder encoder;
    engine::Texture2D picture = Picture(10);
    EXPECT_FALSE(encoder.Take(picture)) << "nothing started";

    encoder.Start(picture);
    const auto encoded = encoder.Take(picture);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(*encoded, *engine::EncodePng(picture).value);
    EXPECT_FALSE(encoder.Take(picture)) << "taken once";

    encoder.Start(picture);
    picture.SetPixel32(3, 3, {1, 2, 3, 4});  // the picture changed after the copy
    EXPECT_FALSE(encoder.Take(picture));

    encoder.Start(Picture(10));
    encoder.Start(Picture(20));  // a second start replaces the first
    EXPECT_FALSE(encoder.Take(Picture(10)));
    encoder.Start(Picture(20));
    EXPECT_TRUE(encoder.Take(Picture(20)));

    // The notes go inside; bytes made with other notes than the save's are not handed out.
    const engine::PngText notes{{"Design", "Heart_01"}, {"Stars", "3"}};
    encoder.Start(picture, notes);
    const auto noted = encoder.Take(picture, notes);
    ASSERT_TRUE(noted);
    EXPECT_EQ(*noted, *engine::EncodePng(picture, notes).value);
    encoder.Start(picture, notes);
    EXPECT_FALSE(encoder.Take(picture, {{"Design", "Heart_01"}, {"Stars", "2"}}));
}

}  // namespace
