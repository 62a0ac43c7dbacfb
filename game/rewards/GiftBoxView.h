#pragma once
// The gift box pop-up: the offered gun skin's icon and name with the button that takes it behind
// a rewarded ad, the refusal, and the card that shows the skin once granted with its close button.
// It only holds and switches its widgets; GiftBoxViewController decides.
//
// `bg` is the pop-up's root, `bg2` the offer's card and `rewardBg` the granted card. `groups` are
// the interface layers hidden while the pop-up is open (set by the scene). Paths are those of the
// pop-up's layout (game/scenes/RewardScreens.cpp).
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardPopups.h"

class GiftBoxView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, "Popup"};
    engine::Bound<engine::Object> bg2{this, "Popup/Card"};
    engine::Bound<engine::Object> rewardBg{this, "Popup/Reward"};
    engine::Bound<engine::ui::Button> collectBtn{this, "Popup/Card/Collect"};
    engine::Bound<engine::ui::Button> cancelBtn{this, "Popup/Card/Cancel"};
    engine::Bound<engine::ui::Button> closeBtn{this, "Popup/Reward/Close"};
    engine::Bound<engine::ui::Image> tattooSKin{this, "Popup/Card/Skin/Icon"};
    engine::Bound<engine::ui::Text> tattooSkinName{this, "Popup/Card/SkinName"};
    // The granted card's copy of the skin.
    engine::Bound<engine::ui::Image> rewardSkin{this, "Popup/Reward/Skin/Icon"};
    engine::Bound<engine::ui::Text> rewardSkinName{this, "Popup/Reward/SkinName"};
    PopupGroups groups;

    // The offer's card: what the scene's editor would call the pop-up's background.
    [[nodiscard]] engine::Object* Bg() const { return bg2.get(); }
    void Show();
    // Hides the root, the offer's card and the granted card.
    void Hide();
    [[nodiscard]] bool IsShown() const;
};
