#pragma once
// Flash capitals A-Z for words on banners, scrolls and lettering pieces.
//
// Each letter is a skeleton of strokes on a cell one cap high. Two ways to draw a word:
// - Ink: the skeleton traced with the pen as decorations after the fills, so the letters never
//   split the ribbon under them into areas too narrow for the fill pen;
// - Block: every stroke a bar of outlined colour (or kNone, outline only). Bars narrower than the
//   fill pen needs fall under the recipe's narrowAreas like any other narrow area.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/designs/Motifs.h"

namespace designs::lettering {

inline constexpr size_t kMaxLetters = 6;

// Why a word cannot be lettered ("" when it can): empty, longer than kMaxLetters, or holding
// anything but the letters A-Z (lower case counts as its capital).
[[nodiscard]] std::string WordProblem(std::string_view word);
// The word in capitals; throws std::runtime_error with WordProblem's line when it cannot be lettered.
[[nodiscard]] std::string Capitals(std::string_view word);

enum class Style { Ink, Block };

// Where a word goes, in the pen's motif units: centred on `center`, no wider than `width`, letters
// at most `cap` high. `lift(dx)` raises or lowers the letters' centre line at horizontal offset dx
// from the centre, and each letter leans with its slope, so words can follow a ribbon.
struct Placement {
    Pt center;
    double width = 1.6;
    double cap = 0.4;
    std::function<double(double)> lift;
};

// Draws the word; `color` is the ink colour (Ink) or the bars' fill (Block). `weight` is the
// bars' thickness against the cap height (Block only).
void DrawWord(const Pen& m, std::string_view word, const Placement& at, Style style, int color,
              double weight = 0.2);

// The centre line of a smooth spine (the points a ribbon's Band is drawn along) as a lift for
// Placement, relative to `center`.
[[nodiscard]] std::function<double(double)> SpineLift(const Pen& m, const std::vector<Pt>& spine, Pt center);

// A ribbon across the frame pen's box at height y with swallowtail ends, wider than the blank banner
// so the word fits inside it; the word in `ink` follows the ribbon's curve.
void WordRibbon(const Pen& f, double y, int color, int ink, std::string_view word);

}  // namespace designs::lettering
