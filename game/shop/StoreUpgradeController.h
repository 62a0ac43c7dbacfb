#pragma once
// The store screen over the shop world. The main panel shows the loaded shop (name, badge,
// earnings, previous and next shop, the lock panel with the price while it is locked, back
// home); while it is open a drag pans the camera within its bounds and a tap on a piece of
// furniture opens its section. The section panel lists the section's variants; picking one
// previews it in the world and offers buy (cash), watch an ad (when the cash does not cover it)
// or use (owned; "selected" for the one on show).
//
// Onboarding ("OBDone" is 0): only the carpet can be tapped, the first list entry picked, and
// the first use or purchase ends it for good. Until then the section's back, the area outside
// it and the shop arrows do nothing, and blockers cover what is out of reach.
//
// A purchase happens only when the balance covers the price at the moment of the tap, so the
// wallet never goes below zero through the store.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/services/AdHelper.h"

class StoreUpgradeElement;
class StoreUpgradeView;
class UpgradableItem;
class UpgradableSection;
class UpgradesShop;
namespace engine {
class Object;
}

class StoreUpgradeController : public engine::Behaviour {
  public:
    engine::Ref<StoreUpgradeView> upgradeView;
    engine::Color selectedColor{1, 0.306f, 0.741f, 1};
    engine::Color nonSelectedColor{1, 1, 1, 0.08f};
    // Makes one list entry under the list's content for position `index` (the scene's template).
    std::function<StoreUpgradeElement&(engine::Object& content, int32_t index)> elementTemplate;
    // Bounds of the camera's local x and y while panning.
    engine::Vector2 camMovementMin{-6, -1.5f};
    engine::Vector2 camMovementMax{6, 1.5f};
    bool draggging = false;
    std::optional<engine::Vector3> startDrag;
    engine::Ref<UpgradableSection> currentUpgradableSection;
    engine::Ref<UpgradableItem> upgradable;
    engine::Ref<UpgradesShop> shop;

    // Pointer travel (pixels) past which a press is a pan, and camera units per pixel of it.
    static constexpr float kDragThreshold = 0.5f;
    static constexpr float kPanPerPixel = 0.015f;
    // The one section a new player may open.
    static constexpr const char* kOnboardingSection = "Carpet";

    // Once, by the game manager, before the upgrades manager's Init.
    void Init();
    void OnRewardDone(const std::string& adUnitId, const AdHelper::Reward& reward);

    // Whether the store onboarding is finished.
    [[nodiscard]] static bool OnboardingDone();

  protected:
    void Update() override;

  private:
    void PopulateData(UpgradableSection* section);
    void PickEntry(int32_t index);
    void OnSectionBack();
    void OnBack();
    void OnChangeStore(bool next);
    void OnPurchase();
    void OnUse();
    void OnWatchAd();
    void OnStorePurchase();
    void OnStoreLoaded(UpgradesShop* loaded);
    void FinishOnboarding();
    void PickSectionAt(engine::Vector3 pointer);
    void Pan(engine::Vector3 pointer);
    [[nodiscard]] int64_t Balance() const;

    // Entries made so far, by list position; a reused entry keeps the position it was made for.
    std::vector<engine::Ref<StoreUpgradeElement>> entries_;
    // The press started over the interface (a button of the panel), so it is not a tap on the world.
    bool pressOverUi_ = false;
};
