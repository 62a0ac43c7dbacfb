#pragma once
// The press-and-hold lesson of the outline tutorial: a hint telling the player to press and hold
// on the skin before the ink flows. It stops itself when a drawing is accepted.
#include "game/tutorials/Lesson.h"

class PressAndHoldLesson final : public Lesson {
  public:
    PressAndHoldLesson(ITutorialView& tutorialView, std::shared_ptr<HintData> hintData);
    ~PressAndHoldLesson() override;

    // Finishes at once, without a result.
    engine::Routine Stop() override;
    void TransitionTick(float) override {}
    void IdleTick(float) override {}
};
