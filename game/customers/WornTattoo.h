#pragma once
// The finished drawing as the customer wears it out of the parlour: a picture of its own, baked
// from the canvas when the level ends, so the next customer's drawing cannot change it and the
// camera's close-up of the limb shows it sharp.
#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace WornTattoo {

// The worn picture's side in pixels: the canvas shrunk by a whole factor to this size (or kept,
// when it is no larger).
inline constexpr int32_t kSize = 256;

// A copy of `drawing` shrunk by a whole factor until it is no larger than `size` on its longer
// side, each pixel the average of the block it covers weighted by alpha (so ink edges do not
// darken towards the transparent skin). Null for a picture without pixels.
[[nodiscard]] std::shared_ptr<engine::Texture2D> Bake(const engine::Texture2D& drawing, int32_t size = kSize);
// Bake() as a sprite over the whole copy, named "Tattoo".
[[nodiscard]] std::shared_ptr<engine::Sprite> BakeSprite(const engine::Texture2D& drawing);

}  // namespace WornTattoo
