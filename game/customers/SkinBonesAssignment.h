#pragma once
// Binds an extra picture to the body of a customer model so that it moves with it.
//
// Our bodies are hierarchies of sprite renderers (one object per body part), not skinned meshes,
// so the binding maps like this:
//   - the "skinned mesh" is the first sprite renderer among this object and its descendants (a
//     skin layer, say);
//   - its root bone, and its only bone, is the body part it follows, named by the renderer's
//     object name: a layer object named "forearmLeft" follows the part "forearmLeft";
//   - the "skeleton" of baseSkinRenderer is the body: that object and all its descendants, the
//     parts, found by exact name (parents before children);
//   - binding parents the renderer's object under the found part, keeping its world placement,
//     so it stays where it was built and follows the part's animation from then on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class SkinBonesAssignment : public engine::Behaviour {
  public:
    // The body whose part hierarchy is the skeleton: its root object. Null: Start binds nothing.
    engine::Ref<engine::Object> baseSkinRenderer;

    void Execute();

  protected:
    void Start() override;
};
