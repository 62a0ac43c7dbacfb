#pragma once
// Base of the UI components that take part in the UI tree walk. The walk meets every object of
// every canvas each frame; one cast to this base plus the role tells it what a component is,
// instead of a cast per widget type.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine::ui {

enum class UiRole : uint8_t { Other, Canvas, CanvasGroup, Graphic, LayoutGroup, ScrollRect };

class UiBehaviour : public Behaviour {
  public:
    [[nodiscard]] UiRole role() const { return role_; }

  protected:
    explicit UiBehaviour(UiRole role = UiRole::Other) : role_(role) { AddKind(kUiBehaviourKind); }

  private:
    UiRole role_;
};

// The component as a UI behaviour, or null: the tag test the tree walks use.
inline UiBehaviour* AsUiBehaviour(Component* c) {
    return c->Is(Component::kUiBehaviourKind) ? static_cast<UiBehaviour*>(c) : nullptr;
}
inline const UiBehaviour* AsUiBehaviour(const Component* c) {
    return c->Is(Component::kUiBehaviourKind) ? static_cast<const UiBehaviour*>(c) : nullptr;
}

}  // namespace engine::ui
