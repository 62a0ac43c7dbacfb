#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/BitmapFont.h"

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

void LayOutText(std::span<const RichSpan> spans, float wrapWidth, const TextWidth& width, TextLayout& out) {
    // Pieces of one span: a word, a stretch of spaces, or a line break.
    enum class Kind { Word, Space, Break };
    struct Piece {
        size_t span;
        std::string_view text;
        Kind kind;
        float width;
    };
    std::vector<Piece> pieces;
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string_view t = spans[s].text;
        size_t i = 0;
        while (i < t.size()) {
            size_t j = i;
            Kind kind;
            if (t[i] == '\n') {
                kind = Kind::Break;
                j = i + 1;
            } else if (IsSpace(t[i])) {
                kind = Kind::Space;
                while (j < t.size() && IsSpace(t[j])) ++j;
            } else {
                kind = Kind::Word;
                while (j < t.size() && t[j] != '\n' && !IsSpace(t[j])) ++j;
            }
            const std::string_view piece = t.substr(i, j - i);
            pieces.push_back({s, piece, kind, kind == Kind::Break ? 0 : width(piece, spans[s].bold)});
            i = j;
        }
    }

    // Greedy line breaking. A word that touches the next one across a style change wraps with it.
    std::vector<std::vector<Piece>> lines(1);
    float lineWidth = 0;
    bool wrapped = false;  // the current line began by wrapping: its leading spaces go
    auto trimTrailingSpaces = [](std::vector<Piece>& line) {
        while (!line.empty() && line.back().kind == Kind::Space) line.pop_back();
    };
    auto newLine = [&](bool byWrap) {
        trimTrailingSpaces(lines.back());
        lines.emplace_back();
        lineWidth = 0;
        wrapped = byWrap;
    };
    auto place = [&](const Piece& piece) {
        lines.back().push_back(piece);
        lineWidth += piece.width;
    };
    for (size_t p = 0; p < pieces.size();) {
        const Piece& piece = pieces[p];
        if (piece.kind == Kind::Break) {
            newLine(false);
            ++p;
            continue;
        }
        if (piece.kind == Kind::Space) {
            if (!(wrapped && lines.back().empty())) place(piece);
            ++p;
            continue;
        }
        size_t end = p;
        float unitWidth = 0;
        while (end < pieces.size() && pieces[end].kind == Kind::Word) unitWidth += pieces[end++].width;
        if (wrapWidth > 0 && lineWidth > 0 && lineWidth + unitWidth > wrapWidth) newLine(true);
        if (wrapWidth > 0 && unitWidth > wrapWidth) {
            // Longer than a whole line: break it between code points.
            for (size_t q = p; q < end; ++q) {
                const Piece& w = pieces[q];
                const bool wordBold = spans[w.span].bold;
                size_t start = 0, i = 0;
                while (i < w.text.size()) {
                    size_t next = i;
                    NextCodepoint(w.text, next);
                    const float partWidth = width(w.text.substr(start, next - start), wordBold);
                    if (lineWidth + partWidth > wrapWidth && (i > start || lineWidth > 0)) {
                        if (i > start) place({w.span, w.text.substr(start, i - start), Kind::Word, 0});
                        newLine(true);
                        start = i;
                        continue;  // the same code point again, on the new line
                    }
                    i = next;
                }
                const std::string_view tail = w.text.substr(start);
                if (!tail.empty()) place({w.span, tail, Kind::Word, width(tail, wordBold)});
            }
        } else {
            for (size_t q = p; q < end; ++q) place(pieces[q]);
        }
        p = end;
    }
    trimTrailingSpaces(lines.back());

    // Runs: consecutive pieces of one span, measured whole so kerning inside a run is exact.
    out.runs.clear();
    out.lines.clear();
    out.width = 0;
    for (const auto& line : lines) {
        TextLine tl;
        tl.firstRun = out.runs.size();
        float x = 0;
        for (size_t i = 0; i < line.size();) {
            size_t j = i;
            std::string text;
            while (j < line.size() && line[j].span == line[i].span) text += line[j++].text;
            const RichSpan& span = spans[line[i].span];
            TextRun run;
            run.width = width(text, span.bold);
            run.text = std::move(text);
            run.x = x;
            run.hasColor = span.hasColor;
            run.color = span.color;
            run.bold = span.bold;
            run.span = line[i].span;
            x += run.width;
            out.runs.push_back(std::move(run));
            i = j;
        }
        tl.runCount = out.runs.size() - tl.firstRun;
        tl.width = x;
        out.width = std::max(out.width, x);
        out.lines.push_back(tl);
    }
}

}  // namespace engine
