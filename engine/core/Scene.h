#pragma once
// A loaded scene: a name and its root objects. Scenes are built by code (SceneManager's
// registered builders) and live in the Runtime.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene : public Trackable {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Object>>& rootObjects() const { return roots_; }
    [[nodiscard]] bool isLoaded() const { return loaded_; }

  private:
    friend class Runtime;
    friend class Object;
    std::unique_ptr<Object> TakeRoot(Object& root);
    void AddRoot(std::unique_ptr<Object> root);

    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
    bool loaded_ = true;
};

}  // namespace engine
