#pragma once
// One design: its three pictures and the pen preselected when it is drawn. Always copied by
// value. The design's identity throughout the game is the Name of its tattoo picture.
#include <cstdint>

#include "engine/resources/Sprite.h"
#include "game/library/ResourcesItem.h"

enum class GunWidth : int32_t { Small = 0, Medium = 1, Big = 2 };

// Index into the drawing screen's colour selector.
enum class ColorSelection : int32_t {
    Black = 0,
    Blue = 1,
    Red = 2,
    Purple = 3,
    Yellow = 4,
    Gray = 5,
    Green = 6,
    White = 7,
    Aqua = 8,
    Orange = 9,
    Pink = 10,
    Brown = 11,
};

// A picture referenced by its path in the resource folders, loaded on demand.
class DynamicSprite : public VeskLibrary::ResourcesItem<engine::Sprite> {
  public:
    using VeskLibrary::ResourcesItem<engine::Sprite>::ResourcesItem;
};

struct TattooData {
    DynamicSprite tattoo;   // the finished design: reference picture and target of the score
    DynamicSprite outline;  // shown over the skin while drawing
    DynamicSprite mask;     // protects colour areas from outline strokes and bounds the fill
    GunWidth gunWidthSelection = GunWidth::Small;
    ColorSelection baseColorSelection = ColorSelection::Black;
};
