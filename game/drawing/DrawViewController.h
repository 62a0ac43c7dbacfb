#pragma once
// Runs the drawing screen for one customer at a time.
//
// When a design is selected it prepares the screen (mask, outline, reference picture, the
// design's preselected colour and width); it offers twelve ink colours, three pen widths and an
// erase tool that a rewarded ad unlocks; the done and reset buttons go through a yes/no prompt;
// it shows the customer's emoji reactions; every 5 seconds it scores the drawing so far and makes
// the done button pulse from 60 on; and it drives the drawing screen's side of the first-time
// tutorials (outline, fill, pain). Accepting a drawing hides the screen and announces
// TattooCompleted, which starts the final score and the result screen.
//
// The game manager calls Init once, before anything is published; the home screen shows the
// screen with DrawView::Show when a level starts.
//
// The panels' buttons act on the shared pen (Drawable::Pen_Colour, Drawable::Pen_Width) and on
// the canvas (Drawable::Instance: Can_Draw, the brush rhythm, ResetCanvas); without a canvas
// those parts do nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Event.h"
#include "game/catalogue/TattooData.h"
#include "game/core/GameEvents.h"
#include "game/tutorials/LessonId.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Texture2D;
namespace ui {
class Image;
}
}  // namespace engine

class BrushSettingView;
class CompletitionChecker;
class DrawView;
class Drawable;
class FinishView;

class DrawViewController : public engine::Behaviour {
  public:
    // Pen radii in canvas pixels.
    static constexpr int32_t PenWidthSmall = 5;
    static constexpr int32_t PenWidthMedium = 10;
    static constexpr int32_t PenWidthLarge = 20;

    // The colour selector, in order: index = ColorSelection. Alpha 255.
    static constexpr std::array<engine::Color32, 12> kColours{{
        {0, 0, 0, 255},        // black
        {0, 90, 255, 255},     // blue
        {255, 0, 0, 255},      // red
        {130, 0, 243, 255},    // purple
        {254, 223, 0, 255},    // yellow
        {174, 174, 174, 255},  // gray
        {1, 242, 0, 255},      // green
        {252, 252, 252, 255},  // white
        {3, 233, 197, 255},    // aqua
        {253, 130, 0, 255},    // orange
        {255, 78, 189, 255},   // pink
        {159, 75, 21, 255},    // brown
    }};
    // Index = GunWidth.
    static constexpr std::array<int32_t, 3> kWidths{PenWidthSmall, PenWidthMedium, PenWidthLarge};
    // The erase tool's ink: black at alpha 60, which the canvas commits as a faint shade.
    static constexpr engine::Color32 kEraseColour{0, 0, 0, 60};
    // Brush rhythms (waitTime, drawTime): solid line, dashes, dots.
    static constexpr std::array<std::array<float, 2>, 3> kRhythms{{{0, 0}, {0.2f, 0.2f}, {0.2f, 0}}};

    // Where the emoji animator and the done button rest at the start of a design. The emoji sits
    // in the top bar beside the portrait, where it never covers the drawing.
    static constexpr engine::Vector2 kEmojiRestPosition{110, -60};
    static constexpr engine::Vector2 kDoneRestPosition{143, 66};
    static constexpr float kProbeInterval = 5;   // seconds between progress probes
    static constexpr float kDoneScore = 60;      // probe score from which the done button pulses
    static constexpr float kHandHintDelay = 5;   // idle seconds before the hand hint shows
    static constexpr float kResumeDelay = 0.2f;  // after a prompt's answer, so the tap does not draw

    // Raised when a tutorial step needs a coached hint, and when a drawing is accepted. Listeners
    // subscribe under a key and remove themselves with it when they go.
    static inline engine::ui::Event<LessonId> LessonStarted;
    static inline engine::ui::Event<> TattooCompleted;
    // Forgets every listener of the two events; for tests and restarts.
    static void ResetStatics();

    // ---- scene-set ----
    engine::Ref<DrawView> drawView;
    engine::Ref<FinishView> finishView;
    engine::Ref<BrushSettingView> brushTypeView;  // rhythms: wired, never shown
    engine::Ref<BrushSettingView> brushColorView;
    engine::Ref<BrushSettingView> brushWidthView;
    // The tool buttons' pictures. Each pair must be two distinct pictures: the colour button
    // tells its own state by which of its two pictures it shows.
    std::shared_ptr<engine::Sprite> brushSizeOn, brushSizeOff;
    std::shared_ptr<engine::Sprite> brushColorOn, brushColorOff;
    std::shared_ptr<engine::Sprite> brushTypeOn, brushTypeOff;
    std::shared_ptr<engine::Sprite> storeOn, storeOff;
    std::shared_ptr<engine::Sprite> brushOn, brushOff;  // the vibration toggle
    engine::Ref<engine::SpriteRenderer> drawImg;        // the canvas sprite: what the probe scores
    std::shared_ptr<engine::Texture2D> maskImg;         // the canvas's maskLayer texture
    engine::Ref<engine::ui::Image> originalImg;         // the reference picture on screen
    // The scene's checker; the probe's runs are routines of this controller.
    engine::Ref<CompletitionChecker> completitionChecker;
    // The customer flow's emoji pictures (a fresh random pick per call); null: keep the picture.
    std::function<std::shared_ptr<engine::Sprite>(GameEvents::EmojiType)> emojiPicture;

    // ---- state ----
    TattooData data;
    engine::RoutineHandle handAnimRoutine;
    engine::RoutineHandle completitionRoutine;
    std::string selectedTattoo;

    // Subscribes to the bus, builds the three panels, wires the buttons and starts the probe.
    // Once only; the controller's object must be active.
    void Init();

    // ---- tool buttons (public: the scene and tests drive them as taps would) ----
    void WidthButton();
    void ColorButton();
    void CanvasTouched();
    void EraseTool();
    void WatchAdForErase();
    void DoneButton();
    void ResetButton();
    void VibrationToggle();

    void AcceptDone();
    void AcceptReset();
    void DenyDone();
    void ShowEvaluationView();

    // ---- tutorial steps; the canvas calls the first ones when it is enabled ----
    void StartFirstOBStep();
    void StarSecondOBStep();
    void OBDisableButtons();
    void EnableButtons();
    void StartFillFirstOBStep();
    void StartFillSecondOBStep();
    void PrepareFillLesson();
    void FinishFillOB();
    void StartPainFirstOB();
    // Undoes StartPainFirstOB; the screen's "got it" button on the pain overlay calls it.
    void FinishPainOB();

    // The probe's callback.
    void OnScore(float value);

  protected:
    void Update() override;

  private:
    void OnTattooSelectedPrepare(const GameEvents::TattooSelected& message);
    void OnTattooSelected(const GameEvents::TattooSelected& message);
    void OnShowEmoji(const GameEvents::ShowEmoji& message);
    void OnCharacterSelected(const GameEvents::CharacterSelected& message);
    void SelectColour(size_t index);
    void SelectWidth(size_t index);
    void SelectRhythm(size_t index);
    void OnEraseAdPaid();
    void SetPictures(bool typeOn, bool widthOn, bool colorOn);
    void SetCanDraw(bool canDraw);
    void HideHand();
    void StopHandRoutine();
    void RestartHandRoutine();
    void DisableDoneAnimator();
    void SetOutlineOrder(int32_t order);
    [[nodiscard]] bool DrawingPanelActive() const;

    engine::Routine CompletionAnimation();
    engine::Routine WaitForDrawing();
    engine::Routine HandAnim();

    bool initialized_ = false;
    // Counts resets and new designs: a probe's answer about an older drawing is dropped.
    uint32_t drawingGeneration_ = 0;
    // Keys of the links the tutorial adds and removes on shared buttons.
    static constexpr char kCancelWidthLink = 0;
    static constexpr char kCancelEnableLink = 0;
    static constexpr char kMediumSecondStepLink = 0;
    static constexpr char kFillSecondStepLink = 0;
};
