// Choosing the customer: entry 0 first in a run, the forced customer, never the same name twice
// in a row, lookup by id and empty lists.
#include "game/customers/CharactersConfig.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/core/Marketing.h"
#include "tests/support/LogCapture.h"

namespace {

CharactersConfig::Template Customer(const std::string& id, const std::string& name, bool vip = false) {
    auto t = std::make_shared<CharacterTemplate>();
    t->id = id;
    t->charName = name;
    t->isVip = vip;
    t->tattoosCount = 2;
    return t;
}

class CharactersConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Random::InitState(11);
        Marketing::Reset();
        config.characters = {Customer("maya", "Maya"), Customer("jonah", "Jonah"),
                             Customer("priya", "Priya")};
        config.vip = {Customer("goldie", "Goldie", true), Customer("tony", "Big Tony", true)};
        config.Init();
    }
    void TearDown() override { Marketing::Reset(); }
    CharactersConfig config;
};

TEST_F(CharactersConfigTest, FirstRegularCustomerOfARunIsEntryZeroAndVipRequestsLeaveThatAlone) {
    // A VIP pending from the last run comes first: it neither uses nor clears the first-time rule.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(config.GetCharacter(true)->IsVip());
    EXPECT_TRUE(config.firstTime);
    EXPECT_EQ(config.GetCharacter(false)->Id(), "maya");
    EXPECT_FALSE(config.firstTime);
    EXPECT_EQ(config.spawnedChar, "Maya");
    // From then on: random, never Maya right after Maya.
    EXPECT_NE(config.GetCharacter(false)->Id(), "maya");
}

TEST_F(CharactersConfigTest, ForcedCustomerIsClampedIntoTheListAndWinsOverTheFirstTimeRule) {
    struct Case {
        int32_t index;
        bool vip;
        const char* expected;
    };
    for (const Case c : {Case{1, false, "jonah"}, Case{99, false, "priya"}, Case{-3, false, "maya"},
                         Case{99, true, "tony"}, Case{0, true, "goldie"}}) {
        Marketing::forceCharacter = true;
        Marketing::characterIndex = c.index;
        // Twice: a forced customer may come twice in a row.
        EXPECT_EQ(config.GetCharacter(c.vip)->Id(), c.expected) << c.index;
        EXPECT_EQ(config.GetCharacter(c.vip)->Id(), c.expected) << c.index;
    }
    EXPECT_TRUE(config.firstTime) << "the forced customer does not use up the first-time rule";
}

TEST_F(CharactersConfigTest, TheLastNameComesAgainOnlyWhenEveryDrawHitsIt) {
    // Up to `length` draws: with 3 customers a repeat needs 3 hits in a row (1 in 27), with 2
    // customers 2 hits (1 in 4). One draw would repeat 1 in 3 and 1 in 2.
    struct Case {
        bool vip;
        double expected;
    };
    config.GetCharacter(false);
    for (const Case c : {Case{false, 1.0 / 27}, Case{true, 1.0 / 4}}) {
        constexpr int kCalls = 4000;
        int repeats = 0;
        std::string previous = config.GetCharacter(c.vip)->CharName();
        for (int i = 0; i < kCalls; ++i) {
            const std::string name = config.GetCharacter(c.vip)->CharName();
            repeats += name == previous;
            previous = name;
        }
        EXPECT_NEAR(static_cast<double>(repeats) / kCalls, c.expected, c.expected * 0.3)
            << (c.vip ? "VIP" : "regular");
    }
    // Names, not ids, keep customers apart (one memory for regular and VIP customers).
    CharactersConfig twins;
    twins.characters = {Customer("a", "Sam"), Customer("b", "Sam")};
    twins.firstTime = false;
    twins.spawnedChar = "Sam";
    EXPECT_EQ(twins.GetCharacter(false)->CharName(), "Sam")
        << "every draw hits the last name: the last draw stands";

    CharactersConfig single;
    single.characters = {Customer("solo", "Solo")};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(single.GetCharacter(false)->Id(), "solo");
}

TEST_F(CharactersConfigTest, LookupByIdKnowsOnlyRegularCustomers) {
    ASSERT_NE(config.GetCharacter("priya"), nullptr);
    EXPECT_EQ(config.GetCharacter("priya")->TattoosCount(), 2);
    EXPECT_EQ(config.GetCharacter("goldie"), nullptr);
    EXPECT_EQ(config.GetCharacter(std::string("nobody")), nullptr);
    config.characters.pop_back();
    config.Init();
    EXPECT_EQ(config.GetCharacter("priya"), nullptr) << "Init starts from an empty dictionary";
}

TEST_F(CharactersConfigTest, AnEmptyListGivesNoCustomerAndOneErrorLine) {
    testing_support::LogCapture log;
    CharactersConfig empty;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(empty.GetCharacter(false), nullptr);
        EXPECT_EQ(empty.GetCharacter(true), nullptr);
    }
    EXPECT_EQ(log.ErrorCount(), 2) << log.Dump();
}

}  // namespace
