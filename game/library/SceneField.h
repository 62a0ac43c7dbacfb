#pragma once
// A reference to a scene by its name (the shop list names one scene per shop).
// A default-constructed field is the missing reference: its name is empty text.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace VeskLibrary {

class SceneField {
  public:
    std::string m_sceneName;

    SceneField() = default;
    explicit SceneField(std::string sceneName) : m_sceneName(std::move(sceneName)) {}

    [[nodiscard]] const std::string& SceneName() const { return m_sceneName; }
    operator const std::string&() const { return m_sceneName; }

    friend bool operator==(const SceneField& a, const SceneField& b) {
        return a.m_sceneName == b.m_sceneName;
    }
};

}  // namespace VeskLibrary

template <>
struct std::hash<VeskLibrary::SceneField> {
    size_t operator()(const VeskLibrary::SceneField& field) const noexcept {
        return std::hash<std::string>{}(field.m_sceneName);
    }
};
