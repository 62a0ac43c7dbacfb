#pragma once
// Random picks from lists, sequences, dictionaries and enumerations, and an in-place shuffle.
//
// Generators: the picks from lists, sequences and enumerations draw from the engine's shared
// generator (engine::Random), so a seeded run repeats them. Shuffle, RandomKey and RandomValue
// make a fresh generator per call (engine::Random::NewGenerator, itself seeded from the shared
// one, so they repeat under a seed too).
//
// Errors: picking from an empty list or dictionary is a caller's mistake that every caller guards
// against, so it throws std::out_of_range with a fixed message instead of returning a default. The
// game never lets an exception cross the frame loop; these throws are for misuse found in tests.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace VeskLibrary {

// The members of an enumeration. C++ cannot list an enum's members, so an enum that is picked
// from at random names them once, next to its definition:
//
//   template <> struct VeskLibrary::EnumMembers<EmojiType> {
//       static constexpr std::array values{EmojiType::Love, EmojiType::Like, EmojiType::Annoyed,
//       EmojiType::Mad};
//   };
//
// There is no primary definition: picking from an enum without one does not compile.
template <class E>
struct EnumMembers;

template <class E>
concept ListedEnum = std::is_enum_v<E> && requires {
    { std::size(EnumMembers<E>::values) } -> std::convertible_to<size_t>;
};

// A list that can be indexed and counted in constant time (std::vector, std::array, std::deque...).
template <class L>
concept IndexableList = std::ranges::random_access_range<L> && std::ranges::sized_range<L>;

// A dictionary: a range of key/value pairs (std::map, std::unordered_map...).
template <class D>
concept Dictionary = std::ranges::forward_range<D> && requires(std::ranges::range_reference_t<D> entry) {
    entry.first;
    entry.second;
};

class Collections {
  public:
    Collections() = delete;

    // The element at a uniformly drawn index. Throws std::out_of_range
    // ("Cannot select a random item from an empty list") on an empty list.
    template <IndexableList L>
    static decltype(auto) RandomItem(L& list) {
        const auto count = std::ranges::size(list);
        if (count == 0) throw std::out_of_range("Cannot select a random item from an empty list");
        const auto index = engine::Random::Range(0, ClampCount(count));
        return std::ranges::begin(list)[index];
    }

    // Any sequence that can be walked twice (a filtered view, a list, a set): counts it, draws a
    // position, walks to it and returns a copy of the element there. Throws std::out_of_range on an
    // empty sequence (no message of its own: it is the positional lookup that fails).
    template <std::ranges::forward_range R>
    requires(!(std::is_lvalue_reference_v<R> && IndexableList<std::remove_reference_t<R>>)) static std::
        ranges::range_value_t<R> RandomItem(R&& sequence) {
        const auto count = std::ranges::distance(sequence);
        const int32_t index = engine::Random::Range(0, ClampCount(count));
        return ElementAt(sequence, index);
    }

    // A uniformly drawn member of the value's enumeration; the value only names the type.
    template <ListedEnum E>
    static E RandomItem(E /*value*/) {
        constexpr auto& values = EnumMembers<E>::values;
        static_assert(std::size(values) > 0, "EnumMembers lists no member");
        return values[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(std::size(values))))];
    }

    // Fisher-Yates from the back, through the list's indexer. Lists of 0 or 1 elements stay as they are.
    template <IndexableList L>
    static void Shuffle(L& list) {
        engine::RandomGenerator rng = engine::Random::NewGenerator();
        int32_t n = ClampCount(std::ranges::size(list));
        auto first = std::ranges::begin(list);
        while (n > 1) {
            const int32_t k = rng.Range(0, n);
            --n;
            using std::swap;
            swap(first[k], first[n]);
        }
    }

    // Removes the element at a uniformly drawn index and returns it. Throws std::out_of_range
    // ("Cannot remove a random item from an empty list") on an empty list.
    template <class L>
    requires IndexableList<L> && requires(L& l) { l.erase(l.begin()); }
    static std::ranges::range_value_t<L> RemoveRandom(L& list) {
        if (std::ranges::empty(list))
            throw std::out_of_range("Cannot remove a random item from an empty list");
        const int32_t index = engine::Random::Range(0, ClampCount(std::ranges::size(list)));
        auto position = list.begin() + index;
        std::ranges::range_value_t<L> item = std::move(*position);
        list.erase(position);
        return item;
    }

    // A uniformly chosen element of `items` that `usedItems` does not hold (by ==), from the shared
    // generator. Throws std::out_of_range when every item is used.
    template <std::ranges::forward_range Items, std::ranges::input_range Used>
    requires std::is_lvalue_reference_v<std::ranges::range_reference_t<const Items>>
    static std::ranges::range_value_t<Items> GetUniqueItemFromList(const Items& items,
                                                                   const Used& usedItems) {
        std::vector<const std::ranges::range_value_t<Items>*> unused;
        for (const auto& item : items)
            if (std::ranges::find(usedItems, item) == std::ranges::end(usedItems)) unused.push_back(&item);
        const int32_t index = engine::Random::Range(0, ClampCount(unused.size()));
        if (unused.empty()) throw std::out_of_range("Index was out of range of the sequence");
        return *unused[static_cast<size_t>(index)];
    }

    // A key drawn uniformly, in the dictionary's own order, from a generator made for this call.
    // Throws std::out_of_range ("Cannot select a random key from an empty dictionary") when empty.
    template <Dictionary D>
    static auto RandomKey(const D& dictionary) {
        if (std::ranges::empty(dictionary))
            throw std::out_of_range("Cannot select a random key from an empty dictionary");
        using Key = std::remove_cvref_t<decltype(std::ranges::begin(dictionary)->first)>;
        std::vector<Key> keys;
        for (const auto& entry : dictionary) keys.push_back(entry.first);
        engine::RandomGenerator rng = engine::Random::NewGenerator();
        return keys[static_cast<size_t>(rng.Range(0, ClampCount(keys.size())))];
    }

    // The same over the values; "Cannot select a random value from an empty dictionary" when empty.
    template <Dictionary D>
    static auto RandomValue(const D& dictionary) {
        if (std::ranges::empty(dictionary))
            throw std::out_of_range("Cannot select a random value from an empty dictionary");
        using Value = std::remove_cvref_t<decltype(std::ranges::begin(dictionary)->second)>;
        std::vector<Value> values;
        for (const auto& entry : dictionary) values.push_back(entry.second);
        engine::RandomGenerator rng = engine::Random::NewGenerator();
        return values[static_cast<size_t>(rng.Range(0, ClampCount(values.size())))];
    }

  private:
    // The shared generator draws 32-bit indices; no list in the game comes near that.
    template <class N>
    static int32_t ClampCount(N count) {
        using Wide = std::common_type_t<N, int64_t>;
        return static_cast<int32_t>(std::min<Wide>(static_cast<Wide>(count), INT32_MAX));
    }

    template <class R>
    static std::ranges::range_value_t<R> ElementAt(R& sequence, int32_t index) {
        auto it = std::ranges::begin(sequence);
        const auto end = std::ranges::end(sequence);
        for (int32_t i = 0; i < index && it != end; ++i) ++it;
        if (it == end) throw std::out_of_range("Index was out of range of the sequence");
        return *it;
    }
};

}  // namespace VeskLibrary
