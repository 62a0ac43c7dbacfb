#pragma once
// Starts the coached lessons the drawing screen asks for (DrawViewController::LessonStarted) on
// the tutorials canvas, ticks the current one every frame, and switches itself off, canvas and
// all, after the first accepted drawing: no hint shows again until the game starts again.
//
// Starting a lesson stops the current one first (awaiting its Stop), then enables the canvas and
// starts the new one; an id without a lesson changes nothing.
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/tutorials/LessonId.h"

namespace engine::ui {
class Canvas;
}

class Lesson;
class TutorialHintView;
struct HintDataSet;

class TutorialsController : public engine::Behaviour {
  public:
    TutorialsController();
    ~TutorialsController() override;

    engine::Ref<engine::ui::Canvas> _tutorialsCanvas;
    engine::Ref<TutorialHintView> _tutorialHintView;
    std::shared_ptr<HintDataSet> hintDataSet;

    [[nodiscard]] Lesson* CurrentLesson() const { return _currentLesson; }

    void OnLessonStarted(LessonId id);
    void OnTutorialsCompleted();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine StartLesson(LessonId id);

    std::map<LessonId, std::unique_ptr<Lesson>> _lessonsMap;
    Lesson* _currentLesson = nullptr;
};
