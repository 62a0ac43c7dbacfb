#pragma once
// The drawing screen's close-ups of the limbs other than the forearm: the upper arm and the calf,
// each filling a 768 x 768 frame whose middle 512 x 512 (from 128, 128) is bare skin, where the
// canvas lies. Drawn in the same hand as the forearm's close-up beside the customers.
#include <memory>

#include "tools/art/Paint.h"

namespace art {

struct LimbCloseUpLook {
    Rgb skin;
    Rgb sleeveColor;           // the top's colour, for a sleeve over the shoulder
    bool shortSleeve = false;  // a short sleeve ends on the upper arm (else a bare shoulder)
    Rgb sock = kCream;
    Rgb shoe;  // the shoe's colour: the sock's stripe
    bool freckles = false;
};

enum class Limb { UpperArm, Calf };

[[nodiscard]] std::shared_ptr<Canvas> RenderLimbCloseUp(Limb limb, const LimbCloseUpLook& look);

}  // namespace art
