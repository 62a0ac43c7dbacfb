/*
 * Gives the reward pop-ups their common steps: switching the layers underneath, drawing a skin the
 * player lacks, and reaching the catalogue and skin screen through the game manager. A caller
 * takes a stream from SkinDrawStream, passes it to ChooseUnownedSkin and turns the resulting index
 * into a record with PopupSkinAt.
 */
#include "game/rewards/RewardPopups.h"

#include "engine/ui/CanvasGroup.h"
#include "game/catalogue/TattooGunSkinController.h"
#include "game/core/GameManager.h"

void HideGroups(const PopupGroups& groups) {
    for (const auto& ref : groups) {
        if (auto* group = ref.get()) {
            group->interactable = false;
            group->alpha = 0;
            group->blocksRaycasts = false;
        }
    }
}

// Writes fixed values and not remembered ones: a group that stood at alpha 0.5 before HideGroups
// comes back at 1.
void RestoreGroups(const PopupGroups& groups) {
    for (const auto& ref : groups) {
        if (auto* group = ref.get()) {
            group->interactable = true;
            group->alpha = 1;
            group->blocksRaycasts = true;
        }
    }
}

std::optional<int32_t> ChooseUnownedSkin(const TattooGunSkinConfig& catalogue,
                                         const TattooGunSkinController& skins, UnlockType kind,
                                         engine::RandomGenerator& random) {
    const int32_t count = catalogue.Count();
    bool any = false;
    for (int32_t i = 0; i < count && !any; ++i)
        any = catalogue.tattooGunSkins[static_cast<size_t>(i)].unlockType == kind;
    if (!any) return std::nullopt;
    auto owned = [&skins](const TattooSkinData& skin) {
        const std::string icon = IconName(skin);
        for (const auto& entry : skins.tattooSkinsData.saveData)
            if (entry.name == icon) return true;
        return false;
    };
    int32_t index = -1;
    bool anyOwned = false;
    // Only skins of the wanted kind advance the count, so the earlier check for one is what lets
    // this loop end. With 2 such skins among 10 it takes about 200 draws to count 40, and missing
    // one particular skin of the two has a chance of 1 in 2^40.
    for (int32_t drawn = 0; drawn < kSkinDraws;) {
        const int32_t at = random.Range(0, count);
        const TattooSkinData& skin = catalogue.tattooGunSkins[static_cast<size_t>(at)];
        if (skin.unlockType != kind) continue;
        ++drawn;
        index = at;
        anyOwned = anyOwned || owned(skin);
    }
    if (anyOwned) return std::nullopt;
    return index;
}

// Adding 1 lets a salt of 0 still contribute to the mix; the products wrap modulo 2^64.
engine::RandomGenerator SkinDrawStream(uint64_t salt) {
    // Distinct odd multipliers keep neighbouring seeds and salts apart.
    return engine::RandomGenerator(engine::Random::InitialSeed() * 0x9e3779b97f4a7c15ULL ^
                                   (salt + 1) * 0xc2b2ae3d27d4eb4fULL);
}

const TattooGunSkinConfig* PopupSkinCatalogue() {
    const GameManager* manager = GameManager::Instance.get();
    return manager ? manager->tattooGunSkinConfig.get() : nullptr;
}

TattooGunSkinController* PopupSkinScreen() {
    const GameManager* manager = GameManager::Instance.get();
    return manager ? manager->tattooGunSkinController.get() : nullptr;
}

TattooSkinData PopupSkinAt(int32_t index) {
    const TattooGunSkinConfig* catalogue = PopupSkinCatalogue();
    return catalogue && index >= 0 ? catalogue->GetSkin(index) : TattooSkinData{};
}
