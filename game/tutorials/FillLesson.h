#pragma once
// What the fill lesson hands the player, so that holding the wide pen still is all it asks: the
// design's outline already inked on the canvas (the outline lesson came first) and the pen in the
// colour the design is filled with.
#include <cstddef>
#include <optional>

namespace engine {
class Texture2D;
}

namespace FillLesson {

// The selector colour (index into DrawViewController::kColours) that covers most of the design's
// opaque pixels outside its outline; none when the design has no such pixel or the two pictures
// differ in size.
[[nodiscard]] std::optional<size_t> FillColour(const engine::Texture2D& tattoo,
                                               const engine::Texture2D& outline);

}  // namespace FillLesson
