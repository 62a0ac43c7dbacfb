#pragma once
// An animator's state machine: parameters, and layers of named states, each playing a clip, with
// transitions between them. Immutable once built; share it as
// std::shared_ptr<const AnimatorController>. Build it in code:
//
//     auto customer = AnimatorController::Builder("Customer")
//                         .State("Idle", idle)  // the first state of a layer is its default
//                         .State("WalkIn", walkIn)
//                         .State("Sit", sit)
//                         .State("WalkOut", walkOut)
//                         .Transition("Idle", "WalkIn").OnTrigger("WalkIn")
//                         .Transition("WalkIn", "Sit").ExitTime(1)
//                         .Transition("Sit", "WalkOut").OnTrigger("WalkOut").Duration(0.2f)
//                         .Transition("WalkOut", "Idle").ExitTime(1)
//                         .Layer("Shake", LayerBlending::Additive)
//                         .State("Still", nullptr)
//                         .State("Buzz", buzz)
//                         .Transition("Still", "Buzz").When("Buzzing", true)
//                         .Build();
//
// Transitions, in the order an animator checks them each frame (first match wins):
//   - a layer's any-state transitions, then the current state's own, in the order added. An
//     any-state transition may re-enter the state it leads to (a "Reset" trigger restarts Idle
//     and is consumed); on a bool that stays true that restarts it every frame, so such a
//     transition wants CanTransitionToSelf(false);
//   - a transition without exit time fires as soon as all its conditions hold; the state it
//     enters shows its first pose in that frame;
//   - a transition with exit time e (normalized: 1 = the clip's end) fires when the state's
//     normalized time reaches e with its conditions holding, or later while they come to hold.
//     On a looping clip with e < 1 the chance comes back every loop, from e to the loop's end.
//     The time run past e carries into the next state, so chains of clips keep exact timing;
//   - triggers a transition's conditions name are consumed when it fires. A trigger nobody
//     consumes stays set until ResetTrigger;
//   - Duration(s) crossfades over s seconds of animator time (the old state keeps playing
//     underneath, without events); zero switches at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

class AnimationClip;

enum class AnimatorParameterType : uint8_t { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // bools and triggers: 0 or 1; ints are whole numbers
};

enum class AnimatorConditionMode : uint8_t {
    If,        // trigger set, or bool true
    IfNot,     // bool false
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int not equal
};

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // normalized
    float duration = 0;               // seconds of crossfade
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state one second long
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

// How a layer above the base combines with what is below it.
enum class LayerBlending : uint8_t {
    Override,  // mixes towards its own pose by the layer's weight
    Additive,  // adds weight x (pose - the clip's first pose): shakes and wobbles on top
};

struct AnimatorLayer {
    std::string name;
    LayerBlending blending = LayerBlending::Override;
    float defaultWeight = 1;  // the base layer (index 0) always counts fully
    int defaultState = 0;     // -1: the layer has no states
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};

class AnimatorController final : public RuntimeAnimatorController {
  public:
    class Builder;

    [[nodiscard]] const AnimatorController* stateMachine() const override { return this; }
    [[nodiscard]] std::shared_ptr<const AnimationClip> ResolveClip(
        const std::shared_ptr<const AnimationClip>& original) const override {
        return original;
    }

    [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    [[nodiscard]] const std::vector<AnimatorLayer>& layers() const { return layers_; }
    // -1 when absent.
    [[nodiscard]] int FindParameter(const std::string& name) const;
    [[nodiscard]] int FindLayer(const std::string& name) const;
    [[nodiscard]] int FindState(int layer, const std::string& name) const;
    // Every distinct clip the states name, in state order.
    [[nodiscard]] std::vector<std::shared_ptr<const AnimationClip>> animationClips() const;

    explicit AnimatorController(std::string name) : RuntimeAnimatorController(std::move(name)) {}

  private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

// Builds a controller. Layer 0 ("Base Layer") is open from the start; Layer() opens the next one,
// and State, DefaultState, Transition and AnyState act on the open layer. OnTrigger, When,
// ExitTime, Duration and CanTransitionToSelf refine the transition added last. Parameters that
// conditions name are declared on the fly (OnTrigger: a trigger; When(bool): a bool; When(mode,
// float): a float unless declared as an int). Misuse (unknown state, a refinement with no
// transition, a duplicate state name) is reported with an assert line and left out.
class AnimatorController::Builder {
  public:
    explicit Builder(std::string name);

    Builder& Trigger(std::string name);
    Builder& Bool(std::string name, bool defaultValue = false);
    Builder& Float(std::string name, float defaultValue = 0);
    Builder& Int(std::string name, int32_t defaultValue = 0);

    Builder& Layer(std::string name, LayerBlending blending = LayerBlending::Override,
                   float defaultWeight = 1);
    Builder& State(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    Builder& DefaultState(const std::string& name);

    Builder& Transition(const std::string& from, const std::string& to);
    Builder& AnyState(const std::string& to);
    Builder& OnTrigger(const std::string& trigger);
    Builder& When(const std::string& boolean, bool value);
    Builder& When(const std::string& parameter, AnimatorConditionMode mode, float threshold);
    Builder& ExitTime(float normalized = 1);
    Builder& Duration(float seconds);
    Builder& CanTransitionToSelf(bool can);

    [[nodiscard]] std::shared_ptr<const AnimatorController> Build();

  private:
    struct PendingTransition {
        int layer;
        std::string from;  // empty: any state
        std::string to;
        AnimatorTransition transition;
    };
    int Declare(const std::string& name, AnimatorParameterType type, float defaultValue, bool explicitly);
    AnimatorTransition* Last(const char* what);
    AnimatorLayer& Open() { return layers_.back(); }

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    std::vector<std::string> defaultNames_;  // per layer; empty: the first state
    std::vector<PendingTransition> transitions_;
};

}  // namespace engine
