#pragma once
// The object layers the game uses, each with its own number, named with engine::LayerMask by
// Register() when the Game scene is built. Cameras cull and ray casts filter by these numbers, so
// two uses sharing a number would see each other's objects.
#include <array>
#include <cstdint>
#include <string_view>

namespace GameLayers {

// The drawing canvas, its outline and the gun: drawn only by the drawing camera, hit by the pen.
inline constexpr int32_t Skin = 8;
// The shop sections' tap boxes (the store's tap ray).
inline constexpr int32_t Upgrade = 9;
// What the snapshot camera sees while it renders the finished drawing.
inline constexpr int32_t ScreenCap = 30;

struct Layer {
    int32_t number;
    std::string_view name;
};

inline constexpr std::array<Layer, 3> kAll = {{
    {Skin, "Skin"},
    {Upgrade, "Upgrade"},
    {ScreenCap, "ScreenCap"},
}};

// Names every layer of kAll with engine::LayerMask (the built-in names stay).
void Register();

}  // namespace GameLayers
