#pragma once
// The VIP pop-up's widgets, as the scene wires them: the pop-up's root, the text with the VIP's
// pay, the button that takes the VIP on (behind a rewarded ad) and the one that turns the VIP
// away. It only holds and switches them; VIPViewController decides.
//
// `bg` is the pop-up's root: the pop-up is showing exactly while it is active. Any reference may
// be null (a pop-up built without that part); the operations skip it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class VIPView : public engine::Component {
  public:
    engine::Ref<engine::Object> bg;
    engine::Ref<engine::ui::Text> priceText;
    engine::Ref<engine::ui::Button> collectBtn;
    engine::Ref<engine::ui::Button> cancelBtn;

    [[nodiscard]] engine::ui::Text* PriceText() const { return priceText.get(); }
    [[nodiscard]] engine::ui::Button* CollectBtn() const { return collectBtn.get(); }
    [[nodiscard]] engine::ui::Button* CancelBtn() const { return cancelBtn.get(); }

    void Show();
    void Hide();
    // True while bg is active in the scene.
    [[nodiscard]] bool IsShown() const;
};
