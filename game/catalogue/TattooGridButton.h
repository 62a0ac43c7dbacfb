#pragma once
// One cell of the tattoo book's page grid: a design's picture on a background that tells its
// state (passed with its stars, the current design, or locked), or, for a design that cannot be
// picked, the closed look. A tap on an enabled cell makes its design the next customer's.
// Paths are those of a cell's layout (game/scenes/TattooBookScreen.cpp), relative to the cell.
#include <cstdint>
#include <memory>

#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
class Sprite;
}

class TattooGridButton : public engine::View {
  public:
    engine::Bound<engine::ui::Button> button{this, ""};
    engine::Bound<engine::ui::Image> tattoo{this, "Active/Tattoo"};
    engine::Bound<engine::ui::Image> bg{this, ""};
    engine::Bound<engine::Object> active{this, "Active"};
    engine::Bound<engine::Object> disable{this, "Disable"};
    engine::Bound<engine::Object> star1{this, "Active/Stars/Star1"};
    engine::Bound<engine::Object> star2{this, "Active/Stars/Star2"};
    engine::Bound<engine::Object> star3{this, "Active/Stars/Star3"};
    // Backgrounds, set by the scene (may be null).
    std::shared_ptr<engine::Sprite> passed, selected, locked;
    // The design's place: its index in the group and the group's index.
    int32_t tattooIndex = 0;
    int32_t groupIndex = 0;

    // Shows the cell as enabled (pickable, with `tattoo` and `stars`, highlighted when
    // `current`) or disabled, and remembers the design's place.
    void Initialize(bool enabled, bool current, int32_t stars, std::shared_ptr<engine::Sprite> picture,
                    int32_t tattooIndex, int32_t groupIndex);
    // Picks the cell's design: the book closes and the next customer comes in wanting it.
    void OnClick();
};
