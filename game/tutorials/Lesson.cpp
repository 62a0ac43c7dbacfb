/*
 * Routes each tick through the current state back into the lesson: Tick calls the state, which
 * calls IdleTick or TransitionTick on its Slave. Entering the transition state replaces the
 * completion source with a fresh one.
 */
#include "game/tutorials/Lesson.h"

#include "engine/ui/RectTransform.h"
#include "game/tutorials/HintData.h"
#include "game/tutorials/TutorialHintView.h"

void IdleState::Tick(float dt) {
    Slave.IdleTick(dt);
}

void TransitionState::Tick(float dt) {
    Slave.TransitionTick(dt);
}
void TransitionState::OnEnter() {
    Slave.OnStartTransition();
}

Lesson::Lesson(ITutorialView& tutorialView, std::shared_ptr<HintData> hintData)
    : _tutorialView(&tutorialView),
      _hintData(std::move(hintData)),
      _idleState(std::make_unique<IdleState>(*this)),
      _transitionState(std::make_unique<TransitionState>(*this)) {
    // The derived lesson is not constructed yet at this point; IdleState's empty OnEnter calls
    // nothing on it.
    SetState(*_idleState);
}

void Lesson::Start() {
    // Without hint data the view is left as it was; without a point only its text changes.
    if (!_hintData) return;
    if (const auto* point = _hintData->Point.get())
        _tutorialView->SetPosition({point->anchoredPosition.x, point->anchoredPosition.y, 0});
    _tutorialView->SetTextLabel(_hintData->Text);
}

void Lesson::OnStartTransition() {
    _tcs = std::make_shared<CompletionSource>();
}

void Lesson::Tick(float deltaTime) {
    if (_currentState) _currentState->Tick(deltaTime);
}

void Lesson::SetState(State& newState) {
    _currentState = &newState;
    _currentState->OnEnter();
}
