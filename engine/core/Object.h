#pragma once
// A scene object: a name, a transform, components and children, an active flag, a layer and a
// tag. An object owns its components and its children; a scene owns its root objects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class Object : public Trackable {
  public:
    ~Object() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active; kept up to date by SetActive and SetParent
    // rather than walked each time it is asked.
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int32_t layer = 0;
    std::string tag = "Untagged";
    [[nodiscard]] bool CompareTag(const std::string& t) const { return tag == t; }

    [[nodiscard]] Object* parent() const { return parent_; }
    [[nodiscard]] Scene* scene() const { return scene_; }
    [[nodiscard]] size_t childCount() const { return children_.size(); }
    [[nodiscard]] Object& GetChild(size_t index) const { return *children_[index]; }
    [[nodiscard]] const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // Moves this object under a new parent (null: a root of its scene). With worldPositionStays
    // the world position, rotation and scale are kept.
    void SetParent(Object* newParent, bool worldPositionStays = true);
    // A descendant by "a/b/c" path of child names, or null.
    [[nodiscard]] Object* Find(const std::string& path) const;
    [[nodiscard]] bool IsChildOf(const Object& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects only when includeInactive.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Runtime;
    friend class Scene;
    Object(std::string name, Scene* scene);

    void AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* scene);
    // Recomputes activeInHierarchy_ here and below from the parent's state.
    void RefreshActiveInHierarchy();

    std::string name_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ and the parent's activeInHierarchy_
    bool destroyPending_ = false;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Object>> children_;
};

}  // namespace engine
