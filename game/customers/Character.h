#pragma once
// The component on the root of every customer model: the customer's data (name, id, portrait,
// VIP flag) and the renderers the game drives (speech bubble, design in it, animator, the skin
// layers that can carry a finished tattoo).
//
// A skin layer is a sprite renderer on the body; a finished tattoo is shown on it by a child
// renderer with the drawing's picture, placed on the layer's tattoo area (see TattooRenderer).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
class SpriteRenderer;
class Sprite;
}  // namespace engine

class Character : public engine::Behaviour {
  public:
    std::string charName;  // display name; also keeps the same customer from coming twice in a row
    std::string id;        // unique; key of the catalogue's lookup and of saved tattoos
    engine::Ref<engine::SpriteRenderer> bubbleImg;
    engine::Ref<engine::SpriteRenderer> refTattoo;
    engine::Ref<engine::Animator> anim;
    std::shared_ptr<engine::AnimatorOverrideController> chairAnimation;
    std::shared_ptr<engine::AnimatorOverrideController> charAnimation;
    // The skin layers that can carry a finished tattoo: the renderer that shows the tattoo on each.
    std::vector<engine::Ref<engine::SpriteRenderer>> tattoos;
    std::shared_ptr<engine::Sprite> charIcon;
    bool isVip = false;
    int32_t tattooIndex = 0;                         // which entry of `tattoos` receives the finished tattoo
    engine::Color skinTone{0.85f, 0.63f, 0.45f, 1};  // the bare skin's colour, opaque

    [[nodiscard]] const std::string& CharName() const { return charName; }
    [[nodiscard]] const std::string& Id() const { return id; }
    [[nodiscard]] engine::SpriteRenderer* BubbleImage() const { return bubbleImg.get(); }
    [[nodiscard]] engine::SpriteRenderer* RefTattoo() const { return refTattoo.get(); }
    [[nodiscard]] engine::Animator* Anim() const { return anim.get(); }
    [[nodiscard]] const std::shared_ptr<engine::AnimatorOverrideController>& ChairAnimation() const {
        return chairAnimation;
    }
    [[nodiscard]] const std::shared_ptr<engine::Sprite>& CharIcon() const { return charIcon; }
    [[nodiscard]] bool IsVip() const { return isVip; }
    [[nodiscard]] int32_t TattoosCount() const { return static_cast<int32_t>(tattoos.size()); }
    [[nodiscard]] engine::SpriteRenderer* TattooRenderer() const { return GetTattoo(tattooIndex); }
    [[nodiscard]] engine::SpriteRenderer* GetTattoo(int32_t index) const;
    void SetTattooIndex(int32_t index) { tattooIndex = index; }

  protected:
    // Gives charAnimation to the animator (a model built with it already playing keeps its state).
    void Start() override;
};
