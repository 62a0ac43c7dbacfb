#pragma once
// The drawing screen's pause dialog: go on, start the level's drawing again, or leave it for the
// parlour. Paths are those of its layout (game/scenes/PauseScreen.cpp); `bg` is the dialog's
// root, active exactly while the dialog shows.
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class PauseView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, "Pause"};
    engine::Bound<engine::ui::Button> resume{this, "Pause/Card/Resume"};
    engine::Bound<engine::ui::Button> restart{this, "Pause/Card/Restart"};
    engine::Bound<engine::ui::Button> home{this, "Pause/Card/Home"};
};

// The question before the game closes from the home screen.
class QuitView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, "Quit"};
    engine::Bound<engine::ui::Button> yes{this, "Quit/Card/Yes"};
    engine::Bound<engine::ui::Button> no{this, "Quit/Card/No"};
};
