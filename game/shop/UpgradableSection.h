#pragma once
// An upgradable spot of a shop (the carpet, a lamp, the station...): it owns the variants below it,
// shows the saved selection, previews variants for the store screen and applies purchases.
//
// Its saved state lives under "<shop location>_<idName>" (see UpgradeSection.h). Init builds it
// from the scene on the first run: the variants the scene shows are owned and the last of them is
// selected; variants added to the scene later join the map the same way.
//
// The section listens to the bus from Init until its object is destroyed (with its shop scene):
// purchases (UpgradedStore), the store opening (preview reset), and the store's views (its
// floating button shows in the store overview only, and only while the section is enabled; a
// section of a locked shop is disabled).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/MessageBroker.h"
#include "game/core/SettingsKeys.h"
#include "game/shop/UpgradeSection.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class UpgradableItem;

class UpgradableSection : public engine::Behaviour {
  public:
    std::string eventKey = "StoreUpgrade";          // ad placement for a variant unlocked by a rewarded ad
    std::string sectionType = "Object";             // category sent with the rewarded-ad request
    std::string sectionName;                        // localization key of the display name
    std::string idName;                             // unique within the shop, e.g. "Carpet"
    engine::Ref<engine::ParticleSystem> vfxSystem;  // played on a purchase; may be null
    engine::Ref<engine::Object> btnObj;             // the floating button in the world
    engine::Ref<engine::Object> camPosition;        // where the camera rig stands for this section
    engine::Ref<engine::Animator> holderAnim;       // "BounceIn" when a variant is previewed; may be null
    std::vector<engine::Ref<UpgradableItem>> upgrades;  // every variant below, inactive ones too, by Init
    std::string location;                               // the shop's location, by Init
    UpgradeSection currentData;

    // Loads (or first builds) the saved state, shows the selected variant, spawns the station's
    // character when a variant is shown there, subscribes, hides the button; returns the rewards of
    // the shown variants (this section's share of the shop's Earnings).
    int32_t Init(const std::string& shopLocation);
    // The stored state, parsed afresh (a fresh record when nothing is stored).
    [[nodiscard]] UpgradeSection GetSavedData() const;

    // Shows variant `index` alone without saving; "BounceIn" on holderAnim unless it was shown already.
    void SetPreview(int32_t index);
    // Back to the saved selection.
    void ResetPreview();
    // Shows the named variant alone and saves it as the selection (ownership is the caller's check).
    void SetSelected(const std::string& upgradeName);

    [[nodiscard]] const std::vector<engine::Ref<UpgradableItem>>& Upgrades() const { return upgrades; }
    [[nodiscard]] const std::string& EVENT_KEY() const { return eventKey; }
    [[nodiscard]] const std::string& SectionType() const { return sectionType; }
    [[nodiscard]] const std::string& IdName() const { return idName; }
    [[nodiscard]] engine::Object* CamPosition() const { return camPosition.get(); }
    [[nodiscard]] engine::Object* BtnObj() const { return btnObj.get(); }
    // The localized display name.
    [[nodiscard]] std::string SectionName() const;
    // "<location>_<idName>": the stored-settings key of the state.
    [[nodiscard]] std::string SaveKey() const { return SettingsKeys::ShopSection(location, idName); }

  protected:
    void Awake() override;

  private:
    void OnUpgradedStore(const std::string& section, const std::string& name);
    void ShowButton(bool show);
    void ShowOnly(const std::string& name);
    void Save() const;

    std::vector<ScopedSubscription> subscriptions_;
};
