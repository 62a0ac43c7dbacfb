/*
 * Looks up gun skins by position or by stable name and returns a copy, with a default-constructed
 * record standing for a miss.
 */
#include "game/catalogue/TattooGunSkinConfig.h"

#include "engine/core/Log.h"
#include "game/publisher/TarvoLocalization.h"

std::string TattooSkinData::SkinName() const {
    return TarvoLocalization::Get(nameId);
}

TattooSkinData TattooGunSkinConfig::GetSkin(int32_t index) const {
    if (index < 0 || index >= Count()) {
        engine::Log::Error("TattooGunSkinConfig: no skin at index " + std::to_string(index) + " of " +
                           std::to_string(Count()));
        return {};
    }
    return tattooGunSkins[static_cast<size_t>(index)];
}

TattooSkinData TattooGunSkinConfig::GetSkin(const std::string& skinName) const {
    for (const auto& skin : tattooGunSkins)
        if (skin.nonLocalizedName == skinName) return skin;
    // Unlike the lookup by index, an unknown name is not logged, so the caller has to notice the
    // empty record.
    return {};
}
