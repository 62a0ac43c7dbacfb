/*
 * Makes links inside a text label tappable. SetText parses the markup once into three matching
 * results: the display text with links coloured, the spans used for layout and the list of links.
 * A tap is converted to the label's local space, the spans are laid out again, and the run under
 * the point leads through its span to a link. Web addresses open in the platform's browser, while
 * other links raise ClickedOnLink. LateUpdate keeps the parsed state in step with text that other
 * code writes to the label.
 */
#include "game/services/LinkHandlerForTextWithURLClickability.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

// Optional source of text sizes; while it is empty, Measure falls back to an estimate.
LinkHandlerForTextWithURLClickability::Measurer LinkHandlerForTextWithURLClickability::measurer;
engine::ui::Event<const std::string&> LinkHandlerForTextWithURLClickability::ClickedOnLink;

namespace {

enum class TagKind { NotATag, LinkOpen, LinkClose, BoldOpen, BoldClose, PassThrough };

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The tag that starts at text[at] == '<'. `end` is one past its '>'; `value` is a link's
// identifier without quotes. Anything the painter would not take as a tag is NotATag, so it
// stays visible text, as it does on screen.
TagKind ReadTag(std::string_view text, size_t at, size_t& end, std::string& value) {
    // The first '>' ends the tag. Without one, the '<' is ordinary text.
    const size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return TagKind::NotATag;
    const std::string_view name = text.substr(at + 1, close - at - 1);
    end = close + 1;
    if (StartsWith(name, "link=")) {
        std::string_view id = name.substr(5);
        // Strips the quotes only as a matching pair: "shop" in either kind of quotes becomes shop,
        // while mixed quotes stay. The size test keeps a lone quote from counting as both ends.
        if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
            id = id.substr(1, id.size() - 2);
        value.assign(id);
        return TagKind::LinkOpen;
    }
    if (name == "/link") return TagKind::LinkClose;
    if (name == "b") return TagKind::BoldOpen;
    if (name == "/b") return TagKind::BoldClose;
    if (name == "i" || name == "/i" || name == "u" || name == "/u" || name == "/color" || name == "/size" ||
        StartsWith(name, "color=") || StartsWith(name, "size="))
        return TagKind::PassThrough;
    return TagKind::NotATag;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

engine::Vector2 Measure(const std::string& text, float fontSize, bool bold) {
    if (const auto& m = LinkHandlerForTextWithURLClickability::measurer) return m(text, fontSize, bold);
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter
    // counts once. Three characters at size 20 come out 33 wide and 24 high.
    size_t codepoints = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++codepoints;
    return {0.55f * fontSize * static_cast<float>(codepoints), 1.2f * fontSize};
}

// Width of a piece of one line as it sits among others. The renderer's measuring lays the text
// out as a whole label and so drops trailing spaces; spaces at either end are therefore measured
// between two bars, less the bars themselves.
float Width(const std::string& text, float fontSize, bool bold) {
    if (text.empty()) return 0;
    if (!IsSpace(text.front()) && !IsSpace(text.back())) return Measure(text, fontSize, bold).x;
    // With the estimate at size 20, " a" is measured as "| a|", 44, less 22 for the bars, which
    // leaves 22 for its two characters.
    return Measure("|" + text + "|", fontSize, bold).x - Measure("||", fontSize, bold).x;
}

}  // namespace

void LinkHandlerForTextWithURLClickability::ResetStatics() {
    measurer = nullptr;
    ClickedOnLink.RemoveAllListeners();
}

void LinkHandlerForTextWithURLClickability::Awake() {
    if (!label) label = gameObject().GetComponent<engine::ui::Text>();
    if (!label) {
        engine::Log::Error("Links in text: '" + gameObject().name() + "' has no Text label; taps do nothing");
        return;
    }
    label->raycastTarget = true;
    canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    // Text given through SetText before Awake wins over the label's own; otherwise the label's
    // text is taken as the markup.
    if (markup_.empty())
        SetText(label->text);
    else
        label->text = display_;
}

void LinkHandlerForTextWithURLClickability::LateUpdate() {
    // A difference from display_ means other code has set the label, and its text is parsed as new
    // markup. SetText makes the two equal again, so the component does not parse its own output.
    if (auto* l = label.get(); l && l->text != display_) SetText(l->text);
}

void LinkHandlerForTextWithURLClickability::SetText(const std::string& markup) {
    // Copied first, because the argument may be the label's own text, which is overwritten below.
    markup_ = markup;
    Parse(markup_);
    if (!label) label = gameObject().GetComponent<engine::ui::Text>();
    if (auto* l = label.get()) l->text = display_;
}

// For Go <link="a">here</link>, the spans are "Go " with link -1 and "here" with link 0, and the
// link list holds id a with text "here". The display text has the link tags replaced by colour
// tags.
void LinkHandlerForTextWithURLClickability::Parse(const std::string& markup) {
    display_.clear();
    spans_.clear();
    links_.clear();
    bool bold = false;
    int link = -1;
    std::string run;
    // Closes the current span with the bold and link values in force, so it has to run before
    // either one changes. The clear gives the moved-from string a known empty state.
    auto flush = [&] {
        if (!run.empty()) spans_.push_back({std::move(run), bold, link});
        run.clear();
    };
    const std::string_view text = markup;
    std::string value;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t end = i;
            const TagKind kind = ReadTag(text, i, end, value);
            if (kind != TagKind::NotATag) {
                switch (kind) {
                    case TagKind::LinkOpen:
                        // A link opened inside another ends the first: links do not nest.
                        flush();
                        if (link >= 0) display_ += "</color>";
                        links_.push_back({value, {}});
                        link = static_cast<int>(links_.size()) - 1;
                        display_ += kLinkColorTag;
                        break;
                    case TagKind::LinkClose:
                        // A closing tag without an open link is dropped, as the painter would.
                        if (link >= 0) {
                            flush();
                            display_ += "</color>";
                            link = -1;
                        }
                        break;
                    case TagKind::BoldOpen:
                    case TagKind::BoldClose:
                        flush();
                        bold = kind == TagKind::BoldOpen;
                        display_.append(text.substr(i, end - i));
                        break;
                    default:
                        // These tags reach the display text but start no new span, so the hit test
                        // lays the text out without them.
                        display_.append(text.substr(i, end - i));
                        break;
                }
                i = end;
                continue;
            }
        }
        run += text[i];
        display_ += text[i];
        // Gathers visible characters only. A link with a bold word inside has several spans but
        // one text, and they share its index.
        if (link >= 0) links_[static_cast<size_t>(link)].text += text[i];
        ++i;
    }
    flush();
    if (link >= 0) display_ += "</color>";  // an unclosed link runs to the end
}

// Returns a pointer into links_, which holds only until the next Parse, or null when the point is
// on no link.
const LinkHandlerForTextWithURLClickability::Link* LinkHandlerForTextWithURLClickability::LinkAt(
    engine::Vector2 canvasPoint) const {
    const engine::ui::Text* l = label.get();
    if (!l || links_.empty()) return nullptr;
    const engine::ui::UiNode node = engine::ui::NodeOf(gameObject());
    engine::ui::Affine2 inverse;
    // A frame that cannot be inverted, such as one scaled to zero, has no local point to test.
    if (!node.frame.Invert(inverse)) return nullptr;
    const engine::Vector2 p = inverse.Apply(canvasPoint);
    const engine::UiRect rect = node.localRect();
    const float fontSize = l->fontSize;
    const float wrapWidth = l->wrap ? rect.width : 0;

    // Laid out as the renderer lays it out: the same breaking, with the renderer's measures.
    std::vector<engine::RichSpan> spans;
    spans.reserve(spans_.size());
    // Keeps the order of spans_, because the span index of a laid-out run is used below to look up
    // its link there.
    for (const Span& span : spans_) {
        engine::RichSpan rich;
        rich.text = span.text;
        rich.bold = l->bold || span.bold;
        spans.push_back(std::move(rich));
    }
    engine::TextLayout layout;
    engine::LayOutText(
        spans, wrapWidth,
        [fontSize](std::string_view piece, bool bold) { return Width(std::string(piece), fontSize, bold); },
        layout);

    const float lineHeight = [&] {
        const float h = Measure("Ag", fontSize, l->bold).y;
        // The line height is a divisor below, so a measured height of 0 is replaced by an
        // estimate.
        return h > 0 ? h : fontSize * 1.2f;
    }();
    const float height = lineHeight * static_cast<float>(layout.lines.size());
    // Local y grows upward and lines are counted down from the top. In a rect from 0 to 100 with
    // two lines of 24, the text starts at 100 when top-aligned, at 74 in the middle and at 48 at
    // the bottom.
    float top = rect.y + rect.height;
    if (l->verticalAlignment == engine::TextVAlign::Middle) top = rect.y + rect.height * 0.5f + height * 0.5f;
    if (l->verticalAlignment == engine::TextVAlign::Bottom) top = rect.y + height;

    const int line = static_cast<int>((top - p.y) / lineHeight);
    if (p.y > top || line < 0 || line >= static_cast<int>(layout.lines.size())) return nullptr;
    const engine::TextLine& hit = layout.lines[static_cast<size_t>(line)];
    // Alignment shifts each line by its own width, so the left edge is worked out for the line
    // that was hit.
    float left = rect.x;
    if (l->alignment == engine::TextAlign::Center) left = rect.x + (rect.width - hit.width) * 0.5f;
    if (l->alignment == engine::TextAlign::Right) left = rect.x + rect.width - hit.width;
    for (size_t r = hit.firstRun; r < hit.firstRun + hit.runCount; ++r) {
        const engine::TextRun& run = layout.runs[r];
        const int index = spans_[run.span].link;
        if (index < 0) continue;
        // Run positions are relative to the line's left edge. Both borders count, so a point
        // shared by two links goes to the earlier run.
        if (p.x >= left + run.x && p.x <= left + run.x + run.width)
            return &links_[static_cast<size_t>(index)];
    }
    return nullptr;
}

bool LinkHandlerForTextWithURLClickability::HandleTap(engine::Vector2 canvasPoint) {
    const Link* link = LinkAt(canvasPoint);
    if (!link) return false;
    // Copied: a listener may change the text and with it the link list.
    const Link tapped = *link;
    // Other links pass their visible text to the listeners, not their id.
    if (StartsWith(tapped.id, "http://") || StartsWith(tapped.id, "https://"))
        engine::Platform::OpenURL(tapped.id);
    else
        ClickedOnLink.Invoke(tapped.text);
    return true;
}

void LinkHandlerForTextWithURLClickability::OnPointerClick(engine::ui::PointerEventData& event) {
    HandleTap(event.position);
}
