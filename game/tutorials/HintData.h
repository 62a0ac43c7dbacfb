#pragma once
// Where a coached hint goes and what it says; set on the scene object.
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

struct HintData {
    engine::Ref<engine::ui::RectTransform> Point;  // its anchored position is where the hint goes
    std::string Text;
};

struct HintDataSet {
    std::shared_ptr<HintData> PressAndHoldHintData;
};
