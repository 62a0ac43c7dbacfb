// The player's text size: a label grows by it only as far as its box allows, and never ends up
// smaller than it would be at 100 %.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

// Half the font size per character, one font size per line; wrapped text breaks anywhere.
class WrappingPainter : public ui_test::RecordingPainter {
  public:
    engine::Vector2 MeasureWrappedText(const std::string& text, float fontSize, bool bold,
                                       float wrapWidth) override {
        const engine::Vector2 line = MeasureText(text, fontSize, bold);
        if (wrapWidth <= 0 || line.x <= wrapWidth) return line;
        return {wrapWidth, std::ceil(line.x / wrapWidth) * fontSize};
    }
};

struct ScaleCase {
    const char* name;
    std::string text;
    bool wrap;
    float fontSize, boxWidth, boxHeight, textScale;
    float lowest, highest;  // the fitted size lies in [lowest, highest]
};

const ScaleCase kCases[] = {
    {"unscaled stays exactly its size", "abcd", false, 20, 200, 60, 1.0f, 20, 20},
    {"room to grow: the full factor", "abcd", false, 20, 200, 60, 1.5f, 30, 30},
    {"the box's height stops the growth", "abcd", false, 20, 200, 25, 1.5f, 24.5f, 25},
    {"the box's width stops a single line", "abcdefghij", false, 20, 120, 60, 1.5f, 23.5f, 24},
    {"a label too wide already shrinks as before", "abcdefghijklmnopqrst", false, 20, 150, 60, 1.5f, 15, 15},
    {"a wrapped label grows while its lines fit", "abcdefghijklmnopqrst", true, 10, 100, 40, 1.5f, 15, 15},
    {"a wrapped label stops where its lines would not", "abcdefghijklmnopqrst", true, 10, 100, 12, 1.5f, 10,
     12},
    {"a wrapped label too tall already keeps its size", "abcdefghijklmnopqrst", true, 10, 100, 5, 1.5f, 10,
     10},
};

TEST(TextScale, LabelsGrowWithinTheirBoxesAndNeverShrinkBelowTheirSize) {
    WrappingPainter painter;
    for (const ScaleCase& c : kCases) {
        engine::ui::Text::textScale = c.textScale;
        engine::ui::Text text;
        text.text = c.text;
        text.wrap = c.wrap;
        text.fontSize = c.fontSize;
        const float fitted = text.FittedFontSize(painter, c.boxWidth, 1, c.boxHeight);
        EXPECT_GE(fitted, c.lowest) << c.name;
        EXPECT_LE(fitted, c.highest) << c.name;
    }
    engine::ui::Text::textScale = 1;
}

}  // namespace
