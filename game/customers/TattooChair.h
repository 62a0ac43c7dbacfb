#pragma once
// The tattoo chair of a shop world: its animator (which takes the seated customer's chair
// animation) and the point where a customer sits.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class TattooChair : public engine::Component {
  public:
    engine::Ref<engine::Animator> anim;
    // Where the customer's root stands when seated, in the chair's local space; the customer flow
    // walks the customer there. May be null (then the chair's own origin).
    engine::Ref<engine::Object> customerPoint;

    [[nodiscard]] engine::Animator* Anim() const { return anim.get(); }
};
