#pragma once
// Emptying a transform of its children.
#include "engine/core/Transform.h"

namespace VeskLibrary {

class TransformExt {
  public:
    TransformExt() = delete;

    // Asks the engine to destroy every child, last child first; they go at the end of the frame,
    // so until then the children are still there (and counted).
    static void DestroyAllChildren(engine::Transform& transform);
    // Destroys every child at once, last child first. A child whose teardown destroys siblings
    // is fine: children already gone are skipped.
    static void DestroyImmediateAllChildren(engine::Transform& transform);
};

}  // namespace VeskLibrary
