// Lettering flash: a ribbon with a word, a name on a rolled scroll and a word with a heart. The
// recipe's `word` is drawn; without one each shows its usual word.
#include <cmath>

#include "tools/designs/FlashParts.h"
#include "tools/designs/Lettering.h"
#include "tools/designs/MotifLibrary.h"

namespace designs {

// The ribbon ends in swallowtails cut as black notches, so the ribbon stays one wide area.
void lettering::WordRibbon(const Pen& f, double y, int color, int ink, std::string_view word) {
    const std::vector<Pt> spine{{-0.9, y - 0.1}, {0, y + 0.04}, {0.9, y - 0.1}};
    f.Shape(f.Band(spine, 0.22), color);
    for (int side : {-1, 1}) {
        const double s = side;
        f.Solid(f.Poly({{s * 0.93, y - 0.24}, {s * 0.76, y - 0.1}, {s * 0.93, y + 0.06}}), Black);
    }
    DrawWord(f, word, {{0, y}, 1.36, 0.3, SpineLift(f, spine, {0, y})}, Style::Ink, ink);
}

namespace {

using flash::Or;

// A ribbon arched over a heart, the word across it.
void WordBannerMotif(const Pen& m) {
    const int ribbon = Or(m.C(0), White), heart = Or(m.C(1), Red);
    const std::string_view word = m.word.empty() ? "MOM" : m.word;
    m.Shape(m.Heart(0, -0.42, 0.56), heart);
    m.Highlight(m.P().Move(-0.36, -0.62).Quad(-0.3, -0.74, -0.16, -0.76).Build(), heart);
    const std::vector<Pt> spine{{-0.96, 0.34}, {0, 0.1}, {0.96, 0.34}};
    m.Shape(m.Band(spine, 0.27), ribbon);
    for (int side : {-1, 1}) {
        const double s = side;
        m.Solid(m.Poly({{s * 0.99, 0.14}, {s * 0.8, 0.3}, {s * 0.99, 0.48}}), Black);
    }
    lettering::DrawWord(m, word, {{0, 0.2}, 1.4, 0.34, lettering::SpineLift(m, spine, {0, 0.2})},
                        lettering::Style::Ink, Or(m.C(2), Black));
}

// A name on a flat scroll whose ends roll up, a star over it.
void NameScrollMotif(const Pen& m) {
    const int paper = Or(m.C(0), White), roll = Or(m.C(1), paper), star = Or(m.C(2), Yellow);
    const std::string_view word = m.word.empty() ? "ROSE" : m.word;
    m.Shape(m.Star(0, -0.62, 5, 0.34, 0.19), star);
    const std::vector<Pt> spine{{-0.8, 0.22}, {-0.3, 0.22}, {0.3, 0.12}, {0.8, 0.12}};
    m.Shape(m.Band(spine, 0.3), paper);
    for (int side : {-1, 1}) {
        const double s = side;
        const Pt c{s * 0.8, 0.18 - s * 0.24};
        m.Shape(m.Circle(c.x, c.y, 0.19), roll);
        m.Detail(m.P().Arc(c.x, c.y, 0.07, 0, 1.6 * std::numbers::pi).Build(), Black);
    }
    lettering::DrawWord(m, word, {{0, 0.17}, 1.16, 0.36, lettering::SpineLift(m, spine, {0, 0.17})},
                        lettering::Style::Ink, Or(m.C(3), Black));
}

// A word in big block letters under a heart between two stars. Letters are outline only; variant 1
// fills them in the fourth colour (narrow bars then follow the recipe's narrowAreas).
void LetteringMotif(const Pen& m) {
    const int heart = Or(m.C(0), Red), star = Or(m.C(1), Yellow);
    const std::string_view word = m.word.empty() ? "LOVE" : m.word;
    m.Shape(m.Heart(0, -0.5, 0.44), heart);
    m.Highlight(m.P().Move(-0.28, -0.66).Quad(-0.22, -0.76, -0.1, -0.78).Build(), heart);
    for (int side : {-1, 1}) m.Shape(m.Star(side * 0.7, -0.52, 5, 0.3, 0.2), star);
    const int fill = m.variant == 1 ? Or(m.C(3), Black) : kNone;
    lettering::DrawWord(m, word, {{0, 0.42}, 1.9, 0.62, {}}, lettering::Style::Block, fill, 0.32);
}

}  // namespace

void RegisterLettering(std::vector<MotifInfo>& out) {
    out.push_back({"word_banner", "WordBanner", WordBannerMotif});
    out.push_back({"name_scroll", "NameScroll", NameScrollMotif});
    out.push_back({"lettering", "Lettering", LetteringMotif});
}

}  // namespace designs
