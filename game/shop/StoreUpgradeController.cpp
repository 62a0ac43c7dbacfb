/*
 * Drives the store screen by turning button taps, world taps and game events into panel changes
 * and further events. A tap on furniture publishes UpgradeSectionClicked, whose listener opens the
 * section panel and runs PopulateData. That fills the list and clicks the selected entry, so
 * PickEntry sets `upgradable`, the item the buy, use and ad handlers act on. Those handlers end in
 * PopulateData again, which rebuilds the panel from the section's saved data. Init must run first
 * to connect all this, and the stored OBDone flag limits most paths until onboarding ends.
 */
#include "game/shop/StoreUpgradeController.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Vibrations.h"
#include "game/core/Wallet.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/shop/StoreUpgradeElement.h"
#include "game/shop/StoreUpgradeView.h"
#include "game/shop/UpgradableItem.h"
#include "game/shop/UpgradableSection.h"
#include "game/shop/UpgradesShop.h"

using engine::Settings;

namespace {

// Accepts null, so a part the view leaves unwired is skipped and callers need no check of their
// own.
void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetShown(engine::ui::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
// Tests the whole parent chain, so a button that is active itself but sits in a hidden panel does
// not count. Update relies on this to choose which back button Escape presses.
bool Visible(const engine::ui::Button* button) {
    return button && button->gameObject().ActiveInHierarchy();
}

// One economy event: cash spent, one item received.
void ReportPurchase(const std::string& event, const std::string& type, int64_t price, const std::string& item,
                    const std::string& location) {
    // `type` fills both the spent and the received side, and the received amount is fixed at 1, so
    // call this once per item bought.
    TarvoAnalytics::EconomyEvent(event, {{"spentCurrency", std::string("in_game_dollars")},
                                         {"spentType", type},
                                         {"spentAmount", price},
                                         {"receivedItem", item},
                                         {"receivedType", type},
                                         {"receivedAmount", int64_t{1}},
                                         {"purchaseLocation", location},
                                         {"receiptStatus", std::string("NoValidation")}});
}

}  // namespace

bool StoreUpgradeController::OnboardingDone() {
    // A missing key reads as 0, so a fresh install starts in onboarding.
    return Settings::GetInt(SettingsKeys::OBDone, 0) != 0;
}

int64_t StoreUpgradeController::Balance() const {
    const GameManager* manager = GameManager::Instance.get();
    // Without a game manager the balance counts as 0, so anything with a price above 0 is refused.
    return manager ? manager->wallet.standardCurrency.Value() : 0;
}

void StoreUpgradeController::FinishOnboarding() {
    if (!OnboardingDone()) Settings::SetInt(SettingsKeys::OBDone, 1);
}

// ---------------------------------------------------------------- set-up

void StoreUpgradeController::Init() {
    // The listeners hold this reference instead of `this` and test it on each call, so an event or
    // click that arrives after the controller is gone does nothing.
    const engine::Ref<StoreUpgradeController> self(this);
    GameEvents::Subscribe<GameEvents::UpgradeSectionClicked>(
        [self](const GameEvents::UpgradeSectionClicked& m) {
            StoreUpgradeController* c = self.get();
            StoreUpgradeView* v = c ? c->upgradeView.get() : nullptr;
            if (!v) return;
            // Hiding mainBg also stops panning and world taps, since Update handles them only
            // while that panel is active. OnSectionBack does not bring mainBg back; the
            // ShowStoreView listener does.
            SetShown(v->sectionBg.get(), true);
            SetShown(v->mainBg.get(), false);
            SetShown(v->closer.get(), true);
            c->PopulateData(m.section.get());
        });
    GameEvents::Subscribe<GameEvents::ShowStoreView>([self](const GameEvents::ShowStoreView&) {
        if (StoreUpgradeController* c = self.get(); c && c->upgradeView)
            SetShown(c->upgradeView->mainBg.get(), true);
    });
    GameEvents::Subscribe<GameEvents::StoreLoaded>([self](const GameEvents::StoreLoaded& m) {
        if (StoreUpgradeController* c = self.get()) c->OnStoreLoaded(m.shop.get());
    });

    StoreUpgradeView* v = upgradeView.get();
    if (!v) {
        engine::Log::Assert("StoreUpgradeController::Init: no view is wired; the store cannot show");
        return;
    }
    // Connects one button to one handler. A null button is skipped, so a view may leave out any of
    // them.
    auto wire = [self](engine::ui::Button* button, std::function<void(StoreUpgradeController&)> action) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (StoreUpgradeController* c = self.get()) action(*c);
        });
    };
    wire(v->storeBtn.get(), [](StoreUpgradeController&) {
        GameEvents::Publish(GameEvents::UpgradeStoreOpen{true});
        Vibrations::SelectionVibration();
    });
    wire(v->sectionBackBtn.get(), [](StoreUpgradeController& c) { c.OnSectionBack(); });
    wire(v->closer.get(), [](StoreUpgradeController& c) { c.OnSectionBack(); });
    wire(v->backBtn.get(), [](StoreUpgradeController& c) { c.OnBack(); });
    wire(v->nextStoreBtn.get(), [](StoreUpgradeController& c) { c.OnChangeStore(true); });
    wire(v->prevStoreBtn.get(), [](StoreUpgradeController& c) { c.OnChangeStore(false); });
    wire(v->purchaseBtn.get(), [](StoreUpgradeController& c) { c.OnPurchase(); });
    wire(v->selectedBtn.get(), [](StoreUpgradeController& c) { c.OnUse(); });
    wire(v->adBtn.get(), [](StoreUpgradeController& c) { c.OnWatchAd(); });
    wire(v->storePurchaseBtn.get(), [](StoreUpgradeController& c) { c.OnStorePurchase(); });
    // Covers the main panel for a new player. OnSectionBack takes it away, which can happen only
    // once onboarding is finished.
    SetShown(v->mainBlocker.get(), !OnboardingDone());
}

// ---------------------------------------------------------------- the panels

void StoreUpgradeController::OnStoreLoaded(UpgradesShop* loaded) {
    // Stored before the view check, because Update and OnStorePurchase work from `shop`. A null
    // shop is stored too, which turns both of them off, while the panel keeps its former texts.
    shop = loaded;
    StoreUpgradeView* v = upgradeView.get();
    if (!v || !loaded) return;
    const std::string name = TarvoLocalization::Get(loaded->Location());
    for (engine::ui::Text* text : v->StoreName())
        if (text) text->text = name;
    if (v->storeEarnings) v->storeEarnings->text = FormatCash(loaded->Earnings());
    // Hidden first so that a lock left from the previous shop does not stay. It returns only for a
    // shop that is still locked and has a price above 0.
    SetShown(v->storeLockedBg.get(), false);
    if (!loaded->Unlocked() && loaded->Price() > 0) {
        SetShown(v->storeLockedBg.get(), true);
        if (v->storePrice) v->storePrice->text = FormatCash(loaded->Price());
    }
    if (v->storeBanner) v->storeBanner->color = loaded->BannerColor();
    if (v->storeBadge) v->storeBadge->sprite = loaded->ShopBanner();
}

void StoreUpgradeController::OnSectionBack() {
    // Both the back button and the area outside the panel land here, so this one check keeps a new
    // player in the section until a first use or purchase.
    if (!OnboardingDone()) return;
    StoreUpgradeView* v = upgradeView.get();
    if (!v) return;
    SetShown(v->sectionBg.get(), false);
    SetShown(v->mainBlocker.get(), false);
    GameEvents::Publish(GameEvents::UpgradeStoreOpen{false});
    Vibrations::LightVibration();
    SetShown(v->closer.get(), false);
}

void StoreUpgradeController::OnBack() {
    GameEvents::Publish(GameEvents::UpgradeStoreClosed{});
    if (StoreUpgradeView* v = upgradeView.get()) SetShown(v->mainBg.get(), false);
    Vibrations::LightVibration();
}

void StoreUpgradeController::OnChangeStore(bool next) {
    if (!OnboardingDone()) return;
    // Only asks for the change. The panel's texts and lock follow when StoreLoaded arrives and
    // OnStoreLoaded runs.
    GameEvents::Publish(GameEvents::ChangeStore{next});
    Vibrations::LightVibration();
}

void StoreUpgradeController::PopulateData(UpgradableSection* section) {
    StoreUpgradeView* v = upgradeView.get();
    if (!v || !section) return;
    // Covers the section until an entry is picked; PickEntry lifts it again.
    if (!OnboardingDone()) SetShown(v->sectionBlocker.get(), true);
    const std::string selected = section->GetSavedData().selected;
    currentUpgradableSection = section;
    // Clears the former pick, so buy, use and ad do nothing until PickEntry sets a new one. This
    // matters when no variant matches the saved selection.
    upgradable.Reset();

    engine::ui::ScrollRect* list = v->content.get();
    engine::Object* content = list && list->content ? &list->content->gameObject() : nullptr;
    // Entries are reused between sections. All are hidden first, and the loop below shows those it
    // fills, so a section with 3 variants after one with 5 leaves the last two hidden.
    for (const auto& entry : entries_)
        if (entry) entry->gameObject().SetActive(false);
    if (v->sectionName) v->sectionName->text = section->SectionName();
    SetShown(v->purchaseBtn.get(), false);

    const engine::Ref<StoreUpgradeController> self(this);
    const auto& variants = section->Upgrades();
    for (int32_t i = 0; i < static_cast<int32_t>(variants.size()); ++i) {
        const UpgradableItem* item = variants[static_cast<size_t>(i)].get();
        if (!item) continue;
        if (i >= static_cast<int32_t>(entries_.size())) {
            if (!content || !elementTemplate) break;
            StoreUpgradeElement& made = elementTemplate(*content, i);
            if (engine::ui::Button* button = made.btn.get())
                button->onClick.AddListener([self, i] {
                    if (StoreUpgradeController* c = self.get()) c->PickEntry(i);
                });
            entries_.emplace_back(&made);
        }
        StoreUpgradeElement* entry = entries_[static_cast<size_t>(i)].get();
        if (!entry) continue;
        if (entry->icon) entry->icon->sprite = item->Icon();
        entry->gameObject().SetActive(true);
        const bool isSelected = item->gameObject().name() == selected;
        if (entry->bg) entry->bg->color = isSelected ? selectedColor : nonSelectedColor;
        // Runs the same path as a real tap, so PickEntry sets the item, the buttons and the
        // preview. It relies on currentUpgradableSection having been set above.
        if (isSelected && entry->btn) entry->btn->onClick.Invoke();
    }
    if (list && list->content) list->content->anchoredPosition.x = 0;
}

void StoreUpgradeController::PickEntry(int32_t index) {
    const bool done = OnboardingDone();
    // During onboarding only the first entry responds. This also holds for the click PopulateData
    // makes for the selected entry.
    if (!done && index != 0) return;
    StoreUpgradeView* v = upgradeView.get();
    UpgradableSection* section = currentUpgradableSection.get();
    if (!v || !section || index < 0 || index >= static_cast<int32_t>(section->Upgrades().size())) return;
    SetShown(v->sectionBlocker.get(), false);
    SetShown(v->buyBlocker.get(), !done);

    const UpgradeSection saved = section->GetSavedData();
    upgradable = section->Upgrades()[static_cast<size_t>(index)];
    Vibrations::SelectionVibration();
    // All three buttons are hidden before one is chosen, so nothing from the previous pick remains
    // if the item turns out to be gone.
    SetShown(v->selectedBtn.get(), false);
    SetShown(v->purchaseBtn.get(), false);
    SetShown(v->adBtn.get(), false);
    const UpgradableItem* item = upgradable.get();
    if (!item) return;
    const std::string& name = item->gameObject().name();
    if (saved.upgrades.Get(name)) {
        SetShown(v->selectedBtn.get(), true);
        if (v->selectedText)
            v->selectedText->text = TarvoLocalization::Get(name == saved.selected ? "SELECTED" : "USE");
    } else {
        SetShown(v->purchaseBtn.get(), true);
        // A balance equal to the price is enough: at a price of 500, a balance of 500 keeps the
        // buy button, while 499 swaps it for the ad button. OnPurchase uses the same comparison.
        if (Balance() < item->Price()) {
            SetShown(v->purchaseBtn.get(), false);
            SetShown(v->adBtn.get(), true);
        }
        if (v->purchasePrice) v->purchasePrice->text = FormatCash(item->Price());
    }
    // Reached for owned and unowned variants alike, so a player sees an item before paying for it.
    // Making it the selection is left to OnUse.
    section->SetPreview(index);
}

// ---------------------------------------------------------------- buying and using

void StoreUpgradeController::OnPurchase() {
    UpgradableSection* section = currentUpgradableSection.get();
    const UpgradableItem* item = upgradable.get();
    if (!section || !item) return;
    const int32_t price = item->Price();
    // The button is offered only when the balance covers the price; the balance may have changed
    // since the pick, and the store never takes more than there is.
    if (Balance() < price) {
        engine::Log::Info("Store: " + item->gameObject().name() + " costs " + std::to_string(price) +
                          ", more than the balance; nothing is bought");
        return;
    }
    const std::string name = item->gameObject().name();
    // The charge and the new variant travel as two separate events; nothing here writes the wallet
    // or the section's saved data directly.
    GameEvents::Publish(GameEvents::SubstractFromWallet{price, 0});
    GameEvents::Publish(GameEvents::UpgradedStore{section->IdName(), name});
    ReportPurchase("Upgrade_View", "upgrade", price, name, section->IdName());
    Vibrations::MediumVibration();
    // Must come before PopulateData. With onboarding still open, the refresh would put the
    // blockers back and PickEntry would refuse any selected entry but the first.
    FinishOnboarding();
    PopulateData(section);
}

void StoreUpgradeController::OnUse() {
    UpgradableSection* section = currentUpgradableSection.get();
    const UpgradableItem* item = upgradable.get();
    if (!section || !item) return;
    section->SetSelected(item->gameObject().name());
    Vibrations::LightVibration();
    FinishOnboarding();
    PopulateData(section);
}

void StoreUpgradeController::OnWatchAd() {
    UpgradableSection* section = currentUpgradableSection.get();
    const UpgradableItem* item = upgradable.get();
    StoreUpgradeView* v = upgradeView.get();
    if (!section || !item || !v) return;
    const std::string name = item->gameObject().name();
    engine::Log::Info("RV_" + section->EVENT_KEY() + ":" + section->SectionType() + ":" + section->IdName() +
                      ":" + name);
    // Names the reward as section, colon, item, so a variant called "Red" in "Carpet" gives
    // "Carpet:Red".
    const std::string data = section->IdName() + ":" + name;
    const std::map<std::string, std::string> parameters{{section->SectionType(), data}};
    const engine::Ref<StoreUpgradeController> self(this);
    AdHelper::RewardRequest(
        v->adBtn, section->EVENT_KEY(), data,
        [self](const std::string& adUnitId, const AdHelper::Reward& reward) {
            // The reward comes through a callback, so the controller is looked up again in case it
            // has gone by then.
            if (StoreUpgradeController* c = self.get()) c->OnRewardDone(adUnitId, reward);
        },
        &parameters, GameManager::CurrentLevel());
}

void StoreUpgradeController::OnRewardDone(const std::string&, const AdHelper::Reward&) {
    UpgradableSection* section = currentUpgradableSection.get();
    const UpgradableItem* item = upgradable.get();
    // Published before the check below, so the watched video is announced even when no section or
    // item is left to grant.
    GameEvents::Publish(GameEvents::RewardedVideoWatched{});
    if (!section || !item) return;
    // The same event as a cash purchase, but with no wallet event, since the ad stands in for the
    // price.
    GameEvents::Publish(GameEvents::UpgradedStore{section->IdName(), item->gameObject().name()});
    Vibrations::MediumVibration();
    PopulateData(section);
}

void StoreUpgradeController::OnStorePurchase() {
    UpgradesShop* loaded = shop.get();
    // Checked at the tap, because the lock panel shows the price whatever the balance is. A
    // balance equal to the price is enough.
    if (!loaded || Balance() < loaded->Price()) return;
    // The loaded shop is unlocked at once, which lets Update accept drags and taps, and the
    // setting keeps the unlock for later runs. Both come before StorePurchased, so its listeners
    // find the shop already unlocked.
    loaded->SetUnlocked(true);
    Settings::SetInt(SettingsKeys::ShopUnlocked(loaded->Location()), 1);
    GameEvents::Publish(GameEvents::StorePurchased{});
    if (StoreUpgradeView* v = upgradeView.get()) SetShown(v->storeLockedBg.get(), false);
    GameEvents::Publish(GameEvents::SubstractFromWallet{loaded->Price(), 0});
    ReportPurchase("Store_Purchase", "Store_Purchase", loaded->Price(), loaded->Location(), "General");
}

// ---------------------------------------------------------------- the world under the finger

void StoreUpgradeController::Update() {
    StoreUpgradeView* v = upgradeView.get();
    if (!v) return;
    // Handled before the main-panel check below, so Escape also works in a section. The section's
    // back button goes first, and invoking its click keeps the onboarding check in OnSectionBack.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (Visible(v->sectionBackBtn.get()))
            v->sectionBackBtn->onClick.Invoke();
        else if (Visible(v->backBtn.get()))
            v->backBtn->onClick.Invoke();
    }
    const UpgradesShop* loaded = shop.get();
    // From here on only the open main panel of an unlocked shop reacts to the pointer.
    if (!v->mainBg || !v->mainBg->activeSelf() || !loaded || !loaded->Unlocked()) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) startDrag = pointer;
    // A release counts as a tap only if Pan never marked the press as a drag. `draggging` is
    // cleared after that test, ready for the next press, and clearing startDrag keeps Pan from
    // running on the release frame.
    if (engine::Input::GetMouseButtonUp(0)) {
        // A tap on one of the panel's buttons is the button's, not the furniture's behind it.
        if (!draggging && !engine::ui::EventSystem::IsPointerOverUI()) PickSectionAt(pointer);
        draggging = false;
        startDrag.reset();
    }
    // During onboarding Pan never runs, so `draggging` stays false and a press that moved still
    // counts as a tap.
    if (OnboardingDone() && startDrag && engine::Input::GetMouseButton(0)) Pan(pointer);
}

void StoreUpgradeController::PickSectionAt(engine::Vector3 pointer) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // The mask holds the Upgrade layer alone, so objects on other layers neither take the tap nor
    // block it.
    const auto hits = engine::physics::Raycast(
        camera->ScreenPointToRay(pointer), std::numeric_limits<float>::infinity(), 1 << GameLayers::Upgrade);
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        // The collider may sit on a child of the furniture, so the section is searched for up the
        // parents.
        auto* section = hit.collider->gameObject().GetComponentInParent<UpgradableSection>();
        if (!section) continue;
        if (OnboardingDone() || section->IdName() == kOnboardingSection) {
            Vibrations::LightVibration();
            GameEvents::Publish(GameEvents::UpgradeSectionClicked{engine::Ref<UpgradableSection>(section)});
        }
        // The first hit that belongs to a section ends the search, even if onboarding refuses it,
        // so a tap cannot fall through to another section.
        break;
    }
}

void StoreUpgradeController::Pan(engine::Vector3 pointer) {
    // Start minus pointer, so the camera moves against the finger and the world seems to follow
    // it. A drag of 20 pixels to the left gives a delta of 20 and moves the camera 0.3 to the
    // right.
    const engine::Vector3 delta = *startDrag - pointer;
    // A smaller move returns without touching startDrag, so slow movement adds up over frames
    // until it passes the threshold.
    if (glm::length(delta) <= kDragThreshold) return;
    draggging = true;
    if (const engine::Camera* camera = engine::Camera::main()) {
        engine::Vector3& at = camera->gameObject().transform().localPosition;
        at += engine::Vector3(delta.x * kPanPerPixel, delta.y * kPanPerPixel, 0);
        // Limits the result, not the step: from x = 5.9 a step of 0.3 stops at the default bound
        // of 6.
        at.x = std::clamp(at.x, camMovementMin.x, camMovementMax.x);
        at.y = std::clamp(at.y, camMovementMin.y, camMovementMax.y);
    }
    // Makes the next delta start from here. Otherwise each frame would add the whole distance
    // since the press again.
    startDrag = pointer;
}
