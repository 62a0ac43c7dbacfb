#include "game/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/ReferenceLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/catalogue/SkinEntryView.h"
#include "game/catalogue/TattooBookController.h"
#include "game/catalogue/TattooBookView.h"
#include "game/catalogue/TattooConfig.h"
#include "game/catalogue/TattooGridButton.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/catalogue/TattooGunSkinController.h"
#include "game/catalogue/TattooGunSkinView.h"
#include "game/core/Accessibility.h"
#include "game/core/AccessibilityView.h"
#include "game/core/DebugPanel.h"
#include "game/core/GameEvents.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/PauseController.h"
#include "game/core/PauseView.h"
#include "game/core/SettingsKeys.h"
#include "game/core/SettingsView.h"
#include "game/core/SettingsViewController.h"
#include "game/customers/GalleryController.h"
#include "game/customers/GalleryView.h"
#include "game/customers/PolaroidView.h"
#include "game/drawing/BrushSettingView.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/FinishView.h"
#include "game/drawing/ReferenceZoom.h"
#include "game/library/DynamicResourcesItem.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/CompleteToastView.h"
#include "game/rewards/DayCompletedView.h"
#include "game/rewards/DayCompletedViewController.h"
#include "game/rewards/GiftBoxView.h"
#include "game/rewards/GiftBoxViewController.h"
#include "game/rewards/ScoreBreakdownController.h"
#include "game/rewards/ScoreBreakdownView.h"
#include "game/rewards/SpecialOfferView.h"
#include "game/rewards/SpecialOfferViewController.h"
#include "game/rewards/TipDialController.h"
#include "game/rewards/TipDialView.h"
#include "game/rewards/VIPView.h"
#include "game/rewards/VIPViewController.h"
#include "game/services/AdHelper.h"
#include "game/services/PrivacyPolicyView.h"
#include "game/services/RatePromptView.h"
#include "game/services/SatoriSDK.h"
#include "game/services/SponsoredAdView.h"
#include "game/shop/StoreUpgradeController.h"
#include "game/shop/StoreUpgradeElement.h"
#include "game/shop/StoreUpgradeView.h"
#include "game/shop/UpgradableItem.h"
#include "game/shop/UpgradableSection.h"
#include "game/shop/UpgradeSection.h"
#include "game/shop/UpgradesManager.h"
#include "game/shop/UpgradesShop.h"

namespace {

using engine::Vector2;
using engine::ui::Button;

// The finger moves this many canvas pixels a frame while tracing (225 screen pixels a second).
constexpr float kTracePixelsPerFrame = 5;
// Frames to let the screen answer a tap before the bot looks again.
constexpr int kSettleFrames = 8;
// A button that should come (the panel just opened) is waited for this many frames.
constexpr int kButtonWaitFrames = 60;
// The fill tutorial passes after a second of filling; the bot holds a little longer.
constexpr float kTutorialFillSeconds = 1.1f;
constexpr int kFillFrameLimit = 2000;
constexpr float kWindDownSeconds = 3;
// On the home screen the bot watches the last customer walk out before it calls the next one.
constexpr int kHomePauseFrames = 150;
// A pop-up is read (and has finished springing in) before it is answered.
constexpr int kReadPauseFrames = 30;
// The bot's book target once it has picked a design: the book closes by itself.
constexpr int32_t kBookPicked = -2;

// A tender customer's pain meter: the bot lifts the gun when it reads kPainLift or more (at the
// full meter they flinch) and goes on once it has fallen to kPainResume. A fill or a stroke is
// not begun above kPainStart, so the next one has room.
constexpr float kPainLift = 0.8f;
constexpr float kPainResume = 0.3f;
constexpr float kPainStart = 0.5f;
// Frames from the press until ink flows (the canvas's hold time, 0.75 s at 60 frames a second).
constexpr int kHoldFrames = 46;

// Frames the finger takes along a polyline once ink flows.
int TraceFrames(const BotPlan::Polyline& line) {
    float length = 0;
    for (size_t i = 1; i < line.points.size(); ++i)
        length += glm::length(line.points[i] - line.points[i - 1]);
    return static_cast<int>(length / kTracePixelsPerFrame);
}

bool Shown(const engine::Object* object) {
    return object && object->ActiveInHierarchy();
}

template <class T>
bool Shown(const engine::Ref<T>& ref) {
    if constexpr (std::is_same_v<T, engine::Object>) {
        return Shown(ref.get());
    } else {
        return ref && Shown(&ref->gameObject());
    }
}

Vector2 Centre(const engine::ui::Selectable& button) {
    return engine::ui::RectTransform::Of(button.gameObject()).worldRect().center();
}

// On screen as a player sees it: active, usable and the top-most UI under its centre.
bool Tappable(const engine::ui::Selectable* button) {
    if (!button || !button->enabled() || !button->gameObject().ActiveInHierarchy() ||
        !button->IsInteractable())
        return false;
    const engine::Object* hit = engine::ui::EventSystem::RaycastAt(Centre(*button));
    return hit && (hit == &button->gameObject() || hit->IsChildOf(button->gameObject()));
}

template <class T>
bool Tappable(const engine::Ref<T>& button) {
    return Tappable(button.get());
}

// The first tappable button under `root` (a pop-up's own buttons).
Button* FirstTappable(const engine::Object* root) {
    if (!Shown(root)) return nullptr;
    for (Button* b : root->GetComponentsInChildren<Button>())
        if (Tappable(b)) return b;
    return nullptr;
}

// A component of a type the scene holds once (the service screens), looked up in every scene.
template <class T>
T* FindInScenes() {
    for (engine::Scene* scene : engine::Runtime::Get().scenes()) {
        for (const auto& root : scene->rootObjects())
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

template <class T>
T* Cached(engine::Ref<T>& cache) {
    if (!cache) cache = FindInScenes<T>();
    return cache.get();
}

}  // namespace

std::string LevelReport::ToJson() const {
    nlohmann::ordered_json line;
    line["level"] = level;
    line["design"] = design;
    // Hundredths are what the checker can tell apart; not-a-number is written as null.
    line["score"] = std::isfinite(score) ? nlohmann::ordered_json(std::round(score * 100) / 100) : nullptr;
    line["stars"] = stars;
    line["reward"] = reward;
    line["wallet"] = wallet;
    line["vip"] = vip;
    line["skin"] = skin;
    line["store"] = store;
    line["page"] = page;
    line["day"] = day;
    line["tip"] = tip;
    line["gift"] = gift;
    line["offer"] = offer;
    line["bonus"] = bonus;
    line["pain"] = pain;
    line["flinches"] = flinches;
    return line.dump();
}

// ---------------------------------------------------------------- life cycle

void AutoPlayer::Start() {
    random_.seed(options.seed);
    shoppedOnDay_ = engine::Settings::GetInt(SettingsKeys::CurrentDay, 1);
    storeVisitedOnDay_ = shoppedOnDay_;
    options.skill = std::clamp(options.skill, 0.0f, 1.0f);
    Subscribe();
    StartRoutine(Play());
    StartRoutine(Moments());
}

void AutoPlayer::OnDestroy() {
    if (fingerDown_) Finger(false, finger_);
    subscriptions_.clear();
}

void AutoPlayer::Subscribe() {
    subscriptions_.clear();
    bus_ = GameEvents::broker;
    if (!GameEvents::IsInitialized()) return;
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::TattooSelected>([this](const GameEvents::TattooSelected& m) {
            if (reportPending_) FinishLevel();  // the next level starts under a pop-up
            current_.design = m.tattooData.tattoo.Name();
            designPage_ = GameManager::CurrentGroup() + 1;
            designPath_ =
                VeskLibrary::DynamicResourcesItem::ResourcePath(m.tattooData.tattoo.path).value_or("");
            drawn_ = false;
            starAdTried_ = cashAdTried_ = vipAdTried_ = vipShot_ = resultShot_ = false;
            current_.reward = 0;
            current_.day = engine::Settings::GetInt(SettingsKeys::CurrentDay, 1);
            MomentIn(30, "seated");
            current_.score = std::nan("");
        }));
    subscriptions_.emplace_back(GameEvents::Subscribe<GameEvents::VIPStart>(
        [this](const GameEvents::VIPStart&) { vipTaken_ = true; }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::ShowEmoji>([this](const GameEvents::ShowEmoji&) {
            if (captionShot_ || !Accessibility::IsOn(Accessibility::Feature::Captions)) return;
            captionShot_ = true;
            MomentIn(20, "reaction-caption");  // the reaction with its words, once it has popped up
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::TattooScore>([this](const GameEvents::TattooScore& m) {
            if (drawn_) current_.score = m.score;
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::AddToWallet>([this](const GameEvents::AddToWallet& m) {
            if (reportPending_)
                current_.tip += m.standard;
            else if (drawn_)
                current_.reward += m.standard;
        }));
    subscriptions_.emplace_back(GameEvents::Subscribe<GameEvents::SubstractFromWallet>(
        [this](const GameEvents::SubstractFromWallet& m) {
            if (storeVisit_) storeSpent_ += m.standard;
        }));
    subscriptions_.emplace_back(GameEvents::Subscribe<GameEvents::ShowHomeView>(
        [this](const GameEvents::ShowHomeView&) { storeVisit_ = false; }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::BackFromDrwaing>([this](const GameEvents::BackFromDrwaing& m) {
            current_.stars = CompleteToastController::StarCount(m.stars);
            MomentIn(60, "leaving");
            reportPending_ = true;  // reported once the pop-ups it brings are answered
        }));
    subscriptions_.emplace_back(GameEvents::Subscribe<GameEvents::SpecialOfferClaimed>(
        [this](const GameEvents::SpecialOfferClaimed&) {
            current_.offer = TattooGunSkinController::SelectedSkinName();
        }));
}

void AutoPlayer::FinishLevel() {
    reportPending_ = false;
    if (static_cast<int32_t>(reports_.size()) >= options.levels) return;
    const GameManager* manager = GameManager::Instance.get();
    current_.level = static_cast<int32_t>(reports_.size()) + 1;
    current_.wallet = manager ? manager->wallet.standardCurrency.Value() : 0;
    current_.vip = vipTaken_;
    current_.skin = TattooGunSkinController::SelectedSkinName();
    current_.store = storeSpent_;
    current_.page = vipTaken_ ? 0 : designPage_;
    reports_.push_back(current_);
    if (onLevel) onLevel(current_);
    vipTaken_ = false;
    drawn_ = false;
    current_ = {};
}

// ---------------------------------------------------------------- looking at the screen

engine::Routine AutoPlayer::Play() {
    while (static_cast<int32_t>(reports_.size()) < options.levels) {
        co_await engine::NextFrame();
        // In the window the game loads behind the splash; a new game brings a new bus.
        if (GameEvents::broker && GameEvents::broker != bus_.lock()) Subscribe();
        const Decision decision = Decide();
        switch (decision.step) {
            case Step::Wait:
                break;
            case Step::Tap:
                if (decision.pause > 0) co_await Idle(decision.pause);
                co_await TapButton(decision.button, decision.what);
                break;
            case Step::Draw:
                co_await DrawDesign();
                break;
            case Step::TapAt:
                if (decision.pause > 0) co_await Idle(decision.pause);
                engine::Log::Info(std::string("Bot: ") + decision.what);
                lastAction_ = decision.what;
                co_await Tap(decision.at);
                co_await Idle(kSettleFrames);
                break;
            case Step::Type: {
                const GalleryController* gallery =
                    GameManager::Instance ? GameManager::Instance->galleryController.get() : nullptr;
                if (!gallery) break;
                engine::Log::Info(std::string("Bot: ") + decision.what);
                lastAction_ = decision.what;
                co_await TypeText(gallery->folder().size(),
                                  engine::Platform::PersistentDataPath() + "/exports");
                break;
            }
            case Step::DragBy: {
                const Vector2 from = Vector2(270, 420) - decision.at * 0.5f;
                co_await Drag(from, from + decision.at, decision.what);
                break;
            }
            case Step::Scroll: {
                // Drag the icon strip a little over two cells towards the skin's side.
                const TattooGunSkinController* skins =
                    GameManager::Instance ? GameManager::Instance->tattooGunSkinController.get() : nullptr;
                if (!skins || !skins->gunSkinView || !skins->gunSkinView->scrollRect) break;
                const Vector2 centre =
                    engine::ui::RectTransform::Of(skins->gunSkinView->scrollRect->gameObject())
                        .worldRect()
                        .center();
                const float towards = skinTarget_ > skins->selectedIndex ? -1.0f : 1.0f;
                co_await Drag(centre - Vector2(towards * 130, 0), centre + Vector2(towards * 130, 0),
                              decision.what);
                break;
            }
        }
    }
    if (fingerDown_) Finger(false, finger_);
    // The last customer walks out (and the last moments are taken) before the bot is done.
    co_await engine::RealSeconds(kWindDownSeconds);
    finished_ = true;
    if (onFinished) onFinished();
}

namespace {
// The level the bot plays next (1 for its first).
int32_t NextLevel(size_t reported) {
    return static_cast<int32_t>(reported) + 1;
}
bool StoredOn(std::string_view key) {
    return engine::Settings::GetInt(key, 0) == 1;
}
// Any of the accessibility choices away from its default.
bool AccessibilityInUse() {
    return Accessibility::IsOn(Accessibility::Feature::InkSymbols) ||
           Accessibility::IsOn(Accessibility::Feature::Captions) ||
           Accessibility::TextScale() != Accessibility::kMinTextScale;
}
// The debug panel's hidden corner is visited before this level, the book's tour from it on.
constexpr int32_t kDebugLevel = 3;
constexpr int32_t kBookTourLevel = 3;
// Fifteen taps within five seconds reveal the debug panel.
constexpr int32_t kDebugTaps = 15;
// Frames the book's closed page is watched for the video's unlock before the bot gives up.
constexpr int kUnlockWaitFrames = 300;
}  // namespace

AutoPlayer::Decision AutoPlayer::Decide() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return {};
    // An ad plays out (the window shows it for a few seconds; the bot never skips it).
    if (const SponsoredAdView* ad = Cached(sponsoredAd_); ad && ad->IsShowing()) return {};
    if (const PrivacyPolicyView* terms = PrivacyPolicyView::inst.get();
        terms && Shown(terms->SettingsCanvas)) {
        if (Button* accept = FirstTappable(terms->SettingsCanvas.get()))
            return {Step::Tap, accept, "accept the terms"};
        return {};
    }
    // "Not now": the other answer opens the store page outside the game.
    if (const RatePromptView* rate = Cached(ratePrompt_); rate && rate->IsShowing()) {
        if (Tappable(rate->cancelBtn)) return {Step::Tap, rate->cancelBtn.get(), "rate prompt: not now"};
        return {};
    }
    // The day's-end pop-ups come first; a VIP pop-up drawn over one that waits is answered first.
    bool dayEnd = false;
    const Decision popups = DecideDayEnd(dayEnd);
    if (dayEnd && popups.step != Step::Wait) return popups;
    if (!dayEnd && reportPending_) FinishLevel();
    if (const VIPViewController* vip = manager->vipViewController.get();
        vip && vip->view && vip->view->IsShown()) {
        const VIPView& view = *vip->view;
        if (!vipShot_ && (Tappable(view.collectBtn) || Tappable(view.cancelBtn))) {
            vipShot_ = true;
            MomentIn(kReadPauseFrames - 4, "vip");  // the card, read, before the bot's answer
        }
        if (options.watchAds && !vipAdTried_ && Tappable(view.collectBtn)) {
            vipAdTried_ = true;
            return {Step::Tap, view.collectBtn.get(), "take the VIP", kReadPauseFrames};
        }
        // Turned away, or the ad did not pay.
        if (Tappable(view.cancelBtn))
            return {Step::Tap, view.cancelBtn.get(), "turn the VIP away", kReadPauseFrames};
        return {};
    }
    if (dayEnd) return popups;
    if (const DrawViewController* draw = manager->drawViewController.get()) {
        if (const FinishView* prompt = draw->finishView.get(); prompt && Shown(prompt->bg)) {
            if (Tappable(prompt->yesBtn)) return {Step::Tap, prompt->yesBtn.get(), "yes"};
            return {};
        }
    }
    if (const ScoreBreakdownController* breakdown = ScoreBreakdownController::Instance.get();
        breakdown && breakdown->view && breakdown->view->IsShown())
        return DecideBreakdown();
    if (const CompleteToastController* result = manager->completeToastController.get()) {
        if (const CompleteToastView* view = result->completeToastView.get(); view && Shown(view->bg))
            return DecideResult();
    }
    if (const DrawViewController* draw = manager->drawViewController.get()) {
        if (const DrawView* view = draw->drawView.get(); view && Shown(view->bg)) return DecideDrawing();
    }
    if (const TattooGunSkinController* skins = manager->tattooGunSkinController.get();
        skins && skins->gunSkinView && skins->gunSkinView->IsShown())
        return DecideSkins();
    if (InStore()) return DecideStore();
    if (const TattooBookController* book = manager->tattooBookController.get();
        book && book->tattooBookView && book->tattooBookView->IsShown())
        return bookTour_ != BookTour::Due && bookTour_ != BookTour::Done ? DecideBookTour() : DecideBook();
    if (const GalleryController* gallery = manager->galleryController.get(); gallery && gallery->IsShown())
        return DecideGallery();
    if (const SettingsViewController* settings = Cached(settings_);
        settings && settings->settingsView && settings->settingsView->IsShown())
        return DecideSettings();
    if (const MainOverlayController* home = manager->mainOverlayController.get()) {
        if (const MainOverlayView* view = home->mainOverlayView.get(); view && Tappable(view->startTatoo)) {
            if (!settingsVisited_ && Tappable(view->settingsBtn)) {
                settingsVisited_ = true;
                return {Step::Tap, view->settingsBtn.get(), "open the settings", kHomePauseFrames};
            }
            if (SwitchesDue() && Tappable(view->settingsBtn))
                return {Step::Tap, view->settingsBtn.get(), "open the settings for a switch",
                        kHomePauseFrames};
            if (debugTaps_ >= 0 && NextLevel(reports_.size()) == kDebugLevel && DebugPanel::Instance)
                return DecideDebugPanel(*view);
            if (BookTourDue() && Tappable(view->tattooBook)) {
                bookTour_ = BookTour::Closed;
                bookTarget_ = -1;
                return {Step::Tap, view->tattooBook.get(), "open the tattoo book for a look",
                        kHomePauseFrames};
            }
            if (SkinShoppingDue() && Tappable(view->gunSkins)) {
                shoppedOnDay_ = engine::Settings::GetInt(SettingsKeys::CurrentDay, 1);
                skinTarget_ = -2;  // chosen once the screen shows what is owned
                skinsShot_ = false;
                return {Step::Tap, view->gunSkins.get(), "open the gun skins", kHomePauseFrames};
            }
            if (StoreVisitDue()) {
                if (const Decision open = OpenStore(); open.step != Step::Wait) return open;
            }
            if (!galleryVisited_ && reports_.size() >= 4 && Tappable(view->gallery)) {
                galleryVisited_ = true;
                return {Step::Tap, view->gallery.get(), "open the gallery", kHomePauseFrames};
            }
            if (const int32_t page = NewlyOpenPage(); page > 0 && Tappable(view->tattooBook)) {
                bookTarget_ = page;
                bookShot_ = false;
                return {Step::Tap, view->tattooBook.get(), "open the tattoo book", kHomePauseFrames};
            }
            return {Step::Tap, view->startTatoo.get(), "start", kHomePauseFrames};
        }
    }
    return {};
}

bool AutoPlayer::SkinShoppingDue() const {
    return engine::Settings::GetInt(SettingsKeys::CurrentDay, 1) != shoppedOnDay_;
}

AutoPlayer::Decision AutoPlayer::DecideDayEnd(bool& shown) {
    const GameManager& manager = *GameManager::Instance;
    shown = true;
    // The pop-up's picture is taken just before the bot's first answer, once it has been read.
    auto answer = [this](Button* button, const char* what, bool& shot, const char* moment) -> Decision {
        if (!shot) {
            shot = true;
            MomentIn(kReadPauseFrames - 4, moment);
        }
        return {Step::Tap, button, what, kReadPauseFrames};
    };
    // The lucky dial over the tip jar: a player watches the needle swing and taps as it comes
    // into the middle band, allowing for the two frames a tap takes.
    if (const TipDialController* dial = Cached(tipDial_); dial && dial->view && dial->view->IsShown()) {
        const TipDialView& view = *dial->view;
        if (dial->Stops() != dialStops_) {
            // Stopped: the dial shows what it paid, which the wallet's message counted as a tip.
            dialStops_ = dial->Stops();
            current_.bonus += dial->LastBonus();
            current_.tip -= dial->LastBonus();
        }
        if (!Tappable(view.stopBtn)) return {};
        // The needle turns about z only: its angle from straight up, anticlockwise.
        const engine::Quaternion q =
            view.needle ? view.needle->transform().localRotation : engine::Quaternion();
        const float angle = 2 * std::atan2(q.z, q.w) * 57.29578f;
        const float ahead = angle + 2 * (angle - needleWas_);
        needleWas_ = angle;
        if (++dialLook_ == 1) MomentIn(kReadPauseFrames / 2, "tipdial");
        if (dialLook_ > kReadPauseFrames && std::abs(ahead) < 5 && std::abs(angle) < 30) {
            dialLook_ = 0;
            return {Step::Tap, view.stopBtn.get(), "stop the lucky dial"};
        }
        return {};
    }
    if (const DayCompletedViewController* day = manager.dayCompleteController.get();
        day && day->view && day->view->IsShown()) {
        const DayCompletedView& view = *day->view;
        if (options.watchAds && !tipAdTried_ && Tappable(view.collectBtn)) {
            tipAdTried_ = true;
            return answer(view.collectBtn.get(), "collect the tip jar", tipShot_, "tipjar");
        }
        if ((!options.watchAds || tipAdTried_) && Tappable(view.cancelBtn))
            return answer(view.cancelBtn.get(), "leave the tip jar", tipShot_, "tipjar");
        return {};
    }
    tipAdTried_ = tipShot_ = false;
    if (const GiftBoxViewController* gift = manager.giftBoxViewController.get();
        gift && gift->view && gift->view->IsShown()) {
        const GiftBoxView& view = *gift->view;
        if (Shown(view.rewardBg)) {
            current_.gift = TattooGunSkinController::SelectedSkinName();
            if (Tappable(view.closeBtn))
                return answer(view.closeBtn.get(), "close the gift", grantedShot_, "gift");
            return {};
        }
        if (options.watchAds && !giftAdTried_ && Tappable(view.collectBtn)) {
            giftAdTried_ = true;
            return answer(view.collectBtn.get(), "open the gift box", giftShot_, "giftbox");
        }
        if ((!options.watchAds || giftAdTried_) && Tappable(view.cancelBtn))
            return answer(view.cancelBtn.get(), "leave the gift box", giftShot_, "giftbox");
        return {};
    }
    giftAdTried_ = giftShot_ = grantedShot_ = false;
    if (const SpecialOfferViewController* offer = manager.specialOfferViewController.get();
        offer && offer->view && offer->view->IsShown()) {
        const SpecialOfferView& view = *offer->view;
        if (options.watchAds && !offerAdTried_ && Tappable(view.collectBtn)) {
            offerAdTried_ = true;
            return answer(view.collectBtn.get(), "take the special offer", offerShot_, "offer");
        }
        if ((!options.watchAds || offerAdTried_) && Tappable(view.cancelBtn))
            return answer(view.cancelBtn.get(), "refuse the special offer", offerShot_, "offer");
        return {};
    }
    offerAdTried_ = offerShot_ = false;
    shown = false;
    return {};
}

namespace {
// The newest regular page the star total opens (-1 without a catalogue).
int32_t NewestOpenPage() {
    const GameManager* manager = GameManager::Instance.get();
    const TattooConfig* catalogue = manager ? manager->tattooConfig().get() : nullptr;
    if (!catalogue) return -1;
    const auto stars = static_cast<float>(engine::Settings::GetInt(SettingsKeys::TotalStars, 0));
    int32_t newest = -1;
    const auto& pages = catalogue->Tattoos();
    for (int32_t i = 0; i < static_cast<int32_t>(pages.size()); ++i)
        if (pages[static_cast<size_t>(i)] && pages[static_cast<size_t>(i)]->StarsRequired() <= stars)
            newest = i;
    return newest;
}
}  // namespace

int32_t AutoPlayer::NewlyOpenPage() {
    const int32_t newest = NewestOpenPage();
    // The pages open when the bot comes in count as played: a game played on keeps its page.
    if (bookPage_ < 0) bookPage_ = std::max(0, newest);
    return newest > bookPage_ ? newest : -1;
}

AutoPlayer::Decision AutoPlayer::DecideBook() {
    const TattooBookController& book = *GameManager::Instance->tattooBookController;
    const TattooBookView& view = *book.tattooBookView;
    if (bookTarget_ == kBookPicked) return {};  // the book closes by itself
    if (bookTarget_ < 0) {
        // Nothing (more) to pick here.
        if (Tappable(view.closeBtn)) return {Step::Tap, view.closeBtn.get(), "close the tattoo book"};
        return {};
    }
    if (book.season) {
        if (Tappable(view.tattooBtn))
            return {Step::Tap, view.tattooBtn.get(), "book: the regular pages", kReadPauseFrames};
        return {};
    }
    if (book.groupIndex != bookTarget_) {
        const engine::Ref<Button>& turn = book.groupIndex < bookTarget_ ? view.nextBtn : view.previousBtn;
        if (Tappable(turn)) return {Step::Tap, turn.get(), "book: turn the page", kSettleFrames};
        return {};
    }
    if (Shown(view.blocked)) {
        // Not open after all (its price is more than the stars): nothing to pick here.
        bookTarget_ = -1;
        return {};
    }
    Button* first =
        !book.buttons.empty() && book.buttons.front() ? book.buttons.front()->button.get() : nullptr;
    if (!Tappable(first)) return {};
    if (!bookShot_) {
        bookShot_ = true;
        MomentIn(0, "book");  // the open page, before the pick
    }
    bookPage_ = bookTarget_;
    bookTarget_ = kBookPicked;
    return {Step::Tap, first, "book: pick the page's first design", kReadPauseFrames};
}

AutoPlayer::Decision AutoPlayer::DecideSkins() {
    GameManager& manager = *GameManager::Instance;
    const TattooGunSkinController& skins = *manager.tattooGunSkinController;
    const TattooGunSkinView& view = *skins.gunSkinView;
    const TattooGunSkinConfig* catalogue = manager.tattooGunSkinConfig.get();
    if (skinTarget_ == -2) {
        // The cheapest skin for cash that is not owned and that the balance covers.
        skinTarget_ = -1;
        const int64_t balance = manager.wallet.standardCurrency.Value();
        for (int32_t i = 0; catalogue && i < catalogue->Count(); ++i) {
            const TattooSkinData skin = catalogue->GetSkin(i);
            if (skin.unlockType != UnlockType::Currency || skins.IsOwned(IconName(skin)) ||
                skin.price > balance)
                continue;
            if (skinTarget_ < 0 || skin.price < catalogue->GetSkin(skinTarget_).price) skinTarget_ = i;
        }
    }
    const bool bought = skinTarget_ >= 0 && TattooGunSkinController::SelectedSkinName() ==
                                                catalogue->GetSkin(skinTarget_).nonLocalizedName;
    if (skinTarget_ < 0 || bought) {
        if (!skinsShot_) {
            skinsShot_ = true;
            MomentIn(0, "skins");
        }
        if (Tappable(view.closeBtn))
            return {Step::Tap, view.closeBtn.get(), "close the gun skins", kReadPauseFrames};
        return {};
    }
    if (skins.selectedIndex != skinTarget_) {
        const size_t at = static_cast<size_t>(skinTarget_);
        Button* entry =
            at < skins.entries.size() && skins.entries[at] ? skins.entries[at]->btn.get() : nullptr;
        if (Tappable(entry)) return {Step::Tap, entry, "pick a skin", kReadPauseFrames};
        return {Step::Scroll, nullptr, "scroll the skins"};
    }
    if (Tappable(view.purchaseBtn)) {
        if (!skinsShot_) {
            skinsShot_ = true;
            MomentIn(0, "skins");  // the skin on its stand, with its price
        }
        return {Step::Tap, view.purchaseBtn.get(), "buy the skin", kReadPauseFrames};
    }
    if (Tappable(view.selectedBtn))
        return {Step::Tap, view.selectedBtn.get(), "use the skin", kReadPauseFrames};
    return {};
}

AutoPlayer::Decision AutoPlayer::DecideGallery() {
    const GalleryController& gallery = *GameManager::Instance->galleryController;
    const GalleryView& view = *gallery.view;
    if (!gallery.DetailShown()) {
        Button* newest =
            !gallery.entries().empty() && !gallery.polaroids().empty() && gallery.polaroids().front()
                ? gallery.polaroids().front()->btn.get()
                : nullptr;
        if (galleryExported_ || !newest) {
            if (Tappable(view.closeBtn))
                return {Step::Tap, view.closeBtn.get(), "close the gallery", kReadPauseFrames};
            return {};
        }
        if (!Tappable(newest)) return {};
        if (!galleryShot_) {
            galleryShot_ = true;
            MomentIn(20, "gallery");  // the wall, once the card has sprung in and the photos are in
        }
        return {Step::Tap, newest, "gallery: open the newest polaroid", kReadPauseFrames + 10};
    }
    if (galleryExported_) {
        if (Tappable(view.detailCloseBtn))
            return {Step::Tap, view.detailCloseBtn.get(), "gallery: close the polaroid", kReadPauseFrames};
        return {};
    }
    // The replay, watched for a moment and pictured near the end of it.
    constexpr int kWatchFrames = 150;
    if (!galleryReplayShot_) {
        galleryReplayShot_ = true;
        galleryWatched_ = 0;
        MomentIn(kWatchFrames - 30, "gallery-replay");
    }
    if (galleryWatched_++ < kWatchFrames) return {};
    const std::string folder = engine::Platform::PersistentDataPath() + "/exports";
    if (gallery.folder() != folder || gallery.EditingFolder()) {
        if (gallery.EditingFolder()) return {Step::Type, nullptr, "gallery: type the export folder"};
        if (Tappable(view.folderField))
            return {Step::Tap, view.folderField.get(), "gallery: edit the export folder", kSettleFrames};
        return {};
    }
    if (!Tappable(view.exportBtn)) return {};
    galleryExported_ = true;
    MomentIn(kSettleFrames + 20, "gallery-export");  // the card saying where the picture went
    return {Step::Tap, view.exportBtn.get(), "gallery: export the picture", kSettleFrames};
}

engine::Routine AutoPlayer::TypeText(size_t erase, std::string text) {
    for (size_t i = 0; i < erase; ++i) {
        engine::Input::FeedKey(engine::KeyCode::Backspace, true);
        engine::Input::FeedKey(engine::KeyCode::Backspace, false);
        co_await engine::NextFrame();
    }
    engine::Input::FeedText(text);
    co_await engine::NextFrame();
    engine::Input::FeedKey(engine::KeyCode::Return, true);
    engine::Input::FeedKey(engine::KeyCode::Return, false);
    co_await engine::NextFrame();
    co_await Idle(kSettleFrames);
}

// A look at the settings, then close; a switch due for its level is tapped first.
AutoPlayer::Decision AutoPlayer::DecideSettings() {
    const SettingsView& view = *settings_->settingsView;
    if (!Tappable(view.closeBtn)) return {};
    if (!settingsShot_) {
        settingsShot_ = true;
        MomentIn(20, "settings");  // once the card has sprung in
    }
    if (const Decision toggle = DecideSwitches(view); toggle.step != Step::Wait) return toggle;
    if (const AccessibilityView* accessibility = view.gameObject().GetComponent<AccessibilityView>()) {
        if (const Decision choice = DecideAccessibility(*accessibility); choice.step != Step::Wait)
            return choice;
        if (accessibilityBusy_) return {};  // a control out of reach for now: look again next frame
    }
    return {Step::Tap, view.closeBtn.get(), "close the settings", kReadPauseFrames};
}

// A look at the breakdown, then back to the result.
AutoPlayer::Decision AutoPlayer::DecideBreakdown() {
    const ScoreBreakdownView& view = *ScoreBreakdownController::Instance->view;
    if (!Tappable(view.backBtn)) return {};
    MomentIn(10, "breakdown");
    return {Step::Tap, view.backBtn.get(), "back to the result", kReadPauseFrames};
}

AutoPlayer::Decision AutoPlayer::DecideResult() {
    const CompleteToastView& view = *GameManager::Instance->completeToastController->completeToastView;
    // The stars are in once the first offer shows.
    if (!resultShot_ && (Tappable(view.starAdBonusBtn) || Tappable(view.playBtn))) {
        resultShot_ = true;
        MomentIn(0, "result");
    }
    // Once per run, on the first result past the lessons: what the score is made of.
    if (!breakdownVisited_ && AdHelper::LevelCompleted() > 1 && Tappable(view.breakdownBtn)) {
        breakdownVisited_ = true;
        return {Step::Tap, view.breakdownBtn.get(), "score details", kReadPauseFrames};
    }
    if (options.watchAds && !starAdTried_ && Tappable(view.starAdBonusBtn)) {
        starAdTried_ = true;
        return {Step::Tap, view.starAdBonusBtn.get(), "star ad"};
    }
    if (options.watchAds && !cashAdTried_ && Tappable(view.adBonusBtn)) {
        cashAdTried_ = true;
        return {Step::Tap, view.adBonusBtn.get(), "cash ad"};
    }
    // Without the star ad the star offer is closed by its own continue.
    if ((!options.watchAds || starAdTried_) && Tappable(view.continueBtn))
        return {Step::Tap, view.continueBtn.get(), "no thanks"};
    // Once per run, on a perfect result past the lessons: Redo asks before it throws the result
    // away; the bot looks at the question and keeps the result.
    if (Shown(view.redoConfirm)) {
        if (!Tappable(view.redoNo)) return {};
        MomentIn(0, "redo-confirm");
        return {Step::Tap, view.redoNo.get(), "keep the perfect result", kReadPauseFrames};
    }
    if (!redoAsked_ && Tappable(view.playBtn) && Tappable(view.restartBtn) &&
        AdHelper::LevelCompleted() > 1 &&
        CompleteToastController::StarCount(GameManager::Instance->completeToastController->stars) == 3) {
        redoAsked_ = true;
        return {Step::Tap, view.restartBtn.get(), "redo (asks first)", kReadPauseFrames};
    }
    if ((!options.watchAds || cashAdTried_) && Tappable(view.playBtn))
        return {Step::Tap, view.playBtn.get(), "continue"};
    return {};
}

AutoPlayer::Decision AutoPlayer::DecideDrawing() {
    const DrawView& view = *GameManager::Instance->drawViewController->drawView;
    // The screen fades in as the level starts; the bot acts once it is fully there.
    const engine::ui::CanvasGroup* group = view.CanvasGroup();
    if (group && group->alpha < 1) return {};
    if (drawn_) {
        // Once per run, past the lessons: pause with the top bar's button, look, and resume.
        if (PauseController* pause = PauseController::Instance.get();
            pause && !pauseVisited_ && AdHelper::LevelCompleted() > 1) {
            if (pause->PauseShown() && pause->pauseView) {
                pauseVisited_ = true;
                MomentIn(20, "pause");
                return {Step::Tap, pause->pauseView->resume.get(), "resume", 40};
            }
            if (Tappable(pause->pauseButton.get())) return {Step::Tap, pause->pauseButton.get(), "pause"};
        }
        // Once per run, past the lessons: tap the reference card, look at the design, close it.
        if (ReferenceZoom* zoom = view.gameObject().GetComponent<ReferenceZoom>();
            zoom && zoom->view && !referenceVisited_ && AdHelper::LevelCompleted() > 1) {
            if (zoom->Shown()) {
                referenceVisited_ = true;
                MomentIn(20, "reference");
                return {Step::Tap, zoom->view->close.get(), "close the enlarged design", 40};
            }
            engine::Object* card = view.gameObject().Find("TopBar/ReferenceCard/Enlarge");
            if (Button* enlarge = card ? card->GetComponent<Button>() : nullptr; Tappable(enlarge))
                return {Step::Tap, enlarge, "enlarge the design"};
        }
        if (Tappable(view.done)) return {Step::Tap, view.done.get(), "done"};
        return {};
    }
    // The tutorials' first step: the one width the lesson lets the player choose.
    if (Shown(view.obOverlayBG)) {
        for (Button* b : {view.obMediumSize.get(), view.obFillSize.get()})
            if (Tappable(b)) return {Step::Tap, b, "tutorial width"};
        return {};
    }
    if (Shown(view.obOverlayBG2)) {
        if (Button* ok = FirstTappable(view.obOverlayBG2.get()))
            return {Step::Tap, ok, "pain lesson: got it"};
        return {};
    }
    if (!Drawable::Instance || !Drawable::Instance->ink()) return {};
    return {Step::Draw, nullptr, "draw"};
}

void AutoPlayer::MomentIn(int frames, const char* moment) {
    if (onMoment) moments_.push_back({frames, static_cast<int32_t>(reports_.size()) + 1, moment});
}

engine::Routine AutoPlayer::Moments() {
    for (;;) {
        co_await engine::NextFrame();
        for (size_t i = 0; i < moments_.size();) {
            if (moments_[i].frames-- > 0) {
                ++i;
                continue;
            }
            const PendingMoment due = moments_[i];
            moments_.erase(moments_.begin() + static_cast<std::ptrdiff_t>(i));
            if (onMoment) onMoment(due.level, due.name);
        }
    }
}

// ---------------------------------------------------------------- the finger

void AutoPlayer::Finger(bool down, Vector2 at) {
    const engine::TouchPhase phase =
        down ? (fingerDown_ ? engine::TouchPhase::Moved : engine::TouchPhase::Began)
             : engine::TouchPhase::Ended;
    engine::Input::FeedTouch(0, phase, at);
    engine::Input::FeedPointerButton(0, down, at);
    fingerDown_ = down;
    finger_ = at;
}

Vector2 AutoPlayer::FingerFor(Vector2 pixel) const {
    const Drawable* canvas = Drawable::Instance.get();
    return canvas ? canvas->FingerForPixel(pixel) : finger_;
}

bool AutoPlayer::Chance(float probability) {
    return std::uniform_real_distribution<float>(0, 1)(random_) < probability;
}

engine::Routine AutoPlayer::Idle(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
}

engine::Routine AutoPlayer::Tap(Vector2 at) {
    Finger(true, at);
    co_await engine::NextFrame();
    Finger(false, at);
    co_await engine::NextFrame();
}

engine::Routine AutoPlayer::Drag(Vector2 from, Vector2 to, const char* what) {
    engine::Log::Info(std::string("Bot: ") + what);
    lastAction_ = what;
    constexpr int kSteps = 20;
    Finger(true, from);
    co_await engine::NextFrame();
    for (int i = 1; i <= kSteps; ++i) {
        Finger(true, from + (to - from) * (static_cast<float>(i) / kSteps));
        co_await engine::NextFrame();
    }
    // Held still before the release, so the list stops where the finger left it.
    for (int i = 0; i < 6; ++i) {
        Finger(true, to);
        co_await engine::NextFrame();
    }
    Finger(false, to);
    co_await Idle(kSettleFrames);
}

engine::Routine AutoPlayer::TapButton(Button* button, const char* what) {
    engine::Ref<Button> target(button);
    for (int i = 0; i < kButtonWaitFrames && !Tappable(target.get()); ++i) co_await engine::NextFrame();
    if (!Tappable(target.get())) {
        engine::Log::Warning(std::string("Bot: the button for \"") + what + "\" did not come");
        co_return;
    }
    engine::Log::Info(std::string("Bot: ") + what);
    lastAction_ = what;
    co_await Tap(Centre(*target));
    co_await Idle(kSettleFrames);
}

// ---------------------------------------------------------------- drawing

engine::Routine AutoPlayer::DrawDesign() {
    lastAction_ = "draw";
    const std::optional<BotPlan> plan = BotPlan::ForDesign(designPath_);
    if (!plan) {
        engine::Log::Error("Bot: no plan for the design \"" + current_.design +
                           "\"; it hands in the empty skin");
        drawn_ = true;
        co_return;
    }
    driftPhase_ = std::uniform_real_distribution<float>(0, 2 * std::numbers::pi_v<float>)(random_);
    const float miss = 1 - options.skill;
    const Drawable* canvas = Drawable::Instance.get();
    // The fill lesson wants its fill first (the tools stay locked, and reset is not offered in the
    // first levels), so the outline drawn after it cannot cover the ring the fill took.
    if (AdHelper::LevelCompleted() == 1 && canvas && !canvas->releaseOB) co_await FillTutorial();
    // The picture of the drawing is taken a third of the way along the longest stroke.
    size_t longest = 0;
    for (size_t i = 0; i < plan->strokes.size(); ++i)
        if (TraceFrames(plan->strokes[i]) > TraceFrames(plan->strokes[longest])) longest = i;
    // Once per run, past the lessons: a deliberate stray stroke beside the first one, taken back
    // with the undo button before the real work starts.
    if (!undoVisited_ && AdHelper::LevelCompleted() > 1 && !plan->strokes.empty()) {
        undoVisited_ = true;
        BotPlan::Polyline stray = plan->strokes.front();
        for (Vector2& p : stray.points) p += Vector2(24, -24);
        co_await SelectPen(plan->gunWidthSelection, stray.color);
        co_await Trace(stray);
        co_await Idle(3);
        const DrawViewController* draw =
            GameManager::Instance ? GameManager::Instance->drawViewController.get() : nullptr;
        if (draw && draw->drawView) {
            MomentIn(0, "undo");  // the stray stroke, with the undo button ready
            co_await TapButton(draw->drawView->undoBtn.get(), "undo");
        }
    }
    for (size_t i = 0; i < plan->strokes.size(); ++i) {
        const BotPlan::Polyline& line = plan->strokes[i];
        if (Chance(miss * 0.25f)) continue;
        co_await SelectPen(plan->gunWidthSelection, line.color);
        bool shakeShots = false;
        if (i == longest) {
            const int midStroke = kHoldFrames + TraceFrames(line) / 3;
            MomentIn(midStroke, "drawing");
            // Once per run, past the lessons: two frames in a row of the gun shaking as the stroke
            // sets off, and one just after the release, when it has stopped.
            if (!shakeShot_ && AdHelper::LevelCompleted() > 1) {
                shakeShot_ = shakeShots = true;
                MomentIn(kHoldFrames + 8, "shake-1");
                MomentIn(kHoldFrames + 9, "shake-2");
            }
        }
        co_await Trace(line);
        if (shakeShots) MomentIn(0, "shake-3");
    }
    for (const BotPlan::Fill& fill : plan->fills) {
        if (Chance(miss * 0.5f)) continue;
        co_await SelectPen(static_cast<int32_t>(GunWidth::Big), fill.color);
        co_await Fill(fill);
    }
    for (const BotPlan::Polyline& line : plan->details) {
        if (Chance(miss * 0.5f)) continue;
        co_await SelectPen(plan->gunWidthSelection, line.color);
        co_await Trace(line);
    }
    co_await Idle(3);  // the canvas commits the last release
    if (const Drawable* done = Drawable::Instance.get()) {
        current_.pain = done->pain.usePainThreshold;
        current_.flinches = done->Flinches();
    }
    drawn_ = true;
}

engine::Routine AutoPlayer::SelectPen(int32_t width, std::optional<int32_t> colour) {
    DrawViewController* draw =
        GameManager::Instance ? GameManager::Instance->drawViewController.get() : nullptr;
    if (!draw || !draw->drawView) co_return;
    engine::Ref<BrushSettingView> colours = draw->brushColorView;
    engine::Ref<BrushSettingView> widths = draw->brushWidthView;
    const engine::Ref<DrawView> view = draw->drawView;
    if (colour && colours && colours->SelectedIndex() != *colour &&
        *colour < static_cast<int32_t>(colours->btns.size())) {
        if (!colours->IsShown()) co_await TapButton(view->brushColor.get(), "colour panel");
        if (!coloursShot_) {
            coloursShot_ = true;
            MomentIn(0, "colours");  // the open panel, before the pick
        }
        if (!inkSymbolsShot_ && Accessibility::IsOn(Accessibility::Feature::InkSymbols)) {
            inkSymbolsShot_ = true;
            MomentIn(0, "ink-symbols");  // the swatches with their shapes
        }
        if (colours) co_await TapButton(colours->btns[static_cast<size_t>(*colour)].btn.get(), "colour");
    }
    if (widths && widths->SelectedIndex() != width && width < static_cast<int32_t>(widths->btns.size())) {
        if (!widths->IsShown() && view) co_await TapButton(view->brushWidth.get(), "width panel");
        if (widths) co_await TapButton(widths->btns[static_cast<size_t>(width)].btn.get(), "width");
    }
}

engine::Routine AutoPlayer::Trace(const BotPlan::Polyline& line) {
    const float amplitude = (1 - options.skill) * 24;
    auto drift = [&](float arc) {
        const float a = arc / 180 * 2 * std::numbers::pi_v<float> + driftPhase_;
        return Vector2(std::sin(a), std::cos(a * 0.7f)) * amplitude;
    };
    bool rested = false;
    co_await RestFromPain(kPainStart, &rested);
    // Press and hold until ink flows. The outline lesson's first touch only frees the canvas, so a
    // second press may be needed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Finger(true, FingerFor(line.points.front() + drift(0)));
        const int limit = static_cast<int>(std::ceil(Drawable::tuning.holdWait * 60)) + 8;
        for (int i = 0; i < limit; ++i) {
            co_await engine::NextFrame();
            const Drawable* canvas = Drawable::Instance.get();
            if (!canvas) co_return;
            if (canvas->drew()) break;
            Finger(true, finger_);
        }
        const Drawable* canvas = Drawable::Instance.get();
        if (canvas && canvas->drew()) break;
        Finger(false, finger_);
        co_await Idle(2);
    }
    float arc = 0;
    Vector2 at = line.points.front();
    for (size_t i = 1; i < line.points.size() && fingerDown_; ++i) {
        const Vector2 to = line.points[i];
        const float length = glm::length(to - at);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kTracePixelsPerFrame)));
        const Vector2 from = at;
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            at = from + (to - from) * t;
            Finger(true, FingerFor(at + drift(arc + length * t)));
            co_await engine::NextFrame();
            // A break where the stroke stands, then on from there.
            co_await RestFromPain(kPainLift, &rested);
            if (rested) {
                bool inking = false;
                co_await PressUntilInk(&inking);
                if (!inking) break;
            }
        }
        arc += length;
    }
    if (fingerDown_) Finger(false, finger_);
    co_await Idle(2);
}

engine::Routine AutoPlayer::Fill(const BotPlan::Fill& fill) {
    const float amplitude = (1 - options.skill) * 24;
    const Vector2 wobble = amplitude > 0
                               ? Vector2(std::sin(driftPhase_ * 3), std::cos(driftPhase_ * 5)) * amplitude
                               : Vector2(0, 0);
    bool rested = false;
    co_await RestFromPain(kPainStart, &rested);
    Finger(true, FingerFor(fill.seed + wobble));
    for (int i = 0; i < kFillFrameLimit; ++i) {
        co_await engine::NextFrame();
        const Drawable* canvas = Drawable::Instance.get();
        if (!canvas) co_return;
        if (canvas->FillReached(fill.radius)) break;
        // A release keeps what the fill has flooded; the next hold floods on from there.
        co_await RestFromPain(kPainLift, &rested);
        if (rested) Finger(true, FingerFor(fill.seed + wobble));
        Finger(true, finger_);
    }
    Finger(false, finger_);
    co_await Idle(2);
}

engine::Routine AutoPlayer::RestFromPain(float from, bool* rested) {
    *rested = false;
    const Drawable* canvas = Drawable::Instance.get();
    if (!canvas || !canvas->pain.usePainThreshold || canvas->PainMeter() < from) co_return;
    *rested = true;
    if (!painShot_) {
        painShot_ = true;
        MomentIn(0, "pain");  // the meter high, the gun about to be lifted
    }
    co_await engine::NextFrame();
    engine::Log::Info("Bot: a break for the customer");
    lastAction_ = "rest from pain";
    if (fingerDown_) Finger(false, finger_);
    const engine::Ref<Drawable> watched(Drawable::Instance.get());
    while (watched && watched->pain.usePainThreshold && watched->PainMeter() > kPainResume)
        co_await engine::NextFrame();
}

engine::Routine AutoPlayer::PressUntilInk(bool* inking) {
    *inking = false;
    const Vector2 at = finger_;
    Finger(true, at);
    const int limit = static_cast<int>(std::ceil(Drawable::tuning.holdWait * 60)) + 8;
    for (int i = 0; i < limit; ++i) {
        co_await engine::NextFrame();
        const Drawable* canvas = Drawable::Instance.get();
        if (!canvas) co_return;
        if (canvas->drew()) {
            *inking = true;
            co_return;
        }
        Finger(true, at);
    }
    Finger(false, at);
}

engine::Routine AutoPlayer::FillTutorial() {
    // The lesson holds the gun at the screen's centre and wants a second of filling there; a
    // shorter fill is wiped and asked for again.
    const Vector2 anywhere{270, 600};
    for (int attempt = 0; attempt < 3; ++attempt) {
        Finger(true, anywhere);
        for (int i = 0; i < kFillFrameLimit; ++i) {
            co_await engine::NextFrame();
            const Drawable* canvas = Drawable::Instance.get();
            if (!canvas) co_return;
            if (canvas->fillingCounter >= kTutorialFillSeconds) break;
            Finger(true, anywhere);
        }
        Finger(false, anywhere);
        co_await Idle(3);
        const Drawable* canvas = Drawable::Instance.get();
        if (!canvas || canvas->releaseOB) co_return;
    }
    engine::Log::Warning("Bot: the fill lesson did not pass");
}

// ---------------------------------------------------------------- the store

namespace {

StoreUpgradeController* StoreOf(const GameManager& manager) {
    return manager.storeUpgradeController.get();
}

// Where a section's tap box is on screen now (its centre).
std::optional<Vector2> SectionOnScreen(const UpgradableSection& section) {
    const engine::Camera* camera = engine::Camera::main();
    const auto* box = section.gameObject().GetComponent<engine::BoxCollider>();
    if (!camera || !box) return std::nullopt;
    const engine::Vector3 screen =
        camera->WorldToScreenPoint(section.gameObject().transform().TransformPoint(box->center));
    return Vector2(screen.x, screen.y);
}

bool ReachesTheWorld(Vector2 at) {
    return at.x > 0 && at.y > 0 && at.x < engine::kReferenceWidth && at.y < engine::kReferenceHeight &&
           engine::ui::EventSystem::RaycastAt(at) == nullptr;
}

// A point of the screen where a tap opens `section`, as a player looks for a visible part of the
// piece: across its tap box, the first point whose ray meets this section before any other and
// that no interface covers. None while the piece is out of sight or hidden behind others.
std::optional<Vector2> TapPointOf(const UpgradableSection& section) {
    const engine::Camera* camera = engine::Camera::main();
    const auto* box = section.gameObject().GetComponent<engine::BoxCollider>();
    if (!camera || !box) return std::nullopt;
    constexpr int kSteps = 5;
    for (int iy = 0; iy < kSteps; ++iy) {
        for (int ix = 0; ix < kSteps; ++ix) {
            // From the centre outwards, so a piece in plain view is tapped in its middle.
            const float fx = (ix % 2 ? 1.0f : -1.0f) * static_cast<float>((ix + 1) / 2) / (kSteps - 1);
            const float fy = (iy % 2 ? 1.0f : -1.0f) * static_cast<float>((iy + 1) / 2) / (kSteps - 1);
            const engine::Vector3 local =
                box->center + engine::Vector3(fx * box->size.x, fy * box->size.y, 0) * 0.9f;
            const engine::Vector3 screen =
                camera->WorldToScreenPoint(section.gameObject().transform().TransformPoint(local));
            const Vector2 at(screen.x, screen.y);
            if (screen.z <= 0 || !ReachesTheWorld(at)) continue;
            for (const engine::RaycastHit& hit :
                 engine::physics::Raycast(camera->ScreenPointToRay(screen),
                                          std::numeric_limits<float>::infinity(), 1 << GameLayers::Upgrade)) {
                const auto* first = hit.collider
                                        ? hit.collider->gameObject().GetComponentInParent<UpgradableSection>()
                                        : nullptr;
                if (!first) continue;
                if (first == &section) return at;
                break;
            }
        }
    }
    return std::nullopt;
}

UpgradableSection* SectionNamed(const UpgradesShop& shop, const std::string& idName) {
    for (UpgradableSection* s : shop.gameObject().GetComponentsInChildren<UpgradableSection>(false))
        if (s->IdName() == idName) return s;
    return nullptr;
}

}  // namespace

bool AutoPlayer::StoreVisitDue() const {
    return engine::Settings::GetInt(SettingsKeys::CurrentDay, 1) != storeVisitedOnDay_;
}

bool AutoPlayer::InStore() const {
    return storeVisit_;
}

AutoPlayer::Decision AutoPlayer::OpenStore() {
    const GameManager* manager = GameManager::Instance.get();
    const StoreUpgradeController* store = manager ? StoreOf(*manager) : nullptr;
    if (!store || !store->upgradeView || !Tappable(store->upgradeView->storeBtn)) return {};
    storeVisitedOnDay_ = engine::Settings::GetInt(SettingsKeys::CurrentDay, 1);
    storeVisit_ = true;
    storeTargetChosen_ = false;
    storeShot_ = storePurchaseShot_ = storeShopShot_ = false;
    return {Step::Tap, store->upgradeView->storeBtn.get(), "open the store", kHomePauseFrames};
}

AutoPlayer::Decision AutoPlayer::DecideStore() {
    GameManager& manager = *GameManager::Instance;
    StoreUpgradeController* store = StoreOf(manager);
    const UpgradesManager* world = UpgradesManager::Instance.get();
    UpgradesShop* shop = world ? world->InstantiatedShop() : nullptr;
    if (!store || !store->upgradeView || !shop) return {};
    const StoreUpgradeView& view = *store->upgradeView;
    const bool main = Shown(view.mainBg);
    const bool section = Shown(view.sectionBg);
    // Gliding between the views.
    if (!main && !section) return {};
    if (main && !storeShopShot_) {
        storeShopShot_ = true;
        MomentIn(0, "store-shop");  // the shop's overview with the main panel
    }

    // The onboarding: the carpet, then the one thing on offer for its first variant.
    if (!StoreUpgradeController::OnboardingDone()) {
        if (section) {
            for (Button* b : {view.selectedBtn.get(), view.purchaseBtn.get()}) {
                if (!Tappable(b)) continue;
                if (!storeLessonShot_) {
                    storeLessonShot_ = true;
                    MomentIn(0, "store-lesson");  // the lesson's hand on the first variant
                }
                return {Step::Tap, b, "store onboarding: first carpet", kReadPauseFrames};
            }
            return {};
        }
        UpgradableSection* carpet = SectionNamed(*shop, StoreUpgradeController::kOnboardingSection);
        if (const auto at = carpet ? TapPointOf(*carpet) : std::nullopt)
            return {Step::TapAt, nullptr, "store onboarding: the carpet", kReadPauseFrames, *at};
        return {};
    }

    // The cheapest variant of the shop on show, not owned yet, that the balance covers.
    if (!storeTargetChosen_ && main) {
        storeTargetChosen_ = true;
        storeTargetSection_.clear();
        storeTargetIndex_ = -1;
        const int64_t balance = manager.wallet.standardCurrency.Value();
        int32_t cheapest = 0;
        if (shop->Unlocked()) {
            for (UpgradableSection* s :
                 shop->gameObject().GetComponentsInChildren<UpgradableSection>(false)) {
                const UpgradeSection saved = s->GetSavedData();
                for (int32_t i = 0; i < static_cast<int32_t>(s->Upgrades().size()); ++i) {
                    const UpgradableItem* item = s->Upgrades()[static_cast<size_t>(i)].get();
                    if (!item || saved.upgrades.Get(item->gameObject().name()) || item->Price() > balance)
                        continue;
                    if (storeTargetIndex_ >= 0 && item->Price() >= cheapest) continue;
                    storeTargetSection_ = s->IdName();
                    storeTargetIndex_ = i;
                    cheapest = item->Price();
                }
            }
        }
    }
    UpgradableSection* target = storeTargetIndex_ >= 0 ? SectionNamed(*shop, storeTargetSection_) : nullptr;
    const UpgradableItem* wanted =
        target ? target->Upgrades()[static_cast<size_t>(storeTargetIndex_)].get() : nullptr;
    const bool bought = wanted && target->GetSavedData().upgrades.Get(wanted->gameObject().name());

    if (section) {
        if (wanted && !bought && store->currentUpgradableSection.get() == target) {
            if (store->upgradable.get() != wanted) {
                // Entries are named by their list position (game/scenes/StoreScreen.cpp).
                char name[16];
                std::snprintf(name, sizeof name, "Entry%02d", storeTargetIndex_);
                StoreUpgradeElement* entry = nullptr;
                for (StoreUpgradeElement* e :
                     view.content->content->gameObject().GetComponentsInChildren<StoreUpgradeElement>(false))
                    if (e->gameObject().name() == name) entry = e;
                if (entry && Tappable(entry->btn))
                    return {Step::Tap, entry->btn.get(), "pick a variant", kReadPauseFrames};
                return {};
            }
            if (Tappable(view.purchaseBtn)) {
                if (!storeShot_) {
                    storeShot_ = true;
                    MomentIn(0, "store");  // the section panel with the variant and its price
                }
                return {Step::Tap, view.purchaseBtn.get(), "buy the variant", kReadPauseFrames};
            }
            return {};
        }
        if (bought && !storePurchaseShot_) {
            storePurchaseShot_ = true;
            MomentIn(40, "store-purchase");  // the new piece in the room, with its sparkle
            return {Step::Wait};
        }
        if (Tappable(view.sectionBackBtn))
            return {Step::Tap, view.sectionBackBtn.get(), "back to the shop", bought ? 60 : kReadPauseFrames};
        return {};
    }
    // The main panel: walk over to the piece (panning when it stands off screen), or go home.
    if (wanted && !bought) {
        if (const auto at = TapPointOf(*target))
            return {Step::TapAt, nullptr, "open a section", kReadPauseFrames, *at};
        // Off to one side: bring it towards the middle, as far as the camera's bounds let it.
        if (const auto centre = SectionOnScreen(*target)) {
            const float offset = std::clamp(centre->x - engine::kReferenceWidth / 2.0f, -200.0f, 200.0f);
            const engine::Camera* camera = engine::Camera::main();
            const float cameraX = camera ? camera->gameObject().transform().localPosition.x : 0;
            const bool canMove = offset > 0 ? cameraX < store->camMovementMax.x - 0.01f
                                            : cameraX > store->camMovementMin.x + 0.01f;
            if (std::abs(offset) > 20 && canMove)
                return {Step::DragBy, nullptr, "pan the shop", 0, Vector2(-offset, 0)};
        }
        storeTargetIndex_ = -1;  // out of reach: nothing to buy this time
        return {};
    }
    if (Tappable(view.backBtn)) return {Step::Tap, view.backBtn.get(), "leave the store", kReadPauseFrames};
    return {};
}

// ---------------------------------------------------------------- once-per-run visits

bool AutoPlayer::SwitchDue(const SwitchPlan& plan, bool on) const {
    const int32_t next = NextLevel(reports_.size());
    switch (plan.state) {
        case SwitchVisit::Untouched:
            // A level that starts from the home screen (a VIP's comes straight from the pop-up).
            return !on && next >= plan.level && options.levels > next;
        case SwitchVisit::TurnedOn:
            return next > plan.onLevel;
        case SwitchVisit::Done:
            return false;
    }
    return false;
}

bool AutoPlayer::SwitchesDue() const {
    return SwitchDue(leftHanded_, StoredOn(SettingsKeys::LeftHandControl)) ||
           SwitchDue(batterySaver_, StoredOn(SettingsKeys::BatterySaver)) || accessibilityBusy_ ||
           SwitchDue(accessibility_, AccessibilityInUse());
}

// Every accessibility choice for one level: both switches on and the text at its largest, set one
// tap at a time, then all of them back the same way.
AutoPlayer::Decision AutoPlayer::DecideAccessibility(const AccessibilityView& view) {
    if (!accessibilityBusy_ && !SwitchDue(accessibility_, AccessibilityInUse())) return {};
    accessibilityBusy_ = true;
    const bool turningOn = accessibility_.state == SwitchVisit::Untouched;
    for (engine::ui::Toggle* toggle : {view.inkSymbols.get(), view.captions.get()}) {
        if (!toggle || toggle->isOn() == turningOn) continue;
        if (!Tappable(toggle)) return {};
        return {Step::TapAt, nullptr, turningOn ? "accessibility: switch on" : "accessibility: switch off",
                kSettleFrames, Centre(*toggle)};
    }
    const int32_t goal = turningOn ? Accessibility::kMaxTextScale : Accessibility::kMinTextScale;
    if (Accessibility::TextScale() != goal) {
        engine::ui::Button* step = turningOn ? view.textLarger.get() : view.textSmaller.get();
        if (!Tappable(step)) return {};
        return {Step::Tap, step, turningOn ? "accessibility: larger text" : "accessibility: smaller text",
                kSettleFrames};
    }
    accessibilityBusy_ = false;
    accessibility_.state = turningOn ? SwitchVisit::TurnedOn : SwitchVisit::Done;
    if (turningOn) {
        accessibility_.onLevel = NextLevel(reports_.size());
        MomentIn(kReadPauseFrames / 2, "settings-accessibility");  // the card at 150 %, both switches on
    }
    return {};
}

AutoPlayer::Decision AutoPlayer::DecideSwitches(const SettingsView& view) {
    struct Row {
        SwitchPlan& plan;
        engine::ui::Toggle* toggle;
        const char* on;
        const char* off;
        const char* moment;
    };
    for (const Row& row : {Row{leftHanded_, view.leftHandControl.get(), "left-handed on", "left-handed off",
                               "settings-left-handed"},
                           Row{batterySaver_, view.batterySaver.get(), "battery saver on",
                               "battery saver off", "settings-battery-saver"}}) {
        if (!row.toggle || !SwitchDue(row.plan, row.toggle->isOn())) continue;
        if (!Tappable(row.toggle)) return {};
        const bool turningOn = row.plan.state == SwitchVisit::Untouched;
        row.plan.state = turningOn ? SwitchVisit::TurnedOn : SwitchVisit::Done;
        if (turningOn) row.plan.onLevel = NextLevel(reports_.size());
        // The switch in its new place: after the read pause, the tap and the knob's slide.
        if (turningOn) MomentIn(kReadPauseFrames + 2 * kSettleFrames, row.moment);
        return {Step::TapAt, nullptr, turningOn ? row.on : row.off, kReadPauseFrames, Centre(*row.toggle)};
    }
    return {};
}

AutoPlayer::Decision AutoPlayer::DecideDebugPanel(const MainOverlayView& view) {
    const DebugPanel* panel = DebugPanel::Instance.get();
    if (debugTaps_ < kDebugTaps) {
        if (!Tappable(view.debugBtn)) {
            debugTaps_ = -1;  // covered: no visit this run
            return {};
        }
        // Quick taps: the first after a look, the rest one after the other.
        const int pause = debugTaps_ == 0 ? kHomePauseFrames : 0;
        ++debugTaps_;
        return {Step::Tap, view.debugBtn.get(), "tap the top-left corner", pause};
    }
    if (!panel->IsOpen()) {
        // Not revealed after all (the taps were too slow): left alone for the run.
        if (!debugShot_) engine::Log::Warning("Bot: fifteen taps did not open the debug panel");
        debugTaps_ = -1;
        return {};
    }
    if (!debugShot_) {
        debugShot_ = true;
        debugLook_ = 0;
        MomentIn(kReadPauseFrames / 2, "debug");
    }
    if (++debugLook_ < kReadPauseFrames) return {Step::Wait, nullptr, "look at the debug panel"};
    // The panel's close box belongs to the window's debug layer, which the bot's finger does not
    // reach; it is closed as that box closes it.
    engine::Log::Info("Bot: close the debug panel");
    lastAction_ = "close the debug panel";
    DebugPanel::Instance->Close();
    debugTaps_ = -1;
    return {};
}

bool AutoPlayer::BookTourDue() const {
    if (bookTour_ != BookTour::Due || NextLevel(reports_.size()) < kBookTourLevel) return false;
    const GameManager* manager = GameManager::Instance.get();
    const TattooConfig* catalogue = manager ? manager->tattooConfig().get() : nullptr;
    // A closed page to look at: the one after the newest the stars open.
    return catalogue && NewestOpenPage() + 1 < static_cast<int32_t>(catalogue->Tattoos().size()) &&
           !TattooBookController::PageOpenedByAd(NewestOpenPage() + 2);
}

AutoPlayer::Decision AutoPlayer::DecideBookTour() {
    const TattooBookController& book = *GameManager::Instance->tattooBookController;
    const TattooBookView& view = *book.tattooBookView;
    switch (bookTour_) {
        case BookTour::Closed:
            if (book.season) {
                if (Tappable(view.tattooBtn))
                    return {Step::Tap, view.tattooBtn.get(), "book: the regular pages", kReadPauseFrames};
                return {};
            }
            if (Shown(view.blocked)) {
                if (!Tappable(view.unlockPageAdBtn)) return {};
                MomentIn(0, "book-closed");  // the lock with its price and the video button
                tourPage_ = book.groupIndex;
                unlockWait_ = 0;
                if (!options.watchAds) {
                    bookTour_ = BookTour::Season;
                    return {Step::Wait, nullptr, "", kReadPauseFrames};
                }
                bookTour_ = BookTour::Unlocking;
                return {Step::Tap, view.unlockPageAdBtn.get(), "book: open the page with a video",
                        kReadPauseFrames};
            }
            if (Tappable(view.nextBtn))
                return {Step::Tap, view.nextBtn.get(), "book: turn the page", kSettleFrames};
            bookTour_ = BookTour::Season;  // every page open: nothing locked to show
            return {};
        case BookTour::Unlocking:
            if (book.groupIndex == tourPage_ && !Shown(view.blocked)) {
                MomentIn(kReadPauseFrames / 2, "book-unlocked");  // the page open, its designs on show
                bookTour_ = BookTour::Season;
                return {};
            }
            // The video did not pay: the page stays closed.
            if (++unlockWait_ > kUnlockWaitFrames) bookTour_ = BookTour::Season;
            return {};
        case BookTour::Season:
            if (!book.season) {
                if (Tappable(view.seasonBtn))
                    return {Step::Tap, view.seasonBtn.get(), "book: the season tab", 2 * kReadPauseFrames};
                return {};
            }
            MomentIn(kReadPauseFrames / 2, "book-season");
            bookTour_ = BookTour::Regular;
            return {};
        case BookTour::Regular:
            if (book.season) {
                if (Tappable(view.tattooBtn))
                    return {Step::Tap, view.tattooBtn.get(), "book: back to the regular pages",
                            2 * kReadPauseFrames};
                return {};
            }
            bookTour_ = BookTour::Done;  // the book is closed as after any look
            return {};
        case BookTour::Due:
        case BookTour::Done:
            return {};
    }
    return {};
}
