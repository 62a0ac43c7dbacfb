#pragma once
// A coached lesson: it puts its hint on the tutorial view when started and is ticked every frame
// through its current state. Lessons start in the idle state; the transition state exists for
// lessons that animate between hints.
//
// The view belongs to the tutorials canvas of the controller that owns the lessons; it must
// outlive them.
#include <any>
#include <memory>

#include "engine/core/Routine.h"

class ITutorialView;
class Lesson;
struct HintData;

class State {
  public:
    explicit State(Lesson& slave) : Slave(slave) {}
    virtual ~State() = default;
    virtual void Tick(float dt) = 0;
    virtual void OnEnter() = 0;

    Lesson& Slave;
};

class IdleState final : public State {
  public:
    using State::State;
    void Tick(float dt) override;
    void OnEnter() override {}
};

class TransitionState final : public State {
  public:
    using State::State;
    void Tick(float dt) override;
    void OnEnter() override;
};

// What a lesson's transition completes with: done once set, holding any result.
struct CompletionSource {
    bool done = false;
    std::any result;
};

class Lesson {
  public:
    Lesson(ITutorialView& tutorialView, std::shared_ptr<HintData> hintData);
    virtual ~Lesson() = default;
    Lesson(const Lesson&) = delete;
    Lesson& operator=(const Lesson&) = delete;

    // Ends the lesson; the routine completes when it has.
    virtual engine::Routine Stop() = 0;
    // Moves the hint to its point and shows its text.
    virtual void Start();
    virtual void OnStartTransition();
    virtual void TransitionTick(float deltaTime) = 0;
    virtual void IdleTick(float deltaTime) = 0;

    void Tick(float deltaTime);
    void SetState(State& newState);

    [[nodiscard]] State* CurrentState() const { return _currentState; }

  protected:
    ITutorialView* _tutorialView;
    std::shared_ptr<HintData> _hintData;
    std::unique_ptr<State> _idleState;
    std::unique_ptr<State> _transitionState;
    State* _currentState = nullptr;
    std::shared_ptr<CompletionSource> _tcs;
};
