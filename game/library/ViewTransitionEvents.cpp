/*
 * Raises a view's intro and outro events and switches its object off some time after the outro.
 * PlayOutro starts the waiting routine and sets disablePending_, which tells OnDisable whether a
 * switch-off is still owed. PlayIntro, OnDisable and the finished routine each clear that flag.
 */
#include "game/library/ViewTransitionEvents.h"

#include "engine/core/Object.h"

namespace VeskLibrary {

void ViewTransitionEvents::PlayIntro() {
    if (IsRoutineRunning(pendingDisable_)) StopRoutine(pendingDisable_);
    disablePending_ = false;
    if (!gameObject().ActiveInHierarchy()) gameObject().SetActive(true);
    intro.Invoke();
}

void ViewTransitionEvents::PlayOutro() {
    outro.Invoke();
    // Checked after the event, since an outro listener may itself have switched the object off.
    if (leaveEnabledAfterOutro || !gameObject().ActiveInHierarchy()) return;
    // A second outro while one is pending keeps the first deadline.
    if (IsRoutineRunning(pendingDisable_)) return;
    disablePending_ = true;
    pendingDisable_ = StartRoutine(DisableAfterOutro(disableOutroDelay));
}

void ViewTransitionEvents::OnDisable() {
    if (!disablePending_) return;
    disablePending_ = false;
    gameObject().SetActive(false);
}

engine::Routine ViewTransitionEvents::DisableAfterOutro(float delay) {
    co_await engine::EndOfFrame();
    co_await engine::Seconds(delay);
    pendingDisable_ = {};
    // Cleared before SetActive, so an OnDisable it triggers finds nothing pending and returns.
    disablePending_ = false;
    gameObject().SetActive(false);
}

}  // namespace VeskLibrary
