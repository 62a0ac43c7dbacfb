#pragma once
// The rich-text tags the game's texts carry, split into runs of one style.
//
// Understood: <color=#RRGGBB> and <color=#RRGGBBAA> (also quoted, and the names black, blue,
// green, grey, orange, purple, red, white, yellow) closed by </color>; <b>...</b>. Stripped
// without effect: <i>, <u>, <size=...>, <link=...> and their closing tags. Anything else that
// looks like a tag stays as text, so a stray "<" shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichSpan {
    std::string text;
    bool hasColor = false;  // false: the text's own colour
    Color32 color{};
    bool bold = false;

    friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

// Adjacent text of one style forms one span; empty spans are left out.
[[nodiscard]] std::vector<RichSpan> ParseRichText(std::string_view text, bool bold = false);
// The visible text only.
[[nodiscard]] std::string StripRichText(std::string_view text);

}  // namespace engine
