// Random picks, the shuffle and the weighted choice: the edges callers rely on.
#include "game/library/Collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/library/Vesk.h"

namespace {

using VeskLibrary::Collections;
using VeskLibrary::Vesk;
using VeskLibrary::WeightedElement;

// Random picks, shuffles and weighted draws are repeated many times and their counts compared with
// the expected share, next to exact checks for empty, single and used-up input. The fixture seeds
// the shared random generator before each test, so the counts repeat from run to run and the
// tolerances cannot fail by chance. The three-member enum is registered with the library through a
// specialisation so that its members can be drawn like list elements.
enum class Mood { Calm, Happy, Grumpy };

}  // namespace

// A specialisation must be declared in a namespace enclosing the template, which is why the
// unnamed namespace is closed above and reopened below. The array supplies the members that can be
// drawn, so a new enum member has to be added here as well.
template <>
struct VeskLibrary::EnumMembers<Mood> {
    static constexpr std::array values{Mood::Calm, Mood::Happy, Mood::Grumpy};
};

namespace {

// The tolerances below scale with this: a third is 1333 give or take 400, a half 2000 give or take
// 200, a quarter 1000 give or take 160.
constexpr int kTrials = 4000;

// Fails when the call returns normally and when the text differs. An exception of another type is
// not caught here and fails the test by escaping it.
template <class F>
void ExpectThrowsWithMessage(F&& f, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "expected std::out_of_range \"" << message << "\"";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(e.what(), message);
    }
}

class CollectionsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Random::InitState(20240601); }
};

TEST_F(CollectionsTest, RandomItemOnOneElementAndOnEmptyLists) {
    std::vector<std::string> one{"only"};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Collections::RandomItem(one), "only");

    std::vector<int> empty;
    ExpectThrowsWithMessage([&] { (void)Collections::RandomItem(empty); },
                            "Cannot select a random item from an empty list");
    ExpectThrowsWithMessage([&] { (void)Collections::RemoveRandom(empty); },
                            "Cannot remove a random item from an empty list");
    const std::map<std::string, int> none;
    ExpectThrowsWithMessage([&] { (void)Collections::RandomKey(none); },
                            "Cannot select a random key from an empty dictionary");
    ExpectThrowsWithMessage([&] { (void)Collections::RandomValue(none); },
                            "Cannot select a random value from an empty dictionary");
    // The sequence form has no message of its own, but still fails rather than reading past the end.
    EXPECT_THROW((void)Collections::RandomItem(std::list<int>{}), std::out_of_range);
}

TEST_F(CollectionsTest, RandomItemReachesEveryElementOfListsSequencesAndEnums) {
    std::vector<int> list{10, 20, 30};
    const std::list<int> sequence{1, 2, 3};
    std::map<int, int> listHits, sequenceHits;
    std::map<Mood, int> enumHits;
    for (int i = 0; i < kTrials; ++i) {
        ++listHits[Collections::RandomItem(list)];
        ++sequenceHits[Collections::RandomItem(sequence)];
        // The argument only tells the call which enum to use. With the line below, the enum gets
        // two draws per round, 8000 in all, and both forms share one tally.
        ++enumHits[Collections::RandomItem(Mood::Calm)];
        ++enumHits[Vesk::GetRandomEnumOfType<Mood>()];
    }
    for (const auto* hits : {&listHits, &sequenceHits}) {
        ASSERT_EQ(hits->size(), 3u);
        for (const auto& [item, count] : *hits) EXPECT_NEAR(count, kTrials / 3, kTrials / 10) << item;
    }
    ASSERT_EQ(enumHits.size(), 3u) << "every member drawn, not just the one passed in";
    // The list form hands back the element itself, so callers can change it in place.
    Collections::RandomItem(list) = 0;
    EXPECT_EQ(std::count(list.begin(), list.end(), 0), 1);
}

TEST_F(CollectionsTest, ShuffleOfTwoSwapsAboutHalfTheTimeAndKeepsBoth) {
    int swapped = 0;
    for (int i = 0; i < kTrials; ++i) {
        std::vector<char> pair{'a', 'b'};
        Collections::Shuffle(pair);
        ASSERT_TRUE((pair == std::vector<char>{'a', 'b'}) || (pair == std::vector<char>{'b', 'a'}));
        // Adds 1 when b has moved to the front, that is, when the pair was swapped.
        swapped += pair[0] == 'b';
    }
    EXPECT_NEAR(swapped, kTrials / 2, kTrials / 20);

    std::vector<int> big(50);
    for (int i = 0; i < 50; ++i) big[i] = i;
    Collections::Shuffle(big);
    // Sorting a copy and comparing it with 0 to 49 shows that the shuffle neither lost nor doubled
    // an element, whatever order it produced.
    std::vector<int> sorted = big;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[i], i);
    std::vector<int> tiny{7};
    Collections::Shuffle(tiny);
    EXPECT_EQ(tiny, std::vector<int>{7});
}

TEST_F(CollectionsTest, ShuffleRepeatsUnderTheSameSeed) {
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8}, second = first;
    engine::Random::InitState(7);
    Collections::Shuffle(first);
    // Both shuffles must start from the same generator state; without this second seeding the next
    // one would continue where the first left off.
    engine::Random::InitState(7);
    Collections::Shuffle(second);
    EXPECT_EQ(first, second);
}

TEST_F(CollectionsTest, RemoveRandomTakesTheElementOut) {
    std::vector<std::string> items{"a", "b", "c"};
    std::vector<std::string> taken;
    while (!items.empty()) taken.push_back(Collections::RemoveRandom(items));
    // The removal order is random, so it is sorted away. The loop above ends only because each
    // call shortens the list by what it returns.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CollectionsTest, GetUniqueItemFromListPicksOnlyUnusedItems) {
    const std::vector<std::string> items{"a", "b", "c"};
    const std::vector<std::string> used{"a", "c"};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Collections::GetUniqueItemFromList(items, used), "b");
    // With every item used there is nothing left to pick, and the call throws instead of repeating
    // one.
    EXPECT_THROW((void)Collections::GetUniqueItemFromList(items, items), std::out_of_range);
}

TEST_F(CollectionsTest, RandomKeyAndValueComeFromTheDictionary) {
    const std::map<std::string, int> prices{{"ink", 5}, {"gun", 50}};
    std::map<std::string, int> keys;
    std::map<int, int> values;
    for (int i = 0; i < 400; ++i) {
        ++keys[Collections::RandomKey(prices)];
        ++values[Collections::RandomValue(prices)];
    }
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_TRUE(values.count(5) && values.count(50));
}

TEST_F(CollectionsTest, WeightedElementFollowsTheWeights) {
    const std::vector<WeightedElement<char>> none;
    EXPECT_FALSE(Vesk::GetWeightedElement(none).has_value());
    const std::vector<WeightedElement<char>> zeros{{'x', 0}, {'y', 0}};
    EXPECT_FALSE(Vesk::GetWeightedElement(zeros).has_value()) << "all weights zero: nothing";

    const std::vector<WeightedElement<char>> middle{{'a', 0}, {'b', 3}, {'c', 0}};
    // Zero weights on both sides test both ends of the draw: neither the lowest nor the highest
    // value may land on a or c.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Vesk::GetWeightedElement(middle)->obj, 'b');

    // The draw runs up to the total inclusive, so the last unit of weight is reachable: a last
    // element of weight 1 after one of weight 3 wins about a quarter of the time.
    const std::vector<WeightedElement<char>> tail{{'a', 3}, {'z', 1}};
    int lastWins = 0;
    for (int i = 0; i < kTrials; ++i) lastWins += Vesk::GetWeightedElement(tail)->obj == 'z';
    EXPECT_NEAR(lastWins, kTrials / 4, kTrials / 25);
}

}  // namespace
