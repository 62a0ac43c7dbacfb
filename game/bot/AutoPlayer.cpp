#include "game/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalogue/SkinEntryView.h"
#include "game/catalogue/TattooGunSkinConfig.h"
#include "game/catalogue/TattooGunSkinController.h"
#include "game/catalogue/TattooGunSkinView.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/PauseController.h"
#include "game/core/PauseView.h"
#include "game/core/SettingsKeys.h"
#include "game/drawing/BrushSettingView.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/FinishView.h"
#include "game/library/DynamicResourcesItem.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/CompleteToastView.h"
#include "game/rewards/VIPView.h"
#include "game/rewards/VIPViewController.h"
#include "game/services/AdHelper.h"
#include "game/services/PrivacyPolicyView.h"
#include "game/services/RatePromptView.h"
#include "game/services/SatoriSDK.h"
#include "game/services/SponsoredAdView.h"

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

Vector2 Centre(const Button& button) {
    return engine::ui::RectTransform::Of(button.gameObject()).worldRect().center();
}

// On screen as a player sees it: active, usable and the top-most UI under its centre.
bool Tappable(const Button* button) {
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
    return line.dump();
}

// ---------------------------------------------------------------- life cycle

void AutoPlayer::Start() {
    random_.seed(options.seed);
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
            current_.design = m.tattooData.tattoo.Name();
            designPath_ =
                VeskLibrary::DynamicResourcesItem::ResourcePath(m.tattooData.tattoo.path).value_or("");
            drawn_ = false;
            starAdTried_ = cashAdTried_ = vipAdTried_ = resultShot_ = false;
            current_.reward = 0;
            MomentIn(30, "seated");
            current_.score = std::nan("");
        }));
    subscriptions_.emplace_back(GameEvents::Subscribe<GameEvents::VIPStart>(
        [this](const GameEvents::VIPStart&) { vipTaken_ = true; }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::TattooScore>([this](const GameEvents::TattooScore& m) {
            if (drawn_) current_.score = m.score;
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::AddToWallet>([this](const GameEvents::AddToWallet& m) {
            if (drawn_) current_.reward += m.standard;
        }));
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::BackFromDrwaing>([this](const GameEvents::BackFromDrwaing& m) {
            current_.stars = CompleteToastController::StarCount(m.stars);
            MomentIn(60, "leaving");
            FinishLevel();
        }));
}

void AutoPlayer::FinishLevel() {
    if (static_cast<int32_t>(reports_.size()) >= options.levels) return;
    const GameManager* manager = GameManager::Instance.get();
    current_.level = static_cast<int32_t>(reports_.size()) + 1;
    current_.wallet = manager ? manager->wallet.standardCurrency.Value() : 0;
    current_.vip = vipTaken_;
    current_.skin = TattooGunSkinController::SelectedSkinName();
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
    if (const VIPViewController* vip = manager->vipViewController.get();
        vip && vip->view && vip->view->IsShown()) {
        const VIPView& view = *vip->view;
        if (options.watchAds && !vipAdTried_ && Tappable(view.collectBtn)) {
            vipAdTried_ = true;
            return {Step::Tap, view.collectBtn.get(), "take the VIP", kReadPauseFrames};
        }
        // Turned away, or the ad did not pay.
        if (Tappable(view.cancelBtn))
            return {Step::Tap, view.cancelBtn.get(), "turn the VIP away", kReadPauseFrames};
        return {};
    }
    if (const DrawViewController* draw = manager->drawViewController.get()) {
        if (const FinishView* prompt = draw->finishView.get(); prompt && Shown(prompt->bg)) {
            if (Tappable(prompt->yesBtn)) return {Step::Tap, prompt->yesBtn.get(), "yes"};
            return {};
        }
    }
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
    if (const MainOverlayController* home = manager->mainOverlayController.get()) {
        if (const MainOverlayView* view = home->mainOverlayView.get(); view && Tappable(view->startTatoo)) {
            if (SkinShoppingDue() && Tappable(view->gunSkins)) {
                shoppedAtGames_ = engine::Settings::GetInt(SettingsKeys::GamesPlayed, 0);
                skinTarget_ = -2;  // chosen once the screen shows what is owned
                skinsShot_ = false;
                return {Step::Tap, view->gunSkins.get(), "open the gun skins", kHomePauseFrames};
            }
            return {Step::Tap, view->startTatoo.get(), "start", kHomePauseFrames};
        }
    }
    return {};
}

bool AutoPlayer::SkinShoppingDue() const {
    const int32_t games = engine::Settings::GetInt(SettingsKeys::GamesPlayed, 0);
    const int32_t perDay = std::max(1, SatoriSDK::tattoosPerDay());
    return games > 0 && games % perDay == 0 && games != shoppedAtGames_;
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

AutoPlayer::Decision AutoPlayer::DecideResult() {
    const CompleteToastView& view = *GameManager::Instance->completeToastController->completeToastView;
    // The stars are in once the first offer shows.
    if (!resultShot_ && (Tappable(view.starAdBonusBtn) || Tappable(view.playBtn))) {
        resultShot_ = true;
        MomentIn(0, "result");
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
    for (size_t i = 0; i < plan->strokes.size(); ++i) {
        const BotPlan::Polyline& line = plan->strokes[i];
        if (Chance(miss * 0.25f)) continue;
        co_await SelectPen(plan->gunWidthSelection, line.color);
        if (i == longest) MomentIn(kHoldFrames + TraceFrames(line) / 3, "drawing");
        co_await Trace(line);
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
    Finger(true, FingerFor(fill.seed + wobble));
    for (int i = 0; i < kFillFrameLimit; ++i) {
        co_await engine::NextFrame();
        const Drawable* canvas = Drawable::Instance.get();
        if (!canvas) co_return;
        if (canvas->FillReached(fill.radius)) break;
        Finger(true, finger_);
    }
    Finger(false, finger_);
    co_await Idle(2);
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
