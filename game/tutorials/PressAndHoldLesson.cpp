/*
 * Ties the lesson's message subscription to its own lifetime.
 */
#include "game/tutorials/PressAndHoldLesson.h"

#include "game/drawing/DrawViewController.h"

PressAndHoldLesson::PressAndHoldLesson(ITutorialView& tutorialView, std::shared_ptr<HintData> hintData)
    : Lesson(tutorialView, std::move(hintData)) {
    DrawViewController::TattooCompleted.AddListener(this, [this] { Stop(); });
}

PressAndHoldLesson::~PressAndHoldLesson() {
    // The listener captures this lesson, so it has to go before the lesson does.
    DrawViewController::TattooCompleted.RemoveListener(this);
}

engine::Routine PressAndHoldLesson::Stop() {
    co_return;
}
