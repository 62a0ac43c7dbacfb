#pragma once
// The store screen's widgets: the main panel over the shop world (the shop's name, badge and
// earnings, previous and next shop, the lock panel of a locked shop, back home), the section
// panel (the section's name, its variant list, buy / watch an ad / use, back) with the area
// outside it that closes it, the onboarding blockers, and the home screen's store button. It
// only holds them; StoreUpgradeController decides.
//
// The view binds against the screens' common root (the home screen's store button lives on the
// home screen), so its paths start with the screen's own object: "StoreScreen/..." (see
// game/scenes/StoreScreen.cpp).
#include <array>

#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class StoreUpgradeView : public engine::View {
  public:
    engine::Bound<engine::Object> sectionBg{this, "StoreScreen/Section"};
    engine::Bound<engine::Object> mainBg{this, "StoreScreen/Main"};
    engine::Bound<engine::Object> storeLockedBg{this, "StoreScreen/Main/Locked"};
    engine::Bound<engine::ui::Button> storeBtn{this, "HomeOverlay/BottomButtons/Store"};
    engine::Bound<engine::ui::Text> sectionName{this, "StoreScreen/Section/Name"};
    engine::Bound<engine::ui::ScrollRect> content{this, "StoreScreen/Section/List"};
    engine::Bound<engine::ui::Button> purchaseBtn{this, "StoreScreen/Section/Buy"};
    engine::Bound<engine::ui::Button> adBtn{this, "StoreScreen/Section/Watch"};
    engine::Bound<engine::ui::Button> selectedBtn{this, "StoreScreen/Section/Use"};
    engine::Bound<engine::ui::Text> purchasePrice{this, "StoreScreen/Section/Buy/Label"};
    engine::Bound<engine::ui::Text> selectedText{this, "StoreScreen/Section/Use/Label"};
    engine::Bound<engine::ui::Button> sectionBackBtn{this, "StoreScreen/Section/Back"};
    engine::Bound<engine::ui::Button> backBtn{this, "StoreScreen/Main/Back"};
    // Every place that shows the shop's name: the banner and the lock panel.
    engine::Bound<engine::ui::Text> storeNameBanner{this, "StoreScreen/Main/Top/Banner/Name"};
    engine::Bound<engine::ui::Text> storeNameLocked{this, "StoreScreen/Main/Locked/Name"};
    engine::Bound<engine::ui::Text> storeEarnings{this, "StoreScreen/Main/Top/Earnings/Value"};
    engine::Bound<engine::ui::Button> nextStoreBtn{this, "StoreScreen/Main/Next"};
    engine::Bound<engine::ui::Button> prevStoreBtn{this, "StoreScreen/Main/Prev"};
    engine::Bound<engine::Object> mainBlocker{this, "StoreScreen/Main/Blocker"};
    engine::Bound<engine::Object> sectionBlocker{this, "StoreScreen/Section/ListBlocker"};
    engine::Bound<engine::Object> buyBlocker{this, "StoreScreen/Section/BuyBlocker"};
    engine::Bound<engine::ui::Button> closer{this, "StoreScreen/Closer"};
    engine::Bound<engine::ui::Button> storePurchaseBtn{this, "StoreScreen/Main/Locked/Buy"};
    engine::Bound<engine::ui::Text> storePrice{this, "StoreScreen/Main/Locked/Buy/Label"};
    engine::Bound<engine::ui::Image> storeBanner{this, "StoreScreen/Main/Top/Banner"};
    engine::Bound<engine::ui::Image> storeBadge{this, "StoreScreen/Main/Top/Badge"};

    [[nodiscard]] std::array<engine::ui::Text*, 2> StoreName() const {
        return {storeNameBanner.get(), storeNameLocked.get()};
    }
};
