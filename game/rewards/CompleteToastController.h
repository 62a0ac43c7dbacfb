#pragma once
// The result screen. When the player accepts a drawing it shows the design and the drawing side
// by side while the completion checker compares them, shows the score in whole percent, turns it
// into zero to three stars (three shown as "perfect"), plays the star reveal, shows the progress
// towards the next book page, offers three extra stars for a rewarded ad, then the cash reward
// with an offer to double it, and finally closes the level: stars, counters, cash, the day's end,
// the gift box, the next VIP customer, the saved drawing, and the customer sent home.
//
// Phases of one level: hidden; evaluating (TattooCompleted); scored (TattooScore, only while the
// screen shows); star offer; rewards; closed by Continue or Redo. The controller never hides the
// screen itself: the scene wires the view's outro to the continue and redo buttons.
//
// The evaluating pictures follow the checker's run for this drawing: the fill starts counting one
// frame after TattooCompleted, once the checker has started that run (its progress still holds
// the last probe's count until then), and stops when the screen closes or the next result opens
// (a design smaller than 512 x 512 never reaches the full count).
//
// The component must sit on an object that stays active while the screen is hidden (its
// routines would stop with it); the view's bg is below it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/catalogue/TattooData.h"
#include "game/customers/TattooEncoder.h"
#include "game/customers/TattooNotes.h"

namespace engine {
class Texture2D;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class Character;
class CompleteToastView;
class CompletitionChecker;
class MainOverlayView;
class ReturningCustomers;

class CompleteToastController : public engine::Behaviour {
  public:
    // Score fractions that earn the first, second and third ("perfect") star.
    static constexpr float star1Max = 0.25f;
    static constexpr float star2Max = 0.6f;
    static constexpr float star3Max = 0.9f;

    // The scene's result screen, set by Init; null before and once it is destroyed.
    static engine::Ref<CompleteToastController> Instance;
    [[nodiscard]] static CompleteToastController* Current() { return Instance.get(); }

    // ---- set by the scene
    // The home overlay, for its cash text that Continue counts up. May be null.
    engine::Ref<MainOverlayView> mainOverlayView;
    engine::Ref<CompleteToastView> completeToastView;
    engine::Ref<CompletitionChecker> completitionChecker;
    // Where the opening puts the main camera: its home pose. The scene sets its own world's pose.
    engine::Vector3 mainCameraHome{0, 3, -27.99f};
    float countDuration = 0.5f;  // seconds a number takes to count up
    engine::Ref<engine::ui::RectTransform> completeToast;
    engine::Ref<engine::ui::RectTransform> toastBGHolder;
    engine::Ref<engine::ui::RectTransform> settingsBGHolder;
    // The game manager's returning customers; they outlive the scene's components. May be null.
    ReturningCustomers* returningCustomers = nullptr;

    // ---- the level
    engine::Ref<Character> selectedCharacter;
    TattooData data;
    int32_t tattooIndex = 0;
    int32_t frameCount = 0;  // drives the "evaluating" dots; never reset
    int32_t reward = 0;
    float stars = 0;  // the score as a fraction; may be negative, above 1 or not a number
    int32_t total = 0;

    // Subscribes to the level's messages and wires the buttons. Called once by the game manager.
    void Init();

    // Counts `text` from start to target over countDuration seconds after `delay` seconds, with
    // the money sound and light haptics; ends on target in the cash format ("12,345"). Start it
    // as a routine (any behaviour may run it; it uses this controller's sound and duration).
    // Amounts are 64-bit so a large cash balance counts without overflow.
    engine::Routine CountTo(int64_t start, int64_t target, engine::Ref<engine::ui::Text> text, float delay,
                            std::string prefix = {}, std::string suffix = {});

    [[nodiscard]] std::string GetTattooName() const;
    // Cash the cash ad adds: max(reward, 50).
    [[nodiscard]] int32_t GetDataForReceivingReward() const;
    // The star total with the star ad's three stars.
    [[nodiscard]] int32_t GetDataForReceivingRewardStars() const;

    // Stars for a score fraction: 3 from star3Max, 2 from star2Max, 1 from star1Max, else 0 (also
    // for a fraction that is not a number).
    [[nodiscard]] static int32_t StarCount(float fraction);
    // The score label's text for a score in percent: whole percent rounded down, so the label
    // reaches a star's threshold exactly when the star is earned (89.9 reads "89%", not the
    // "90%" of three stars), held to 0..100; a score that is not a number or infinite reads "0%".
    [[nodiscard]] static std::string PercentText(float score);
    // The cash a score earns: 250 per whole score (the remote VIP reward for a VIP customer),
    // truncated, at least 500 while no level has been completed.
    [[nodiscard]] static int32_t RewardFor(float fraction, bool vip, int32_t levelsCompleted);
    // Games played modulo a remote limit as the day-end and gift-box rules read it: 0 never
    // fires, -1 fires after every level.
    [[nodiscard]] static int32_t Remainder(int32_t gamesPlayed, int32_t limit);

    // The buttons' actions (public so the scene and tests can run them like a tap).
    void OnContinue();
    // Redo as tapped: a perfect result asks first (redoConfirm); any other replays at once.
    void OnRedoTapped();
    // The replay itself, closing the screen.
    void OnRedo();
    void OnStarAd();
    void OnCashAd();
    void OnRewardDoneStars();
    void OnRewardDoneCash();

    // The stars of the page before the next locked one and of that page (regular groups, the
    // seasonal event ignored); both group 0's when every page is unlocked.
    struct PageRange {
        float prev = 0;
        float next = 0;
    };
    [[nodiscard]] static PageRange NextPageRange(int32_t starTotal);

  private:
    TattooEncoder tattooEncoder;  // the finished tattoo's PNG, made while the result shows
    engine::Routine ShowView();
    engine::Routine Evaluate(float fraction);
    engine::Routine StarsAnimation(float fraction);
    engine::Routine EvaluateDone(float fraction, bool bonus);
    engine::Routine FillStar(engine::Ref<engine::ui::Image> fill, float target);
    // The window's evaluating place and size, read as it starts to grow; shows the backdrop.
    struct WindowPlace {
        engine::Vector2 position;
        engine::Vector2 size;
    };
    [[nodiscard]] static WindowPlace StartGrowingWindow(const CompleteToastView& view);
    // The window at `t` of its growth from its evaluating place and size, with the backdrop.
    void GrowWindow(engine::Vector2 fromPosition, engine::Vector2 fromSize, float t) const;
    // The headline, the score and the celebration in place of the evaluating text.
    void ShowScore(const CompleteToastView& view) const;
    // Star 0, 1 or 2 when the score falls short of it: its empty frame, and how far its fill runs
    // (`fills` false: it stays empty).
    struct StarFill {
        bool fills = false;
        engine::Ref<engine::ui::Image> fill;
        float amount = 0;
    };
    [[nodiscard]] StarFill ShowUnearnedStar(const CompleteToastView& view, int32_t star) const;
    // The stars of this result against the next page's, with the star ad's three as a preview;
    // the sliders start at the page before. Returns where they run from and to.
    struct StarProgress {
        float from = 0;
        float earned = 0;
        float withBonus = 0;
    };
    [[nodiscard]] StarProgress ShowPageProgress(const CompleteToastView& view) const;
    static void SetStarSliders(const CompleteToastView& view, float earned, float withBonus);
    // The offer of three more stars for a rewarded ad.
    static void OfferStars(const CompleteToastView& view);
    // Shows star 0, 1 or 2 as earned, with its pulse and sound.
    void RevealStar(int32_t star) const;
    [[nodiscard]] std::shared_ptr<engine::Texture2D> DrawingTexture() const;
    // What the finished tattoo's picture carries for the gallery: customer, design, stars, day.
    [[nodiscard]] TattooNotes FinishedTattooNotes() const;
    void ShowHeadline(float fraction) const;
    // Asks for a rewarded ad from `button` at `placement` offering `value`; `onPaid` runs on this
    // controller once the ad has paid (never after the controller is destroyed).
    void RequestRewardedAd(engine::Ref<engine::ui::Button> button, const char* placement, int32_t value,
                           void (CompleteToastController::*onPaid)());

    engine::RoutineHandle showView_;
    // Whether `reward` was raised to the first level's minimum (the caption says so).
    bool rewardRaised_ = false;
};
