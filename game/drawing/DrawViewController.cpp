/*
 * Runs the drawing screen from the choice of a design to the handing in of the drawing. Init
 * subscribes to the game events and wires panels and buttons; a selected design then passes
 * through two handlers, the first storing it in data, the second setting up the tools from it.
 * Tool handlers write the pen's colour and width to Drawable, while prompts and lessons hold
 * drawing back through its Can_Draw. A looping probe scores the drawing in the background, and
 * drawingGeneration_ tells its late answers from current ones. The tutorial steps hand over to
 * each other through keyed listeners.
 */
#include "game/drawing/DrawViewController.h"

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Marketing.h"
#include "game/core/SettingsKeys.h"
#include "game/core/Vibrations.h"
#include "game/customers/Character.h"
#include "game/drawing/BrushSettingView.h"
#include "game/drawing/CompletitionChecker.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/DrawableInk.h"
#include "game/drawing/FinishView.h"
#include "game/library/PointerListener.h"
#include "game/publisher/TarvoAnalytics.h"
#include "game/publisher/TarvoLocalization.h"
#include "game/services/AdHelper.h"
#include "game/tutorials/FillLesson.h"

namespace {

using engine::ui::Button;

// The picture a tool button shows: the image it tints (its own, unless another is set).
engine::ui::Image* Picture(Button* button) {
    if (!button) return nullptr;
    // A target graphic that is missing or is no image falls through to the image on the button's
    // own object. Callers check the result for null.
    if (auto* image = dynamic_cast<engine::ui::Image*>(button->targetGraphic.get())) return image;
    return button->gameObject().GetComponent<engine::ui::Image>();
}

void SetPicture(Button* button, const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* image = Picture(button)) image->sprite = sprite;
}

template <class T>
void SetActive(const engine::Ref<T>& ref, bool active) {
    if (auto* target = ref.get()) {
        // Chosen at compile time: an Object is switched itself, a component through the game
        // object that carries it.
        if constexpr (std::is_same_v<T, engine::Object>)
            target->SetActive(active);
        else
            target->gameObject().SetActive(active);
    }
}

void SetInteractable(const engine::Ref<Button>& button, bool interactable) {
    if (auto* b = button.get()) b->interactable = interactable;
}

void SetInteractable(const std::vector<engine::Ref<Button>>& buttons, bool interactable) {
    for (const auto& b : buttons) SetInteractable(b, interactable);
}

engine::Color Ink(engine::Color32 c) {
    return engine::ToColor(c);
}

}  // namespace

void DrawViewController::ResetStatics() {
    LessonStarted.RemoveAllListeners();
    TattooCompleted.RemoveAllListeners();
}

// ---------------------------------------------------------------- set-up

void DrawViewController::Init() {
    // Init adds subscriptions and starts a looping routine, so a second pass would handle each
    // event twice and run two probes.
    if (initialized_) {
        engine::Log::Assert("DrawViewController::Init on '" + gameObject().name() +
                            "' a second time; ignored");
        return;
    }
    initialized_ = true;
    // The event handlers look the controller up through this reference on each message and do
    // nothing when it resolves to null. The panel and button actions below capture this directly,
    // so they must not fire after the controller is gone.
    const engine::Ref<DrawViewController> self(this);

    // Subscribed ahead of OnTattooSelected, which reads the data this handler fills. The pair
    // relies on handlers being called in the order of subscription.
    GameEvents::Subscribe<GameEvents::TattooSelected>([self](const GameEvents::TattooSelected& m) {
        if (auto* c = self.get()) c->OnTattooSelectedPrepare(m);
    });
    GameEvents::Subscribe<GameEvents::TattooSelected>([self](const GameEvents::TattooSelected& m) {
        if (auto* c = self.get()) c->OnTattooSelected(m);
    });

    // Each action carries its own copy of i, so the item order of a panel has to be the order of
    // its table: kRhythms here, kColours and kWidths below.
    if (auto* panel = brushTypeView.get()) {
        std::vector<std::function<void()>> actions;
        for (size_t i = 0; i < kRhythms.size(); ++i) actions.emplace_back([this, i] { SelectRhythm(i); });
        panel->Init(std::move(actions));
    }
    if (auto* panel = brushColorView.get()) {
        std::vector<std::function<void()>> actions;
        for (size_t i = 0; i < kColours.size(); ++i) actions.emplace_back([this, i] { SelectColour(i); });
        panel->Init(std::move(actions));
    }
    if (auto* panel = brushWidthView.get()) {
        std::vector<std::function<void()>> actions;
        for (size_t i = 0; i < kWidths.size(); ++i) actions.emplace_back([this, i] { SelectWidth(i); });
        panel->Init(std::move(actions));
    }

    if (DrawView* view = drawView.get()) {
        auto wire = [](Button* button, std::function<void()> action) {
            if (!button) return;
            // Clearing first makes the tool's action the button's sole listener. The done, reset
            // and vibration buttons further down are only added to, so listeners they already have
            // stay.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(std::move(action));
        };
        wire(view->watchAdForErase.get(), [this] { WatchAdForErase(); });
        wire(view->brushType.get(), [this] { EraseTool(); });
        wire(view->brushColor.get(), [this] { ColorButton(); });
        wire(view->brushWidth.get(), [this] { WidthButton(); });
        if (auto* cancel = view->cancelBtn.get()) {
            cancel->onPointerDown.RemoveAllListeners();
            // The address of kCancelWidthLink identifies this listener. The lessons add and remove
            // kCancelEnableLink on the same event, which leaves this one in place. The clearing
            // above has to happen before a lesson starts, or it would take the lesson's listener
            // with it.
            cancel->onPointerDown.AddListener(&kCancelWidthLink, [this] { CanvasTouched(); });
        }
    }

    GameEvents::Subscribe<GameEvents::ShowEmoji>([self](const GameEvents::ShowEmoji& m) {
        if (auto* c = self.get()) c->OnShowEmoji(m);
    });
    GameEvents::Subscribe<GameEvents::CharacterSelected>([self](const GameEvents::CharacterSelected& m) {
        if (auto* c = self.get()) c->OnCharacterSelected(m);
    });

    if (DrawView* view = drawView.get()) {
        if (auto* b = view->done.get()) b->onClick.AddListener([this] { DoneButton(); });
        if (auto* b = view->resetBtn.get()) b->onClick.AddListener([this] { ResetButton(); });
        if (auto* b = view->brushOn.get()) b->onClick.AddListener([this] { VibrationToggle(); });
    }

    completitionRoutine = StartRoutine(CompletionAnimation());
}

// ---------------------------------------------------------------- design selected

void DrawViewController::OnTattooSelectedPrepare(const GameEvents::TattooSelected& message) {
    DrawView* view = drawView.get();
    // No reset during the tutorial levels; the done button stops pulsing.
    if (view) SetActive(view->resetBtn, AdHelper::LevelCompleted() > 1);
    if (auto* animator = view ? view->doneAnimator.get() : nullptr) animator->SetEnabled(false);
    // The design, and the emoji back at its rest position.
    data = message.tattooData;
    // A score requested for the previous design carries the old number: if it was started at 4, it
    // finds 5 when it answers and is dropped.
    ++drawingGeneration_;
    if (auto* animator = view ? view->emojiAnimator.get() : nullptr)
        engine::ui::RectTransform::Of(animator->gameObject()).anchoredPosition = kEmojiRestPosition;
    // The design's mask into the canvas's mask texture. A design without a mask (or with one of another size)
    // protects nothing.
    if (engine::Texture2D* mask = maskImg.get()) {
        // source is a bare pointer into this sprite's texture, so picture has to stay alive until
        // the copy is done.
        std::shared_ptr<engine::Sprite> picture = data.mask.Load();
        const engine::Texture2D* source = picture ? picture->texture().get() : nullptr;
        if (source && (source->width() != mask->width() || source->height() != mask->height())) {
            engine::Log::Error("DrawViewController: the mask of '" + data.mask.path + "' is " +
                               std::to_string(source->width()) + "x" + std::to_string(source->height()) +
                               ", the canvas mask " + std::to_string(mask->width()) + "x" +
                               std::to_string(mask->height()) + "; nothing is protected");
            source = nullptr;
        }
        // The mask texture is reused from design to design. Without the clearing branch, a design
        // with no usable mask would keep the previous one's protection. The copy has no bound of
        // its own and depends on the size check above.
        if (source)
            std::copy(source->Pixels().begin(), source->Pixels().end(), mask->Pixels().begin());
        else
            std::fill(mask->Pixels().begin(), mask->Pixels().end(), engine::Color32{0, 0, 0, 0});
        mask->Apply();
    }
    // The erase tool is locked behind its ad again; the emoji shows unless effects are hidden.
    if (view) {
        SetActive(view->watchAdForErase, true);
        if (auto* animator = view->emojiAnimator.get()) animator->gameObject().SetActive(!Marketing::hideVfx);
    }
}

void DrawViewController::OnTattooSelected(const GameEvents::TattooSelected& message) {
    DrawView* view = drawView.get();
    GameManager::SetCurrentLevel(message.index);
    if (view) SetActive(view->outline, !Marketing::invisibleOutline);
    // The width tool is on, its panel up at the design's width; the colour panel, hidden, holds the
    // design's colour.
    SetPictures(false, true, false);
    if (auto* colours = brushColorView.get()) {
        // The selection is cast straight to an item index, so its numbering has to follow the
        // order of the panel's items. The same holds for the width below.
        colours->SelectItem(static_cast<size_t>(data.baseColorSelection));
        colours->Hide();
    }
    if (auto* widths = brushWidthView.get()) {
        widths->SelectItem(static_cast<size_t>(data.gunWidthSelection));
        widths->Show();
    }
    if (auto* rhythms = brushTypeView.get()) rhythms->Hide();
    // The reference picture (on screen and for the snapshot) and the outline over the skin.
    std::shared_ptr<engine::Sprite> tattoo = data.tattoo.Load();
    // Kept for the event that OnEraseAdPaid reports; it is empty when the design has no picture.
    selectedTattoo = tattoo ? tattoo->Name() : std::string();
    if (view) view->Init(tattoo, data.outline.Load());
    // A fresh drawing is not good enough yet; the fill lesson's marker starts dark.
    DisableDoneAnimator();
    if (auto* image = view ? view->fillOBImage.get() : nullptr) image->color = engine::Color::Black();
}

// ---------------------------------------------------------------- panels and tools

void DrawViewController::SetPictures(bool typeOn, bool widthOn, bool colorOn) {
    DrawView* view = drawView.get();
    if (!view) return;
    // These pictures are state as well as decoration. ColorButton reads the colour button's sprite
    // to learn whether its panel is open, so a change of panel that skips this method would make
    // the next press do the opposite.
    SetPicture(view->brushType.get(), typeOn ? brushTypeOn : brushTypeOff);
    SetPicture(view->brushWidth.get(), widthOn ? brushSizeOn : brushSizeOff);
    SetPicture(view->brushColor.get(), colorOn ? brushColorOn : brushColorOff);
}

// The arrangement other actions fall back to: a chosen colour, a second press on the colour
// button, a touch on the canvas and the back key all pass through here. It leaves the pen alone,
// so the colour and width in use carry on.
void DrawViewController::WidthButton() {
    SetPictures(false, true, false);
    if (auto* p = brushColorView.get()) p->Hide();
    if (auto* p = brushTypeView.get()) p->Hide();
    if (auto* p = brushWidthView.get()) p->Show();
}

// A touch on the canvas closes the colour panel; the eraser, still inking, keeps its button lit.
void DrawViewController::CanvasTouched() {
    WidthButton();
    // The eraser has no flag of its own; a pen holding the erase ink is the flag. EraseTool stores
    // the colour through the same conversion, which is why an exact comparison works. A palette
    // colour equal to kEraseColour would be taken for the eraser.
    if (Drawable::Pen_Colour == Ink(kEraseColour)) SetPictures(true, false, false);
}

void DrawViewController::ColorButton() {
    const engine::ui::Image* picture = Picture(drawView ? drawView->brushColor.get() : nullptr);
    // Compares sprite pointers, not contents: the lit picture means the panel is open, and this
    // press closes it.
    if (picture && picture->sprite == brushColorOn) {
        WidthButton();
        return;
    }
    SetPictures(false, false, true);
    if (auto* p = brushColorView.get()) p->Show();
    if (auto* p = brushWidthView.get()) p->Hide();
    if (auto* p = brushTypeView.get()) p->Hide();
}

// Replacing the pen colour also ends erasing, and WidthButton then puts out the erase button. The
// index is not checked; it comes from the actions Init builds over kColours.
void DrawViewController::SelectColour(size_t index) {
    Drawable::Pen_Colour = Ink(kColours[index]);
    WidthButton();
}

void DrawViewController::SelectWidth(size_t index) {
    Drawable::Pen_Width = kWidths[index];
    // The fill pen cannot erase: the fill would flood the area with the faint erase ink.
    if (kWidths[index] == PenWidthLarge && Drawable::Pen_Colour == Ink(kEraseColour)) {
        if (auto* colours = brushColorView.get())
            colours->SelectItem(static_cast<size_t>(ColorSelection::Black));
        // ColorButton is a toggle, so this opens the colour panel only while the colour button is
        // unlit. The player can then pick another colour for the fill than black.
        ColorButton();
    }
}

// A rhythm is a pair, the waiting time first and the drawing time second. Nothing is remembered
// here, so a choice made without a canvas has no effect.
void DrawViewController::SelectRhythm(size_t index) {
    if (Drawable* canvas = Drawable::Instance.get()) {
        canvas->waitTime = kRhythms[index][0];
        canvas->drawTime = kRhythms[index][1];
    }
}

// The order matters. WidthButton lights the width button and darkens the erase one, so SetPictures
// has to come last to leave the eraser lit. The medium width replaces a fill pen that may be in
// use, because SelectWidth does not let the large pen keep the erase ink.
void DrawViewController::EraseTool() {
    Drawable::Pen_Colour = Ink(kEraseColour);
    WidthButton();
    Drawable::Pen_Width = PenWidthMedium;
    if (auto* widths = brushWidthView.get()) widths->SelectItem(static_cast<size_t>(GunWidth::Medium));
    WidthButton();
    SetPictures(true, false, false);
}

void DrawViewController::WatchAdForErase() {
    const int32_t level = GameManager::CurrentLevel();
    const std::map<std::string, std::string> parameters{{"Level", std::to_string(level)}};
    engine::Ref<Button> button = drawView ? drawView->watchAdForErase : engine::Ref<Button>();
    AdHelper::RewardRequest(
        button, "EraseTool", "-",
        [self = engine::Ref<DrawViewController>(this)](const std::string&, const AdHelper::Reward&) {
            // Goes through a reference like the event handlers, so a reward that finds no
            // controller left does nothing.
            if (auto* c = self.get()) c->OnEraseAdPaid();
        },
        &parameters, level);
}

void DrawViewController::OnEraseAdPaid() {
    GameEvents::Publish(GameEvents::RewardedVideoWatched{});
    // The ad button's visibility is the lock. Hidden here, it gives access to the eraser until
    // OnTattooSelectedPrepare shows it again for the next design.
    if (DrawView* view = drawView.get()) SetActive(view->watchAdForErase, false);
    EraseTool();
    // Reports the level being played, not the number completed: with 4 levels completed the event
    // says 5.
    TarvoAnalytics::PowerUpUsed(std::to_string(AdHelper::LevelCompleted() + 1), "level",
                                AdHelper::LevelAttempt(), "Erase_tool", {{"Level_Tattoo", selectedTattoo}});
    if (auto* audio = AudioManager::Current()) audio->UnmuteFromAd();
}

// Haptics only: muting the sound effects too would silently override the sound preference of
// the settings screen.
void DrawViewController::VibrationToggle() {
    // Read once before the change, so that the picture and the setting both turn to the opposite
    // of the same value.
    const bool wasOn = Vibrations::CanVibrate();
    SetPicture(drawView ? drawView->brushOn.get() : nullptr, wasOn ? brushOff : brushOn);
    Vibrations::SetCanVibrate(!wasOn);
}

// ---------------------------------------------------------------- prompts

void DrawViewController::DoneButton() {
    if (auto* p = brushColorView.get()) p->Hide();
    if (auto* p = brushWidthView.get()) p->Show();
    // Each answer to the prompt has to switch drawing on again: AcceptDone does so in
    // ShowEvaluationView, DenyDone in WaitForDrawing.
    SetCanDraw(false);
    if (auto* prompt = finishView.get())
        prompt->Show([this] { AcceptDone(); }, [this] { DenyDone(); }, TarvoLocalization::Get("FINISH"));
    HideHand();
    StopHandRoutine();
    SetOutlineOrder(3);
}

void DrawViewController::ResetButton() {
    SetCanDraw(false);
    if (auto* prompt = finishView.get())
        prompt->Show([this] { AcceptReset(); }, [this] { DenyDone(); }, TarvoLocalization::Get("RESET"));
    HideHand();
    AdHelper::SetLevelAttempt(AdHelper::LevelAttempt() + 1);
    StopHandRoutine();
}

void DrawViewController::AcceptDone() {
    if (auto* prompt = finishView.get()) prompt->Hide();
    GameEvents::Publish(GameEvents::CheckInterstitial{});
    ShowEvaluationView();
}

void DrawViewController::ShowEvaluationView() {
    if (auto* prompt = finishView.get()) prompt->Hide();
    if (auto* animator = drawView ? drawView->emojiAnimator.get() : nullptr) animator->SetTrigger("Reset");
    // Left on although the screen is about to disappear. Neither handler of a newly selected
    // design touches Can_Draw, so leaving it off would start the next drawing locked.
    SetCanDraw(true);
    if (DrawView* view = drawView.get()) view->Hide();
    // Sent after the view is hidden, so listeners of either notification find the drawing screen
    // already gone. The first goes out to the whole game, the second to those who registered on
    // this controller's own event.
    GameEvents::Publish(GameEvents::TattooCompleted{});
    TattooCompleted.Invoke();
}

void DrawViewController::AcceptReset() {
    if (Drawable* canvas = Drawable::Instance.get()) canvas->ResetCanvas();
    // A probe may still be scoring the ink just wiped. With the old number its answer would be
    // accepted and could set the done button pulsing over an empty canvas.
    ++drawingGeneration_;
    // The customer's reaction was to the drawing just wiped.
    if (DrawView* view = drawView.get()) SetActive(view->emoji, false);
    DisableDoneAnimator();
    StartRoutine(WaitForDrawing());
}

void DrawViewController::DenyDone() {
    StartRoutine(WaitForDrawing());
    // The lesson levels have hints of their own, and the idle hint's touches are not watched there.
    if (AdHelper::LevelCompleted() > 1) RestartHandRoutine();
}

// Drawing stays off for kResumeDelay, which keeps the tap that answered the prompt from inking the
// canvas. The prompt itself is also hidden only after that wait.
engine::Routine DrawViewController::WaitForDrawing() {
    co_await engine::Seconds(kResumeDelay);
    SetCanDraw(true);
    if (auto* prompt = finishView.get()) prompt->Hide();
}

engine::Routine DrawViewController::HandAnim() {
    co_await engine::Seconds(kHandHintDelay);
    // The handle is emptied once the wait is over, so a later StopHandRoutine does not try to stop
    // a routine that has already done its work.
    handAnimRoutine = {};
    if (DrawView* view = drawView.get()) SetActive(view->handAnim, true);
}

// ---------------------------------------------------------------- every frame

void DrawViewController::Update() {
    DrawView* view = drawView.get();
    // The gun is mirrored for left-handed play.
    if (engine::Object* gun = view ? view->brush.get() : nullptr)
        gun->transform().localScale = engine::Settings::GetInt(SettingsKeys::LeftHandControl) == 1
                                          ? engine::Vector3(-1, 1, 1)
                                          : engine::Vector3(1, 1, 1);
    // The idle hand hint: the tutorial levels and the prompts own the screen meanwhile.
    const int32_t levelCompleted = AdHelper::LevelCompleted();
    // With 0 or 1 levels completed nothing below runs, the back key included; from 2 on it does.
    if (levelCompleted == 0 || levelCompleted == 1) return;
    // Can_Draw is off while a prompt is up, so the taps that answer it neither hide the hint nor
    // restart its countdown.
    if (const Drawable* canvas = Drawable::Instance.get(); canvas && !canvas->Can_Draw) return;
    // A drawing good enough to hand in needs no hint.
    if (const auto* animator = view ? view->doneAnimator.get() : nullptr; animator && animator->enabled()) {
        HideHand();
        StopHandRoutine();
        return;
    }
    // The hint comes back 5 seconds after the last touch.
    if (engine::Input::GetMouseButtonDown(0)) {
        HideHand();
        StopHandRoutine();
    }
    // The countdown starts at the release and not at the press, so a stroke held for 8 seconds
    // does not bring up the hint under the finger. When press and release fall in one frame, this
    // block runs second and the countdown is left running.
    if (engine::Input::GetMouseButtonUp(0)) {
        HideHand();
        RestartHandRoutine();
    }
    // The back key closes the colour panel.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) WidthButton();
}

// ---------------------------------------------------------------- progress probe

engine::Routine DrawViewController::CompletionAnimation() {
    for (;;) {
        co_await engine::Seconds(kProbeInterval);
        const DrawView* view = drawView.get();
        const auto* animator = view ? view->doneAnimator.get() : nullptr;
        // Once the done button pulses, probing pauses until DisableDoneAnimator switches the pulse
        // off for a reset or a new design.
        if (!DrawingPanelActive() || (animator && animator->enabled())) continue;
        CompletitionChecker* checker = completitionChecker.get();
        const engine::ui::Image* reference = originalImg.get();
        const engine::SpriteRenderer* drawing = drawImg.get();
        // Shared ownership is taken here and moved into the check, so both textures outlive a
        // change of sprite while the scoring is under way.
        std::shared_ptr<engine::Texture2D> referenceTexture =
            reference && reference->sprite ? reference->sprite->texture() : nullptr;
        std::shared_ptr<engine::Texture2D> drawingTexture =
            drawing && drawing->sprite ? drawing->sprite->texture() : nullptr;
        // Without both pictures there is nothing to score yet; the next probe tries again.
        if (!checker || !referenceTexture || !drawingTexture) continue;
        // The check is started and not awaited, so the next interval begins at once, however long
        // the scoring takes.
        StartRoutine(checker->CheckCompletition(
            std::move(referenceTexture), std::move(drawingTexture),
            // An answer about a drawing since reset or replaced is dropped.
            [self = engine::Ref<DrawViewController>(this), generation = drawingGeneration_](float score) {
                if (auto* c = self.get(); c && c->drawingGeneration_ == generation) c->OnScore(score);
            },
            true));
    }
}

void DrawViewController::OnScore(float value) {
    // Written as a negated comparison so that a score that is not a number is turned away too;
    // value < kDoneScore would let it through. The panel is tested again because handing in the
    // drawing hides the screen without changing drawingGeneration_, and an answer can arrive after
    // that.
    if (!(value >= kDoneScore) || !DrawingPanelActive()) return;
    if (auto* animator = drawView ? drawView->doneAnimator.get() : nullptr) animator->SetEnabled(true);
}

bool DrawViewController::DrawingPanelActive() const {
    const DrawView* view = drawView.get();
    const engine::Object* panel = view ? view->bg.get() : nullptr;
    return panel && panel->ActiveInHierarchy();
}

// ---------------------------------------------------------------- emoji and portrait

void DrawViewController::OnShowEmoji(const GameEvents::ShowEmoji& message) {
    DrawView* view = drawView.get();
    if (!view) return;
    if (auto* image = view->emoji.get()) {
        image->gameObject().SetActive(true);
        switch (message.emojiType) {
            case GameEvents::EmojiType::Love:
            case GameEvents::EmojiType::Like:
            case GameEvents::EmojiType::Annoyed:
            case GameEvents::EmojiType::Mad:
                // With no picture source, or none for this emotion, the image keeps the sprite it
                // had, and the animation below still plays.
                if (emojiPicture)
                    if (auto picture = emojiPicture(message.emojiType)) image->sprite = std::move(picture);
                break;
            default:  // a value from outside the four: only the animation
                break;
        }
    }
    if (auto* animator = view->emojiAnimator.get()) animator->SetTrigger("Animate");
}

void DrawViewController::OnCharacterSelected(const GameEvents::CharacterSelected& message) {
    DrawView* view = drawView.get();
    if (!view) return;
    if (auto* icon = view->charIcon.get(); icon && message.character) {
        icon->sprite = message.character->CharIcon();
        // The portrait untinted; without one, the empty frame rather than a blank box.
        icon->color = icon->sprite ? engine::Color::White() : engine::Color::Clear();
    }
    // The last customer's reaction stays hidden until OnShowEmoji switches the image on again.
    if (auto* image = view->emoji.get()) image->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- tutorial steps

void DrawViewController::StartFirstOBStep() {
    // First link of the press-and-hold lesson. Everything is locked until the medium size is
    // pressed, which leads to StarSecondOBStep; the next touch on the canvas then leads to
    // EnableButtons.
    DrawView* view = drawView.get();
    if (!view) return;
    SetActive(view->ob1ButtonHighlight, true);
    SetActive(view->obOverlayBG, true);
    if (auto* medium = view->obMediumSize.get()) {
        // Removing before adding keeps a single listener under this key when the step is started
        // twice; otherwise one press would run the second step twice.
        medium->onClick.RemoveListener(&kMediumSecondStepLink);
        medium->onClick.AddListener(&kMediumSecondStepLink, [this] { StarSecondOBStep(); });
    }
    OBDisableButtons();
}

void DrawViewController::OBDisableButtons() {
    SetCanDraw(false);
    if (DrawView* view = drawView.get()) SetInteractable(view->obButtons, false);
}

void DrawViewController::StarSecondOBStep() {
    DrawView* view = drawView.get();
    if (!view) return;
    SetActive(view->ob1ButtonHighlight, false);
    SetActive(view->obOverlayBG, false);
    SetActive(view->drawOB, true);
    if (auto* cancel = view->cancelBtn.get()) {
        // The fill lesson uses the same key, so at most one lesson waits for a canvas touch.
        cancel->onPointerDown.RemoveListener(&kCancelEnableLink);
        cancel->onPointerDown.AddListener(&kCancelEnableLink, [this] { EnableButtons(); });
    }
    LessonStarted.Invoke(LessonId::PressAndHold);
}

// Both lessons come here on the first canvas touch. For the fill lesson this is not yet the end:
// fillOB and fillHandOB stay up until FinishFillOB.
void DrawViewController::EnableButtons() {
    DrawView* view = drawView.get();
    if (!view) return;
    SetInteractable(view->obButtons, true);
    SetActive(view->drawOB, false);
    // Without this, choosing the medium size in ordinary play would bring the second step back.
    if (auto* medium = view->obMediumSize.get()) medium->onClick.RemoveListener(&kMediumSecondStepLink);
    SetCanDraw(true);
    // This method runs from the very listener it removes, so the event has to allow a removal
    // during its own call.
    if (auto* cancel = view->cancelBtn.get()) cancel->onPointerDown.RemoveListener(&kCancelEnableLink);
}

void DrawViewController::StartFillFirstOBStep() {
    DrawView* view = drawView.get();
    if (!view) return;
    SetActive(view->ob2ButtonHighlight, true);
    SetActive(view->obOverlayBG, true);
    // Has to come before the two calls below: the fill button may be among obButtons, and it must
    // end up as the one the player can press.
    OBDisableButtons();
    SetInteractable(view->obMediumSize, false);
    SetInteractable(view->obFillSize, true);
    if (auto* fill = view->obFillSize.get()) {
        fill->onClick.RemoveListener(&kFillSecondStepLink);
        fill->onClick.AddListener(&kFillSecondStepLink, [this] { StartFillSecondOBStep(); });
    }
    PrepareFillLesson();
}

// Holding still is the lesson; what else three stars need is done for the player: the outline is
// inked (a failed attempt goes back to it) and the pen takes the design's fill colour.
void DrawViewController::PrepareFillLesson() {
    std::shared_ptr<engine::Sprite> tattoo = data.tattoo.Load();
    std::shared_ptr<engine::Sprite> outline = data.outline.Load();
    const engine::Texture2D* design = tattoo ? tattoo->texture().get() : nullptr;
    const engine::Texture2D* lines = outline ? outline->texture().get() : nullptr;
    // Both pictures are needed to find the fill colour. Without them the lesson goes on with the
    // pen and canvas as they are.
    if (!design || !lines) return;
    // When no fill colour is found, the pen keeps its colour and the outline is still inked.
    if (const auto colour = FillLesson::FillColour(*design, *lines)) {
        if (auto* colours = brushColorView.get()) {
            colours->SelectItem(*colour);
            colours->Hide();
        }
    }
    Drawable* canvas = Drawable::Instance.get();
    // The condition also does the work: SetLessonInk runs only when the canvas has ink to write
    // to, and the error is logged only when that call reports failure.
    if (canvas && canvas->ink() && !canvas->SetLessonInk(lines->Pixels()))
        engine::Log::Error("DrawViewController: the outline of '" + data.outline.path +
                           "' does not fit the canvas; the fill lesson starts blank");
}

void DrawViewController::StartFillSecondOBStep() {
    DrawView* view = drawView.get();
    if (!view) return;
    SetCanDraw(true);
    SetActive(view->fillOB, true);
    SetActive(view->fillHandOB, true);
    SetActive(view->ob2ButtonHighlight, false);
    SetActive(view->obOverlayBG, false);
    // The fill button stays in use after the lesson, so its link to this step is cut as soon as it
    // has served.
    if (auto* fill = view->obFillSize.get()) fill->onClick.RemoveListener(&kFillSecondStepLink);
    if (auto* cancel = view->cancelBtn.get()) {
        cancel->onPointerDown.RemoveListener(&kCancelEnableLink);
        cancel->onPointerDown.AddListener(&kCancelEnableLink, [this] { EnableButtons(); });
    }
    engine::Settings::SetInt(SettingsKeys::completedTutorials, 1);
}

void DrawViewController::FinishFillOB() {
    DrawView* view = drawView.get();
    if (!view) return;
    SetActive(view->fillOB, false);
    SetActive(view->fillHandOB, false);
    // The medium button was locked by name in StartFillFirstOBStep, so it is released by name
    // here, whether or not obButtons contains it.
    SetInteractable(view->obMediumSize, true);
    SetInteractable(view->obFillSize, true);
    SetInteractable(view->obButtons, true);
}

void DrawViewController::StartPainFirstOB() {
    // Comes before the view check, and FinishPainOB does the same, so the lock and its release
    // stay paired even without a view.
    SetCanDraw(false);
    DrawView* view = drawView.get();
    if (!view) return;
    SetActive(view->obOverlayBG2, true);
    // FinishPainOB puts the order back to 3, and so does DoneButton.
    SetOutlineOrder(-1);
    SetInteractable(view->ob2Buttons, false);
}

void DrawViewController::FinishPainOB() {
    SetCanDraw(true);
    DrawView* view = drawView.get();
    if (!view) return;
    SetActive(view->obOverlayBG2, false);
    SetOutlineOrder(3);
    SetInteractable(view->ob2Buttons, true);
}

// ---------------------------------------------------------------- small helpers

void DrawViewController::SetCanDraw(bool canDraw) {
    if (Drawable* canvas = Drawable::Instance.get()) canvas->Can_Draw = canDraw;
}

void DrawViewController::HideHand() {
    if (DrawView* view = drawView.get()) SetActive(view->handAnim, false);
}

void DrawViewController::StopHandRoutine() {
    if (handAnimRoutine) StopRoutine(handAnimRoutine);
}

void DrawViewController::RestartHandRoutine() {
    // Without the stop, two quick taps would leave two countdowns, and the earlier one would show
    // the hint too soon.
    StopHandRoutine();
    handAnimRoutine = StartRoutine(HandAnim());
}

void DrawViewController::DisableDoneAnimator() {
    auto* animator = drawView ? drawView->doneAnimator.get() : nullptr;
    if (!animator) return;
    // The enabled flag stands for a drawing good enough to hand in. Clearing it lets
    // CompletionAnimation probe again and lets Update offer the hand hint again. The button is
    // then set back to its rest position, so a pulse cut short leaves no offset.
    animator->SetEnabled(false);
    engine::ui::RectTransform::Of(animator->gameObject()).anchoredPosition = kDoneRestPosition;
}

void DrawViewController::SetOutlineOrder(int32_t order) {
    if (auto* outline = drawView ? drawView->outline.get() : nullptr) outline->sortingOrder = order;
}
