#pragma once
// What the canvas asks of animators, as hooks the scene wires: the shake layers of the gun model's
// animator and the customer's flinch animations. Kept apart from any animator type so the canvas
// does not depend on how the scene animates; an empty hook means nothing plays.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Object;
}

struct DrawableAnimations {
    // Weight of layer `layer` of the animator on `gunModel`, the gun model the canvas created last
    // (null when there is none). Layers 1 and 2 shake the gun while ink flows: the canvas sets them
    // to 1 and 0.5 when the buzz starts and to 0 on release and when a new model is made.
    std::function<void(engine::Object* gunModel, int32_t layer, float weight)> setGunLayerWeight;
    // Plays the named state of the customer's skin animator: "Pain_0", "Pain_1" or "Pain_2".
    std::function<void(const std::string& state)> playSkinAnimation;
};
