// The worn tattoo: the canvas baked into a picture of its own at the worn size.
#include "game/customers/WornTattoo.h"

#include <gtest/gtest.h>

#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"

namespace {

using engine::Color32;

TEST(WornTattoo, TheCanvasShrinksByAWholeFactorToTheWornSize) {
    struct Case {
        int32_t w, h, size, expectW, expectH;
    };
    const Case cases[] = {
        {512, 512, 256, 256, 256},                         // the game's canvas: half
        {512, 512, 128, 128, 128}, {64, 64, 256, 64, 64},  // small pictures are kept
        {512, 256, 256, 256, 128},                         // the longer side decides
        {300, 300, 256, 150, 150},                         // a whole factor, never a fraction
        {1, 1, 256, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " to " + std::to_string(c.size));
        const auto baked = WornTattoo::Bake(engine::Texture2D(c.w, c.h), c.size);
        ASSERT_NE(baked, nullptr);
        EXPECT_EQ(baked->width(), c.expectW);
        EXPECT_EQ(baked->height(), c.expectH);
    }
    EXPECT_EQ(WornTattoo::Bake(engine::Texture2D()), nullptr);
    EXPECT_GE(WornTattoo::kSize, 128) << "the close-up needs a sharp picture";
}

// A 2 x 2 block of ink beside clear skin gives the ink's own colour at the block's share of
// coverage: clear pixels (whatever their stored colour) do not darken or tint it.
TEST(WornTattoo, EachPixelAveragesItsBlockWeightedByCoverage) {
    engine::Texture2D drawing(4, 2);
    auto px = drawing.Pixels();
    // Block (0, 0): two red ink pixels, two clear ones stored as black.
    px[0] = {200, 10, 10, 255};
    px[1] = {0, 0, 0, 0};
    px[4] = {200, 10, 10, 255};
    px[5] = {0, 0, 0, 0};
    // Block (1, 0): half-transparent white over opaque blue.
    px[2] = {255, 255, 255, 128};
    px[3] = {0, 0, 255, 255};
    px[6] = {255, 255, 255, 128};
    px[7] = {0, 0, 255, 255};
    const auto baked = WornTattoo::Bake(drawing, 1);
    ASSERT_NE(baked, nullptr);
    ASSERT_EQ(baked->width(), 2);
    ASSERT_EQ(baked->height(), 1);
    const auto out = std::as_const(*baked).Pixels();
    EXPECT_EQ(out[0], (Color32{200, 10, 10, 128}));
    // Weighted: white counts 128 of 383, blue 255 of 383.
    EXPECT_EQ(out[1], (Color32{85, 85, 255, 192}));
}

TEST(WornTattoo, TheSpriteIsACopyTheCanvasCannotChange) {
    engine::Texture2D canvas(512, 512);
    for (Color32& p : canvas.Pixels()) p = {30, 20, 40, 255};
    const auto sprite = WornTattoo::BakeSprite(canvas);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "Tattoo");
    EXPECT_EQ(sprite->texture()->width(), WornTattoo::kSize);
    for (Color32& p : canvas.Pixels()) p = {};
    EXPECT_EQ(std::as_const(*sprite->texture()).Pixels()[0], (Color32{30, 20, 40, 255}));
}

}  // namespace
