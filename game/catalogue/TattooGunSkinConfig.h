#pragma once
// The tattoo gun's skins in a fixed order (the order is the skin index), with names, icons and
// unlock rules. The gun is drawn as a picture in the world, so a skin's "model" is a sprite.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Sprite.h"
#include "game/library/ResourcesItem.h"

enum class UnlockType : int32_t { Currency = 0, RewardedAd = 1, Gift = 2, Unique = 3 };

class DynamicSkinModel : public VeskLibrary::ResourcesItem<engine::Sprite> {
  public:
    using VeskLibrary::ResourcesItem<engine::Sprite>::ResourcesItem;
};

struct TattooSkinData {
    DynamicSkinModel skin;                     // the gun's picture
    std::string nameId;                        // localization key of the display name
    std::string nonLocalizedName;              // stable id: the stored selection and the ad-counter prefix
    std::shared_ptr<engine::Sprite> skinIcon;  // its name is the skin's ownership key
    UnlockType unlockType = UnlockType::Currency;
    int32_t price = 0;        // standard currency, for Currency skins
    int32_t adsToUnlock = 1;  // rewarded ads, for RewardedAd skins

    [[nodiscard]] std::string SkinName() const;
    [[nodiscard]] const std::string& DefaultSkinName() const { return nonLocalizedName; }
};

class TattooGunSkinConfig {
  public:
    std::vector<TattooSkinData> tattooGunSkins;

    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(tattooGunSkins.size()); }
    // The record at `index`; an all-empty record (and one error line) outside the list.
    [[nodiscard]] TattooSkinData GetSkin(int32_t index) const;
    // The first record whose nonLocalizedName equals `skinName`, or an all-empty record.
    [[nodiscard]] TattooSkinData GetSkin(const std::string& skinName) const;
};
