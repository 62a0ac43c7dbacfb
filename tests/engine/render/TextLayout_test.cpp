// Line breaking of rich text, measured with a stand-in font of 10 pixels per character.
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LayOutText;
using engine::RichSpan;
using engine::TextLayout;

// Width comes from the length alone, so each expected break can be worked out by hand: "read the"
// is 8 characters, 80 pixels, and just fits a wrap of 80. Bold is ignored, so a style change moves
// no break.
float TenPerCharacter(std::string_view text, bool /*bold*/) {
    return 10.0f * static_cast<float>(text.size());
}

RichSpan Span(std::string text, bool bold = false) {
    RichSpan span;
    span.text = std::move(text);
    span.bold = bold;
    return span;
}

// Each line's text, runs joined.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
        std::string text;
        // The runs of a line lie next to each other in layout.runs, so firstRun and runCount are
        // enough to rebuild it.
        for (size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) text += layout.runs[r].text;
        lines.push_back(text);
    }
    return lines;
}

TEST(TextLayout, BreaksLinesAsTheRendererDrawsThem) {
    struct Case {
        const char* name;
        std::vector<RichSpan> spans;
        float wrap;
        std::vector<std::string> lines;
    };
    // A wrap of 0 means no width limit. At 50 pixels a line holds 5 letters, so the 12 of
    // "unbelievable" split 5, 5, 2. In the last case "see our terms" would need 130 of 100 pixels,
    // and the full stop moves down with its word although it belongs to another span.
    const Case cases[] = {
        {"no wrap", {Span("read the terms")}, 0, {"read the terms"}},
        {"wraps between words, spaces at the break go",
         {Span("read the   terms")},
         80,
         {"read the", "terms"}},
        {"a line break keeps leading spaces", {Span("one\n  two")}, 0, {"one", "  two"}},
        {"a word longer than a line is split", {Span("unbelievable")}, 50, {"unbel", "ievab", "le"}},
        {"words touching across a style change wrap together",
         {Span("see our "), Span("terms", true), Span(".")},
         100,
         {"see our", "terms."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout;
        LayOutText(c.spans, c.wrap, TenPerCharacter, layout);
        EXPECT_EQ(Lines(layout), c.lines);
    }
}

TEST(TextLayout, RunsKeepTheirSpanAndPlace) {
    const std::vector<RichSpan> spans{Span("see "), Span("terms", true), Span(" now")};
    TextLayout layout;
    LayOutText(spans, 0, TenPerCharacter, layout);
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[1].text, "terms");
    // The span number is an index into the input list.
    EXPECT_EQ(layout.runs[1].span, 1u);
    EXPECT_TRUE(layout.runs[1].bold);
    // "see " puts 4 characters before this run, hence 40. The whole line has 4 + 5 + 4 = 13
    // characters, hence the layout width of 130.
    EXPECT_FLOAT_EQ(layout.runs[1].x, 40);
    EXPECT_FLOAT_EQ(layout.runs[1].width, 50);
    EXPECT_FLOAT_EQ(layout.width, 130);
}

}  // namespace
