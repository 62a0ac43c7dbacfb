/*
 * Keeps the object tree consistent: who owns whom, the parent and scene links, and the cached
 * active flag. SetActive and SetParent change the links or flags first, refresh the cached flag
 * down the subtree, and then tell the Runtime if this object's effective state flipped. Component
 * attachment also ends with a Runtime call.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

Object::~Object() {
    // Children first, then components: a component's destructor may still look at its object.
    children_.clear();
    // ~Trackable releases the liveness slot after this body, so a Ref to this object still
    // resolves inside a component's destructor.
    components_.clear();
}

void Object::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below depends only on this
    activeInHierarchy_ = now;
    Runtime::Get().StepListsChanged();
    // If a parent is switched on, a child whose own flag is off computes false again and returns
    // early, leaving its subtree unvisited.
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool now = ActiveInHierarchy();
    // Under an inactive parent only activeSelf_ changes, so the Runtime hears nothing.
    if (was == now) return;
    if (now) {
        Runtime::Get().OnHierarchyActivated(*this);
    } else {
        Runtime::Get().OnHierarchyDeactivated(*this);
    }
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so an object is also refused as its own parent.
    for (Object* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::Assert("SetParent: '" + name_ + "' cannot become a child of its own descendant");
            return;
        }
    }
    // Read before the links change, because the world values depend on the old parent.
    const Vector3 worldPos = transform_.position();
    const Quaternion worldRot = transform_.rotation();
    const Vector3 worldScale = transform_.lossyScale();
    const bool wasActive = ActiveInHierarchy();

    // Holds ownership between the two lists; erasing the old slot without moving the pointer out
    // first would destroy this object.
    std::unique_ptr<Object> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->TakeRoot(*this);
    }
    if (!self) return;

    parent_ = newParent;
    if (newParent) {
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        // With no new parent, scene_ is unchanged and the object becomes a root there.
        scene_->AddRoot(std::move(self));
    }
    RefreshActiveInHierarchy();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : Vector3(1, 1, 1);
        // A world scale of 2 under a parent scaled by 4 gives a local scale of 0.5.
        transform_.localScale = worldScale / parentScale;
    }
    // Told last, so the Runtime sees the new parent, scene and transform.
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive) {
            Runtime::Get().OnHierarchyActivated(*this);
        } else {
            Runtime::Get().OnHierarchyDeactivated(*this);
        }
    }
}

void Object::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Descends one name at a time and takes the first child that matches, without trying a later
// sibling of the same name. Empty parts are skipped, so "a//b" equals "a/b" and an empty path
// yields this object.
Object* Object::Find(const std::string& path) const {
    const Object* current = this;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Object*>(current);
}

// An object counts as a child of itself.
bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
    // The back pointer and ownership are in place before the Runtime is told.
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    Runtime::Get().OnComponentAttached(ref);
}

}  // namespace engine
