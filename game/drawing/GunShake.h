#pragma once
// The animations that make the gun feel alive while it buzzes, and the customer's flinch.
//
// The gun model's animator has three layers: an empty base, then two additive ones the canvas
// weighs in while ink flows (layer 1 a fast jitter of the model's position, layer 2 a slower
// wobble of its angle). Additive layers leave the model where the holder puts it and add only
// the shake, so at weight 0 the model rests exactly at its place.
//
// The customer's close-up skin has a flinch layer with the states "Pain_0", "Pain_1" and
// "Pain_2": a jolt away from the needle, each in another direction, back at rest after it.
#include <memory>

namespace engine {
class AnimatorController;
}

namespace GunShake {

[[nodiscard]] std::shared_ptr<const engine::AnimatorController> GunController();
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> SkinFlinchController();

}  // namespace GunShake
