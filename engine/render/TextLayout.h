#pragma once
// Rich-text layout without a font: spans are cut into words, spaces and line breaks, broken into
// lines greedily, and each line's consecutive pieces of one span become one run. The renderer lays
// its text out with it, and whatever must hit-test text as drawn (links in a label) uses the same
// function with the renderer's measures, so both agree on every line break.
//
// Breaking: a word that touches the next one across a style change wraps with it; the spaces at
// a wrapped line's start and at every line's end go; a word longer than a whole line is split
// between code points.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RichText.h"

namespace engine {

struct TextRun {
    std::string text;
    float x = 0;      // from the line's left edge, reference pixels
    float width = 0;  // reference pixels
    bool hasColor = false;
    Color32 color{};
    bool bold = false;
    size_t span = 0;  // index of the span it comes from
};

struct TextLine {
    float width = 0;
    size_t firstRun = 0, runCount = 0;
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float width = 0;  // of the widest line
    [[nodiscard]] float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// Width in reference pixels of a piece of plain text (no tags) in the span's weight.
using TextWidth = std::function<float(std::string_view text, bool bold)>;

// Lays `spans` out into `out` (runs, lines and width; lineHeight is the caller's). wrapWidth <= 0:
// no wrapping.
void LayOutText(std::span<const RichSpan> spans, float wrapWidth, const TextWidth& width, TextLayout& out);

}  // namespace engine
