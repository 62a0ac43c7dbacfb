// Tappable links in rich text: the display text the painter gets, and the hit test under single
// lines, wrapping, alignment and scale, with a fixed-width measurer (10 px a character, 20 px a
// line at any size; trailing spaces do not count, as with the renderer's).
#include "game/services/LinkHandlerForTextWithURLClickability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Object;
using engine::Vector2;
using Links = LinkHandlerForTextWithURLClickability;

// Visible: "Read the terms or ask us." -> "terms" at x 90..140, " or " 140..180, "ask us" 180..240.
const char* const kMarkup =
    "Read the <link=\"https://parlour.example/terms\">terms</link> or <link=help>ask us</link>.";

class LinkHandlerTest : public ui_test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Like the renderer's, it measures a whole label: trailing spaces do not count.
        Links::measurer = [](const std::string& text, float, bool) {
            const size_t end = text.find_last_not_of(' ');
            return Vector2(end == std::string::npos ? 0.0f : 10.0f * static_cast<float>(end + 1), 20.0f);
        };
        Links::ClickedOnLink.AddListener([this](const std::string& text) { clicked.push_back(text); });
        engine::Platform::SetUrlOpener([](const std::string&) { return true; });
        canvas = &MakeCanvas();
    }
    void TearDown() override {
        Links::ResetStatics();
        engine::Platform::Reset();
        UiTest::TearDown();
    }
    // A label whose rectangle is (100, 500) + `size`, holding kMarkup.
    Links& MakeLabel(Vector2 size, engine::TextAlign align = engine::TextAlign::Left,
                     engine::TextVAlign valign = engine::TextVAlign::Top) {
        Object& node = MakeRect(*canvas, "Label", {100, 500, size.x, size.y});
        auto& text = node.AddComponent<engine::ui::Text>();
        text.fontSize = 20;
        text.alignment = align;
        text.verticalAlignment = valign;
        text.text = kMarkup;
        return node.AddComponent<Links>();
    }

    Object* canvas = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(LinkHandlerTest, PainterGetsColouredRunsInsteadOfLinkTags) {
    Links& links = MakeLabel({300, 40});
    ASSERT_EQ(links.links().size(), 2u);
    EXPECT_EQ(links.links()[0].id, "https://parlour.example/terms");
    EXPECT_EQ(links.links()[1].id, "help");
    EXPECT_EQ(links.links()[1].text, "ask us");
    painter.Frame();
    ASSERT_EQ(painter.Texts().size(), 1u);
    EXPECT_EQ(painter.Texts()[0].text,
              "Read the <color=#03E9C5>terms</color> or <color=#03E9C5>ask us</color>.");

    // Text put into the label directly is taken up as markup; other tags pass through untouched.
    links.label->text = "<b>Tap</b> <link='faq'>here</link> <link=\"https://x.example\">open";
    backend.Step();
    ASSERT_EQ(links.links().size(), 2u);
    EXPECT_EQ(links.links()[0].id, "faq");
    EXPECT_EQ(links.links()[1].text, "open") << "an unclosed link runs to the end";
    EXPECT_EQ(links.label->text, "<b>Tap</b> <color=#03E9C5>here</color> <color=#03E9C5>open</color>");
}

TEST_F(LinkHandlerTest, TapFindsTheLinkUnderItAndActsOnItsKind) {
    struct Case {
        const char* what;
        Vector2 size;
        engine::TextAlign align;
        engine::TextVAlign valign;
        float scale;
        Vector2 tap;
        std::string url;      // expected opened address, or empty
        std::string clicked;  // expected ClickedOnLink text, or empty
    };
    using A = engine::TextAlign;
    using V = engine::TextVAlign;
    const std::string terms = "https://parlour.example/terms";
    const Case cases[] = {
        {"web link", {300, 40}, A::Left, V::Top, 1, {215, 530}, terms, ""},
        {"other link", {300, 40}, A::Left, V::Top, 1, {300, 530}, "", "ask us"},
        {"between links", {300, 40}, A::Left, V::Top, 1, {260, 530}, "", ""},
        {"plain word", {300, 40}, A::Left, V::Top, 1, {150, 530}, "", ""},
        {"below the only line", {300, 40}, A::Left, V::Top, 1, {215, 515}, "", ""},
        // Wrapped at 150: "Read the terms" / "or ask us." with "ask us" at 30..90 on line two.
        {"second line", {150, 40}, A::Left, V::Top, 1, {150, 510}, "", "ask us"},
        {"wrapped word", {150, 40}, A::Left, V::Top, 1, {110, 510}, "", ""},
        // Centred: the 250 px line starts at 125, so "terms" is at 215..265.
        {"centred, left of terms", {300, 40}, A::Center, V::Top, 1, {205, 530}, "", ""},
        {"centred, on terms", {300, 40}, A::Center, V::Top, 1, {260, 530}, terms, ""},
        // Right-aligned: the line starts at 150, so " or " is at 290..330 and "ask us" at 330..390.
        {"right-aligned, on or", {300, 40}, A::Right, V::Top, 1, {310, 530}, "", ""},
        {"right-aligned, on ask us", {300, 40}, A::Right, V::Top, 1, {350, 530}, "", "ask us"},
        // Middle of 40: the line is 530..510.
        {"middle, above the line", {300, 40}, A::Left, V::Middle, 1, {215, 535}, "", ""},
        {"middle, on the line", {300, 40}, A::Left, V::Middle, 1, {215, 512}, terms, ""},
        // Scaled 2x about its pivot, the lower-left corner (100, 500): the line is 580..540 and
        // "terms" is at 280..380.
        {"scaled, on terms", {300, 40}, A::Left, V::Top, 2, {330, 560}, terms, ""},
        {"scaled, where terms is unscaled", {300, 40}, A::Left, V::Top, 2, {215, 530}, "", ""},
    };
    for (const Case& c : cases) {
        engine::ResetEngine();
        clicked.clear();
        engine::Platform::Reset();
        engine::Platform::SetUrlOpener([](const std::string&) { return true; });
        canvas = &MakeCanvas();
        Links& links = MakeLabel(c.size, c.align, c.valign);
        links.transform().localScale = {c.scale, c.scale, 1};
        const bool hit = links.HandleTap(c.tap);
        const auto& opened = engine::Platform::OpenedUrls();
        EXPECT_EQ(hit, !c.url.empty() || !c.clicked.empty()) << c.what;
        EXPECT_EQ(opened.empty() ? "" : opened.back(), c.url) << c.what;
        EXPECT_EQ(clicked.empty() ? "" : clicked.back(), c.clicked) << c.what;
        EXPECT_LE(opened.size() + clicked.size(), 1u) << c.what;
    }
}

TEST_F(LinkHandlerTest, RealTapOnTheLabelReachesTheHandler) {
    MakeLabel({300, 40});
    Tap({215, 530});
    ASSERT_EQ(engine::Platform::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Platform::OpenedUrls()[0], "https://parlour.example/terms");
    Tap({300, 530});
    EXPECT_EQ(clicked, std::vector<std::string>{"ask us"});
}

}  // namespace
