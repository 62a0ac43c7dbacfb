/*
 * Builds immutable animator state machines through a fluent builder and offers name lookups on the
 * result. Builder calls append to flat lists: parameters, layers with their states, default-state
 * names and pending transitions that still refer to states by name. Build copies those lists into
 * a new controller, then turns the names into indices. Because of that late step, a transition or
 * default may name a state added later to the same layer. Conditions differ: they hold parameter
 * indices from the moment they are added, so parameters are never reordered or removed.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"

namespace engine {

int AnimatorController::FindParameter(const std::string& name) const {
    // A linear scan that returns the first match. The index found is the same number that
    // AnimatorCondition::parameter stores.
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(const std::string& name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, const std::string& name) const {
    // The range check covers negative indices too, so the -1 of a failed FindLayer can be passed
    // straight in and yields -1 again.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Duplicates are recognised by pointer, not by name: a clip object shared by three states appears
// once, while two separate clips with equal names both appear. States without a clip add nothing.
std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    for (const auto& layer : layers_)
        for (const auto& state : layer.states)
            if (state.clip && std::find(out.begin(), out.end(), state.clip) == out.end())
                out.push_back(state.clip);
    return out;
}

// ---------------------------------------------------------------- builder

AnimatorController::Builder::Builder(std::string name) : name_(std::move(name)) {
    // The base layer starts at full weight. Its default state of 0 is provisional, since Build
    // sets it again once the states are known.
    layers_.push_back(AnimatorLayer{"Base Layer", LayerBlending::Override, 1, 0, {}, {}});
    // defaultNames_ runs parallel to layers_, and Build indexes both with the same number, so
    // whatever adds a layer must add an entry here too.
    defaultNames_.emplace_back();
}

// Returns the index of the named parameter, adding it if absent. An explicit declaration
// overwrites type and default in place, so conditions that already hold the index stay valid. An
// implicit one, made by a condition, leaves an existing entry alone: after Int("Count", 3),
// When("Count", Greater, 2) still finds an int that starts at 3.
int AnimatorController::Builder::Declare(const std::string& name, AnimatorParameterType type,
                                         float defaultValue, bool explicitly) {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name != name) continue;
        if (explicitly) {
            parameters_[i].type = type;
            parameters_[i].defaultValue = defaultValue;
        }
        return static_cast<int>(i);
    }
    parameters_.push_back({name, type, defaultValue});
    return static_cast<int>(parameters_.size()) - 1;
}

AnimatorController::Builder& AnimatorController::Builder::Trigger(std::string name) {
    Declare(name, AnimatorParameterType::Trigger, 0, true);
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Bool(std::string name, bool defaultValue) {
    Declare(name, AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f, true);
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Float(std::string name, float defaultValue) {
    Declare(name, AnimatorParameterType::Float, defaultValue, true);
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Int(std::string name, int32_t defaultValue) {
    // Defaults of all types share one float field, so whole numbers are exact only up to
    // 16,777,216 in magnitude.
    Declare(name, AnimatorParameterType::Int, static_cast<float>(defaultValue), true);
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Layer(std::string name, LayerBlending blending,
                                                                float defaultWeight) {
    // The weight is limited to 0..1, so 1.5 is stored as 1. From here on, Open() and
    // defaultNames_.back() refer to this layer.
    layers_.push_back(
        AnimatorLayer{std::move(name), blending, std::clamp(defaultWeight, 0.0f, 1.0f), 0, {}, {}});
    defaultNames_.emplace_back();
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::State(std::string name,
                                                                std::shared_ptr<const AnimationClip> clip,
                                                                float speed) {
    // Names need to be unique only within the open layer, because FindState searches one layer at
    // a time. On a repeat the first state stays as it was.
    for (const auto& s : Open().states) {
        if (s.name == name) {
            Log::Assert("AnimatorController '" + name_ + "': state '" + name +
                        "' is declared twice in layer '" + Open().name + "'");
            return *this;
        }
    }
    Open().states.push_back(AnimatorState{std::move(name), std::move(clip), speed, {}});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::DefaultState(const std::string& name) {
    // Only the name is kept, so this may come before the State call it refers to. A second call
    // for the same layer replaces the first.
    defaultNames_.back() = name;
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Transition(const std::string& from,
                                                                     const std::string& to) {
    // An empty source name is how a pending transition marks itself as any-state, so it can't be
    // accepted as a state name here.
    if (from.empty()) {
        Log::Assert("AnimatorController '" + name_ + "': Transition needs a source state; use AnyState");
        return *this;
    }
    // The layer index is recorded now, which ties the transition to the layer open at this moment
    // even after Layer() opens another.
    transitions_.push_back({static_cast<int>(layers_.size()) - 1, from, to, {}});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::AnyState(const std::string& to) {
    transitions_.push_back({static_cast<int>(layers_.size()) - 1, {}, to, {}});
    return *this;
}

// The pointer leads into transitions_, so it holds only until the next transition is added.
// Callers use it at once; Declare may run in between because it grows parameters_ only.
AnimatorTransition* AnimatorController::Builder::Last(const char* what) {
    if (transitions_.empty()) {
        Log::Assert("AnimatorController '" + name_ + "': " + what +
                    " needs a Transition or AnyState before it");
        return nullptr;
    }
    return &transitions_.back().transition;
}

AnimatorController::Builder& AnimatorController::Builder::OnTrigger(const std::string& trigger) {
    if (auto* t = Last("OnTrigger")) {
        // Declared only after Last succeeds, so a condition with no transition to attach to leaves
        // no stray parameter behind.
        const int p = Declare(trigger, AnimatorParameterType::Trigger, 0, false);
        t->conditions.push_back({p, AnimatorConditionMode::If, 0});
    }
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::When(const std::string& boolean, bool value) {
    if (auto* t = Last("When")) {
        const int p = Declare(boolean, AnimatorParameterType::Bool, 0, false);
        t->conditions.push_back({p, value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, 0});
    }
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::When(const std::string& parameter,
                                                               AnimatorConditionMode mode, float threshold) {
    if (auto* t = Last("When")) {
        // Equality tests imply an int and the other modes a float, but only when the parameter
        // doesn't exist yet.
        const bool intMode = mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual;
        const int p =
            Declare(parameter, intMode ? AnimatorParameterType::Int : AnimatorParameterType::Float, 0, false);
        t->conditions.push_back({p, mode, threshold});
    }
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::ExitTime(float normalized) {
    if (auto* t = Last("ExitTime")) {
        if (transitions_.back().from.empty()) {
            Log::Assert("AnimatorController '" + name_ + "': an any-state transition has no exit time");
            return *this;
        }
        t->hasExitTime = true;
        // Negative times become 0. There is no upper limit, so 2.5 stays 2.5.
        t->exitTime = std::max(0.0f, normalized);
    }
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Duration(float seconds) {
    if (auto* t = Last("Duration")) t->duration = std::max(0.0f, seconds);
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::CanTransitionToSelf(bool can) {
    if (auto* t = Last("CanTransitionToSelf")) t->canTransitionToSelf = can;
    return *this;
}

// Works on copies and leaves the builder's lists unchanged, so the builder can be extended and
// built again without affecting controllers already handed out.
std::shared_ptr<const AnimatorController> AnimatorController::Builder::Build() {
    auto controller = std::make_shared<AnimatorController>(name_);
    controller->parameters_ = parameters_;
    controller->layers_ = layers_;
    auto& layers = controller->layers_;
    for (size_t l = 0; l < layers.size(); ++l) {
        AnimatorLayer& layer = layers[l];
        // Falls back to the first state, or -1 for an empty layer. An unknown default name is
        // reported and keeps this fallback.
        layer.defaultState = layer.states.empty() ? -1 : 0;
        if (!defaultNames_[l].empty()) {
            const int s = controller->FindState(static_cast<int>(l), defaultNames_[l]);
            if (s < 0) {
                Log::Assert("AnimatorController '" + name_ + "': default state '" + defaultNames_[l] +
                            "' is not in layer '" + layer.name + "'");
            } else {
                layer.defaultState = s;
            }
        }
    }
    // Runs in the order the transitions were added, and that order survives in the per-state and
    // any-state lists, where it decides priority. With states Idle, WalkIn and Sit,
    // Transition("WalkIn", "Sit") gets destination 2 and lands in the list of state 1.
    for (const PendingTransition& p : transitions_) {
        AnimatorLayer& layer = layers[static_cast<size_t>(p.layer)];
        AnimatorTransition t = p.transition;
        t.destination = controller->FindState(p.layer, p.to);
        if (t.destination < 0) {
            Log::Assert("AnimatorController '" + name_ + "': transition to unknown state '" + p.to +
                        "' in layer '" + layer.name + "' is left out");
            continue;
        }
        if (p.from.empty()) {
            layer.anyStateTransitions.push_back(std::move(t));
            continue;
        }
        const int from = controller->FindState(p.layer, p.from);
        if (from < 0) {
            Log::Assert("AnimatorController '" + name_ + "': transition from unknown state '" + p.from +
                        "' in layer '" + layer.name + "' is left out");
            continue;
        }
        layer.states[static_cast<size_t>(from)].transitions.push_back(std::move(t));
    }
    return controller;
}

}  // namespace engine
