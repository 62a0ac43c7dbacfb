/*
 * Follows text from tag parsing through measuring and wrapping to drawn pixels. Parsing is checked
 * on spans alone; the cases with a real font mostly compare sizes with each other, since exact
 * glyph widths depend on the font found. Drawing cases install an overlay painter, render one
 * frame offscreen and read the picture back, in that order, because the painter's text is only in
 * the picture after a render. One case names a font file that does not exist to bring in the
 * bitmap font.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/FontLocator.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using namespace render_testing;

TEST(RichText, SplitsStylesAndKeepsWhatIsNotATag) {
    struct Case {
        const char* text;
        std::vector<RichSpan> spans;
    };
    const Color32 gold{255, 200, 61, 255};
    // Each expected span is its text, whether a tag set a colour, that colour, and bold. Colours
    // nest: closing the red one returns to green, not to the default. Six hex digits give alpha
    // 255, eight bring their own (80 is 128). Link, italic and underline tags vanish and the text
    // around them joins into one span, while a colour that cannot be read, such as #12, stays as
    // text together with its closing tag. Tags around nothing yield no span.
    const Case cases[] = {
        {"plain", {{"plain", false, {}, false}}},
        {"a<color=#ffc83d>gold</color>b",
         {{"a", false, {}, false}, {"gold", true, gold, false}, {"b", false, {}, false}}},
        {"<color=#FFC83D80>x</color>", {{"x", true, {255, 200, 61, 128}, false}}},
        {"<color=\"red\">r", {{"r", true, {255, 0, 0, 255}, false}}},
        {"<b>big</b> small", {{"big", false, {}, true}, {" small", false, {}, false}}},
        {"<color=#00ff00>g<color=#ff0000>r</color>g</color>",
         {{"g", true, {0, 255, 0, 255}, false},
          {"r", true, {255, 0, 0, 255}, false},
          {"g", true, {0, 255, 0, 255}, false}}},
        {"<link=\"https://x.y\">terms</link> <i>and</i> <u>so</u>", {{"terms and so", false, {}, false}}},
        {"3 < 4 and <color=#12>bad</color>", {{"3 < 4 and <color=#12>bad", false, {}, false}}},
        {"<b></b>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text), c.spans) << c.text;
    EXPECT_EQ(StripRichText("Tap <color=#ffffff>here</color>!"), "Tap here!");
}

class TextTest : public EngineTest {};

TEST_F(TextTest, MeasuresWithTheFoundFont) {
    ASSERT_TRUE(FindDefaultFonts()) << "fonts-dejavu-core is part of the build's packages";
    auto renderer = Renderer::CreateOffscreen();
    // The comparisons below need letters of different widths. The bitmap font measures in equal
    // cells, so going on with it would only produce misleading failures.
    ASSERT_FALSE(renderer->usingFallbackFont());
    const Vector2 narrow = renderer->MeasureText("iiii", 24, false);
    const Vector2 wide = renderer->MeasureText("WWWW", 24, false);
    const Vector2 bold = renderer->MeasureText("WWWW", 24, true);
    const Vector2 large = renderer->MeasureText("WWWW", 48, false);
    EXPECT_GT(narrow.x, 0);
    EXPECT_GT(wide.x, narrow.x * 2);
    EXPECT_GT(bold.x, wide.x);
    // Double the size should give about double the width; the tenth of slack allows for widths
    // that do not scale exactly.
    EXPECT_NEAR(large.x, wide.x * 2, wide.x * 0.1f);
    EXPECT_NEAR(wide.y, 28, 4) << "about one line of a 24 px font";
    EXPECT_EQ(renderer->MeasureText("<color=#ff0000>WW</color>WW", 24, false), wide) << "tags take no room";
    EXPECT_NEAR(renderer->MeasureText("WWWW\nW", 24, false).y, 2 * wide.y, 0.01f);
    // Empty text has no width but keeps the height of one line.
    EXPECT_EQ(renderer->MeasureText("", 24, false), Vector2(0, wide.y));
}

TEST_F(TextTest, WrapsWithinTheWidth) {
    auto renderer = Renderer::CreateOffscreen();
    // Built on the renderer's SDL renderer and declared after it, so it is destroyed first.
    TextRenderer text(renderer->sdlRenderer());
    text.LoadFonts(std::nullopt);
    const std::string sentence = "Ink the <color=#ffc83d>gold</color> star and earn cash from every customer";
    // Layout returns a reference. Nothing reads this one after the next call to Layout, so the
    // test does not depend on how long it stays valid.
    const TextLayout& layout = text.Layout(sentence, 22, false, 200);
    ASSERT_GE(layout.lines.size(), 3u);
    std::string rebuilt;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 200.0f);
        for (size_t i = line.firstRun; i < line.firstRun + line.runCount; ++i) rebuilt += layout.runs[i].text;
        // The bar marks the end of a line, so a bar followed by a space means that the next line
        // starts with one.
        rebuilt += '|';
    }
    EXPECT_EQ(rebuilt.find("| "), std::string::npos)
        << "wrapped lines do not start with a space: " << rebuilt;
    // Found whole, the coloured word has lost its tags and has no line break inside it.
    EXPECT_NE(rebuilt.find("gold"), std::string::npos);

    // A word longer than the width is cut between letters.
    const TextLayout& longWord = text.Layout("Supercalifragilistic", 30, true, 100);
    EXPECT_GE(longWord.lines.size(), 3u);
    for (const TextLine& line : longWord.lines) EXPECT_LE(line.width, 100.0f);
    // Without wrapping only newlines break.
    EXPECT_EQ(text.Layout(sentence, 22, false, 0).lines.size(), 1u);
}

TEST_F(TextTest, MissingFontFallsBackToTheBitmapFont) {
    EXPECT_FALSE(FindFontFile("NoSuchFamilyAnywhere", "NoSuchFamilyAnywhere"))
        << "a match of another family is no match";

    // The capture must exist before the renderer, because the missing font is reported while the
    // renderer is being created.
    testing_support::LogCapture log;
    RendererOptions options;
    options.fonts = FontFiles{"/nonexistent/font.ttf", ""};
    auto renderer = Renderer::CreateOffscreen(540, 960, options);
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->usingFallbackFont());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(log.CountContaining("no usable font"), 1);

    const Vector2 size = renderer->MeasureText("abc", 18, false);
    // At size 18 the 9-pixel cell is doubled, so its width of 6 becomes 12: "abc" measures 36 by
    // 18.
    EXPECT_NEAR(size.x, 3 * 12.0f, 1e-3f) << "cells of 6 x 9 font pixels";
    EXPECT_NEAR(size.y, 18.0f, 1e-3f);

    // On black, pixels the text leaves alone add to neither count below.
    MakeCamera({0, 0, -10}).backgroundColor = Color::Black();
    renderer->SetOverlayPainter([](UiPainter& ui) {
        TextDraw d;
        // The same area is scanned below: x from 100 to 440, y from 400 to 500.
        d.rect = {100, 400, 340, 100};
        // The tag overrides the draw colour for one word, so the picture must hold both red and
        // green.
        d.text = "Hello, <color=#00ff00>world</color>! 123";
        d.fontSize = 36;
        d.color = {1, 0, 0, 1};
        ui.DrawText(d);
    });
    renderer->RenderFrame();
    const Texture2D picture = renderer->ReadPixels();
    SaveForLook(picture, "fallback-font");
    int red = 0, green = 0;
    for (int y = 400; y < 500; ++y)
        for (int x = 100; x < 440; ++x) {
            const Color32 p = picture.GetPixel32(x, y);
            // Each comparison adds 0 or 1. The thresholds accept only clearly red or clearly green
            // pixels, so the test shows that both colours were drawn without fixing the shape of
            // the letters.
            red += p.r > 200 && p.g < 50;
            green += p.g > 200 && p.r < 50;
        }
    EXPECT_GT(red, 300);
    EXPECT_GT(green, 150);
    EXPECT_EQ(log.ErrorCount(), 1) << "drawing does not log again";
}

// Warped labels are drawn character by character: each piece is cut from the run's texture at
// the character's edges and placed by the warp's pose for it.
TEST_F(TextTest, WarpPlacesEachCharacterOnItsOwn) {
    auto renderer = Renderer::CreateOffscreen();
    ASSERT_FALSE(renderer->usingFallbackFont());
    MakeCamera({0, 0, -10}).backgroundColor = Color::Black();
    struct Ink {
        // The bounds start inside out, so the first inked pixel sets all four. With no ink x1
        // stays at -1, which the checks on the flat picture rely on.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    };
    // Ink bounds left and right of x = 270 (the gap between the two characters).
    auto draw = [&](std::shared_ptr<const GlyphWarp> warp) {
        // The painter runs later, inside RenderFrame, so it captures its own copy of the shared
        // pointer, which keeps the warp alive.
        renderer->SetOverlayPainter([warp](UiPainter& ui) {
            TextDraw d;
            // The middle of this rectangle is 170 + 100 = 270, the column that divides the two
            // characters below.
            d.rect = {170, 400, 200, 100};
            d.text = "I  I";
            d.fontSize = 60;
            d.warp = warp;
            ui.DrawText(d);
        });
        renderer->RenderFrame();
        const Texture2D picture = renderer->ReadPixels();
        std::array<Ink, 2> ink;
        // The scan reaches well above and below the text's rectangle, so lifted and turned pieces
        // are still caught whole.
        for (int y = 200; y < 700; ++y)
            for (int x = 100; x < 440; ++x) {
                // Pixels under half brightness do not count, so faint edges do not widen the
                // bounds.
                if (picture.GetPixel32(x, y).r < 128) continue;
                Ink& i = ink[x < 270 ? 0 : 1];
                i.x0 = std::min(i.x0, x), i.x1 = std::max(i.x1, x);
                i.y0 = std::min(i.y0, y), i.y1 = std::max(i.y1, y);
            }
        return ink;
    };
    auto posed = [](std::vector<GlyphPose> wanted) {
        return std::make_shared<const GlyphWarp>(
            [wanted](std::span<const GlyphBox> boxes, float, float, std::span<GlyphPose> poses) {
                // wanted holds two poses, so the count is checked before poses are copied from it
                // by index.
                ASSERT_EQ(boxes.size(), 2u) << "blanks get no piece";
                EXPECT_LT(boxes[0].right, boxes[1].left);
                for (size_t i = 0; i < poses.size(); ++i) poses[i] = wanted[i];
            });
    };
    const auto flat = draw(nullptr);
    ASSERT_GT(flat[0].x1, 0);
    ASSERT_GT(flat[1].x1, 0);
    // An empty pose means no shift and no turn, so this draws through the warp yet must match the
    // flat picture.
    const auto still = draw(posed({{}, {}}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(still[i].x0, flat[i].x0, 1) << "unposed pieces sit where the run would";
        EXPECT_NEAR(still[i].y0, flat[i].y0, 1);
        EXPECT_NEAR(still[i].y1, flat[i].y1, 1);
    }
    const auto lifted = draw(posed({{}, {{0, 40}, 0}}));
    EXPECT_NEAR(lifted[0].y0, flat[0].y0, 1) << "the first character stays";
    EXPECT_NEAR(lifted[1].y0, flat[1].y0 + 40, 1) << "only the second one rises";
    const auto turned = draw(posed({{{0, 0}, 90}, {}}));
    // After a quarter turn width and height change places, so the turned piece is compared with
    // these two swapped.
    const int tallness = flat[0].y1 - flat[0].y0, wideness = flat[0].x1 - flat[0].x0;
    EXPECT_NEAR(turned[0].x1 - turned[0].x0, tallness, 2) << "a quarter turn lays the I on its side";
    EXPECT_NEAR(turned[0].y1 - turned[0].y0, wideness, 2);
    // The piece turns about the middle of its baseline and its top swings left, so nothing reaches
    // far past that middle. A stem from 200 to 208 may end at 200 + 4 + 1 = 205, the last 1 being
    // slack for rounding.
    EXPECT_LE(turned[0].x1, flat[0].x0 + wideness / 2 + 1)
        << "counter-clockwise about its baseline: it falls left";
}

}  // namespace
}  // namespace engine
