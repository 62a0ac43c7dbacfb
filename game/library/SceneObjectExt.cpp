/*
 * Walks the object tree depth first, setting a parent's layer before those of its children.
 */
#include "game/library/SceneObjectExt.h"

namespace VeskLibrary {

void SceneObjectExt::SetLayerRecursively(engine::Object& object, int32_t layerNumber) {
    object.layer = layerNumber;
    for (const auto& child : object.children()) SetLayerRecursively(*child, layerNumber);
}

}  // namespace VeskLibrary
