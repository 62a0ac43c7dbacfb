#pragma once
// One entry of the gun-skin list: the button with its background (tinted for the selected skin),
// the skin's icon and, for a skin not owned yet, a badge saying how it is had (cash, ads, lock). Paths are
// those of an entry's layout (game/scenes/GunSkinScreen.cpp), relative to the entry's own object.
#include "engine/core/Bound.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class SkinEntryView : public engine::View {
  public:
    engine::Bound<engine::ui::Button> btn{this, ""};
    engine::Bound<engine::ui::Image> bg{this, ""};
    engine::Bound<engine::ui::Image> icon{this, "Icon"};
    engine::Bound<engine::ui::Image> badge{this, "Badge"};
};
