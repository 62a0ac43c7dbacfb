#include "game/customers/Character.h"

#include "engine/render/SpriteRenderer.h"

engine::SpriteRenderer* Character::GetTattoo(int32_t index) const {
    if (index < 0 || index >= TattoosCount()) return nullptr;
    return tattoos[static_cast<size_t>(index)].get();
}
