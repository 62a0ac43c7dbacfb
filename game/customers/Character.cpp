/*
 * Looks up skin layers by index and equips the animator at start.
 */
#include "game/customers/Character.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/render/SpriteRenderer.h"

engine::SpriteRenderer* Character::GetTattoo(int32_t index) const {
    // With no layers, even the default index 0 gives null.
    if (index < 0 || index >= TattoosCount()) return nullptr;
    return tattoos[static_cast<size_t>(index)].get();
}

void Character::Start() {
    // Without charAnimation the animator keeps its current controller.
    if (auto* animator = anim.get(); animator && charAnimation) animator->SetController(charAnimation);
}
