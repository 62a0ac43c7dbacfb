#pragma once
// The gun-skin screen's widgets: the skin's name, the preview's stand, the icon strip, the four
// mutually exclusive actions (use, buy, watch ads, the locked sign) and close. It only holds and
// switches them; TattooGunSkinController decides. Paths are those of the screen's layout
// (game/scenes/GunSkinScreen.cpp).
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class TattooGunSkinView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, "Screen"};
    engine::Bound<engine::ui::ScrollRect> scrollRect{this, "Screen/Card/Strip"};
    engine::Bound<engine::ui::Button> purchaseBtn{this, "Screen/Card/Buy"};
    engine::Bound<engine::ui::Button> watchAdBtn{this, "Screen/Card/Watch"};
    engine::Bound<engine::ui::Button> selectedBtn{this, "Screen/Card/Use"};
    engine::Bound<engine::ui::Text> adContext{this, "Screen/Card/Watch/Label"};
    engine::Bound<engine::ui::Text> skinPrice{this, "Screen/Card/Buy/Label"};
    engine::Bound<engine::ui::Text> selectedText{this, "Screen/Card/Use/Label"};
    engine::Bound<engine::ui::Text> skinName{this, "Screen/Card/SkinName"};
    engine::Bound<engine::Object> locked{this, "Screen/Card/Locked"};
    engine::Bound<engine::ui::Button> closeBtn{this, "Screen/Card/Close"};
    // Holds the preview of the picked skin (one child); turns on the stand.
    engine::Bound<engine::ui::RectTransform> spawnPoint{this, "Screen/Card/Stage/SpawnPoint"};
    // The balance, so the player sees what a skin leaves.
    engine::Bound<engine::ui::Text> cashText{this, "Screen/Card/Cash/Value"};

    void Show();
    void Hide();
    // True while bg is active in the scene.
    [[nodiscard]] bool IsShown() const;
};
