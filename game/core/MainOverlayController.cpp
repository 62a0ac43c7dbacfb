/*
 * Runs the home screen overlay: its counters, bottom buttons, special offer countdown and the
 * change from home to the drawing screen. Start subscribes to the game's messages, and most of the
 * work happens in those handlers. A TattooSelected message stores the design and starts
 * StartLevel, which shows the drawing screen, fades it in through FadeDraw and notes the balance
 * and stars. BackFromDrwaing later subtracts those two values to report what the level earned. The
 * view and its widgets are looked up again on use and tested for null, so a scene may leave parts
 * unwired.
 */
#include "game/core/MainOverlayController.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayView.h"
#include "game/core/Marketing.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Vibrations.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/rewards/CompleteToastController.h"
#include "game/services/AdHelper.h"

using engine::Settings;

namespace {
int32_t TotalStars() {
    return Settings::GetInt(SettingsKeys::TotalStars, 0);
}
int64_t Balance() {
    // Without a game manager the balance reads as 0.
    GameManager* gm = GameManager::Instance.get();
    return gm ? gm->wallet.standardCurrency.Value() : 0;
}
std::string DesignName(const TattooData& data) {
    return data.tattoo.Name();
}
}  // namespace

void MainOverlayController::Awake() {
    // The listener is registered under this, which is the key OnDestroy uses to remove it.
    // LessonStarted is reached through the class, not through an instance, so a listener left
    // behind would call into a destroyed object.
    DrawViewController::LessonStarted.AddListener(this, [this](LessonId id) { PlaceGunForPressAndHold(id); });
}

void MainOverlayController::OnDestroy() {
    DrawViewController::LessonStarted.RemoveListener(this);
}

void MainOverlayController::Start() {
    MainOverlayView* view = mainOverlayView.get();
    // Without a view nothing below is subscribed, so the controller then reacts to no level
    // messages.
    if (!view) {
        engine::Log::Error("MainOverlayController: no home screen view is wired");
        return;
    }
    if (view->starText) view->starText->text = FormatCounter(TotalStars());
    // The level's messages.
    GameEvents::Subscribe<GameEvents::TattooSelected>([this](const GameEvents::TattooSelected& m) {
        // RestartLevel sets the flag just before it publishes the same message. This handler then
        // skips that one message, so the level is not started twice, and clears the flag so that
        // the next real pick counts.
        if (ignore) {
            ignore = false;
            return;
        }
        // Kept for RestartLevel, which sends the same index and design again.
        tattooIndex = m.index;
        selectedTattoo = m.tattooData;
        StartRoutine(StartLevel(1, true));
    });
    GameEvents::Subscribe<GameEvents::RestartLevel>([this](const GameEvents::RestartLevel&) {
        // Must be set before the publish below. The other subscribers still get the selection,
        // while this controller starts the level itself, with no wait and no fade.
        ignore = true;
        GameEvents::Publish(GameEvents::TattooSelected{tattooIndex, selectedTattoo});
        StartRoutine(StartLevel(0, false));
    });
    GameEvents::Subscribe<GameEvents::CharacterReset>(
        [this](const GameEvents::CharacterReset&) { SetBottomButtons(false); });
    GameEvents::Subscribe<GameEvents::BackToHome>([this](const GameEvents::BackToHome&) {
        // While the stored VIP value is 1 the buttons are left as they are.
        if (Settings::GetInt(SettingsKeys::VIP, 0) != 1) SetBottomButtons(true);
        SetOfferOverLevel(false);
    });
    GameEvents::Subscribe<GameEvents::BackFromDrwaing>([this](const GameEvents::BackFromDrwaing& m) {
        // Sent first, with the stars the drawing earned; the home counters and the report follow.
        GameEvents::Publish(GameEvents::CharacterLeave{m.stars});
        MainOverlayView* v = mainOverlayView.get();
        if (v && v->starText) v->starText->text = FormatCounter(TotalStars());
        UpdateBookButton();
        if (v && v->starsGo) v->starsGo->SetActive(true);
        UpdateOnboarding();
        engine::Log::Info("Execute On Click Next");
        // The difference from the balance StartLevel noted: 1,500 now against 1,200 then reports
        // 300. Stars are worked out the same way.
        const int64_t cash = Balance() - CurrencyAtStart;
        engine::Log::Info("Currency:" + std::to_string(cash));
        const int32_t stars = TotalStars() - StartAtStart;
        engine::Log::Info("Stars:" + std::to_string(stars));
        TarvoAnalytics::LevelComplete(AdHelper::NormalLevelCount(), AdHelper::LevelAttempt(), TotalStars(),
                                      {{"EarnedCurrency", "Cash", cash}, {"EarnedStars", "Cash", stars}},
                                      std::to_string(GameManager::CurrentGroup()), std::nullopt, "Level",
                                      DesignName(selectedTattoo));
    });
    UpdateOnboarding();
    // The special offer, and the screens that cover or uncover home.
    GameEvents::Subscribe<GameEvents::SpecialOfferActive>([this](const GameEvents::SpecialOfferActive&) {
        // A repeated message while the offer is still active keeps the time that is left; only a
        // new offer gets the full time.
        if (!specialOfferActive) timeRemaining = kSpecialOfferSeconds;
        specialOfferActive = true;
        if (auto* v = mainOverlayView.get(); v && v->specialOffer)
            v->specialOffer->gameObject().SetActive(true);
    });
    GameEvents::Subscribe<GameEvents::SpecialOfferClaimed>([this](const GameEvents::SpecialOfferClaimed&) {
        if (auto* v = mainOverlayView.get(); v && v->specialOffer)
            v->specialOffer->gameObject().SetActive(false);
        specialOfferActive = false;
    });
    GameEvents::Subscribe<GameEvents::UpgradeStoreOpen>([this](const GameEvents::UpgradeStoreOpen&) {
        if (auto* v = mainOverlayView.get()) v->Hide();
    });
    GameEvents::Subscribe<GameEvents::ShowHomeView>([this](const GameEvents::ShowHomeView&) {
        if (auto* v = mainOverlayView.get()) v->Show();
        UpdateOnboarding();
    });
    // Back from a paused drawing: the start button again, without hiding the parlour.
    GameEvents::Subscribe<GameEvents::LeaveDrawing>([this](const GameEvents::LeaveDrawing&) {
        if (auto* v = mainOverlayView.get(); v && v->bottomBtn) v->bottomBtn->SetActive(true);
    });
    if (view->currencyText) view->currencyText->text = FormatCounter(Balance());
    // The bottom buttons.
    if (view->startTatoo) {
        view->startTatoo->onClick.AddListener([this] {
            engine::Log::Info("The Main Overlay Calling");
            GameEvents::Publish(GameEvents::CharacterReset{});
            SetBottomButtons(false);
        });
    }
    if (view->tattooBook)
        view->tattooBook->onClick.AddListener([] { GameEvents::Publish(GameEvents::TattooGalleryOpen{}); });
    if (view->gunSkins)
        view->gunSkins->onClick.AddListener([] { GameEvents::Publish(GameEvents::TattooGunSkin{}); });
    // A new player's first customer walks in by itself, with the bottom buttons hidden.
    if (AdHelper::LevelCompleted() == 0) SetBottomButtons(false);
    UpdateBookButton();
    if (view->debugBtn) view->debugBtn->onClick.AddListener([this] { OnDebugTap(); });
    if (view->specialOffer) {
        // Tapping hides the button but leaves specialOfferActive set. Update does not count while
        // the button is inactive, so if the offer is shown again it goes on from the same
        // remaining time.
        view->specialOffer->onClick.AddListener([this] {
            GameEvents::Publish(GameEvents::ShowSpecialOffer{});
            if (auto* v = mainOverlayView.get(); v && v->specialOffer)
                v->specialOffer->gameObject().SetActive(false);
        });
    }
}

// The offer button reaches below the drawing screen's top bar, so during a level it would show
// over the customer's skin: it is made invisible and untouchable then, its countdown running on.
void MainOverlayController::SetOfferOverLevel(bool levelRunning) {
    MainOverlayView* v = mainOverlayView.get();
    auto* group = v && v->specialOffer ? v->specialOffer->gameObject().GetComponent<engine::ui::CanvasGroup>()
                                       : nullptr;
    if (!group) return;
    // Works through the canvas group and not SetActive, because Update stops the countdown as soon
    // as the button's object is inactive.
    group->alpha = levelRunning ? 0.0f : 1.0f;
    group->interactable = !levelRunning;
    group->blocksRaycasts = !levelRunning;
}

void MainOverlayController::SetBottomButtons(bool shown) {
    if (auto* v = mainOverlayView.get(); v && v->bottomBtn) v->bottomBtn->SetActive(shown);
}

void MainOverlayController::UpdateBookButton() {
    MainOverlayView* v = mainOverlayView.get();
    if (!v) return;
    // The book opens from the second completed level on. The button, its picture and the
    // notification mark all follow this one value.
    const bool usable = AdHelper::LevelCompleted() > 1;
    if (v->tattooBook) v->tattooBook->interactable = usable;
    if (v->tattooBookImage)
        v->tattooBookImage->sprite = usable ? v->tattooBookEnabled : v->tattooBookDisabled;
    if (v->bookNotification) v->bookNotification->SetActive(usable);
}

void MainOverlayController::UpdateOnboarding() {
    MainOverlayView* v = mainOverlayView.get();
    if (!v) return;
    // Any stored value other than 0 counts as done; until then both the blocker and the hand are
    // shown.
    const bool done = Settings::GetInt(SettingsKeys::OBDone, 0) != 0;
    if (v->mainBlocker) v->mainBlocker->SetActive(!done);
    if (v->handOb) v->handOb->SetActive(!done);
}

// A fresh pick waits one second and fades in; a restart waits 0 seconds and appears at full
// strength. Both parameters are taken by value, so they stay valid while the routine is suspended.
engine::Routine MainOverlayController::StartLevel(float wait, bool fade) {
    co_await engine::Seconds(wait);
    SetBottomButtons(false);
    SetOfferOverLevel(true);
    DrawView* draw = drawView.get();
    if (draw) {
        // Moved before Show, so the gun is already out at this position when the drawing screen
        // appears. PlaceGunForPressAndHold gives it a new position when that lesson starts.
        if (engine::Object* gun = draw->brush.get()) gun->transform().SetPosition({0, 6086, 0});
        draw->Show();
    }
    if (fade) {
        // Started as a routine of its own, so the level start below is noted and reported while
        // the fade is still running.
        StartRoutine(FadeDraw());
    } else {
        if (draw) {
            // Sets at once the group and outline values that FadeDraw ends with. HideTattooRef
            // also goes out straight away here, while with a fade it waits until the fade is over.
            if (auto* group = draw->CanvasGroup()) group->alpha = 1;
            if (auto* outline = draw->outline.get())
                outline->color = engine::Color(1, 1, 1, draw->outlineAlpha);
        }
        GameEvents::Publish(GameEvents::HideTattooRef{});
    }
    const std::string name = DesignName(selectedTattoo);
    engine::Log::Info("EVE Main:" + std::to_string(AdHelper::NormalLevelCount()) + "::" + name);
    engine::Log::Info("Attempt:" + std::to_string(AdHelper::LevelAttempt()));
    engine::Log::Info("TattoBook Collection No:" + std::to_string(GameManager::CurrentGroup()));
    engine::Log::Info("Current Stars:" + std::to_string(TotalStars()));
    // Taken after the wait, as the baseline for the earnings that BackFromDrwaing reports.
    CurrencyAtStart = Balance();
    StartAtStart = TotalStars();
    TarvoAnalytics::LevelStart(AdHelper::NormalLevelCount(), AdHelper::LevelAttempt(), TotalStars(),
                               std::to_string(GameManager::CurrentGroup() + 1), std::nullopt, "Level", name);
}

engine::Routine MainOverlayController::FadeDraw() {
    DrawView* draw = drawView.get();
    // Takes the alpha of the whole drawing screen and the progress of the outline, both from 0 to
    // 1. At 0.25 the home's top band stands at 0.75. Once the first value reaches 1 the band goes
    // back to 1, so it is fully visible again when the drawing screen closes.
    auto setAlpha = [this](float group, float outline) {
        // The home's top band lies under the drawing screen's top bar, which is see-through
        // while it fades in: the band fades out as much, so its counters never show through.
        if (MainOverlayView* home = mainOverlayView.get())
            for (const char* path : {"Stars/StarCounter", "CashCounter", "Settings"})
                if (engine::Object* piece = home->gameObject().Find(path))
                    if (auto* fade = piece->GetComponent<engine::ui::CanvasGroup>())
                        fade->alpha = group < 1 ? 1 - group : 1;
        // Looked up on every call, because frames pass between calls and the view may be gone by
        // then.
        DrawView* d = drawView.get();
        if (!d) return;
        if (auto* g = d->CanvasGroup()) g->alpha = group;
        // The progress scales the outline's own strength: halfway through, an outlineAlpha of 0.4
        // gives 0.2.
        if (auto* o = d->outline.get()) o->color = engine::Color(1, 1, 1, outline * d->outlineAlpha);
    };
    (void)draw;
    // Hides the drawing screen before the camera starts to zoom, so it stays invisible through the
    // 0.2 second wait.
    setAlpha(0, 0);
    if (auto* animator = cameraAnimator.get()) animator->SetTrigger("ZoomIn");
    co_await engine::Seconds(0.2f);
    float t = 0;
    while (t < 1) {
        // The fade takes about a third of a second whatever the frame rate. At 60 frames a second
        // each frame adds 0.05, which makes about 20 frames.
        t += 3 * engine::Time::deltaTime;
        const float clamped = std::min(t, 1.0f);
        setAlpha(t, clamped);
        co_await engine::NextFrame();
    }
    // The last step can overshoot, for instance to 1.02, so the final values are set exactly.
    setAlpha(1, 1);
    // Hidden until BackFromDrwaing shows it again.
    if (auto* v = mainOverlayView.get(); v && v->starsGo) v->starsGo->SetActive(false);
    GameEvents::Publish(GameEvents::HideTattooRef{});
}

void MainOverlayController::Update() {
    MainOverlayView* v = mainOverlayView.get();
    // The countdown runs only while the offer button is active, whether or not it can be seen.
    if (!v || !v->specialOffer || !v->specialOffer->gameObject().activeSelf()) return;
    if (v->specialOfferText) {
        char text[16];
        // With 125.4 seconds left this gives 2 minutes and 5 seconds, shown as 02:05.
        const int minutes = static_cast<int>(std::floor(timeRemaining / 60));
        const int seconds = static_cast<int>(std::floor(std::fmod(timeRemaining, 60.0f)));
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
        v->specialOfferText->text = text;
    }
    // Taken off after the text is written, and the offer ends once the value drops below zero, so
    // a negative time is not shown.
    timeRemaining -= engine::Time::deltaTime;
    if (timeRemaining < 0) {
        v->specialOffer->gameObject().SetActive(false);
        specialOfferActive = false;
    }
}

void MainOverlayController::OnDebugTap() {
    // A clickTime of 0 means that no run of taps is open; the first tap opens one.
    if (clickTime == 0) clickTime = static_cast<float>(engine::Time::realtimeSinceStartup);
    if (engine::Time::realtimeSinceStartup - clickTime < 5) {
        // The fifteenth tap within five seconds of the first sends DebugMode, and so does each
        // further tap in that time. A tap after the five seconds only resets the run and is not
        // counted itself.
        if (++debugClicks > 14) {
            Vibrations::SuccessVibration();
            GameEvents::Publish(GameEvents::DebugMode{});
        }
    } else {
        debugClicks = 0;
        clickTime = 0;
    }
    if (Marketing::infiniteMoney) {
        GameManager* gm = GameManager::Instance.get();
        MainOverlayView* v = mainOverlayView.get();
        if (gm && v && v->currencyText) {
            // Read before AddToWallet is published, so the counter runs from the old balance to
            // 1,000 above it. For a balance of 250 it counts from 250 to 1,250.
            const auto balance = static_cast<int32_t>(Balance());
            if (auto* toast = CompleteToastController::Current())
                toast->StartRoutine(toast->CountTo(balance, balance + 1000, v->currencyText, 0, "", ""));
        }
        GameEvents::Publish(GameEvents::AddToWallet{1000, 0});
    }
}

void MainOverlayController::PlaceGunForPressAndHold(LessonId id) {
    if (id != LessonId::PressAndHold) return;
    engine::Camera* camera = _camera.get();
    engine::ui::RectTransform* anchor = _gunStartPoint.get();
    DrawView* draw = drawView.get();
    if (!camera || !anchor || !draw || !draw->brush) return;
    // The anchor lives on the screen-space canvas, so its pivot already is the screen point; the
    // world point lies on the canvas's plane.
    const engine::Vector2 screen = anchor->WorldPivot();
    // Without a Drawable the plane at z 0 is used.
    const float canvasZ = Drawable::Instance ? Drawable::Instance->transform().position().z : 0;
    // ScreenToWorldPoint needs the depth from the camera as its z. Projecting a point on the
    // canvas plane yields that depth, so the result lies on the plane.
    const float depth = camera->WorldToScreenPoint({0, 0, canvasZ}).z;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    // Only x and y come from the projected point, shifted by the drawing offsets; z is fixed at
    // -5.
    draw->brush->transform().SetPosition(
        {world.x + Drawable::tuning.offsetX, world.y + Drawable::tuning.offsetY, -5});
    // Listeners get the anchor's plain screen point, without the offsets added to the gun.
    GunPLacedForTutorial.Invoke(engine::Vector2(screen.x, screen.y));
}
