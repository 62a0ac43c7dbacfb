#pragma once
// Plays a view's show and hide. The intro and outro events carry the view's own effects
// (animations, sounds), wired by the scene builder; this component only switches the object.
//
// PlayIntro activates the object when it is not active in the hierarchy, then raises intro.
// PlayOutro raises outro; then, unless leaveEnabledAfterOutro is set or the object is already
// inactive, it waits for the end of the frame and disableOutroDelay seconds of scaled time (the
// outro's animation) and deactivates the object. A PlayIntro during that wait cancels the pending
// deactivation, so a view reopened quickly stays open; a second PlayOutro during it keeps the
// first deadline. When the view goes inactive with a parent while its deactivation is pending,
// it is deactivated at once: the outro was cut short, and the view must not show again, stale,
// when the parent comes back.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Event.h"

namespace VeskLibrary {

class ViewTransitionEvents : public engine::Behaviour {
  public:
    bool leaveEnabledAfterOutro = false;
    float disableOutroDelay = 0.6f;  // seconds, scaled time
    engine::ui::Event<> intro;
    engine::ui::Event<> outro;

    void PlayIntro();
    void PlayOutro();

  protected:
    void OnDisable() override;

  private:
    engine::Routine DisableAfterOutro(float delay);

    engine::RoutineHandle pendingDisable_;
    bool disablePending_ = false;
};

}  // namespace VeskLibrary
