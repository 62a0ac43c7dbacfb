/*
 * Turns the drawing screen's messages into a running lesson. Awake subscribes, Start builds the
 * lesson map around the hint view, and a LessonStarted message then runs the StartLesson routine,
 * which sets the lesson that Update ticks. An accepted drawing deactivates the object, after which
 * further lesson requests are ignored.
 */
#include "game/tutorials/TutorialsController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/drawing/DrawViewController.h"
#include "game/tutorials/HintData.h"
#include "game/tutorials/PressAndHoldLesson.h"
#include "game/tutorials/TutorialHintView.h"

TutorialsController::TutorialsController() = default;
// Defined here because destroying the map's unique_ptrs needs the complete Lesson type, which the
// header only declares.
TutorialsController::~TutorialsController() = default;

void TutorialsController::Awake() {
    DrawViewController::LessonStarted.AddListener(this, [this](LessonId id) { OnLessonStarted(id); });
    DrawViewController::TattooCompleted.AddListener(this, [this] { OnTutorialsCompleted(); });
}

void TutorialsController::OnDestroy() {
    DrawViewController::LessonStarted.RemoveListener(this);
    DrawViewController::TattooCompleted.RemoveListener(this);
}

void TutorialsController::Start() {
    if (auto* canvas = _tutorialsCanvas.get()) canvas->SetEnabled(false);
    TutorialHintView* view = _tutorialHintView.get();
    if (!view) {
        engine::Log::Error("TutorialsController: no hint view; no lessons");
        // The map stays empty, so StartLesson returns early for each id.
        return;
    }
    _lessonsMap[LessonId::PressAndHold] = std::make_unique<PressAndHoldLesson>(
        *view, hintDataSet ? hintDataSet->PressAndHoldHintData : nullptr);
}

void TutorialsController::Update() {
    if (_currentLesson) _currentLesson->Tick(engine::Time::deltaTime);
}

void TutorialsController::OnLessonStarted(LessonId id) {
    // Switched off after the first accepted drawing: the lessons are over for this run.
    if (!isActiveAndEnabled()) return;
    StartRoutine(StartLesson(id));
}

engine::Routine TutorialsController::StartLesson(LessonId id) {
    const auto found = _lessonsMap.find(id);
    if (found == _lessonsMap.end()) co_return;
    Lesson* lesson = found->second.get();
    // Asking for the lesson that is already current stops it and starts it again.
    if (_currentLesson) co_await _currentLesson->Stop();
    if (auto* canvas = _tutorialsCanvas.get()) canvas->SetEnabled(true);
    // Only points into the map, which keeps ownership of the lesson.
    _currentLesson = lesson;
    lesson->Start();
}

void TutorialsController::OnTutorialsCompleted() {
    gameObject().SetActive(false);
}
