/*
 * Empties a transform by walking its object's children from the last index down, so removing one
 * leaves the lower indices in place.
 */
#include "game/library/TransformExt.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace VeskLibrary {

void TransformExt::DestroyAllChildren(engine::Transform& transform) {
    engine::Object& parent = transform.gameObject();
    // The test comes before the decrement, so the unsigned index stops at 0 and a childless object
    // gets no pass.
    for (size_t i = parent.childCount(); i-- > 0;) engine::Runtime::Get().Destroy(parent.GetChild(i));
}

void TransformExt::DestroyImmediateAllChildren(engine::Transform& transform) {
    engine::Object& parent = transform.gameObject();
    for (size_t i = parent.childCount(); i-- > 0;)
        if (i < parent.childCount()) engine::Runtime::Get().DestroyImmediate(parent.GetChild(i));
}

}  // namespace VeskLibrary
