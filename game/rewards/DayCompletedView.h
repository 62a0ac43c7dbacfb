#pragma once
// The day-completed pop-up (the tip jar): the day's title, the day's pay with the button that
// collects it behind a rewarded ad, the refusal that shows up after a delay, and the balance. It
// only holds and switches its widgets; DayCompletedViewController decides.
//
// `bg` is the pop-up's root and `bg2` its card; they are shown and hidden together. `groups` are
// the interface layers hidden while the pop-up is open (set by the scene). Paths are those of the
// pop-up's layout (game/scenes/RewardScreens.cpp).
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardPopups.h"

class DayCompletedView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, "Popup"};
    engine::Bound<engine::Object> bg2{this, "Popup/Card"};
    engine::Bound<engine::ui::Text> dayText{this, "Popup/Card/Title"};
    engine::Bound<engine::ui::Button> collectBtn{this, "Popup/Card/Collect"};
    engine::Bound<engine::ui::Text> collectText{this, "Popup/Card/Pay/Amount"};
    engine::Bound<engine::ui::Button> cancelBtn{this, "Popup/Card/Cancel"};
    engine::Bound<engine::ui::Text> moneyTxt{this, "Popup/Card/Balance/Value"};
    PopupGroups groups;

    void Show();
    void Hide();
    // True while bg is active in the scene.
    [[nodiscard]] bool IsShown() const;
};
