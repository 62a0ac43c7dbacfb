/*
 * Passes every layer of kAll to engine::LayerMask as a number with its name.
 */
#include "game/core/GameLayers.h"

#include <string>

#include "engine/physics/LayerMask.h"

namespace GameLayers {

void Register() {
    for (const Layer& layer : kAll) engine::LayerMask::SetLayerName(layer.number, std::string(layer.name));
}

}  // namespace GameLayers
