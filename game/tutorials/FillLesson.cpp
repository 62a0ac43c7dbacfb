/*
 * Counts a design's pixels by selector colour and picks the colour with the largest count.
 * FillColour filters the pixels and SelectorIndex matches those that are left; a pixel near no
 * selector colour adds to no count.
 */
#include "game/tutorials/FillLesson.h"

#include <array>
#include <cstdlib>

#include "engine/resources/Texture2D.h"
#include "game/drawing/DrawViewController.h"

namespace FillLesson {

namespace {

// The checker's tolerance: 0.1 of the full range per channel.
constexpr int kTolerance = 25;

std::optional<size_t> SelectorIndex(engine::Color32 c) {
    for (size_t i = 0; i < DrawViewController::kColours.size(); ++i) {
        const engine::Color32 p = DrawViewController::kColours[i];
        // The limit is inclusive on each channel: a selector red of 100 accepts 75 to 125. Where
        // two colours are in reach, the lower index wins.
        if (std::abs(c.r - p.r) <= kTolerance && std::abs(c.g - p.g) <= kTolerance &&
            std::abs(c.b - p.b) <= kTolerance)
            return i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<size_t> FillColour(const engine::Texture2D& tattoo, const engine::Texture2D& outline) {
    if (tattoo.width() != outline.width() || tattoo.height() != outline.height()) return std::nullopt;
    const auto design = tattoo.Pixels();
    const auto lines = outline.Pixels();
    std::array<size_t, DrawViewController::kColours.size()> counts{};
    for (size_t i = 0; i < design.size(); ++i) {
        if (design[i].a < 230 || lines[i].a > 0) continue;
        if (const auto index = SelectorIndex(design[i])) ++counts[*index];
    }
    size_t best = 0;
    // Strictly greater, so a tie keeps the lower index: counts of 5, 9, 9 give 1.
    for (size_t i = 1; i < counts.size(); ++i)
        if (counts[i] > counts[best]) best = i;
    if (counts[best] == 0) return std::nullopt;
    return best;
}

}  // namespace FillLesson
