#pragma once
// Searches for components by the tag of their object, below a parent.
//
// Both searches walk the components of type T on the parent and its descendants in the engine's
// depth-first order (the parent first), inactive objects only with includeInactive.
// An empty tag is a caller's mistake: it logs an assert line naming the parameter "tag" and finds
// nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace VeskLibrary {

class Components {
  public:
    Components() = delete;

    // The first component of type T whose object bears `tag`, or null.
    template <class T>
    [[nodiscard]] static T* FindComponentInChildWithTag(const engine::Object& parent, std::string_view tag,
                                                        bool includeInactive = false) {
        if (!CheckTag(tag, "FindComponentInChildWithTag")) return nullptr;
        for (T* component : parent.GetComponentsInChildren<T>(includeInactive))
            if (component->gameObject().tag == tag) return component;
        return nullptr;
    }

    // Every component of type T whose object bears `tag`, in search order. Nothing at all (not an
    // empty list) when the parent and its descendants hold no component of type T; an empty list
    // when they hold some but none bears the tag. Nothing for an empty tag as well.
    template <class T>
    [[nodiscard]] static std::optional<std::vector<T*>> FindComponentsInChildrenWithTag(
        const engine::Object& parent, std::string_view tag, bool includeInactive = false) {
        if (!CheckTag(tag, "FindComponentsInChildrenWithTag")) return std::nullopt;
        std::vector<T*> all = parent.GetComponentsInChildren<T>(includeInactive);
        if (all.empty()) return std::nullopt;
        std::vector<T*> tagged;
        for (T* component : all)
            if (component->gameObject().tag == tag) tagged.push_back(component);
        return tagged;
    }

  private:
    static bool CheckTag(std::string_view tag, std::string_view operation) {
        if (!tag.empty()) return true;
        engine::Log::Assert("Components::" + std::string(operation) +
                            ": argument 'tag' is null or empty; pass the tag to search for");
        return false;
    }
};

}  // namespace VeskLibrary
