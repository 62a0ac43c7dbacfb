#pragma once
// The game's portrait reference layout: screen space is 540 x 960 pixels whatever the window's
// size (the window backend scales and letterboxes it), origin bottom-left, y up.
#include <cstdint>

namespace engine {

inline constexpr int32_t kReferenceWidth = 540;
inline constexpr int32_t kReferenceHeight = 960;

}  // namespace engine
