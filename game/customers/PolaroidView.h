#pragma once
// One polaroid of the gallery's wall: the button that opens it, the photo, the design, the
// customer, three stars and the date. Paths are those of a polaroid's layout
// (game/scenes/GalleryScreen.cpp), relative to the polaroid's own object.
#include "engine/core/Bound.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PolaroidView : public engine::View {
  public:
    engine::Bound<engine::ui::Button> btn{this, ""};
    engine::Bound<engine::ui::Image> photo{this, "Photo"};
    engine::Bound<engine::ui::Text> design{this, "Design"};
    engine::Bound<engine::ui::Text> customer{this, "Customer"};
    engine::Bound<engine::ui::Image> star0{this, "Star0"};
    engine::Bound<engine::ui::Image> star1{this, "Star1"};
    engine::Bound<engine::ui::Image> star2{this, "Star2"};
    engine::Bound<engine::ui::Text> date{this, "Date"};
};
