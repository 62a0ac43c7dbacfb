// Choosing the customer: entry 0 first in a run, the forced customer, no name again within the
// last few levels, lookup by id and empty lists.
#include "game/customers/CharactersConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

TEST_F(CharactersConfigTest, NoNameComesBackWithinTheLastFewAndEveryoneStillComes) {
    // Each list with how many levels must pass before a name may return: three with five
    // customers, fewer when the list is shorter, so that two always remain to choose from
    // (two customers simply alternate).
    struct Case {
        std::vector<CharactersConfig::Template> list;
        size_t gap;
    };
    const Case cases[] = {
        {{Customer("a", "A"), Customer("b", "B"), Customer("c", "C"), Customer("d", "D"), Customer("e", "E")},
         3},
        {{Customer("a", "A"), Customer("b", "B"), Customer("c", "C"), Customer("d", "D")}, 2},
        {{Customer("a", "A"), Customer("b", "B"), Customer("c", "C")}, 1},
        {{Customer("a", "A"), Customer("b", "B")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.list.size()) + " customers");
        CharactersConfig run;
        run.characters = c.list;
        std::vector<std::string> names;
        for (int i = 0; i < 400; ++i) names.push_back(run.GetCharacter(false)->CharName());
        for (size_t i = 1; i < names.size(); ++i)
            for (size_t back = 1; back <= c.gap && back <= i; ++back)
                ASSERT_NE(names[i], names[i - back]) << "level " << i << " repeats level " << i - back;
        for (const auto& customer : c.list)
            EXPECT_NE(std::count(names.begin(), names.end(), customer->charName), 0) << customer->charName;
    }
    // Names, not ids, keep customers apart (one memory for regular and VIP customers).
    CharactersConfig twins;
    twins.characters = {Customer("a", "Sam"), Customer("b", "Sam")};
    twins.firstTime = false;
    twins.spawnedChar = "Sam";
    EXPECT_EQ(twins.GetCharacter(false)->CharName(), "Sam") << "every customer is recent: one still comes";

    CharactersConfig single;
    single.characters = {Customer("solo", "Solo")};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(single.GetCharacter(false)->Id(), "solo");
}

TEST_F(CharactersConfigTest, LookupByIdKnowsOnlyRegularCustomers) {
    // Through a const view: on a mutable config a literal id could also read as GetCharacter(bool).
    const CharactersConfig& lookup = config;
    ASSERT_NE(lookup.GetCharacter("priya"), nullptr);
    EXPECT_EQ(lookup.GetCharacter("priya")->TattoosCount(), 2);
    EXPECT_EQ(lookup.GetCharacter("goldie"), nullptr);
    EXPECT_EQ(config.GetCharacter(std::string("nobody")), nullptr);
    config.characters.pop_back();
    config.Init();
    EXPECT_EQ(lookup.GetCharacter("priya"), nullptr) << "Init starts from an empty dictionary";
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

TEST_F(CharactersConfigTest, PeekNamesTheNextCustomerWithoutMovingTheGameOn) {
    // Five customers so the draw has a real choice; regular and VIP, first-time rule and forced.
    config.characters = {Customer("a", "A"), Customer("b", "B"), Customer("c", "C"), Customer("d", "D"),
                         Customer("e", "E")};
    config.Init();
    for (int i = 0; i < 60; ++i) {
        const bool vip = i % 7 == 3;
        Marketing::forceCharacter = i % 11 == 5;
        Marketing::characterIndex = i % 5;
        const CharacterTemplate* peeked = config.PeekCharacter(vip);
        const bool firstTime = config.firstTime;
        const std::string last = config.spawnedChar;
        const uint32_t before = engine::RandomGenerator(engine::Random::Shared()).NextUInt();
        // Peeking again changes nothing: neither the memory of who came nor the shared generator.
        EXPECT_EQ(config.PeekCharacter(vip), peeked);
        EXPECT_EQ(config.firstTime, firstTime);
        EXPECT_EQ(config.spawnedChar, last);
        EXPECT_EQ(engine::RandomGenerator(engine::Random::Shared()).NextUInt(), before);
        ASSERT_EQ(config.GetCharacter(vip), peeked) << "draw " << i;
    }
}
