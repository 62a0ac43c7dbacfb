/*
 * Turns tagged text into spans in one scan from left to right. A '<' with a '>' somewhere after it
 * is offered to ApplyTag with a copy of the open styles: a known tag ends the run collected so
 * far, a rejected one leaves its '<' as plain text. A last pass joins neighbours of equal style.
 * Stripping is the same parse with the styles thrown away, so both agree on which text is visible.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <optional>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color32> ParseColor(std::string_view v) {
    // The size check keeps a lone quote mark from counting as both the opening and the closing
    // one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha stays 255 unless a fourth pair is given. For #FF8000, FF gives 15 * 16 + 15 = 255
        // and 80 gives 8 * 16 + 0 = 128, so the result is 255, 128, 0, 255.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < v.size(); i += 2) {
            const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
    }
    struct Named {
        std::string_view name;
        Color32 color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 255}},      {"blue", {0, 0, 255, 255}},      {"green", {0, 128, 0, 255}},
        {"grey", {128, 128, 128, 255}}, {"orange", {255, 165, 0, 255}},  {"purple", {128, 0, 128, 255}},
        {"red", {255, 0, 0, 255}},      {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
    };
    for (const Named& n : kNames)
        if (v == n.name) return n.color;
    return std::nullopt;
}

// Only `body` is lowered, so `name` must be given in lower case. The name has to end the body or
// be followed by '=', which keeps "colorful" from passing for "color".
bool StartsWithTag(std::string_view body, std::string_view name) {
    if (body.size() < name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(body[i])) != name[i]) return false;
    return body.size() == name.size() || body[name.size()] == '=';
}

struct Style {
    std::vector<Color32> colors;  // stack of open <color> tags
    int boldDepth = 0;
};

// Applies the tag `body` (between '<' and '>') to the style; false when it is not a tag we know.
bool ApplyTag(std::string_view body, Style& style) {
    // "color=" is six characters, so a longer body has a value to parse from index 6.
    if (StartsWithTag(body, "color") && body.size() > 6) {
        const auto c = ParseColor(body.substr(6));
        if (!c) return false;
        style.colors.push_back(*c);
        return true;
    }
    if (body == "/color") {
        // A closing tag with nothing open is still swallowed, and the stack stays empty.
        if (!style.colors.empty()) style.colors.pop_back();
        return true;
    }
    if (body == "b") return ++style.boldDepth, true;
    if (body == "/b") {
        if (style.boldDepth > 0) --style.boldDepth;
        return true;
    }
    if (body == "i" || body == "/i" || body == "u" || body == "/u" || body == "/size" || body == "/link")
        return true;
    if ((StartsWithTag(body, "size") || StartsWithTag(body, "link")) && body.size() > 5) return true;
    return false;
}

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view text, bool bold) {
    std::vector<RichSpan> spans;
    Style style;
    std::string current;
    auto styleNow = [&] {
        RichSpan s;
        s.hasColor = !style.colors.empty();
        if (s.hasColor) s.color = style.colors.back();
        s.bold = bold || style.boldDepth > 0;
        return s;
    };
    RichSpan currentStyle = styleNow();
    auto flush = [&] {
        if (current.empty()) return;
        currentStyle.text = std::move(current);
        spans.push_back(std::move(currentStyle));
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                Style next = style;
                if (ApplyTag(text.substr(i + 1, close - i - 1), next)) {
                    // Must come before the style changes: the text collected so far belongs to the
                    // old one.
                    flush();
                    style = std::move(next);
                    currentStyle = styleNow();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '<' is taken as text, so a real tag further on still counts: in "a < <b>x</b>"
        // the body " <b" is rejected, then "<b>" is found.
        current.push_back(text[i]);
        ++i;
    }
    flush();
    // Merge neighbours that ended up with one style (e.g. "<b></b>" between two words).
    std::vector<RichSpan> merged;
    for (auto& s : spans) {
        if (!merged.empty() && merged.back().hasColor == s.hasColor && merged.back().color == s.color &&
            merged.back().bold == s.bold) {
            merged.back().text += s.text;
        } else {
            merged.push_back(std::move(s));
        }
    }
    return merged;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const RichSpan& s : ParseRichText(text)) out += s.text;
    return out;
}

}  // namespace engine
