#pragma once
// A bot that plays the game as a player would: it looks at what the screen shows and answers it
// with real pointer input (fed to engine::Input, as the backends feed a finger), never by
// calling the game's handlers. It presses start on the home screen, traces the design with the
// design's bot plan (Tattoos/<Group>/<Name>_bot.json), taps done and yes, takes or skips the
// result screen's ads, continues, and answers the pop-ups on the way: the terms, the rate prompt
// (always "not now": the other answer leaves the game) and the VIP offer.
//
// A button counts as on screen when it is active, interactable and the top-most UI under its
// centre, so the bot never taps through a backdrop or a fading pop-up.
//
// Policy: `watchAds` takes every rewarded ad offered (star bonus, cash bonus, VIP); without it
// the bot declines them, and turns the VIP away. `skill` (0..1) is how exactly it traces: at 1 it
// follows the plan to the pixel; lower, its finger drifts off the lines in slow waves of up to
// (1 - skill) x 24 canvas pixels and it leaves out strokes, fills and details with a chance that
// grows as skill falls. Its own random generator is seeded from `seed`, so the game's random
// choices do not depend on how it plays.
//
// The day's end as the game counts it: the tip jar, the gift box and the special offer are
// collected through their rewarded ads with `watchAds` (an ad that does not pay is tried once,
// then the pop-up is refused) and refused without. After each completed day (the game's
// "CurrentDay" moved on), back on the home screen, it opens the gun-skin screen, buys the
// cheapest skin it can afford (if any; scrolling the icon strip to reach it), which equips it,
// and closes the screen. Then it opens the store: on its first visit it finishes the store
// onboarding (the carpet, then "use" on its first variant); on every visit it buys the cheapest
// variant of the shop on show that the balance covers (if any; panning the camera when the
// piece stands off screen) and goes back home.
//
// After its fourth level, back on the home screen, it opens the gallery once, opens the newest
// polaroid, watches its replay for a moment, types a folder under the data folder into the export
// field, exports the picture there and closes the gallery.
//
// When the star total opens a page of the tattoo book it has not played yet, back on the home
// screen, it opens the book, turns to the newest open page and picks its first design, which the
// next customer then wants (the level line's `page` says where each design came from).
//
// Once a run it also visits what play alone never reaches: before level 3 it taps the home
// screen's hidden top-left corner fifteen times, looks at the debug panel and closes it (the
// panel's close box is the window's debug layer, out of the finger's reach: it is closed as that
// box closes it); from level 3 on it opens the book on the first closed page, opens it with the
// video when it watches ads, looks at the seasonal tab and goes back to the regular one; it
// turns left-handed on for level 5 and battery saver on for level 6 (the first level from there
// that starts at home, and only when the run goes on past it) and each back off after that level.
// The store's first lesson is pictured as it stands on the section panel.
//
// Each finished level (the result screen's continue) gives one LevelReport once the pop-ups it
// brought (tip jar, gift box) are answered, so the report holds what they paid; after `levels`
// reports the bot stops, lets the last customer walk out (3 s), and is finished.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bot/BotPlan.h"
#include "game/core/MessageBroker.h"

namespace engine::ui {
class Button;
}
class RatePromptView;
class MainOverlayView;
class AccessibilityView;
class SettingsView;
class SettingsViewController;
class TattooGunSkinController;
class SponsoredAdView;
class TipDialController;

struct AutoPlayOptions {
    int32_t levels = 1;
    bool watchAds = false;
    float skill = 1;
    uint64_t seed = 1;
};

struct LevelReport {
    int32_t level = 0;     // 1 for the bot's first level
    std::string design;    // the design's name
    double score = 0;      // the checker's percent; not a number when it gave none
    int32_t stars = 0;     // earned by the drawing, 0..3 (the star ad's bonus not included)
    int64_t reward = 0;    // cash paid for the level (the cash ad's bonus included)
    int64_t wallet = 0;    // the balance after it
    bool vip = false;      // a VIP customer's level
    std::string skin;      // the gun skin selected when the level was reported
    int64_t store = 0;     // cash spent in the store so far, as the level was reported
    int32_t page = 0;      // the book page the design came from (1 for the first); 0 for a VIP's
    int32_t day = 0;       // the game's day the level was played in ("CurrentDay" at its start)
    int64_t tip = 0;       // cash the tip jar paid after the level (included in wallet)
    std::string gift;      // the skin the gift box granted after the level, or ""
    std::string offer;     // the skin the special offer granted before the level, or ""
    int64_t bonus = 0;     // cash the tip jar's lucky dial paid after the level (in wallet, not in tip)
    bool pain = false;     // the customer felt the needle (the pain meter showed)
    int32_t flinches = 0;  // times the customer flinched: the bot rests before the meter fills

    // {"level":k,"design":"...","score":...,"stars":...,"reward":...,"wallet":...,"vip":...,"skin":"...",
    //  "store":...,"page":n,"day":d,"tip":t,"gift":"...","offer":"...","bonus":x,"pain":...,"flinches":n}
    [[nodiscard]] std::string ToJson() const;
};

class AutoPlayer : public engine::Behaviour {
  public:
    AutoPlayOptions options;
    // Called with each finished level.
    std::function<void(const LevelReport&)> onLevel;
    // Called at the moments of each level worth a picture, with the level (1 for the first):
    // "seated" (the customer shows the design in the bubble), "drawing" (mid-stroke), "result"
    // (the stars are shown) and "leaving" (the customer walks out wearing the drawing); and after a
    // level or at start the pop-ups, just before the bot answers them: "tipjar", "giftbox", "gift"
    // (the granted skin) and "offer"; and the once-a-run visits: "settings-left-handed",
    // "settings-battery-saver", "debug", "book-closed", "book-unlocked", "book-season" and
    // "store-lesson".
    std::function<void(int32_t level, const std::string& moment)> onMoment;
    // Called once when the bot is finished.
    std::function<void()> onFinished;

    [[nodiscard]] bool Finished() const { return finished_; }
    [[nodiscard]] const std::vector<LevelReport>& reports() const { return reports_; }
    // What the bot did last ("start", "draw", "continue", ...): for a stuck run's error line.
    [[nodiscard]] const std::string& lastAction() const { return lastAction_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    enum class Step { Wait, Tap, Draw, Scroll, TapAt, DragBy, Type };
    struct Decision {
        Step step = Step::Wait;
        engine::ui::Button* button = nullptr;
        const char* what = "";
        int pause = 0;  // frames to wait before the tap, as a player looks first
        // TapAt: where on screen (the world under no interface); DragBy: the finger's travel.
        engine::Vector2 at{0, 0};
    };

    void Subscribe();
    [[nodiscard]] Decision Decide();
    [[nodiscard]] Decision DecideResult();
    [[nodiscard]] Decision DecideDrawing();
    [[nodiscard]] Decision DecideSkins();
    [[nodiscard]] bool SkinShoppingDue() const;
    // The store: a visit is due after each completed day, after the skins.
    [[nodiscard]] bool StoreVisitDue() const;
    [[nodiscard]] Decision OpenStore();
    [[nodiscard]] Decision DecideStore();
    [[nodiscard]] bool InStore() const;
    [[nodiscard]] Decision DecideBook();
    // The newest regular page the star total opens, when the bot has not played it yet; else -1.
    [[nodiscard]] int32_t NewlyOpenPage();
    // The tip jar, the gift box and the special offer; Wait with `shown` false when none is open.
    [[nodiscard]] Decision DecideDayEnd(bool& shown);
    void FinishLevel();

    engine::Routine Play();
    engine::Routine TapButton(engine::ui::Button* button, const char* what);
    engine::Routine Tap(engine::Vector2 at);
    engine::Routine Drag(engine::Vector2 from, engine::Vector2 to, const char* what);
    engine::Routine DrawDesign();
    engine::Routine FillTutorial();
    engine::Routine SelectPen(int32_t width, std::optional<int32_t> colour);
    engine::Routine Trace(const BotPlan::Polyline& line);
    engine::Routine Fill(const BotPlan::Fill& fill);
    // With the pain meter at `from` or more: the finger up until it has fallen to the resting
    // level. True when the bot rested.
    engine::Routine RestFromPain(float from, bool* rested);
    // Presses at the finger's place and holds until ink flows again (false: it did not).
    engine::Routine PressUntilInk(bool* inking);
    engine::Routine Idle(int frames);
    engine::Routine Moments();
    void MomentIn(int frames, const char* moment);

    void Finger(bool down, engine::Vector2 at);
    [[nodiscard]] engine::Vector2 FingerFor(engine::Vector2 pixel) const;
    [[nodiscard]] bool Chance(float probability);

    std::mt19937_64 random_;
    engine::Ref<SponsoredAdView> sponsoredAd_;
    engine::Ref<RatePromptView> ratePrompt_;
    engine::Ref<TipDialController> tipDial_;
    std::string lastAction_;
    std::vector<ScopedSubscription> subscriptions_;
    std::weak_ptr<MessageBroker> bus_;  // the bus the subscriptions are on
    std::vector<LevelReport> reports_;
    bool finished_ = false;

    // The level in progress.
    LevelReport current_;
    std::string designPath_;  // resource path of the design's tattoo picture
    bool drawn_ = false;
    bool pauseVisited_ = false;      // the pause dialog, opened and resumed once per run
    bool referenceVisited_ = false;  // the enlarged design, opened and closed once per run
    bool redoAsked_ = false;         // Redo on a perfect result, asked and declined once per run
    bool undoVisited_ = false;       // a stray stroke drawn and taken back with undo, once per run
    bool painShot_ = false;          // the picture of the first rest from pain, once per run
    bool shakeShot_ = false;         // the pictures of the gun shaking, once per run
    bool vipTaken_ = false;
    bool starAdTried_ = false;
    bool cashAdTried_ = false;
    bool vipAdTried_ = false;
    bool fingerDown_ = false;
    engine::Vector2 finger_{0, 0};
    struct PendingMoment {
        int frames = 0;
        int32_t level = 0;
        const char* name = "";
    };
    std::vector<PendingMoment> moments_;
    bool resultShot_ = false;
    // A finished level waits for its pop-ups before it is reported.
    bool reportPending_ = false;
    bool tipAdTried_ = false;
    float needleWas_ = 0;    // the lucky dial's needle in the frame before (degrees)
    int dialLook_ = 0;       // frames the bot has watched the dial
    int32_t dialStops_ = 0;  // the dial's stops the bot has counted
    bool giftAdTried_ = false;
    bool offerAdTried_ = false;
    bool tipShot_ = false;
    bool giftShot_ = false;
    bool grantedShot_ = false;
    bool offerShot_ = false;
    // Gun skins: the game's day when the bot last went shopping (the day it started on: no
    // shopping before a day is completed), and the skin it is after (-1: none it can afford).
    int32_t shoppedOnDay_ = 0;
    int32_t skinTarget_ = -1;
    bool skinsShot_ = false;
    // The store: the game's day of the last visit (the day it started on at first), whether a visit is under
    // way, the piece it is after (section idName and variant position; empty: none it can afford), the cash
    // spent there so far, and which of the visit's pictures are taken.
    int32_t storeVisitedOnDay_ = 0;
    bool storeVisit_ = false;
    bool storeTargetChosen_ = false;
    std::string storeTargetSection_;
    int32_t storeTargetIndex_ = -1;
    int64_t storeSpent_ = 0;
    bool storeShot_ = false;
    bool storePurchaseShot_ = false;
    bool storeShopShot_ = false;
    // The tattoo book: the page the bot is turning to (-1: none, it closes the book; -2: it has
    // picked and the book closes by itself), the newest page it has picked from (-1 until it
    // first looks), and the page of the design in play.
    int32_t bookTarget_ = -1;
    int32_t bookPage_ = -1;
    bool bookShot_ = false;
    int32_t designPage_ = 0;
    // The drift of an unskilled hand: phase and wavelength of its slow waves.
    float driftPhase_ = 0;
    // The settings screen, which the bot looks at on its first visit home and closes again (and
    // opens again for the switches below).
    [[nodiscard]] Decision DecideSettings();
    engine::Ref<SettingsViewController> settings_;
    bool settingsVisited_ = false;
    bool settingsShot_ = false;
    // The gallery, visited once a run after the fourth level: the newest polaroid opened, its
    // replay watched for a moment, the picture exported into <data folder>/exports (the folder typed
    // into the field), then both cards closed.
    [[nodiscard]] Decision DecideGallery();
    // Clears the focused text field with Backspace (`erase` presses), types `text` and presses Return.
    engine::Routine TypeText(size_t erase, std::string text);
    bool galleryVisited_ = false;
    bool galleryShot_ = false;
    bool galleryReplayShot_ = false;
    bool galleryExported_ = false;
    int galleryWatched_ = 0;  // frames the opened polaroid has been watched
    // The score breakdown, which the bot opens once, from its first result past the lessons, and
    // closes again.
    [[nodiscard]] Decision DecideBreakdown();
    bool breakdownVisited_ = false;
    bool coloursShot_ = false;  // the colour panel's picture, the first time the bot opens it

    // Once-per-run visits: the settings' switches played with for one level each, the debug
    // panel, the book's closed page (its video unlock with ads) and seasonal tab, and the
    // store's first lesson. A switch is only turned on in a run long enough to turn it off again.
    enum class SwitchVisit { Untouched, TurnedOn, Done };
    struct SwitchPlan {
        int32_t level = 0;    // the first level that may be played with the switch on
        int32_t onLevel = 0;  // the level it was turned on for
        SwitchVisit state = SwitchVisit::Untouched;
    };
    [[nodiscard]] bool SwitchDue(const SwitchPlan& plan, bool on) const;
    // The switch to tap on the open settings screen, when one is due; else Wait.
    [[nodiscard]] Decision DecideSwitches(const SettingsView& view);
    [[nodiscard]] bool SwitchesDue() const;
    // Fifteen quick taps on the home screen's hidden corner, then the panel is closed again.
    [[nodiscard]] Decision DecideDebugPanel(const MainOverlayView& view);
    // The book's tour: the first closed page, its unlock-by-video, the seasonal tab and back.
    [[nodiscard]] bool BookTourDue() const;
    [[nodiscard]] Decision DecideBookTour();
    SwitchPlan leftHanded_{.level = 5};
    SwitchPlan batterySaver_{.level = 6};
    // The accessibility choices, all at once, for the ninth level (or the first after it that starts
    // from the home screen); busy while its taps are under way.
    SwitchPlan accessibility_{.level = 9};
    bool accessibilityBusy_ = false;
    bool inkSymbolsShot_ = false;
    bool captionShot_ = false;
    bool vipShot_ = false;  // the VIP card's picture, once per card
    [[nodiscard]] Decision DecideAccessibility(const AccessibilityView& view);
    bool switchShot_ = false;
    int32_t debugTaps_ = 0;  // the hidden corner's taps so far (-1: the panel was shown and closed)
    bool debugShot_ = false;
    int debugLook_ = 0;  // frames the open debug panel has been looked at
    enum class BookTour { Due, Closed, Unlocking, Season, Regular, Done };
    BookTour bookTour_ = BookTour::Due;
    int32_t tourPage_ = -1;  // the closed page the tour stopped at
    int unlockWait_ = 0;     // frames the closed page has been watched since the video
    bool storeLessonShot_ = false;
};
