#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/BitmapFont.h"

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Pieces of one span: a word, a stretch of spaces, or a line break.
enum class Kind { Word, Space, Break };
struct Piece {
    size_t span;
    std::string_view text;
    Kind kind;
    float width;
};
using Line = std::vector<Piece>;

// Every span cut into pieces, in order, each measured in its span's weight (a break has no width).
std::vector<Piece> CutIntoPieces(std::span<const RichSpan> spans, const TextWidth& width) {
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
    return pieces;
}

// Greedy line breaking, one piece or one unit of touching words at a time.
class LineBreaker {
  public:
    LineBreaker(std::span<const RichSpan> spans, float wrapWidth, const TextWidth& width)
        : spans_(spans), wrapWidth_(wrapWidth), width_(width) {}

    std::vector<Line> Break(const std::vector<Piece>& pieces) {
        for (size_t p = 0; p < pieces.size();) {
            const Piece& piece = pieces[p];
            if (piece.kind == Kind::Break) {
                NewLine(false);
                ++p;
                continue;
            }
            if (piece.kind == Kind::Space) {
                if (!(wrapped_ && lines_.back().empty())) Place(piece);
                ++p;
                continue;
            }
            p = PlaceUnit(pieces, p);
        }
        TrimTrailingSpaces(lines_.back());
        return std::move(lines_);
    }

  private:
    static void TrimTrailingSpaces(Line& line) {
        while (!line.empty() && line.back().kind == Kind::Space) line.pop_back();
    }
    void NewLine(bool byWrap) {
        TrimTrailingSpaces(lines_.back());
        lines_.emplace_back();
        lineWidth_ = 0;
        wrapped_ = byWrap;
    }
    void Place(const Piece& piece) {
        lines_.back().push_back(piece);
        lineWidth_ += piece.width;
    }

    // Places the words that touch from pieces[p] on (a word that touches the next one across a
    // style change wraps with it); returns the index after them.
    size_t PlaceUnit(const std::vector<Piece>& pieces, size_t p) {
        size_t end = p;
        float unitWidth = 0;
        while (end < pieces.size() && pieces[end].kind == Kind::Word) unitWidth += pieces[end++].width;
        if (wrapWidth_ > 0 && lineWidth_ > 0 && lineWidth_ + unitWidth > wrapWidth_) NewLine(true);
        if (wrapWidth_ > 0 && unitWidth > wrapWidth_) {
            for (size_t q = p; q < end; ++q) PlaceSplitWord(pieces[q]);
        } else {
            for (size_t q = p; q < end; ++q) Place(pieces[q]);
        }
        return end;
    }

    // A word of a unit longer than a whole line, broken between code points.
    void PlaceSplitWord(const Piece& w) {
        const bool wordBold = spans_[w.span].bold;
        size_t start = 0, i = 0;
        while (i < w.text.size()) {
            size_t next = i;
            NextCodepoint(w.text, next);
            const float partWidth = width_(w.text.substr(start, next - start), wordBold);
            if (lineWidth_ + partWidth > wrapWidth_ && (i > start || lineWidth_ > 0)) {
                if (i > start) Place({w.span, w.text.substr(start, i - start), Kind::Word, 0});
                NewLine(true);
                start = i;
                continue;  // the same code point again, on the new line
            }
            i = next;
        }
        const std::string_view tail = w.text.substr(start);
        if (!tail.empty()) Place({w.span, tail, Kind::Word, width_(tail, wordBold)});
    }

    std::span<const RichSpan> spans_;
    float wrapWidth_;
    const TextWidth& width_;
    std::vector<Line> lines_ = std::vector<Line>(1);
    float lineWidth_ = 0;
    bool wrapped_ = false;  // the current line began by wrapping: its leading spaces go
};

// Runs: consecutive pieces of one span, measured whole so kerning inside a run is exact.
void GatherRuns(const std::vector<Line>& lines, std::span<const RichSpan> spans, const TextWidth& width,
                TextLayout& out) {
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

}  // namespace

void LayOutText(std::span<const RichSpan> spans, float wrapWidth, const TextWidth& width, TextLayout& out) {
    const std::vector<Piece> pieces = CutIntoPieces(spans, width);
    const std::vector<Line> lines = LineBreaker(spans, wrapWidth, width).Break(pieces);
    GatherRuns(lines, spans, width, out);
}

}  // namespace engine
