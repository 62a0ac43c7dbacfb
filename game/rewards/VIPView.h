#pragma once
// The VIP pop-up's widgets, as the scene wires them: the pop-up's root, the text with the VIP's
// pay, the button that takes the VIP on (behind a rewarded ad) and the one that turns the VIP
// away. It only holds and switches them; VIPViewController decides.
//
// `bg` is the pop-up's root: the pop-up is showing exactly while it is active. Any reference may
// be null (a pop-up assembled by hand without that part); the operations skip it. Paths are those
// of the pop-up's layout (game/scenes/VipScreen.cpp).
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class VIPView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, "Popup"};
    engine::Bound<engine::ui::Text> priceText{this, "Popup/Card/Pay/PriceText"};
    engine::Bound<engine::ui::Button> collectBtn{this, "Popup/Card/Collect"};
    engine::Bound<engine::ui::Button> cancelBtn{this, "Popup/Card/Cancel"};

    void Show();
    void Hide();
    // True while bg is active in the scene.
    [[nodiscard]] bool IsShown() const;
};
