#pragma once
// The root of a shop scene: the shop's key, its unlock state and price, its camera point for the
// store overview, the objects that only show in or out of the store, its badge, and what its
// shown variants earn.
//
// `location` is the stored-settings key of the unlock flag, the localization key of the shop's
// name and the prefix of its sections' keys.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}

class UpgradesShop : public engine::Behaviour {
  public:
    bool unlocked = false;  // free from the start, or bought (set at load from the stored flag)
    std::string location;
    int32_t price = 0;                                     // to unlock; 0: the shop offers no purchase
    engine::Ref<engine::Object> camPosition;               // the camera rig's place for the shop overview
    std::vector<engine::Ref<engine::Object>> hideObjects;  // shown only while the store screen is open
    std::vector<engine::Ref<engine::Object>> showObjects;  // shown only while it is closed
    std::shared_ptr<engine::Sprite> shopBanner;            // may be null
    engine::Color bannerColor = engine::Color::White();
    // Where customers come in and go out (the door); the customer flow walks them from and to it.
    // May be null: then the shop's own origin.
    engine::Ref<engine::Object> entrance;

    // The rewards of the variants shown when the shop was loaded; later purchases do not change it.
    [[nodiscard]] int32_t Earnings() const { return earnings_; }
    void SetEarnings(int32_t value) { earnings_ = value; }
    [[nodiscard]] bool Unlocked() const { return unlocked; }
    void SetUnlocked(bool value) { unlocked = value; }
    [[nodiscard]] const std::string& Location() const { return location; }
    [[nodiscard]] int32_t Price() const { return price; }
    [[nodiscard]] engine::Object* CamPosition() const { return camPosition.get(); }
    [[nodiscard]] const std::vector<engine::Ref<engine::Object>>& HideObjects() const { return hideObjects; }
    [[nodiscard]] const std::vector<engine::Ref<engine::Object>>& ShowObjects() const { return showObjects; }
    [[nodiscard]] const std::shared_ptr<engine::Sprite>& ShopBanner() const { return shopBanner; }
    [[nodiscard]] const engine::Color& BannerColor() const { return bannerColor; }
    [[nodiscard]] engine::Object* Entrance() const { return entrance.get(); }

    // Store mode: hideObjects shown and showObjects hidden; play mode the other way round.
    void ShowStoreObjects(bool storeOpen);

  private:
    int32_t earnings_ = 0;
};
