#include "game/customers/SkinBonesAssignment.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The first object named `name` among `root` and its descendants, parents before children.
engine::Object* FindNamed(engine::Object& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (const auto& child : root.children())
        if (engine::Object* found = FindNamed(*child, name)) return found;
    return nullptr;
}

}  // namespace

void SkinBonesAssignment::Start() {
    if (baseSkinRenderer) Execute();
}

void SkinBonesAssignment::Execute() {
    // An animator here would fight the body's animation for the bound picture.
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
    auto* mesh = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!mesh) {
        engine::Log::Error("SkinBonesAssignment on '" + gameObject().name() +
                           "': no sprite renderer to bind");
        return;
    }
    engine::Object* body = baseSkinRenderer.get();
    if (!body) {
        engine::Log::Error("SkinBonesAssignment on '" + gameObject().name() + "': no body to bind to");
        return;
    }
    // The root bone: the body itself when the names match, else its first part of that name.
    engine::Object& meshObject = mesh->gameObject();
    const std::string& rootName = meshObject.name();
    engine::Object* source = body->name() == rootName ? body : FindNamed(*body, rootName);
    if (!source) {
        engine::Log::Error("Couldn't find a bone with the same name " + rootName);
        return;
    }
    // The picture's bone list is its one part; look it up among the source and below it.
    engine::Object* bone = FindNamed(*source, rootName);
    if (!bone) {
        engine::Log::Error("SkinBonesAssignment on '" + gameObject().name() + "': bone " + rootName +
                           " was not found; it stays unbound");
        return;
    }
    // Binding the picture under itself would make a loop.
    if (bone == &meshObject || bone->IsChildOf(meshObject)) {
        engine::Log::Error("SkinBonesAssignment on '" + gameObject().name() + "': " + rootName +
                           " is the picture itself or below it; nothing to bind to");
        return;
    }
    if (meshObject.parent() != bone) meshObject.SetParent(bone, true);
}
