#pragma once
// Small shared helpers: a random enum member, a weighted random choice and coloured log lines.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/library/Collections.h"

namespace engine {
class Object;
}

namespace VeskLibrary {

// An item with its weight for Vesk::GetWeightedElement. Weights are not validated: zero is
// allowed and never chosen; negative weights are the author's mistake and are not guarded.
template <class T>
struct WeightedElement {
    T obj{};
    int32_t weight = 0;
};

class Vesk {
  public:
    Vesk() = delete;

    // A uniformly drawn member of T (see EnumMembers in Collections.h), from the shared generator.
    template <ListedEnum T>
    static T GetRandomEnumOfType() {
        return Collections::RandomItem(T{});
    }

    // One element, chosen with probability weight / total, or nothing (empty sequence, or every
    // weight zero). The sequence is walked twice and must give the same elements both times.
    //
    // The draw: `selected` is uniform in 1..total, both ends included, and the first element whose
    // running sum of weights reaches `selected` wins. That inclusive upper end is a deliberate
    // choice: with an exclusive one the last unit of weight could never be drawn, so a last
    // element of weight 1 would never be chosen while any element before it had weight. A total
    // beyond the 32-bit draw is capped there (no authored list comes near it).
    template <std::ranges::forward_range R, class T = decltype(std::ranges::range_value_t<R>::obj)>
    requires std::same_as<std::ranges::range_value_t<R>, WeightedElement<T>>
    static std::optional<WeightedElement<T>> GetWeightedElement(R&& elements) {
        int64_t total = 0;
        for (const auto& element : elements) total += element.weight;
        const int64_t top = std::min<int64_t>(total, INT32_MAX - 1);
        const int32_t selected = engine::Random::Range(1, static_cast<int32_t>(top) + 1);
        int64_t search = 0;
        for (const auto& element : elements) {
            search += element.weight;
            if (search >= selected) return element;
        }
        return std::nullopt;
    }

    // The message wrapped in a colour tag, "<color=#RRGGBB>message</color>": each channel times
    // 255, truncated and kept in one byte (so values past 1 wrap, as a byte does); alpha is ignored.
    [[nodiscard]] static std::string ColorTag(std::string_view message, const engine::Color& color);

    // Writes ColorTag(message, color) as one ordinary log line. The engine's log has no link to a
    // scene object, so a `highlight` object (may be null) is named in the entry's stack-trace text.
    static void Log(std::string_view message, const engine::Color& color = engine::Color::White(),
                    const engine::Object* highlight = nullptr);

    // The object of the top-most UI raycast target under the current pointer position (the
    // event system's order, cast now), or null over no UI.
    [[nodiscard]] static engine::Object* GetUIObjectUnderPointer();
    // True when GetUIObjectUnderPointer finds an object.
    [[nodiscard]] static bool IsPointerOverUIObject();
};

}  // namespace VeskLibrary
