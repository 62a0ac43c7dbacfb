#pragma once
// The customer's portrait on the drawing screen wears the mood of the live reaction beside it:
// happy for love and like, neutral when annoyed, angry when mad, and the customer's own picture
// while there is no reaction (a level's start, after Redo). The mood pictures are the art's
// Customers/<id>/mood_{happy,neutral,angry}; a customer without them keeps the own picture.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"

namespace engine {
class Sprite;
}

class PortraitMood : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Image> portrait;  // the top bar's badge
    engine::Ref<engine::ui::Image> reaction;  // the emoji beside it: not active, no reaction

    enum Mood { Happy, Neutral, Angry };
    [[nodiscard]] static Mood MoodOf(GameEvents::EmojiType reaction);
    [[nodiscard]] static std::string PicturePath(const std::string& customerId, Mood mood);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void OnCustomer(const GameEvents::CharacterSelected& message);
    void OnReaction(const GameEvents::ShowEmoji& message);

    std::shared_ptr<engine::Sprite> own_;                   // the customer's own portrait
    std::array<std::shared_ptr<engine::Sprite>, 3> moods_;  // by Mood; null: none drawn
};
