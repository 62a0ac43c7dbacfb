#pragma once
// What the gallery shows beside a finished tattoo: who wore it, the design, the stars and the day.
// The notes travel inside the saved picture itself (PNG text chunks), so they move into the
// customer folder with the picture in the same rename and can never point at the wrong one.
// Pictures saved before the notes existed carry none: every field is then empty.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/resources/Png.h"

struct TattooNotes {
    std::string customer;          // the customer's display name
    std::string design;            // the design's name (the identity of a design)
    std::optional<int32_t> stars;  // 0..3, earned by the drawing itself
    std::string date;              // the local day it was finished, "YYYY-MM-DD"

    friend bool operator==(const TattooNotes&, const TattooNotes&) = default;

    // The picture's text chunks, and back. Values are kept printable ASCII: any other byte is
    // written as %XX, so a name in any script survives the chunk's Latin-1 rule. Unknown keywords
    // are ignored; stars outside 0..3 or a date not of the form read as missing.
    [[nodiscard]] engine::PngText ToPngText() const;
    [[nodiscard]] static TattooNotes FromPngText(const engine::PngText& text);

    // The local day of `when`, "YYYY-MM-DD".
    [[nodiscard]] static std::string DateOf(std::chrono::system_clock::time_point when);
};
