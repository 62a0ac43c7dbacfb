// The one list of resettable statics, and a harness restart that really starts from a fresh
// process: tuning and pen changed in one run do not leak into the next.
#include "game/core/ResettableStatics.h"

#include <gtest/gtest.h>

#include <set>

#include "game/drawing/Drawable.h"
#include "tests/support/GameHarness.h"

namespace {

// Walks the whole list, so a new entry is covered without changing the test. A repeated name fails
// on insert, and a missing reset function fails on the null check.
TEST(ResettableStaticsTest, EveryEntryIsNamedOnceAndCanReset) {
    std::set<std::string_view> names;
    for (const ResettableStatic& entry : ResettableStatics()) {
        EXPECT_FALSE(entry.name.empty());
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is listed twice";
        EXPECT_NE(entry.reset, nullptr) << entry.name;
    }
    EXPECT_TRUE(names.count("Drawable")) << "the pen and the drawing tuning are statics too";
}

// Depends on the list's Drawable entry: the statics outlive the scene, so rebuilding the scene
// alone would leave the changed values in place.
TEST(ResettableStaticsTest, ARestartPutsThePenAndTheDrawingTuningBack) {
    testing_support::GameHarness game(testing_support::HarnessOptions::WithoutCustomers());
    game.Start();
    // The starting values are read from the running game and not written here, so retuning a
    // default does not break the test.
    const int32_t width = Drawable::Pen_Width;
    const engine::Color colour = Drawable::Pen_Colour;
    const float holdWait = Drawable::tuning.holdWait;
    const float offsetY = Drawable::tuning.offsetY;
    const float painLimit = Drawable::tuning.painLimit;
    const int32_t painTrigger = Drawable::tuning.painMechanicLevelTrigger;

    Drawable::Pen_Width = width + 40;
    Drawable::Pen_Colour = engine::Color(0.25f, 0.5f, 0.75f, 1);
    Drawable::tuning.holdWait = holdWait + 3;
    Drawable::tuning.offsetY = offsetY + 2;
    Drawable::tuning.painLimit = painLimit * 2;
    Drawable::tuning.painMechanicLevelTrigger = painTrigger + 5;
    // Nothing between the changes and the checks sets the values back except this restart.
    game.Restart();

    EXPECT_EQ(Drawable::Pen_Width, width);
    EXPECT_EQ(Drawable::Pen_Colour, colour);
    EXPECT_EQ(Drawable::tuning.holdWait, holdWait);
    EXPECT_EQ(Drawable::tuning.offsetY, offsetY);
    EXPECT_EQ(Drawable::tuning.painLimit, painLimit);
    EXPECT_EQ(Drawable::tuning.painMechanicLevelTrigger, painTrigger);
}

}  // namespace
