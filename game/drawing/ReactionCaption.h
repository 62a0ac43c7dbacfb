#pragma once
// The words under the customer's reaction on the drawing screen ("Loves it", "Not happy"...), for
// players who cannot read the emoji; shown while the captions choice is on (Accessibility).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GameEvents.h"

namespace engine::ui {
class Text;
}

class ReactionCaption : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text;

    // The caption's words for a reaction; a value outside the four reads as a neutral one.
    [[nodiscard]] static std::string Words(GameEvents::EmojiType type);

  protected:
    void Start() override;
};
