/*
 * Hands root objects in and out of a scene's ownership, so a root can change scenes without being
 * destroyed.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    roots_.clear();
}

std::unique_ptr<Object> Scene::TakeRoot(Object& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    // Null tells the caller that the object is not a root here.
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Object> out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Scene::AddRoot(std::unique_ptr<Object> root) {
    root->parent_ = nullptr;
    root->SetSceneRecursive(this);
    root->RefreshActiveInHierarchy();
    roots_.push_back(std::move(root));
}

}  // namespace engine
