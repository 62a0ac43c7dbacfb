/*
 * Runs the gun-skin screen: it keeps which skins are owned and which is in use, builds the strip
 * of entries, and handles buying, choosing and unlocking by ad. Ownership is keyed by icon name,
 * while the stored selection and the ad counters go by nonLocalizedName. Init loads ownership,
 * links the buttons and builds the strip. Tapping an entry only moves selectedIndex and swaps the
 * preview; a purchase, the use button, the last ad needed and GrantSkin all end in SelectGun,
 * which stores the selection, marks the skin owned and repaints.
 */
#include "game/catalogue/TattooGunSkinController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/SkinEntryView.h"
#include "game/catalogue/TattooGunSkinView.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Wallet.h"
#include "game/publisher/TarvoLocalization.h"

using engine::Settings;

// This name is the key into purchasedSkins, so two skins whose icons have the same name are owned
// together, and renaming an icon detaches its skin from ownership already stored.
std::string IconName(const TattooSkinData& skin) {
    return skin.skinIcon ? skin.skinIcon->Name() : std::string();
}

// ---------------------------------------------------------------- the stored list

std::string TattooGunSkinController::TattooSkinsData::ToJson() const {
    // ordered_json keeps insertion order, so name is written before purchased; one owned skin a
    // gives {"saveData":[{"name":"a","purchased":true}]}.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SaveData& entry : saveData) {
        nlohmann::ordered_json item;
        item["name"] = entry.name;
        item["purchased"] = entry.purchased;
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json root;
    root["saveData"] = std::move(list);
    return root.dump();
}

bool TattooGunSkinController::TattooSkinsData::FromJson(const std::string& text, TattooSkinsData& out) {
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test instead of throwing.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("saveData") || !root["saveData"].is_array()) return false;
    TattooSkinsData parsed;
    for (const auto& item : root["saveData"]) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            !item.contains("purchased") || !item["purchased"].is_boolean())
            return false;
        parsed.saveData.push_back({item["name"].get<std::string>(), item["purchased"].get<bool>()});
    }
    // The result is handed over only after every item has passed its checks. A bad item therefore
    // leaves out untouched, and LoadOwnership relies on that to keep its default entry.
    out = std::move(parsed);
    return true;
}

void TattooGunSkinController::LoadOwnership() {
    // A readable stored list replaces this entry altogether rather than adding to it; the default
    // remains only when nothing is stored or the text is rejected.
    tattooSkinsData.saveData = {{kDefaultOwnedIcon, true}};
    if (Settings::HasKey(SettingsKeys::TattooSkinsData)) {
        const std::string text = Settings::GetString(SettingsKeys::TattooSkinsData);
        if (!TattooSkinsData::FromJson(text, tattooSkinsData)) {
            engine::Log::Error(
                "TattooGunSkinController: stored \"TattooSkinsData\" is not an ownership list; "
                "starting from the default and keeping the text under \"TattooSkinsData.corrupt\"");
            Settings::SetString(SettingsKeys::Corrupt(SettingsKeys::TattooSkinsData), text);
        }
    }
    // Flattens the list to one entry per name, since SelectGun and IsOwned search by name. A
    // repeated name keeps its first position and takes its last flag: a true, b true, a false
    // becomes a false, b true.
    purchasedSkins.clear();
    for (const auto& entry : tattooSkinsData.saveData) {
        bool found = false;
        for (auto& [name, purchased] : purchasedSkins)
            if (name == entry.name) {
                purchased = entry.purchased;
                found = true;
            }
        if (!found) purchasedSkins.emplace_back(entry.name, entry.purchased);
    }
}

void TattooGunSkinController::SaveOwnership() {
    // purchasedSkins is the working copy and tattooSkinsData only its stored form, so the form is
    // rebuilt from scratch on each save.
    tattooSkinsData.saveData.clear();
    for (const auto& [name, purchased] : purchasedSkins)
        tattooSkinsData.saveData.push_back({name, purchased});
    Settings::SetString(SettingsKeys::TattooSkinsData, tattooSkinsData.ToJson());
}

bool TattooGunSkinController::IsOwned(const std::string& iconName) const {
    for (const auto& entry : purchasedSkins)
        if (entry.first == iconName) return true;
    return false;
}

int32_t TattooGunSkinController::AdsWatched(const std::string& nonLocalizedName) {
    const std::string key = SettingsKeys::AdsWatched(nonLocalizedName);
    if (!Settings::HasKey(key)) return 0;
    // The HasKey test above has already dealt with a missing counter, so getting the INT32_MIN
    // fallback back means that a value is there but does not read as a number.
    const int32_t watched = Settings::GetInt(key, INT32_MIN);
    if (watched != INT32_MIN) return watched;
    // Not an int: keep the text aside (where a person can find it) and count from 0.
    const std::string text = Settings::GetString(key, "");
    engine::Log::Error("TattooGunSkinController: stored \"" + key +
                       "\" is not a count; counting from 0 and "
                       "keeping it under \"" +
                       SettingsKeys::Corrupt(key) + "\"");
    Settings::SetString(SettingsKeys::Corrupt(key), text);
    // Once the key is gone, the next call stops at the HasKey test, so the error is not logged
    // again and the text kept aside is not overwritten.
    Settings::DeleteKey(key);
    return 0;
}

std::string TattooGunSkinController::SelectedSkinName() {
    return Settings::GetString(SettingsKeys::SelectedTattooSkin, kDefaultSelection);
}

// ---------------------------------------------------------------- set-up

const TattooGunSkinConfig* TattooGunSkinController::Catalogue() const {
    const GameManager* manager = GameManager::Instance.get();
    return manager ? manager->tattooGunSkinConfig.get() : nullptr;
}

TattooSkinData TattooGunSkinController::SkinAt(int32_t index) const {
    const TattooGunSkinConfig* config = Catalogue();
    return config ? config->GetSkin(index) : TattooSkinData{};
}

void TattooGunSkinController::Init() {
    const TattooGunSkinConfig* config = Catalogue();
    // While the TattooSkin key exists, the selection is reset to the first skin. Deleting the key
    // makes this happen once, so later choices survive. It has to come before SelectedSkinName is
    // read for the strip.
    if (Settings::HasKey(SettingsKeys::TattooSkin)) {
        if (config && config->Count() > 0)
            Settings::SetString(SettingsKeys::SelectedTattooSkin, config->GetSkin(0).nonLocalizedName);
        Settings::DeleteKey(SettingsKeys::TattooSkin);
    }
    // The handlers hold this Ref and test it on each call rather than capturing a bare this, so a
    // call that finds no controller does nothing.
    const engine::Ref<TattooGunSkinController> self(this);
    GameEvents::Subscribe<GameEvents::TattooGunSkin>([self](const GameEvents::TattooGunSkin&) {
        auto* c = self.get();
        if (!c || !c->gunSkinView) return;
        c->gunSkinView->Show();
        c->RefreshButtons();
        c->RefreshCash();
    });
    GameEvents::Subscribe<GameEvents::UpdatedWallet>([self](const GameEvents::UpdatedWallet&) {
        if (auto* c = self.get()) c->RefreshCash();
    });
    // Loaded before the view is checked, so GrantSkin has the list even without a screen.
    // SelectGun saves the whole of purchasedSkins, and a grant made before this load would
    // overwrite the stored ownership. ColourEntry needs the list too, for its badges.
    LoadOwnership();

    TattooGunSkinView* v = gunSkinView.get();
    if (!v) {
        engine::Log::Assert(
            "TattooGunSkinController::Init: no view is wired; the gun-skin screen cannot show");
        return;
    }
    auto wire = [self](engine::ui::Button* button, void (TattooGunSkinController::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (auto* c = self.get()) (c->*action)();
        });
    };
    wire(v->purchaseBtn.get(), &TattooGunSkinController::OnPurchase);
    wire(v->selectedBtn.get(), &TattooGunSkinController::OnSelected);
    wire(v->watchAdBtn.get(), &TattooGunSkinController::OnWatchAd);
    if (auto* close = v->closeBtn.get())
        close->onClick.AddListener([view = gunSkinView] {
            if (auto* g = view.get()) g->Hide();
        });

    entries.clear();
    engine::ui::ScrollRect* strip = v->scrollRect.get();
    engine::Object* content = strip && strip->content ? &strip->content->gameObject() : nullptr;
    const int32_t count = config ? config->Count() : 0;
    const std::string selected = SelectedSkinName();
    for (int32_t i = 0; i < count && content && skinEntryTemplate; ++i) {
        SkinEntryView& entry = skinEntryTemplate(*content, i);
        entries.emplace_back(&entry);
        if (auto* button = entry.btn.get())
            button->onClick.AddListener([self, i] {
                if (auto* c = self.get()) c->PickEntry(i);
            });
        // Must follow emplace_back, because ColourEntry ignores an index that is not yet in
        // entries.
        ColourEntry(i);
        // The stored selection is opened by invoking the entry's own click, which reaches
        // PickEntry and sets selectedIndex and the preview. The listener therefore has to be added
        // first.
        if (config->GetSkin(i).nonLocalizedName == selected) {
            if (auto* button = entry.btn.get()) button->onClick.Invoke();
        }
    }
    RefreshButtons();
}

void TattooGunSkinController::Update() {
    TattooGunSkinView* v = gunSkinView.get();
    if (!v || !v->IsShown()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        // Escape goes through the close button's listeners, so it does just what a tap on that
        // button does.
        if (auto* close = v->closeBtn.get()) close->onClick.Invoke();
    }
}

// ---------------------------------------------------------------- selection and ownership

void TattooGunSkinController::SelectGun(const TattooSkinData& skinData, int32_t index) {
    // An index of -1 keeps the current pick. The stored name comes from selectedIndex while
    // ownership comes from skinData, so callers must pass the record belonging to that same index.
    if (index != -1) selectedIndex = index;
    Settings::SetString(SettingsKeys::SelectedTattooSkin, SkinAt(selectedIndex).nonLocalizedName);
    const std::string icon = IconName(skinData);
    bool found = false;
    for (auto& [name, purchased] : purchasedSkins)
        if (name == icon) {
            purchased = true;
            found = true;
        }
    if (!found) purchasedSkins.emplace_back(icon, true);
    SaveOwnership();
    // The repaint comes last because ColourEntry and RefreshButtons read back the stored selection
    // and the ownership list changed above.
    ColourEntries();
    RefreshButtons();
}

bool TattooGunSkinController::GrantSkin(const std::string& nonLocalizedName) {
    const TattooGunSkinConfig* config = Catalogue();
    for (int32_t i = 0; config && i < config->Count(); ++i) {
        // The first match wins. The skin is put to use as well as owned, with no look at its
        // price, its ad count or its unlock type.
        if (config->GetSkin(i).nonLocalizedName != nonLocalizedName) continue;
        SelectGun(config->GetSkin(i), i);
        return true;
    }
    engine::Log::Error("TattooGunSkinController: no gun skin named '" + nonLocalizedName + "' to grant");
    return false;
}

// ---------------------------------------------------------------- the screen

void TattooGunSkinController::ColourEntry(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return;
    SkinEntryView* entry = entries[static_cast<size_t>(index)].get();
    if (!entry) return;
    const TattooSkinData skin = SkinAt(index);
    if (auto* icon = entry->icon.get()) icon->sprite = skin.skinIcon;
    // The highlight follows the stored selection, not the entry being browsed, so tapping another
    // skin does not move it until SelectGun has run.
    if (auto* bg = entry->bg.get())
        bg->color = SelectedSkinName() == skin.nonLocalizedName ? selectedColor : nonSelectedColor;
    if (auto* badge = entry->badge.get()) {
        // Stays null for an owned skin, and a null badge hides its object below; an unowned skin
        // shows how it is obtained.
        std::shared_ptr<engine::Sprite> how;
        if (!IsOwned(IconName(skin))) {
            switch (skin.unlockType) {
                case UnlockType::Currency:
                    how = cashBadge;
                    break;
                case UnlockType::RewardedAd:
                    how = adBadge;
                    break;
                case UnlockType::Gift:
                case UnlockType::Unique:
                    how = lockBadge;
                    break;
            }
        }
        badge->sprite = how;
        badge->gameObject().SetActive(how != nullptr);
    }
}

void TattooGunSkinController::ColourEntries() {
    for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i) ColourEntry(i);
}

namespace {

void Show(engine::ui::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// The localized text of `key` with `number` in it: in its "{0}" if it has one, else before it.
std::string WithNumber(const std::string& key, int32_t number) {
    std::string text = TarvoLocalization::Get(key);
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        return text.replace(at, 3, std::to_string(number));
    return std::to_string(number) + " " + text;
}

}  // namespace

void TattooGunSkinController::RefreshButtons() {
    TattooGunSkinView* v = gunSkinView.get();
    if (!v) return;
    const TattooSkinData skin = SkinAt(selectedIndex);
    if (auto* name = v->skinName.get()) name->text = skin.SkinName();
    // Everything is hidden first, so each branch only turns on what it needs and an early return
    // leaves the rest hidden. The order matters: in use, then owned, and only then the unlock
    // type, so an owned skin never offers its price or an ad again.
    Show(v->watchAdBtn.get(), false);
    Show(v->purchaseBtn.get(), false);
    Show(v->selectedBtn.get(), false);
    if (auto* sign = v->locked.get()) sign->SetActive(false);

    if (SelectedSkinName() == skin.nonLocalizedName) {
        Show(v->selectedBtn.get(), true);
        if (auto* label = v->selectedText.get()) label->text = TarvoLocalization::Get("SELECTED");
        return;
    }
    if (IsOwned(IconName(skin))) {
        Show(v->selectedBtn.get(), true);
        if (auto* label = v->selectedText.get()) label->text = TarvoLocalization::Get("USE");
        return;
    }
    switch (skin.unlockType) {
        case UnlockType::Gift:
        case UnlockType::Unique:
            if (auto* sign = v->locked.get()) sign->SetActive(true);
            break;
        case UnlockType::RewardedAd: {
            Show(v->watchAdBtn.get(), true);
            // With adsToUnlock 3 and 1 watched, 2 are left and the REMAINING text carries the 2;
            // after another ad 1 is left and the label becomes UNLOCK, as the next reward grants
            // the skin.
            const int32_t left = skin.adsToUnlock - AdsWatched(skin.nonLocalizedName);
            if (auto* context = v->adContext.get())
                context->text = left == 1 ? TarvoLocalization::Get("UNLOCK") : WithNumber("REMAINING", left);
            break;
        }
        case UnlockType::Currency:
            Show(v->purchaseBtn.get(), true);
            if (auto* price = v->skinPrice.get()) price->text = "$ " + FormatCash(skin.price);
            break;
    }
}

void TattooGunSkinController::RefreshCash() {
    const GameManager* manager = GameManager::Instance.get();
    TattooGunSkinView* v = gunSkinView.get();
    if (manager && v && v->cashText)
        v->cashText->text = FormatCounter(manager->wallet.standardCurrency.Value());
}

void TattooGunSkinController::PickEntry(int32_t index) {
    selectedIndex = index;
    RefreshButtons();
    TattooGunSkinView* v = gunSkinView.get();
    engine::ui::RectTransform* spawn = v ? v->spawnPoint.get() : nullptr;
    if (!spawn) return;
    spawn->transform().localRotation = engine::Quaternion(1, 0, 0, 0);  // a new pick starts facing the player
    engine::Object& holder = spawn->gameObject();
    if (holder.childCount() > 0) {
        // The old model and its handle are both dropped before the unload, so neither still refers
        // to the old picture when unused assets are released.
        engine::Runtime::Get().DestroyImmediate(holder.GetChild(0));
        previewModel_ = DynamicSkinModel();
        engine::Resources::UnloadUnusedAssets();
    }
    const TattooSkinData skin = SkinAt(index);
    // The record is a local copy, so the handle is kept in the member, where it outlives this call
    // along with the picture loaded through it.
    previewModel_ = skin.skin;
    engine::Object& model = engine::CreateObject(skin.nonLocalizedName, &holder);
    engine::ui::RectTransform::Of(model).Stretch();
    auto& image = model.AddComponent<engine::ui::Image>();
    image.sprite = previewModel_.Load();
    image.preserveAspect = false;  // the stand's place has the pictures' shape
    image.raycastTarget = false;
}

void TattooGunSkinController::OnPurchase() {
    const GameManager* manager = GameManager::Instance.get();
    const TattooSkinData skin = SkinAt(selectedIndex);
    // A balance equal to the price is enough: at price 500, 499 returns without effect and 500
    // goes on to the charge.
    if (!manager || manager->wallet.standardCurrency.Value() < skin.price) return;
    GameEvents::Publish(GameEvents::SubstractFromWallet{skin.price, 0});
    SelectGun(skin, -1);
}

void TattooGunSkinController::OnSelected() {
    // The same button reads SELECTED for the skin in use and USE for another owned one; pressing
    // it in the first case just stores the same choice again.
    SelectGun(SkinAt(selectedIndex), -1);
}

void TattooGunSkinController::OnWatchAd() {
    TattooGunSkinView* v = gunSkinView.get();
    if (!v) return;
    const std::string shown = v->skinName ? v->skinName->text : std::string();
    engine::Log::Info("RV_Skin:" + shown);
    const std::map<std::string, std::string> parameters{{"Skin", shown}};
    const engine::Ref<TattooGunSkinController> self(this);
    AdHelper::RewardRequest(
        v->watchAdBtn, "Tattoo_Gun", SkinAt(selectedIndex).SkinName(),
        [self](const std::string& adUnitId, const AdHelper::Reward& reward) {
            if (auto* c = self.get()) c->OnRewardDone(adUnitId, reward);
        },
        &parameters, GameManager::CurrentLevel());
}

void TattooGunSkinController::OnRewardDone(const std::string&, const AdHelper::Reward&) {
    GameEvents::Publish(GameEvents::RewardedVideoWatched{});
    const TattooSkinData skin = SkinAt(selectedIndex);
    const int32_t watched = AdsWatched(skin.nonLocalizedName);
    // The last ad grants the skin instead of being counted. With adsToUnlock 3, the first two
    // rewards store 1 and 2, and the third finds 3 - 2 == 1 and calls SelectGun, leaving the
    // counter at 2. With adsToUnlock 1 the first reward grants at once.
    if (skin.adsToUnlock - watched == 1) {
        SelectGun(skin, -1);
        return;
    }
    Settings::SetInt(SettingsKeys::AdsWatched(skin.nonLocalizedName), watched + 1);
    // Only the count has changed here, not the selection or ownership, so the buttons are redrawn
    // for the new remaining number and the strip is left alone.
    RefreshButtons();
}
