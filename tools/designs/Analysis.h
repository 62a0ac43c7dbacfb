#pragma once
// Turns a drawn Sketch into a playable design: the fill areas the flood fill will find, a seed for
// each, the three pictures and the bot's tracing plan; and refuses designs that the game could not
// reproduce (colours meeting without an outline between them, colour leaking to the canvas edge).
//
// Why the numbers:
// - A fill is started with the widest pen (radius 20). On release the game stamps one more disc of
//   radius 21 in the fill colour at the pen point. With kMinSeedClearance pixels of the area
//   around the seed that disc reaches at most two pixels into the outline, which the score check
//   still counts as right (a pixel matches a same-coloured design pixel up to 2-3 pixels away).
// - Mask band (186, 255, 0): kMaskBand pixels wide. A fill that starts outside the design stops at
//   it; it must stay narrower than the share of a radius-20 disc that would make the game treat a
//   pen sitting on it as "inside a mask area" (70 %), or the band would stop protecting.
// - Enclosed pockets smaller than kTinyPocket pixels cannot be filled or shown cleanly: they become
//   outline ink.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/designs/Sketch.h"

namespace designs {

inline constexpr double kMinSeedClearance = 19.0;
// Style rule: every colour area must hold a disc of this radius (the wide pen's 20, its release
// disc's one more, and slack for a hand that is not dead still), or a hold bites into the outline.
inline constexpr double kMinColourRadius = 26.0;
inline constexpr double kMaskBand = 16.0;
inline constexpr int kTinyPocket = 260;
inline constexpr int kBorderMargin = 4;

// A point in canvas pixels, y up, origin bottom-left (the game's texture space).
using IPt = std::pair<int, int>;

struct FillArea {
    IPt seed;
    int color = 0;
    int radius = 0;        // flood-fill radius at which the whole area is reached from the seed
    int pixels = 0;        // pixels of the area (as the fill would find them in a perfect outline)
    double clearance = 0;  // distance from the seed to the nearest ink
};

struct BotLine {
    int color = 0;
    std::vector<IPt> pts;
};

struct DesignResult {
    // 0xAARRGGBB, alpha 0 or 255 only (so premultiplied and straight agree).
    std::vector<uint32_t> tattoo, outline, mask;
    std::vector<FillArea> fills;
    std::vector<BotLine> strokes;  // outline colour, traced first
    std::vector<BotLine> details;  // traced after the fills
    std::vector<std::string> warnings;
    // Style rules the design breaks; the generator stops the build on any of them.
    std::vector<std::string> violations;
    // Pixels of each palette colour in the finished tattoo (fills, outline and decorations).
    std::array<int, 12> colorPixels{};
    int opaquePixels = 0;
    int holes = 0;
};

// Palette of the score check (8-bit RGB), indexed by colour selection 0..11.
inline constexpr uint32_t kPalette[12] = {0x000000, 0x005AFF, 0xFF0000, 0x8200F3, 0xFFF200, 0xAEAEAE,
                                          0x01F200, 0xFCFCFC, 0x03E9C5, 0xFD8200, 0xFF4EBD, 0x9F4B15};
inline constexpr const char* kColorNames[12] = {"black", "blue",  "red",  "purple", "yellow", "gray",
                                                "green", "white", "aqua", "orange", "pink",   "brown"};
inline constexpr uint32_t kMaskFill = 0xFFA800FF;       // (168, 0, 255)
inline constexpr uint32_t kMaskBandColor = 0xFFBAFF00;  // (186, 255, 0)

// What the recipe asks for colour areas too narrow for the wide pen: by default they break a
// style rule; Ink draws them solid in the outline colour, traced with the pen like the outline;
// Open leaves them outline only, skin inside.
enum class NarrowAreas { Refuse, Ink, Open };

// Throws std::runtime_error with the reason when the design cannot be played.
[[nodiscard]] DesignResult Analyse(Sketch& sketch, NarrowAreas narrow = NarrowAreas::Refuse);

// Squared Euclidean distance of every pixel to the nearest pixel where `obstacle` is set.
[[nodiscard]] std::vector<float> DistanceSquared(const std::vector<uint8_t>& obstacle, int w, int h);

}  // namespace designs
