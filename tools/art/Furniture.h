#pragma once
// Furniture and decoration drawn from a small description ("art" in the shop scene files):
// a kind (rug, station, wallart, lamp, plant, sofa), a style within the kind and up to three
// colours (main, second, accent). Each kind has a natural picture size in world pixels.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/art/Paint.h"

namespace art {

struct ItemArt {
    std::string kind, style, motif;
    std::vector<Rgb> colors;  // at least three after reading (missing ones are derived)
};

// Throws std::runtime_error naming what is wrong.
ItemArt ReadItemArt(const nlohmann::json& j);
// The picture's size in pixels.
void ItemSize(const ItemArt& a, int& w, int& h);
// Draws the item into (0, 0)-(w, h), y down. `line` scales the outlines (icons use more than 1).
void DrawItem(cairo_t* cr, const ItemArt& a, double line);

// A neon tube along `path`: glow, dark tube shadow, bright tube, hot core.
void NeonSign(cairo_t* cr, const PathFn& path, Rgb color, double width);

// Small flash motifs for framed sheets and posters, centred on (0, 0), about 2 * s across.
void DrawMotif(cairo_t* cr, const std::string& motif, double s, double line);

}  // namespace art
