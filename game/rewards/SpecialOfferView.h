#pragma once
// The special offer pop-up: a gun skin of the unique kind, its icon and name, the button that
// takes it behind a rewarded ad and the refusal. It only holds and switches its widgets;
// SpecialOfferViewController decides.
//
// `bg` is the pop-up's root and `bg2` its card; they are shown and hidden together. `groups` are
// the interface layers hidden while the pop-up is open (set by the scene). Paths are those of the
// pop-up's layout (game/scenes/RewardScreens.cpp).
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardPopups.h"

class SpecialOfferView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, "Popup"};
    engine::Bound<engine::Object> bg2{this, "Popup/Card"};
    engine::Bound<engine::ui::Button> collectBtn{this, "Popup/Card/Collect"};
    engine::Bound<engine::ui::Button> cancelBtn{this, "Popup/Card/Cancel"};
    engine::Bound<engine::ui::Image> tattooSKin{this, "Popup/Card/Skin/Icon"};
    engine::Bound<engine::ui::Text> tattooSkinName{this, "Popup/Card/SkinName"};
    PopupGroups groups;

    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const;
};
