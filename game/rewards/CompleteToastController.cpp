#include "game/rewards/CompleteToastController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/catalogue/TattooConfig.h"
#include "game/core/AudioManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayView.h"
#include "game/core/Marketing.h"
#include "game/core/SaturatingAdd.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Vibrations.h"
#include "game/core/Wallet.h"
#include "game/customers/Character.h"
#include "game/customers/CustomerFolderWriter.h"
#include "game/customers/ReturningCustomers.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/drawing/StrokeJournal.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/rewards/CompleteToastView.h"
#include "game/services/AdHelper.h"
#include "game/services/SDKInitializer.h"
#include "game/services/SatoriSDK.h"

using engine::Settings;

engine::Ref<CompleteToastController> CompleteToastController::Instance;

namespace {

// The checker's count once a 512 x 512 design has been compared completely.
constexpr int32_t kFullPixelCount = 512 * 512;
constexpr int32_t kRegularReward = 250;
constexpr int32_t kFirstLevelReward = 500;
constexpr int32_t kMinimumAdCash = 50;
constexpr int32_t kStarAdBonus = 3;

void Show(engine::Object* part, bool shown) {
    CompleteToastView::SetShown(part, shown);
}
void Show(const engine::Component* part, bool shown) {
    CompleteToastView::SetShown(part, shown);
}

void PlayState(engine::Object* vfx, const char* state) {
    if (!vfx) return;
    if (auto* animator = vfx->GetComponent<engine::Animator>()) animator->Play(state);
}

void SetText(engine::ui::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// ---- pure rules

int32_t CompleteToastController::StarCount(float fraction) {
    if (fraction >= star3Max) return 3;
    if (fraction >= star2Max) return 2;
    if (fraction >= star1Max) return 1;
    return 0;
}

std::string CompleteToastController::PercentText(float score) {
    if (!std::isfinite(score)) return "0%";
    const auto whole = static_cast<int32_t>(std::floor(std::clamp(score, 0.0f, 100.0f)));
    return std::to_string(whole) + "%";
}

int32_t CompleteToastController::RewardFor(float fraction, bool vip, int32_t levelsCompleted) {
    const int32_t base = vip ? SatoriSDK::VIPReward() : kRegularReward;
    // In float: 250 x 0.08 must pay 20 (in double it is 19.9999995, truncated to 19).
    // A score that is not a number counts as 0; one that is infinite (a design the checker cannot
    // measure) pays nothing either, rather than an amount beyond any wallet.
    const float product = static_cast<float>(base) * (fraction > 0 ? fraction : 0.0f);
    int32_t reward = 0;
    if (std::isfinite(product)) {
        reward = static_cast<int32_t>(std::clamp(static_cast<double>(product),
                                                 static_cast<double>(std::numeric_limits<int32_t>::min()),
                                                 static_cast<double>(std::numeric_limits<int32_t>::max())));
    }
    if (levelsCompleted == 0 && reward < kFirstLevelReward) reward = kFirstLevelReward;
    return reward;
}

int32_t CompleteToastController::Remainder(int32_t gamesPlayed, int32_t limit) {
    if (limit == 0) return gamesPlayed;
    if (limit == -1) return 0;
    return gamesPlayed % limit;
}

std::string CompleteToastController::GetTattooName() const {
    return data.tattoo.Name();
}
int32_t CompleteToastController::GetDataForReceivingReward() const {
    return std::max(reward, kMinimumAdCash);
}
int32_t CompleteToastController::GetDataForReceivingRewardStars() const {
    return SaturatingAdd(total, kStarAdBonus);
}

// ---- wiring

void CompleteToastController::Init() {
    Instance = this;
    const engine::Ref<CompleteToastController> self(this);
    GameEvents::Subscribe<GameEvents::CharacterSelected>([self](const GameEvents::CharacterSelected& m) {
        if (auto* c = self.get()) c->selectedCharacter = m.character;
    });
    GameEvents::Subscribe<GameEvents::TattooScore>([self](const GameEvents::TattooScore& m) {
        CompleteToastController* c = self.get();
        if (!c) return;
        const CompleteToastView* view = c->completeToastView.get();
        // A score is only turned into stars while the result screen shows.
        if (!view || !view->bg || !view->bg->ActiveInHierarchy()) return;
        // Written from the checker's own percent: through the fraction and back, a score just under
        // a whole number can come out as that number.
        SetText(view->scoreText.get(), PercentText(m.score));
        c->StartRoutine(c->Evaluate(m.score / 100.0f));
    });
    GameEvents::Subscribe<GameEvents::TattooSelected>([self](const GameEvents::TattooSelected& m) {
        if (auto* c = self.get()) {
            c->data = m.tattooData;
            c->tattooIndex = m.index;
        }
    });
    GameEvents::Subscribe<GameEvents::TattooCompleted>([self](const GameEvents::TattooCompleted&) {
        CompleteToastController* c = self.get();
        if (!c) return;
        if (c->IsRoutineRunning(c->showView_)) c->StopRoutine(c->showView_);
        c->showView_ = c->StartRoutine(c->ShowView());
    });

    CompleteToastView* view = completeToastView.get();
    if (!view) {
        engine::Log::Assert("CompleteToastController::Init: no view is wired; the buttons do nothing");
        return;
    }
    auto wire = [self](engine::ui::Button* button, void (CompleteToastController::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (auto* c = self.get()) (c->*action)();
        });
    };
    wire(view->playBtn.get(), &CompleteToastController::OnContinue);
    wire(view->restartBtn.get(), &CompleteToastController::OnRedoTapped);
    wire(view->redoYes.get(), &CompleteToastController::OnRedo);
    if (auto* button = view->redoNo.get()) {
        button->onClick.AddListener([self] {
            if (auto* c = self.get())
                if (const CompleteToastView* v = c->completeToastView.get())
                    Show(v->redoConfirm.get(), false);
        });
    }
    wire(view->adBonusBtn.get(), &CompleteToastController::OnCashAd);
    wire(view->starAdBonusBtn.get(), &CompleteToastController::OnStarAd);
    if (auto* button = view->continueBtn.get()) {
        button->onClick.AddListener([self] {
            if (auto* c = self.get()) c->StartRoutine(c->EvaluateDone(c->stars, false));
        });
    }
}

// ---- opening

engine::Routine CompleteToastController::ShowView() {
    // The panel's opening layout.
    if (auto* toast = completeToast.get()) {
        engine::Vector2 lower = toast->offsetMin();
        lower.y = 250;
        toast->SetOffsetMin(lower);
        engine::Vector2 upper = toast->offsetMax();
        upper.y = 250;
        toast->SetOffsetMax(upper);
        toast->transform().localScale = {0.7f, 0.7f, 1};
    }
    if (auto* holder = toastBGHolder.get()) {
        holder->transform().localScale = {0.7f, 0.7f, 1};
        holder->anchoredPosition = {0, -60};
    }
    if (auto* holder = settingsBGHolder.get()) {
        holder->transform().localScale = {1, 1, 1};
        holder->anchoredPosition = {0, 0};
    }
    // The parlour's camera back at its home pose. Only a camera tagged "MainCamera" counts:
    // the engine's fallback to the first enabled camera would move the drawing screen's camera.
    if (auto* camera = engine::Camera::main(); camera && camera->gameObject().CompareTag("MainCamera"))
        camera->transform().SetPosition(mainCameraHome);
    CompleteToastView* view = completeToastView.get();
    if (!view) co_return;
    view->ResetData();
    // The tutorial levels keep the level the drawing screen set.
    const int32_t completed = AdHelper::LevelCompleted();
    if (completed != 0 && completed != 1) GameManager::SetCurrentLevel(tattooIndex);
    view->UpdateData(data.tattoo.Load());
    view->Show();
    Show(view->evaluatingText.get(), true);

    // The pictures fill with the checker's progress. Until the checker has started this
    // drawing's run (it hears TattooCompleted after us) its count is the previous run's, so the
    // count is first read in the next frame.
    for (engine::ui::Image* image : {view->refImg.get(), view->drawImg.get()})
        if (image) image->SetFillAmount(0);
    const std::string evaluating = TarvoLocalization::Get("EVALUATING");
    co_await engine::NextFrame();
    for (;;) {
        view = completeToastView.get();
        if (!view || !view->bg || !view->bg->ActiveInHierarchy()) co_return;  // closed meanwhile
        const CompletitionChecker* checker = completitionChecker.get();
        const int32_t count = checker ? checker->PixelCount() : kFullPixelCount;
        if (count >= kFullPixelCount) break;
        const float progress = static_cast<float>(count) / kFullPixelCount;
        for (engine::ui::Image* image : {view->refImg.get(), view->drawImg.get()})
            if (image) image->SetFillAmount(progress);
        if (engine::ui::Text* text = view->evaluatingText.get()) {
            if (frameCount >= 0 && frameCount <= 3)
                text->text = evaluating;
            else if (frameCount <= 7)
                text->text = evaluating + ".";
            else if (frameCount <= 11)
                text->text = evaluating + "..";
            else if (frameCount <= 15)
                text->text = evaluating + "...";
        }
        if (frameCount >= 20) frameCount = 0;
        ++frameCount;
        co_await engine::NextFrame();
    }
    for (engine::ui::Image* image : {view->refImg.get(), view->drawImg.get()})
        if (image) image->SetFillAmount(1);
}

// ---- evaluation

CompleteToastController::PageRange CompleteToastController::NextPageRange(int32_t starTotal) {
    const GameManager* manager = GameManager::Instance.get();
    const TattooConfig* catalogue = manager ? manager->tattooConfig().get() : nullptr;
    const int32_t groups = catalogue ? catalogue->Count(true) : 0;
    if (groups <= 0) {
        engine::Log::Error(
            "CompleteToastController: the catalogue has no regular group; the page progress shows 0");
        return {};
    }
    auto required = [catalogue](int32_t index) {
        const auto group = catalogue->GetTattooGroup(index, true);
        return group ? group->StarsRequired() : 0.0f;
    };
    int32_t found = 0;  // every page unlocked: group 0 for both ends
    for (int32_t i = 0; i < groups; ++i) {
        if (required(i) > static_cast<float>(starTotal)) {
            found = i;
            break;
        }
    }
    return {found <= 1 ? required(0) : required(found - 1), required(found)};
}

void CompleteToastController::ShowHeadline(float fraction) const {
    const CompleteToastView* view = completeToastView.get();
    if (!view) return;
    // A fraction that is not a number fails every comparison and lands on text1Star.
    engine::ui::Text* headline = nullptr;
    if (fraction >= star3Max)
        headline = view->textPerfect.get();
    else if (fraction >= star2Max)
        headline = view->text3Star.get();
    else if (fraction >= star1Max)
        headline = view->text2Star.get();
    else if (fraction == 0)
        headline = view->text0Star.get();
    else
        headline = view->text1Star.get();
    Show(headline, true);
}

engine::Routine CompleteToastController::Evaluate(float fraction) {
    reward = 0;
    stars = fraction;
    // Saved on Continue: encoded meanwhile on a worker, off the frame, with the notes it will carry.
    if (returningCustomers)
        if (const auto drawing = DrawingTexture())
            tattooEncoder.Start(*drawing, FinishedTattooNotes().ToPngText());
    total = Settings::GetInt(SettingsKeys::TotalStars, 0);
    CompleteToastView* view = completeToastView.get();
    if (!view) co_return;

    // The window grows over half a second while the backdrop tints in.
    const WindowPlace from = StartGrowingWindow(*view);
    for (float t = 0; t < 1; t += 2 * engine::Time::deltaTime) {
        GrowWindow(from.position, from.size, t);
        co_await engine::NextFrame();
    }
    GrowWindow(from.position, from.size, 1);

    view = completeToastView.get();
    if (!view) co_return;
    ShowScore(*view);
    co_await engine::Seconds(0.6f);

    view = completeToastView.get();
    if (!view) co_return;
    Show(view->stars.get(), true);
    co_await StarsAnimation(stars);

    // The stars not earned, the third first, each filled as far as the score reaches into it.
    for (int32_t star = 2; star >= 0; --star) {
        view = completeToastView.get();
        if (!view) co_return;
        const StarFill part = ShowUnearnedStar(*view, star);
        if (part.fills) co_await FillStar(part.fill, part.amount);
    }
    co_await engine::Seconds(0.6f);

    // Progress towards the next page, with the star ad's three stars shown as a preview.
    view = completeToastView.get();
    if (!view) co_return;
    const StarProgress progress = ShowPageProgress(*view);
    int32_t frame = 0;
    for (float t = 0; t < 1; t += engine::Time::deltaTime) {
        view = completeToastView.get();
        if (!view) co_return;
        SetStarSliders(*view, Lerp(progress.from, progress.earned, t),
                       Lerp(progress.from, progress.withBonus, t));
        if (frame++ % 2 == 0) Vibrations::LightVibration();
        co_await engine::NextFrame();
    }
    view = completeToastView.get();
    if (!view) co_return;
    SetStarSliders(*view, progress.earned, progress.withBonus);
    co_await engine::Seconds(0.3f);

    // The star offer; continuing without it comes 2 s later.
    view = completeToastView.get();
    if (!view) co_return;
    OfferStars(*view);
    co_await engine::Seconds(2);
    view = completeToastView.get();
    if (!view) co_return;
    Show(view->continueBtn.get(), true);
}

CompleteToastController::WindowPlace CompleteToastController::StartGrowingWindow(
    const CompleteToastView& view) {
    const engine::ui::RectTransform* window = view.windowBg.get();
    const WindowPlace from{window ? window->anchoredPosition : engine::Vector2{},
                           window ? window->sizeDelta : engine::Vector2{}};
    Show(view.blueBg.get(), true);
    return from;
}

void CompleteToastController::ShowScore(const CompleteToastView& view) const {
    ShowHeadline(stars);
    Show(view.scoreText.get(), true);
    Show(view.evaluatingText.get(), false);
    // Rays and confetti celebrate a star: a starless result gets neither.
    const bool celebrate = StarCount(stars) > 0;
    Show(view.sunShine.get(), celebrate);
    Show(view.celebrationSection.get(), celebrate);
}

CompleteToastController::StarFill CompleteToastController::ShowUnearnedStar(const CompleteToastView& view,
                                                                            int32_t star) const {
    const CompleteToastView::StarDara* const data[] = {&view.star1, &view.star2, &view.star3};
    const float earnedFrom[] = {star1Max, star2Max, star3Max};
    if (!(stars < earnedFrom[star])) return {};
    Show(data[star]->holder.get(), true);
    // The third star's share is measured against the second star's band and the second's against
    // the first's, so a fill can pass 1 and show a full star.
    switch (star) {
        case 2:
            return {stars > star2Max, data[star]->starFill, (stars - star2Max) / (star2Max - star1Max)};
        case 1:
            return {stars > star1Max, data[star]->starFill, (stars - star1Max) / star1Max};
        default:
            return {stars / star1Max > 0, data[star]->starFill, stars / star1Max};
    }
}

CompleteToastController::StarProgress CompleteToastController::ShowPageProgress(
    const CompleteToastView& view) const {
    const int32_t totalTemp = SaturatingAdd(total, StarCount(stars));
    Show(view.nextUnlockHolder.get(), true);
    Show(view.unlockStars.get(), true);
    SetText(view.myStars.get(), std::to_string(totalTemp));
    const PageRange pages = NextPageRange(totalTemp);
    const float prev = pages.prev;
    const float next = pages.next;
    SetText(view.unlockStars.get(), std::to_string(static_cast<int32_t>(next)));
    for (engine::ui::Slider* slider : {view.starsLeft.get(), view.bonusStarsSlider.get()}) {
        if (!slider) continue;
        slider->SetMinValue(prev);
        slider->SetMaxValue(next);
        slider->SetValue(prev);
    }
    return {prev, static_cast<float>(totalTemp), static_cast<float>(SaturatingAdd(totalTemp, kStarAdBonus))};
}

void CompleteToastController::SetStarSliders(const CompleteToastView& view, float earned, float withBonus) {
    if (auto* s = view.starsLeft.get()) s->SetValue(earned);
    if (auto* s = view.bonusStarsSlider.get()) s->SetValue(withBonus);
}

void CompleteToastController::OfferStars(const CompleteToastView& view) {
    Show(view.getMoreStars.get(), true);
    Show(view.starAdBonusBtn.get(), true);
    Show(view.starClaimAdVFX.get(), true);
}

void CompleteToastController::GrowWindow(engine::Vector2 fromPosition, engine::Vector2 fromSize,
                                         float t) const {
    const CompleteToastView* view = completeToastView.get();
    if (!view) return;
    const engine::Vector2 toPosition{0, CompleteToastView::kScoredY};
    const engine::Vector2 toSize{CompleteToastView::kWindowWidth, CompleteToastView::kScoredHeight};
    if (auto* window = view->windowBg.get()) {
        window->anchoredPosition = fromPosition + (toPosition - fromPosition) * t;
        window->sizeDelta = fromSize + (toSize - fromSize) * t;
    }
    if (auto* tint = view->blueBg.get()) tint->color = {1, 1, 1, 0.48f * t};
}

void CompleteToastController::RevealStar(int32_t star) const {
    const CompleteToastView* view = completeToastView.get();
    if (!view) return;
    const CompleteToastView::StarDara* stars[] = {&view->star1, &view->star2, &view->star3};
    Show(stars[star]->starParticle.get(), true);
    if (star == 2) {
        Vibrations::HeavyVibration();
    } else {
        Vibrations::LightVibration();
    }
    engine::AudioSource* sound = star == 2 ? view->sfxPerfectReveal.get() : view->sfxStarReveal.get();
    if (sound) {
        sound->pitch = star == 1 ? 1.05f : 1.0f;
        sound->Play();
    }
}

engine::Routine CompleteToastController::StarsAnimation(float fraction) {
    if (fraction >= star1Max) {
        RevealStar(0);
        co_await engine::Seconds(0.3f);
    }
    if (fraction >= star2Max) {
        RevealStar(1);
        co_await engine::Seconds(0.3f);
    }
    if (fraction >= star3Max) {
        RevealStar(2);
        co_await engine::Seconds(0.3f);
    }
    const Character* customer = selectedCharacter.get();
    const bool vip = customer && customer->IsVip();
    reward = RewardFor(fraction, vip, AdHelper::LevelCompleted());
    rewardRaised_ = reward > RewardFor(fraction, vip, 1);
}

engine::Routine CompleteToastController::FillStar(engine::Ref<engine::ui::Image> fill, float target) {
    engine::ui::Image* image = fill.get();
    if (!image) co_return;
    const float from = image->fillAmount();
    for (float t = 0; t < 1; t += engine::Time::deltaTime) {
        image = fill.get();
        if (!image) co_return;
        image->SetFillAmount(Lerp(from, target, t));
        co_await engine::NextFrame();
    }
    if ((image = fill.get())) image->SetFillAmount(target);
}

engine::Routine CompleteToastController::EvaluateDone(float fraction, bool bonus) {
    CompleteToastView* view = completeToastView.get();
    if (!view) co_return;
    // The star offer closes.
    Show(view->continueBtn.get(), false);
    Show(view->starAdBonusBtn.get(), false);
    Show(view->getMoreStars.get(), false);
    Show(view->starClaimAdVFX.get(), false);
    // Best stars per design; 0 stars is written only over "never completed".
    const int32_t count = StarCount(fraction);
    total = SaturatingAdd(total, count);
    const std::string name = GetTattooName();
    const std::string_view key = SettingsKeys::Design(name);
    if (!name.empty() && Settings::GetInt(key, 0) < std::max(count, 1)) Settings::SetInt(key, count);
    if (bonus) Show(view->bonusHolder.get(), true);
    // The slider runs to `total` as it stands each frame: the star ad adds its three stars
    // just after this routine starts.
    if (engine::ui::Slider* slider = view->bonusStarsSlider.get()) {
        const float from = slider->value();
        for (float elapsed = 0; elapsed <= 1; elapsed += engine::Time::deltaTime) {
            view = completeToastView.get();
            if (!view || !view->bonusStarsSlider) co_return;
            view->bonusStarsSlider->SetValue(Lerp(from, static_cast<float>(total), elapsed));
            co_await engine::NextFrame();
        }
        view = completeToastView.get();
        if (!view) co_return;
        if (auto* s = view->bonusStarsSlider.get()) s->SetValue(static_cast<float>(total));
    }
    co_await engine::Seconds(0.6f);
    // The cash window.
    view = completeToastView.get();
    if (!view) co_return;
    Show(view->nextUnlockHolder.get(), false);
    Show(view->adBonusBtn.get(), true);
    Show(view->claimAdVFX.get(), true);
    // The button offers what the video adds, not a doubled total the wallet would never get.
    StartRoutine(CountTo(0, GetDataForReceivingReward(), view->adBonusText, 0, "+"));
    SetText(view->rewardCaption.get(),
            rewardRaised_ ? TarvoLocalization::GetOr("REWARD_FIRST_VISIT", "Reward with first-visit bonus")
                          : TarvoLocalization::GetOr("REWARD", "Reward"));
    Show(view->rewardsWindow.get(), true);
    if (reward > 0) {
        StartRoutine(CountTo(0, reward, view->rewardText, 0));
    } else {
        SetText(view->rewardText.get(), "0");
    }
    Show(view->playBtn.get(), true);
    Show(view->restartBtn.get(), true);
    // The rate prompt, past the two tutorial levels.
    if (AdHelper::LevelCompleted() > 1) {
        GameManager* manager = GameManager::Instance.get();
        const int32_t played = Settings::GetInt(SettingsKeys::GamesPlayed, 0);
        if (manager && played >= manager->GetNextRateUsLevelIndex()) {
            if (auto* services = SDKInitializer::Instance.get()) services->ShowRateBox();
            manager->SetRateUsShown(played);
        }
    }
}

// ---- ads

void CompleteToastController::RequestRewardedAd(engine::Ref<engine::ui::Button> button, const char* placement,
                                                int32_t value, void (CompleteToastController::*onPaid)()) {
    const int32_t level = GameManager::CurrentLevel();
    const std::map<std::string, std::string> parameters{{"Level", std::to_string(level)}};
    const engine::Ref<CompleteToastController> self(this);
    AdHelper::RewardRequest(
        std::move(button), placement, std::to_string(value),
        [self, onPaid](const std::string&, const AdHelper::Reward&) {
            if (auto* c = self.get()) (c->*onPaid)();
        },
        &parameters, level);
}

void CompleteToastController::OnStarAd() {
    const CompleteToastView* view = completeToastView.get();
    if (!view) return;
    RequestRewardedAd(view->starAdBonusBtn, "StarBonus", GetDataForReceivingRewardStars(),
                      &CompleteToastController::OnRewardDoneStars);
}

void CompleteToastController::OnRewardDoneStars() {
    GameEvents::Publish(GameEvents::RewardedVideoWatched{});
    // A running evaluation must not show the continue button afterwards.
    StopAllRoutines();
    showView_ = {};
    StartRoutine(EvaluateDone(stars, true));
    total = SaturatingAdd(total, kStarAdBonus);
    engine::Time::timeScale = 1;
    if (auto* audio = AudioManager::Current()) audio->UnmuteFromAd();
}

void CompleteToastController::OnCashAd() {
    const CompleteToastView* view = completeToastView.get();
    if (!view) return;
    RequestRewardedAd(view->adBonusBtn, "CashBonus", GetDataForReceivingReward(),
                      &CompleteToastController::OnRewardDoneCash);
}

void CompleteToastController::OnRewardDoneCash() {
    GameEvents::Publish(GameEvents::RewardedVideoWatched{});
    if (CompleteToastView* view = completeToastView.get()) {
        Show(view->adBonusBtn.get(), false);
        Show(view->claimAdVFX.get(), false);
        // The amount shown is all the wallet receives: the video's part now, the level's on Continue.
        StartRoutine(
            CountTo(reward, SaturatingAdd(reward, GetDataForReceivingReward()), view->rewardText, 0));
        SetText(view->rewardCaption.get(),
                TarvoLocalization::GetOr("REWARD_WITH_VIDEO", "Reward with video bonus"));
    }
    // The level's own reward follows on Continue.
    GameEvents::Publish(GameEvents::AddToWallet{GetDataForReceivingReward(), 0});
    engine::Time::timeScale = 1;
    if (auto* audio = AudioManager::Current()) audio->UnmuteFromAd();
}

// ---- closing

std::shared_ptr<engine::Texture2D> CompleteToastController::DrawingTexture() const {
    const CompleteToastView* view = completeToastView.get();
    const engine::ui::Image* image = view ? view->drawImg.get() : nullptr;
    if (!image || !image->sprite) return nullptr;
    return image->sprite->texture();
}

TattooNotes CompleteToastController::FinishedTattooNotes() const {
    TattooNotes notes;
    if (returningCustomers)
        if (const Character* customer = returningCustomers->character.get())
            notes.customer = customer->CharName();
    notes.design = data.tattoo.Name();
    notes.stars = StarCount(stars);
    notes.date = TattooNotes::DateOf(std::chrono::system_clock::now());
    return notes;
}

void CompleteToastController::OnContinue() {
    GameManager* manager = GameManager::Instance.get();
    // The level closes as one unit: its picture is staged first, then every key the close
    // writes (here and in the subscribers of the messages below) is committed in one
    // transaction together with the picture's record, and only then does the picture move into
    // its customer folder. A kill before the commit replays the level cleanly; after it, the
    // next start finishes the move (ReturningCustomers::Init).
    std::optional<CustomerFolderWriter::Save> picture;
    if (returningCustomers) {
        // The drawing's stroke log goes with its picture, for the replay of finished tattoos.
        const StrokeLog& strokes = StrokeJournal::Recorder().Log();
        std::optional<std::string> log;
        if (!strokes.events.empty()) log = SerializeStrokeLog(strokes);
        const TattooNotes notes = FinishedTattooNotes();
        const auto drawing = DrawingTexture();
        const auto encoded = drawing ? tattooEncoder.Take(*drawing, notes.ToPngText()) : std::nullopt;
        picture = returningCustomers->StageTattoo(drawing, log, notes, encoded ? &*encoded : nullptr);
    }
    Settings::Batch levelClose;
    // One more game played; past the VIP level the next customer is a VIP.
    const int32_t played = SaturatingAdd(Settings::GetInt(SettingsKeys::GamesPlayed, 0), 1);
    Settings::SetInt(SettingsKeys::GamesPlayed, played);
    if (manager && played >= manager->GetNextVipLevel()) {
        Settings::SetInt(SettingsKeys::VIP, 1);
        manager->SetVipLevel(played);
    }
    // A level that ends the day never brings the gift box.
    if (Remainder(played, SatoriSDK::tattoosPerDay()) == 0) {
        Settings::SetInt(SettingsKeys::NewDay, 1);
    } else if (Remainder(played, SatoriSDK::giftBoxDay()) == 0) {
        Settings::SetInt(SettingsKeys::GiftBox, 1);
    }
    // The stars this level earned, and the level counts the ads and the book go by.
    Settings::SetInt(SettingsKeys::TotalStars, total);
    const int32_t completed = SaturatingAdd(AdHelper::LevelCompleted(), 1);
    AdHelper::SetLevelCompleted(completed);
    AdHelper::SetLevelAttempt(1);
    AdHelper::SetLastSelectedLevel(completed);
    if (AdHelper::VipLevelPlayed) {
        AdHelper::VipLevelPlayed = false;
    } else {
        AdHelper::SetNormalLevelCount(AdHelper::NormalLevelCount() + 1);
    }
    // The cash, counted up on the home screen a second later.
    if (reward > 0) {
        GameEvents::Publish(GameEvents::AddToWallet{reward, 0});
        const int64_t balance = manager ? manager->wallet.standardCurrency.Value() : 0;
        engine::Ref<engine::ui::Text> cashText;
        if (const MainOverlayView* home = mainOverlayView.get()) cashText = home->currencyText;
        StartRoutine(CountTo(balance - reward, balance, cashText, 1));
        if (!Marketing::hideVfx) {
            if (const CompleteToastView* view = completeToastView.get()) {
                PlayState(view->cashFlowVFX.get(), "CashFlow");
                PlayState(view->cashRingVFX.get(), "UpgBtn");
            }
        }
    }
    // The design's place in its group: the event repeats with every such design.
    const char* milestone = nullptr;
    switch (tattooIndex) {
        case 0:
            milestone = "level_achieved_1";
            break;
        case 4:
            milestone = "level_achieved_5";
            break;
        case 9:
            milestone = "level_achieved_10";
            break;
        case 14:
            milestone = "level_achieved_15";
            break;
        default:
            break;
    }
    if (milestone) SDKInitializer::SendEventAttribution(milestone, {});
    if (picture) Settings::SetString(SettingsKeys::LastTattooSave, CustomerFolderWriter::Encode(*picture));
    GameEvents::Publish(GameEvents::BackToHome{});
    GameEvents::Publish(GameEvents::BackFromDrwaing{stars});
    GameEvents::Publish(GameEvents::CheckInterstitial{});
    // When the commit fails (a full disk) the run goes on from memory with the level counted, as
    // every failed write does, so the picture goes into place all the same; the first write that
    // succeeds later stores the level with it.
    levelClose.Commit();
    if (picture && returningCustomers) returningCustomers->PlaceTattoo(*picture);
}

void CompleteToastController::OnRedoTapped() {
    const CompleteToastView* view = completeToastView.get();
    if (view && view->redoConfirm && StarCount(stars) == 3) {
        Show(view->redoConfirm.get(), true);
        return;
    }
    OnRedo();
}

void CompleteToastController::OnRedo() {
    if (CompleteToastView* view = completeToastView.get()) {
        Show(view->redoConfirm.get(), false);
        view->Hide();
    }
    GameEvents::Publish(GameEvents::CheckInterstitial{});
    GameEvents::Publish(GameEvents::RestartLevel{});
    // The stars of this result stay out of "TotalStars"; the design's best stars stay stored.
    GameManager::SetCurrentLevel(tattooIndex - 1);
    AdHelper::SetLevelAttempt(AdHelper::LevelAttempt() + 1);
}

// ---- counting

engine::Routine CompleteToastController::CountTo(int64_t start, int64_t target,
                                                 engine::Ref<engine::ui::Text> text, float delay,
                                                 std::string prefix, std::string suffix) {
    co_await engine::Seconds(delay);
    if (const CompleteToastView* view = completeToastView.get())
        if (auto* sound = view->moneyCount.get()) sound->Play();
    int32_t frame = 0;
    for (float elapsed = 0; elapsed < countDuration; elapsed += engine::Time::deltaTime) {
        const double shown = static_cast<double>(start) + static_cast<double>(target - start) *
                                                              static_cast<double>(elapsed) / countDuration;
        SetText(text.get(), prefix + std::to_string(static_cast<int64_t>(shown)) + suffix);
        if (frame++ % 2 == 0) Vibrations::LightVibration();
        co_await engine::NextFrame();
    }
    SetText(text.get(), prefix + FormatCash(target) + suffix);
}
