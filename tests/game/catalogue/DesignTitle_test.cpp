/*
 * Checks how a design's name becomes its title: a leading "Vip" and a trailing number go, capitals
 * and underscores part the words, and an empty result becomes "Tattoo".
 */
#include "game/catalogue/DesignTitle.h"

#include <gtest/gtest.h>

TEST(DesignTitle, ShowsTheMotifInWords) {
    const struct {
        const char* name;
        const char* title;
    } cases[] = {
        {"Anchor_07", "Anchor"},
        {"CherryHeart_02", "Cherry Heart"},
        {"VipAnchor_07", "Anchor"},
        {"PalmTree", "Palm Tree"},
        {"BowlingBall", "Bowling Ball"},
        {"Vipers_01", "Vipers"},  // not the VIP prefix
        {"_01", "Tattoo"},
        {"", "Tattoo"},
        {"snake_dagger", "snake dagger"},
    };
    for (const auto& c : cases) EXPECT_EQ(DesignTitle(c.name), c.title) << c.name;
}
