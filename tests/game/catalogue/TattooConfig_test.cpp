// Choosing designs: onboarding, sequential and random mode, reordering and lookup by name.
#include "game/catalogue/TattooConfig.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/platform/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/services/AdHelper.h"
#include "tests/support/TestCatalogue.h"

namespace {

using engine::Settings;

// Checks how a catalogue hands out designs from its groups, finds them by name and builds a
// reordered copy of itself. Each test starts from an empty in-memory settings store, a fixed
// random seed and a new test catalogue of 3 groups with 15 designs each. Tests set the completed
// level, current level, random-mode flag or season event through static calls, then ask a group or
// the catalogue for a design. Several check what the call leaves behind as well as what it
// returns: the index handed back, the stored flag and the history of recent picks.
class TattooConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings::OpenInMemory();
        engine::Random::InitState(7);
        config = testing_support::MakeTestCatalogue(3, 15);
    }
    void TearDown() override { Settings::Close(); }
    std::string NameOf(const TattooData& d) { return d.tattoo.Name(); }
    std::shared_ptr<TattooConfig> config;
};

TEST_F(TattooConfigTest, OnboardingDesignsServeTheFirstTwoLevels) {
    TattooGroupConfig& group = *config->tattoos[1];
    int32_t index = -5;
    EXPECT_EQ(NameOf(group.GetTattoo(9, true)), "PalmTree");
    EXPECT_EQ(NameOf(group.GetTattoo(index, false)), "PalmTree");
    EXPECT_EQ(index, 0) << "sequential mode from CurrentLevel -1; the computed index is handed back";
    AdHelper::SetLevelCompleted(1);
    EXPECT_EQ(NameOf(group.GetTattoo(9, true)), "BowlingBall");
    AdHelper::SetLevelCompleted(2);
    EXPECT_EQ(NameOf(group.GetTattoo(9, true)), "G1_D9");
    EXPECT_EQ(NameOf(group.GetTattoo(4, false)), "G1_D4");
}

TEST_F(TattooConfigTest, UsedUpPageSwitchesToRandomModeAndAvoidsRecentPicks) {
    AdHelper::SetLevelCompleted(5);
    TattooGroupConfig& group = *config->tattoos[0];
    // Index 14 is the last of the 15 designs, so the next sequential step would be 15, past the
    // end. The call stores the random-mode flag instead and hands back an index from 0 to 14.
    GameManager::SetCurrentLevel(14);
    int32_t index = 0;
    group.GetTattoo(index, false);
    EXPECT_EQ(Settings::GetInt(SettingsKeys::RND), 1);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 15);
    EXPECT_EQ(group.prevUsed.size(), 1u);
    for (int i = 0; i < 200; ++i) {
        // The history is copied before the call because the call adds its own pick to prevUsed.
        // Checked afterwards, the new index would be found there.
        const std::vector<int32_t> history = group.prevUsed;
        group.GetTattoo(index, false);
        EXPECT_EQ(std::count(history.begin(), history.end(), index), 0) << "picked a recent design";
        EXPECT_LE(group.prevUsed.size(), 4u);
    }
}

TEST_F(TattooConfigTest, RandomModeOnATinyPageStillEnds) {
    AdHelper::SetLevelCompleted(5);
    Settings::SetInt(SettingsKeys::RND, 1);
    // The history can hold four picks, so on these pages it could cover every design. The call
    // must still return, and from two designs up it must not repeat the last one.
    for (int size : {1, 2, 3, 4}) {
        auto small = testing_support::MakeTestCatalogue(1, size)->tattoos[0];
        int32_t index = -1, previous = -1;
        for (int i = 0; i < 50; ++i) {
            small->GetTattoo(index, false);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, size);
            if (size > 1) EXPECT_NE(index, previous) << "size " << size;
            previous = index;
        }
    }
}

TEST_F(TattooConfigTest, ReorderingSharesEntriesAndSeasonGroupsIgnoreTheEventWhenAsked) {
    TattooConfig reordered;
    // The first list picks source groups and the second their designs, so new group 0 is old group
    // 2 with designs 3, 3 and 1. Position 1 is therefore old design 3; a design may appear twice.
    reordered.InitializeWith({2, 0}, {{3, 3, 1}, {0}}, *config);
    ASSERT_EQ(reordered.Count(true), 2);
    EXPECT_EQ(reordered.tattoos[0]->tattoos[1]->dataConfig, config->tattoos[2]->tattoos[3]->dataConfig);
    EXPECT_EQ(reordered.tattoos[0]->firstOnBoardingTattoo, config->tattoos[2]->firstOnBoardingTattoo);
    EXPECT_EQ(reordered.vipTattoos, config->vipTattoos);
    GameManager::SetSeasonEvent(1);
    EXPECT_EQ(config->Count(false), 1);
    EXPECT_EQ(config->Count(true), 3);
    EXPECT_EQ(config->GetTattooGroup(2, true)->name, "G2");
    EXPECT_EQ(config->GetTattooGroup()->name, "Season0");
}

TEST_F(TattooConfigTest, LookupByNameOrderAndVipOnboardingIsNotSearched) {
    EXPECT_EQ(config->GetTattooWithName("G2_D7")->name, "G2_D7");
    EXPECT_EQ(config->GetTattooWithName("PalmTree"), config->tattoos[0]->FtueDrawTattoo());
    EXPECT_EQ(config->GetTattooWithName("VIP_D3")->name, "VIP_D3");
    // A new data object replaces the old one, so the name is set on the VIP onboarding entry
    // alone.
    config->vipTattoos->firstOnBoardingTattoo->dataConfig = std::make_shared<TattooDataConfig>();
    config->vipTattoos->firstOnBoardingTattoo->dataConfig->name = "OnlyInVip";
    EXPECT_EQ(config->GetTattooWithName("OnlyInVip"), nullptr);
    EXPECT_EQ(config->GetTattooWithName("palmtree"), nullptr) << "names compare exactly";
}

}  // namespace
