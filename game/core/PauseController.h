#pragma once
// The back key (Escape) as a player expects it: on the drawing screen it pauses, with a dialog to
// resume, restart the level's drawing or go back to the parlour (nothing stored is touched: no
// score, no attempt lost, the level stays the one to play); on the home screen it asks before
// the game closes. The drawing screen's pause button opens the same dialog.
//
// It stays out of the way of every other screen: the back key is left to a prompt, pop-up or
// screen that is open (they answer it themselves).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class PauseView;
class QuitView;
namespace engine::ui {
class Button;
}

class PauseController : public engine::Behaviour {
  public:
    static inline engine::Ref<PauseController> Instance;
    static constexpr float kResumeDelay = 0.2f;  // so the closing tap does not draw

    // ---- scene-set ----
    engine::Ref<PauseView> pauseView;
    engine::Ref<QuitView> quitView;
    engine::Ref<engine::ui::Button> pauseButton;  // on the drawing screen's top bar

    // Wires the buttons; once, after the views are bound.
    void Init();

    void OpenPause();
    void Resume();
    void RestartLevel();
    void BackToParlour();
    void AskToQuit();
    void CancelQuit();

    [[nodiscard]] bool PauseShown() const;
    [[nodiscard]] bool QuitShown() const;
    // The drawing screen is up with nothing over it.
    [[nodiscard]] bool DrawingIdle() const;
    // The home screen is up with nothing over it.
    [[nodiscard]] bool HomeIdle() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    engine::Routine ResumeDrawing();
    void ClosePause();

    bool drawingIdle_ = false;
    bool homeIdle_ = false;
};
