/*
 * Creates sprites straight from in-memory textures and checks the values derived from rect, pivot
 * and scale, along with the repair of bad arguments.
 */
#include "engine/resources/Sprite.h"

#include <gtest/gtest.h>

#include "ResourceTestSupport.h"

namespace engine {
namespace {

TEST(Sprite, WholeTextureDefaults) {
    auto texture = std::make_shared<Texture2D>(200, 100, "Anchor");
    const auto sprite = Sprite::Create(texture);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), (PixelRect{0, 0, 200, 100}));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->Name(), "Anchor");
    // Pixels divided by pixelsPerUnit: 200 / 100 by 100 / 100.
    EXPECT_EQ(sprite->Size(), Vector2(2.0f, 1.0f));
    EXPECT_EQ(sprite->PivotPixels(), Vector2(100.0f, 50.0f));
    EXPECT_EQ(sprite->UvMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(sprite->UvMax(), Vector2(1.0f, 1.0f));
}

TEST(Sprite, SubRectAndBadArgumentsAreRepaired) {
    auto texture = std::make_shared<Texture2D>(100, 50);
    const auto sub = Sprite::Create(texture, {25, 10, 50, 20}, {0.0f, 1.0f}, 50.0f, "Sub");
    // Rect corners divided by the texture size: 25 / 100 and 10 / 50, then 75 / 100 and 30 / 50.
    EXPECT_EQ(sub->UvMin(), Vector2(0.25f, 0.2f));
    EXPECT_EQ(sub->UvMax(), Vector2(0.75f, 0.6f));
    EXPECT_EQ(sub->Size(), Vector2(1.0f, 0.4f));
    // Measured from the rect's own corner, so {0, 1} of 50 by 20 gives {0, 20}.
    EXPECT_EQ(sub->PivotPixels(), Vector2(0.0f, 20.0f));

    testing::ErrorLines errors;
    const auto outside = Sprite::Create(texture, {90, -5, 30, 20}, {0.5f, 0.5f}, 0.0f, "Outside");
    // Clipped to the texture: x 90..120 ends at 100, and y -5..15 starts at 0.
    EXPECT_EQ(outside->rect(), (PixelRect{90, 0, 10, 15}));
    EXPECT_FLOAT_EQ(outside->pixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
    EXPECT_EQ(errors.lines.size(), 2u);  // one for the rect, one for the scale

    const auto empty = Sprite::Create(nullptr, "Nothing");
    EXPECT_EQ(empty->texture(), nullptr);
    EXPECT_EQ(empty->UvMax(), Vector2(0.0f, 0.0f));
}

}  // namespace
}  // namespace engine
