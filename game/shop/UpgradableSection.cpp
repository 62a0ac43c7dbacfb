/*
 * Keeps one spot of a shop in step with its saved record: which variant object is active, which
 * variants count as owned and whether the floating button shows. Init has to come first, because
 * it collects the variants, sets the location from which the settings key is built, and loads
 * currentData, on which the other methods work. Previews only switch objects on and off, while
 * purchases and selections also change currentData and write it back.
 */
#include "game/shop/UpgradableSection.h"

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "game/core/GameEvents.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/shop/UpgradableItem.h"
#include "game/shop/UpgradableStation.h"

void UpgradableSection::Awake() {
    ShowButton(false);
}

int32_t UpgradableSection::Init(const std::string& shopLocation) {
    location = shopLocation;
    upgrades.clear();
    for (UpgradableItem* item :
         gameObject().GetComponentsInChildren<UpgradableItem>(/*includeInactive=*/true))
        upgrades.emplace_back(item);

    const std::string key = SaveKey();
    // An absent key first gets an empty record written under it, so the load below finds a record
    // to read on the first run too.
    if (!engine::Settings::HasKey(key)) UpgradeSection{}.Save(key);
    currentData = UpgradeSection::Load(key);

    // Names missing from the map join it with the scene's active flag as ownership, and the last
    // active newcomer takes the selection. On a fresh record with A active and B inactive, this
    // gives selected A, A owned and B not. It has to run before the loop that shows the selection,
    // since that loop overwrites the active flags read here.
    for (const auto& item : upgrades) {
        const std::string& itemName = item->gameObject().name();
        if (currentData.upgrades.ContainsKey(itemName)) continue;
        const bool shown = item->gameObject().activeSelf();
        if (shown) currentData.selected = itemName;
        currentData.upgrades.Set(itemName, shown);
    }
    Save();

    int32_t earnings = 0;
    UpgradableStation* station = gameObject().GetComponent<UpgradableStation>();
    // Only the variant whose name equals the selection adds its reward, so rewards of 5 and 8 with
    // the second selected return 8.
    for (const auto& item : upgrades) {
        const bool show = item->gameObject().name() == currentData.selected;
        item->gameObject().SetActive(show);
        if (!show) continue;
        if (station) station->SpawnClient();
        earnings += item->Reward();
    }

    // A second Init (not done by the game) must not double the handlers.
    subscriptions_.clear();
    engine::Ref<UpgradableSection> self(this);
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::UpgradedStore>([self](const GameEvents::UpgradedStore& m) {
            if (self) self->OnUpgradedStore(m.section, m.name);
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::UpgradeStoreOpen>([self](const GameEvents::UpgradeStoreOpen&) {
            if (self) self->ResetPreview();
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::ShowStoreView>([self](const GameEvents::ShowStoreView&) {
            if (self && self->enabled()) self->ShowButton(true);
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::UpgradeStoreClosed>([self](const GameEvents::UpgradeStoreClosed&) {
            if (self) self->ShowButton(false);
        }));
    subscriptions_.emplace_back(GameEvents::Subscribe<GameEvents::UpgradeSectionClicked>(
        [self](const GameEvents::UpgradeSectionClicked&) {
            if (self) self->ShowButton(false);
        }));

    ShowButton(false);
    return earnings;
}

UpgradeSection UpgradableSection::GetSavedData() const {
    return UpgradeSection::Load(SaveKey());
}

void UpgradableSection::OnUpgradedStore(const std::string& section, const std::string& name) {
    // The message reaches the sections of the shop alike, so each keeps only its own. A section
    // without an idName ignores purchases, even one whose section is empty too.
    if (section.empty() || idName.empty() || section != idName) return;
    UpgradableStation* station = gameObject().GetComponent<UpgradableStation>();
    for (const auto& item : upgrades) {
        if (!item) continue;
        engine::Object& object = item->gameObject();
        // The bought variant is switched off and on again even if a preview already shows it; the
        // others stay off.
        object.SetActive(false);
        if (object.name() != name) continue;
        object.SetActive(true);
        currentData.selected = name;
        currentData.upgrades.Set(name, true);
        if (auto* anim = object.GetComponent<engine::Animator>()) anim->SetTrigger("BounceIn");
        if (station) station->SpawnClient();
        if (vfxSystem) vfxSystem->Play();
    }
    Save();
}

void UpgradableSection::SetPreview(int32_t index) {
    for (int32_t i = 0; i < static_cast<int32_t>(upgrades.size()); ++i) {
        UpgradableItem* item = upgrades[static_cast<size_t>(i)].get();
        if (!item) continue;
        engine::Object& object = item->gameObject();
        // A variant already on show is left alone, so its entry animation does not start again.
        // With variant 0 active and index 1 asked for, 0 goes off, 1 goes on and the holder
        // bounces.
        if (i == index && object.activeSelf()) continue;
        object.SetActive(false);
        if (i != index) continue;
        object.SetActive(true);
        if (holderAnim) holderAnim->SetTrigger("BounceIn");
    }
}

void UpgradableSection::ResetPreview() {
    ShowOnly(currentData.selected);
}

void UpgradableSection::SetSelected(const std::string& upgradeName) {
    ShowOnly(upgradeName);
    currentData.selected = upgradeName;
    Save();
}

std::string UpgradableSection::SectionName() const {
    return TarvoLocalization::Get(sectionName);
}

void UpgradableSection::ShowButton(bool show) {
    if (btnObj) btnObj->SetActive(show);
}

void UpgradableSection::ShowOnly(const std::string& name) {
    // Everything goes off before the match goes on, so the old and the new variant are not active
    // together.
    for (const auto& item : upgrades)
        if (item) item->gameObject().SetActive(false);
    for (const auto& item : upgrades)
        if (item && item->gameObject().name() == name) item->gameObject().SetActive(true);
}

void UpgradableSection::Save() const {
    currentData.Save(SaveKey());
}
