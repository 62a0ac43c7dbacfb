#pragma once
// The gun-skin screen: a strip of skin icons, a turning preview of the picked skin and the one
// action that fits its state (use it, buy it with cash, watch rewarded ads to unlock it, or the
// locked sign of gift and offer skins). Owns the stored ownership list ("TattooSkinsData") and
// the stored selection ("SelectedTattooSkin"), which the drawing canvas reads to show the gun.
//
// A skin becomes owned only through SelectGun, and nothing makes it not owned again. Names in
// the stored list that the catalogue does not know are kept (a later catalogue may know them).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/services/AdHelper.h"

class SkinEntryView;
class TattooGunSkinView;
namespace engine {
class Object;
}

class TattooGunSkinController : public engine::Behaviour {
  public:
    // The stored ownership list: {"saveData":[{"name":"TG_01","purchased":true}, ...]}; `name` is
    // a skin icon's name.
    struct TattooSkinsData {
        struct SaveData {
            std::string name;
            bool purchased = false;
        };
        std::vector<SaveData> saveData;

        [[nodiscard]] std::string ToJson() const;
        // The list in `text`; false (and `out` untouched) when the text is not such a list.
        [[nodiscard]] static bool FromJson(const std::string& text, TattooSkinsData& out);
    };

    // A new player's list: the starting skin's icon only.
    static constexpr const char* kDefaultOwnedIcon = "TG_01";
    static constexpr const char* kDefaultSelection = "THE NOOB";

    engine::Ref<TattooGunSkinView> gunSkinView;
    // Makes one list entry under the strip's content (the scene's entry template).
    std::function<SkinEntryView&(engine::Object& content, int32_t index)> skinEntryTemplate;
    engine::Color selectedColor{1, 0.306f, 0.741f, 1};
    engine::Color nonSelectedColor{1, 1, 1, 0.08f};
    // An entry's badge while its skin is not owned, by how it is had (set by the scene; may be null).
    std::shared_ptr<engine::Sprite> cashBadge, adBadge, lockBadge;

    std::vector<engine::Ref<SkinEntryView>> entries;
    TattooSkinsData tattooSkinsData;
    int32_t selectedIndex = 0;
    // The working copy of the ownership list, in insertion order: icon name to `purchased`.
    std::vector<std::pair<std::string, bool>> purchasedSkins;

    // Called once by the game manager.
    void Init();
    // Grants and selects `skinData`; `index` -1 keeps selectedIndex, any other value replaces it.
    void SelectGun(const TattooSkinData& skinData, int32_t index);
    // Grants and equips the catalogue's skin named `nonLocalizedName` (owned + selected), as the
    // gift box and the special offer do. False (and one error line) for a name it does not know.
    bool GrantSkin(const std::string& nonLocalizedName);
    // Whether the skin with this icon name is owned (a key of the ownership list).
    [[nodiscard]] bool IsOwned(const std::string& iconName) const;
    void OnRewardDone(const std::string& adUnitId, const AdHelper::Reward& reward);

    // Ads watched so far for a skin; a stored value of the wrong type is kept aside and reads 0.
    [[nodiscard]] static int32_t AdsWatched(const std::string& nonLocalizedName);
    [[nodiscard]] static std::string SelectedSkinName();

  protected:
    void Update() override;

  private:
    [[nodiscard]] const TattooGunSkinConfig* Catalogue() const;
    [[nodiscard]] TattooSkinData SkinAt(int32_t index) const;
    void LoadOwnership();
    void SaveOwnership();
    void ColourEntry(int32_t index);
    void ColourEntries();
    void RefreshButtons();
    void RefreshCash();
    void PickEntry(int32_t index);
    void OnPurchase();
    void OnSelected();
    void OnWatchAd();

    DynamicSkinModel previewModel_;  // keeps the preview's picture loaded
};

[[nodiscard]] std::string IconName(const TattooSkinData& skin);
