/*
 * Turns the back key and the dialogs' buttons into actions chosen by what is on screen. Update
 * tries a shown dialog first, then the idle states sampled at the end of its previous run. Opening
 * the pause dialog switches drawing off on the shared canvas, and the ways out switch it on again:
 * Resume after a delay, RestartLevel and BackToParlour at once, while they also hide the drawing
 * screen and publish an event. A missing view, manager or canvas turns the step concerned into
 * nothing.
 */
#include "game/core/PauseController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/catalogue/TattooGunSkinController.h"
#include "game/catalogue/TattooGunSkinView.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MainOverlayController.h"
#include "game/core/MainOverlayView.h"
#include "game/core/PauseView.h"
#include "game/customers/GalleryController.h"
#include "game/drawing/DrawView.h"
#include "game/drawing/DrawViewController.h"
#include "game/drawing/Drawable.h"
#include "game/drawing/FinishView.h"
#include "game/rewards/CompleteToastController.h"
#include "game/rewards/CompleteToastView.h"
#include "game/rewards/VIPView.h"
#include "game/rewards/VIPViewController.h"
#include "game/services/AdHelper.h"

namespace {

void SetCanDraw(bool canDraw) {
    if (Drawable* canvas = Drawable::Instance.get()) canvas->Can_Draw = canDraw;
}

bool Active(const engine::Object* o) {
    return o && o->ActiveInHierarchy();
}

// Looked up afresh on each call; null while there is no manager or it has no drawing controller,
// so callers test the result.
DrawViewController* Draw() {
    GameManager* manager = GameManager::Instance.get();
    return manager ? manager->drawViewController.get() : nullptr;
}

}  // namespace

void PauseController::Awake() {
    Instance = this;
}

// Clears the instance only if it is still this one, so a controller that registered later is not
// lost when an older one goes.
void PauseController::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

// A second call would add a second listener to each button, and one tap on restart would then
// count two attempts. Unset buttons are skipped.
void PauseController::Init() {
    auto wire = [](engine::ui::Button* button, std::function<void()> action) {
        if (button) button->onClick.AddListener(std::move(action));
    };
    if (PauseView* view = pauseView.get()) {
        wire(view->resume.get(), [this] { Resume(); });
        wire(view->restart.get(), [this] { RestartLevel(); });
        wire(view->home.get(), [this] { BackToParlour(); });
    }
    if (QuitView* view = quitView.get()) {
        wire(view->yes.get(), [] { engine::Platform::Quit(); });
        wire(view->no.get(), [this] { CancelQuit(); });
    }
    // A tap is judged by the live state, not by the flags Update keeps for the key.
    wire(pauseButton.get(), [this] {
        if (DrawingIdle()) OpenPause();
    });
}

// The screens as they stood the frame before: a prompt or pop-up that closes on this very key
// press (some run before this component in the frame) must not also open a dialog here.
void PauseController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (PauseShown())
            Resume();
        else if (QuitShown())
            CancelQuit();
        else if (drawingIdle_)
            OpenPause();
        else if (homeIdle_)
            AskToQuit();
    }
    // Sampled after the key is handled, so a press is judged by the frame before: a prompt open in
    // frame 10 and closed by the key in frame 11 has left drawingIdle_ false, and that press opens
    // no pause dialog.
    drawingIdle_ = DrawingIdle();
    homeIdle_ = HomeIdle();
}

bool PauseController::PauseShown() const {
    const PauseView* view = pauseView.get();
    return view && Active(view->bg.get());
}

bool PauseController::QuitShown() const {
    const QuitView* view = quitView.get();
    return view && Active(view->bg.get());
}

bool PauseController::DrawingIdle() const {
    const DrawViewController* draw = Draw();
    const DrawView* view = draw ? draw->drawView.get() : nullptr;
    if (!view || !Active(view->bg.get()) || PauseShown()) return false;
    // The prompt answers the back key itself; the lessons' first steps own the screen.
    if (const FinishView* prompt = draw->finishView.get(); prompt && prompt->IsOpen()) return false;
    return !Active(view->obOverlayBG.get()) && !Active(view->obOverlayBG2.get());
}

// Takes the active bottom buttons as the sign of the home screen, then lets a shown drawing
// screen, pop-up or gallery rule it out. This needs the drawing view hidden and DrawingIdle needs
// it active, so one sample never sets both flags. Another screen shown over the home screen needs
// its own test here, or the back key would raise the quit question while it is up.
bool PauseController::HomeIdle() const {
    GameManager* manager = GameManager::Instance.get();
    if (!manager || QuitShown()) return false;
    const MainOverlayController* home = manager->mainOverlayController.get();
    const MainOverlayView* view = home ? home->mainOverlayView.get() : nullptr;
    if (!view || !Active(view->bottomBtn.get())) return false;
    if (const DrawViewController* draw = Draw(); draw && draw->drawView && Active(draw->drawView->bg.get()))
        return false;
    if (const auto* vip = manager->vipViewController.get(); vip && vip->view && vip->view->IsShown())
        return false;
    if (const auto* skins = manager->tattooGunSkinController.get();
        skins && skins->gunSkinView && Active(skins->gunSkinView->bg.get()))
        return false;
    if (const auto* toast = manager->completeToastController.get();
        toast && toast->completeToastView && Active(toast->completeToastView->bg.get()))
        return false;
    if (const auto* gallery = manager->galleryController.get(); gallery && gallery->IsShown()) return false;
    return true;
}

void PauseController::OpenPause() {
    SetCanDraw(false);
    if (PauseView* view = pauseView.get(); view && view->bg) view->bg->SetActive(true);
}

void PauseController::ClosePause() {
    if (PauseView* view = pauseView.get(); view && view->bg) view->bg->SetActive(false);
}

void PauseController::Resume() {
    ClosePause();
    StartRoutine(ResumeDrawing());
}

engine::Routine PauseController::ResumeDrawing() {
    co_await engine::Seconds(kResumeDelay);
    // The dialog may be open again by now: closed at 5.0 s and reopened at 5.1 s, it is found
    // shown at about 5.2 s and drawing stays off.
    if (!PauseShown()) SetCanDraw(true);
}

// The level's drawing from the start, as the result screen's redo does it; it counts an attempt,
// as a reset does.
void PauseController::RestartLevel() {
    ClosePause();
    SetCanDraw(true);
    // Raised before the event goes out, so a handler of RestartLevel already reads the new
    // attempt, say 3 after 2.
    AdHelper::SetLevelAttempt(AdHelper::LevelAttempt() + 1);
    if (DrawViewController* draw = Draw(); draw && draw->drawView) draw->drawView->Hide();
    GameEvents::Publish(GameEvents::RestartLevel{});
}

// The drawing is dropped unscored; the customer keeps the chair and the level is still the one
// to play.
void PauseController::BackToParlour() {
    ClosePause();
    SetCanDraw(true);
    if (DrawViewController* draw = Draw(); draw && draw->drawView) draw->drawView->Hide();
    // Published last, so handlers find the dialog closed and the drawing view hidden.
    GameEvents::Publish(GameEvents::LeaveDrawing{});
}

// Leaves Can_Draw alone, unlike OpenPause: Update asks only from the home screen, so CancelQuit
// has nothing to switch back on.
void PauseController::AskToQuit() {
    if (QuitView* view = quitView.get(); view && view->bg) view->bg->SetActive(true);
}

void PauseController::CancelQuit() {
    if (QuitView* view = quitView.get(); view && view->bg) view->bg->SetActive(false);
}
