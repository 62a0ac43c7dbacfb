#pragma once
// One variant of a shop section (a rug, a lamp, a sofa...). Its identifier is its object's name,
// unique within the section. Shown while its object is active.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

class UpgradableItem : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Sprite> icon;  // the store list's picture; may be null
    int32_t price = 0;                     // standard currency
    int32_t reward = 0;                    // added to the shop's Earnings while this variant is shown

    [[nodiscard]] const std::shared_ptr<engine::Sprite>& Icon() const { return icon; }
    [[nodiscard]] int32_t Price() const { return price; }
    [[nodiscard]] int32_t Reward() const { return reward; }
};
