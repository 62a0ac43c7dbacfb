#pragma once
// One entry of the store's variant list: its button, the background the controller tints for the
// saved selection, and the variant's icon. Paths are those of an entry's layout
// (game/scenes/StoreScreen.cpp), relative to the entry's own object.
#include "engine/core/Bound.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class StoreUpgradeElement : public engine::View {
  public:
    engine::Bound<engine::ui::Button> btn{this, ""};
    engine::Bound<engine::ui::Image> bg{this, ""};
    engine::Bound<engine::ui::Image> icon{this, "Icon"};
};
