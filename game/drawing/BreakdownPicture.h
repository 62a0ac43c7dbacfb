#pragma once
// The score breakdown's overlay: a picture of the drawing's size in which every examined pixel
// shows its class, patterned so the classes differ in more than colour: matched ink thin teal lines,
// spilled ink pink stripes, missed design gold dots; the rest transparent. The legend's tiles
// (UI/Breakdown/<class>, tools/art/InkSymbols.cpp) carry the same patterns.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/CompletitionRun.h"

namespace BreakdownPicture {

inline constexpr engine::Color32 kMatched{3, 233, 197, 255};
inline constexpr engine::Color32 kSpilled{255, 78, 189, 255};
inline constexpr engine::Color32 kMissed{255, 200, 61, 255};

// The overlay pixel of class `c` at (x, y).
[[nodiscard]] engine::Color32 Shade(CompletitionRun::Breakdown::Class c, int32_t x, int32_t y);

// A `width` x `height` overlay (the drawing's size); pixels outside the examined area stay clear.
[[nodiscard]] std::shared_ptr<engine::Texture2D> Make(const CompletitionRun::Breakdown& breakdown,
                                                      int32_t width, int32_t height);

}  // namespace BreakdownPicture
