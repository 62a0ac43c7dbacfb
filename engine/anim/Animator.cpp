/*
 * Runs a controller's state machine on an object: each evaluation steps the layers through
 * transitions and clip events, then blends the clips in force into one pose and writes it.
 * ResolveClips maps states to clips, and BindTracks gives each path and property one Binding
 * shared by every track that drives it; Sample gathers values there and WritePose hands them to
 * the targets. Events run game code in the middle of a step, so serial numbers and a Ref reveal a
 * changed state, a swapped controller or a destroyed animator before more members are touched.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// What Binding::component is.
enum Target : uint8_t { kObject, kSpriteRenderer, kGraphic, kImage, kCanvasGroup, kRectTransform };

// Transitions and entries one layer may take in one frame; beyond it the rest waits a frame
// (a ring of transitions that all hold at once would otherwise never end).
constexpr int kMaxStepsPerFrame = 16;
// Loops of one looping clip whose events one frame may fire (a frame of minutes on a clip of
// milliseconds would otherwise fire forever).
constexpr int64_t kMaxEventLoopsPerFrame = 256;
// Timing length of a clip of zero length: its exit time passes in the frame after it is entered.
constexpr float kMinTimingLength = 1e-4f;

// GetCurrentStateName returns a reference, so its "no state" answer needs a string that outlives
// the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

// Rotations blend as quaternions in fields of their own, so binding, sampling and writing all
// branch on this.
bool IsRotation(TrackProperty p) {
    return p == TrackProperty::LocalRotation;
}

}  // namespace

Animator::~Animator() = default;

// ---------------------------------------------------------------- controller

const AnimatorController* Animator::Machine() const {
    // Null both without a controller and with one that has no state machine. Callers test this one
    // pointer, and a non-null result means controller_ is set too.
    return controller_ ? controller_->stateMachine() : nullptr;
}

void Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    // Setting the same controller again does not restart what is playing.
    if (controller == controller_) return;
    controller_ = std::move(controller);
    // FireEvents compares this number to notice that a receiver swapped the controller under it.
    ++controllerSerial_;
    // State, parameter and clip indices belong to the old controller, so all three go. bindings_
    // stays: BindTracks takes the rest values from it.
    layers_.clear();
    parameters_.clear();
    clipBindings_.clear();
    bindingsDirty_ = true;
    if (controller_ && !Machine())
        Log::Warning("Animator on '" + name() + "': controller '" + controller_->name() +
                     "' has no state machine");
    // The order matters: this sizes layers_, and ResolveClips then fills each layer's stateClips.
    // Swapped, there would be no layers to fill yet and the states would play nothing.
    ResetToDefaults();
    ResolveClips();
}

void Animator::ResetToDefaults() {
    const AnimatorController* machine = Machine();
    if (!machine) {
        layers_.clear();
        parameters_.clear();
        return;
    }
    parameters_.resize(machine->parameters().size());
    // Values are kept by the machine's parameter index, which is also how conditions address them.
    for (size_t i = 0; i < parameters_.size(); ++i) parameters_[i] = machine->parameters()[i].defaultValue;
    // A reset with the same controller leaves the size alone, so each layer's stateClips survive
    // and need no new lookup.
    layers_.resize(machine->layers().size());
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRuntime& layer = layers_[l];
        const AnimatorLayer& def = machine->layers()[l];
        // The first layer is the base of the pose and counts fully, whatever its definition says.
        layer.weight = l == 0 ? 1.0f : def.defaultWeight;
        layer.previousState = -1;
        layer.state = -1;
        // A layer without a default state stays at -1; stepping and sampling skip it until
        // something enters a state.
        if (def.defaultState >= 0) Enter(layer, def.defaultState, 0, 0, true);
    }
}

void Animator::ResolveClips() {
    clipBindings_.clear();
    // The clip entries built below have empty binding lists, so the tracks must be bound before
    // anything is sampled.
    bindingsDirty_ = true;
    const AnimatorController* machine = Machine();
    if (!machine) return;
    // Evaluate and Rebind compare this with the controller's version and resolve again when it has
    // moved on.
    resolvedVersion_ = controller_->version();
    for (size_t l = 0; l < layers_.size(); ++l) {
        const auto& states = machine->layers()[l].states;
        auto& stateClips = layers_[l].stateClips;
        // -1 marks a state that has no clip.
        stateClips.assign(states.size(), -1);
        for (size_t s = 0; s < states.size(); ++s) {
            std::shared_ptr<const AnimationClip> clip = controller_->ResolveClip(states[s].clip);
            if (!clip) continue;
            // States that play the same clip object share one entry, so its tracks are bound once.
            auto it = std::find_if(clipBindings_.begin(), clipBindings_.end(),
                                   [&](const ClipBinding& c) { return c.clip == clip; });
            if (it == clipBindings_.end()) {
                clipBindings_.push_back({std::move(clip), {}});
                it = clipBindings_.end() - 1;
            }
            // Stored as an index, since a later push_back may move the entries.
            stateClips[s] = static_cast<int>(it - clipBindings_.begin());
        }
    }
}

// Binds at once instead of at the next evaluation. The version check comes first because
// BindTracks walks the clips that ResolveClips produces.
void Animator::Rebind() {
    if (controller_ && controller_->version() != resolvedVersion_) ResolveClips();
    BindTracks();
}

// Finds what a track drives and fills in the object, the kind of target and the component. On
// false the caller drops the binding, so a half-filled one is not kept.
bool Animator::ResolveTarget(Binding& b, const AnimationClip& clip) {
    Object* object = b.path.empty() ? &gameObject() : gameObject().Find(b.path);
    const std::string what = std::string("clip '") + clip.name() + "' animates the " +
                             TrackPropertyName(b.property) + " of '" +
                             (b.path.empty() ? gameObject().name() : b.path) + "'";
    if (!object) {
        Log::Warning("Animator on '" + name() + "': " + what + ", which is not there; the track is skipped");
        return false;
    }
    b.object = object;
    b.target = kObject;
    Component* component = nullptr;
    switch (b.property) {
        case TrackProperty::LocalPosition:
        case TrackProperty::LocalRotation:
        case TrackProperty::LocalScale:
        case TrackProperty::Active:
            // These live on the object or its transform, so no component is needed and the target
            // stays kObject.
            return true;
        case TrackProperty::AnchoredPosition:
            if ((component = object->GetComponent<ui::RectTransform>())) b.target = kRectTransform;
            break;
        case TrackProperty::Color:
        case TrackProperty::Alpha:
            // On an object with both, the SpriteRenderer wins over the Graphic. The later
            // static_casts trust the target chosen here.
            if ((component = object->GetComponent<SpriteRenderer>())) {
                b.target = kSpriteRenderer;
            } else if ((component = object->GetComponent<ui::Graphic>())) {
                b.target = kGraphic;
            }
            break;
        case TrackProperty::GroupAlpha:
            if ((component = object->GetComponent<ui::CanvasGroup>())) b.target = kCanvasGroup;
            break;
        case TrackProperty::Sprite:
            if ((component = object->GetComponent<SpriteRenderer>())) {
                b.target = kSpriteRenderer;
            } else if ((component = object->GetComponent<ui::Image>())) {
                b.target = kImage;
            }
            break;
    }
    if (!component) {
        Log::Warning("Animator on '" + name() + "': " + what +
                     ", which has nothing that shows it; the track is skipped");
        return false;
    }
    b.component = component;
    return true;
}

void Animator::BindTracks() {
    bindingsDirty_ = false;
    // The old bindings are set aside so that their rest values can be carried over below.
    std::vector<Binding> old = std::move(bindings_);
    bindings_.clear();
    struct Missing {
        std::string path;
        TrackProperty property;
    };
    std::vector<Missing> missing;  // reported once per bind, however many clips name it
    for (ClipBinding& cb : clipBindings_) {
        const auto& tracks = cb.clip->tracks();
        cb.bindings.assign(tracks.size(), -1);
        for (size_t i = 0; i < tracks.size(); ++i) {
            const AnimationTrack& track = tracks[i];
            // A generic lambda, because it compares Binding as well as Missing entries.
            auto same = [&](const auto& b) { return b.path == track.path && b.property == track.property; };
            // Tracks of several clips on one property meet in one binding. Layers and fades can
            // then blend into a single value instead of overwriting each other.
            if (auto it = std::find_if(bindings_.begin(), bindings_.end(), same); it != bindings_.end()) {
                cb.bindings[i] = static_cast<int>(it - bindings_.begin());
                continue;
            }
            // The index stays -1, and Sample skips such a track.
            if (std::any_of(missing.begin(), missing.end(), same)) continue;
            Binding b;
            b.path = track.path;
            b.property = track.property;
            if (!ResolveTarget(b, *cb.clip)) {
                missing.push_back({track.path, track.property});
                continue;
            }
            // A binding of the same property and target keeps its rest value and last write.
            auto previous = std::find_if(old.begin(), old.end(), same);
            // Without this, binding again during play would take the animated pose for the rest
            // pose. A different object or component has a rest value of its own and is read
            // afresh.
            if (previous != old.end() && previous->object == b.object && previous->component == b.component) {
                b = std::move(*previous);
            } else if (IsRotation(b.property)) {
                b.restRotation = ReadRotation(b);
            } else if (b.property == TrackProperty::Sprite) {
                b.restSprite = b.target == kSpriteRenderer
                                   ? static_cast<SpriteRenderer*>(b.component.get())->sprite
                                   : static_cast<ui::Image*>(b.component.get())->sprite;
            } else {
                // The rest value is what the target holds at this moment, before this binding has
                // written to it; WriteRest puts it back.
                b.rest = Read(b);
            }
            bindings_.push_back(std::move(b));
            cb.bindings[i] = static_cast<int>(bindings_.size()) - 1;
        }
    }
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(const std::string& parameter, const char* operation) const {
    // `operation` is the caller's name for the log. Both failures give -1, so a caller that checks
    // for i >= 0 may dereference Machine() afterwards.
    const AnimatorController* machine = Machine();
    if (!machine) {
        Log::Warning(std::string("Animator on '") + name() + "': " + operation + "('" + parameter +
                     "') without a controller");
        return -1;
    }
    const int index = machine->FindParameter(parameter);
    if (index < 0)
        Log::Warning(std::string("Animator on '") + name() + "': " + operation + ": controller '" +
                     controller_->name() + "' has no parameter '" + parameter + "'");
    return index;
}

namespace {
// Accepts either of two types; callers that allow just one pass it twice.
bool TypeIs(const AnimatorController& machine, int index, AnimatorParameterType a, AnimatorParameterType b,
            const std::string& who, const char* operation) {
    const AnimatorParameter& p = machine.parameters()[static_cast<size_t>(index)];
    if (p.type == a || p.type == b) return true;
    Log::Warning("Animator on '" + who + "': " + operation + ": '" + p.name +
                 "' is another type of parameter");
    return false;
}
}  // namespace

// The trigger stays at 1 until a transition that tests it is taken, so it may take effect frames
// after this call.
void Animator::SetTrigger(const std::string& trigger) {
    const int i = ParameterIndex(trigger, "SetTrigger");
    if (i >= 0 && TypeIs(*Machine(), i, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger,
                         name(), "SetTrigger"))
        parameters_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& trigger) {
    const int i = ParameterIndex(trigger, "ResetTrigger");
    if (i >= 0 && TypeIs(*Machine(), i, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger,
                         name(), "ResetTrigger"))
        parameters_[static_cast<size_t>(i)] = 0;
}

// Triggers are accepted too, so SetBool(name, false) clears a pending one.
void Animator::SetBool(const std::string& boolean, bool value) {
    const int i = ParameterIndex(boolean, "SetBool");
    if (i >= 0 &&
        TypeIs(*Machine(), i, AnimatorParameterType::Bool, AnimatorParameterType::Trigger, name(), "SetBool"))
        parameters_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

// The type is not checked: any parameter with a non-zero value reads as true.
bool Animator::GetBool(const std::string& boolean) const {
    const int i = ParameterIndex(boolean, "GetBool");
    return i >= 0 && parameters_[static_cast<size_t>(i)] != 0;
}

void Animator::SetFloat(const std::string& parameter, float value) {
    const int i = ParameterIndex(parameter, "SetFloat");
    if (i >= 0 &&
        TypeIs(*Machine(), i, AnimatorParameterType::Float, AnimatorParameterType::Float, name(), "SetFloat"))
        parameters_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(const std::string& parameter) const {
    const int i = ParameterIndex(parameter, "GetFloat");
    return i >= 0 ? parameters_[static_cast<size_t>(i)] : 0.0f;
}

// All parameters share one float array, which holds whole numbers exactly up to 16,777,216; larger
// ones may be rounded.
void Animator::SetInteger(const std::string& parameter, int32_t value) {
    const int i = ParameterIndex(parameter, "SetInteger");
    if (i >= 0 &&
        TypeIs(*Machine(), i, AnimatorParameterType::Int, AnimatorParameterType::Int, name(), "SetInteger"))
        parameters_[static_cast<size_t>(i)] = static_cast<float>(value);
}

int32_t Animator::GetInteger(const std::string& parameter) const {
    const int i = ParameterIndex(parameter, "GetInteger");
    // The cast drops the fraction: a float parameter of 2.7 reads as 2.
    return i >= 0 ? static_cast<int32_t>(parameters_[static_cast<size_t>(i)]) : 0;
}

// ---------------------------------------------------------------- states and layers

int Animator::ResolveStateLayer(const std::string& stateName, int layer, const char* operation) const {
    const AnimatorController* machine = Machine();
    if (!machine) {
        Log::Warning(std::string("Animator on '") + name() + "': " + operation + "('" + stateName +
                     "') without a controller");
        return -1;
    }
    // A negative layer means "search": the lowest layer that has the state wins.
    if (layer >= 0) {
        if (machine->FindState(layer, stateName) >= 0) return layer;
    } else {
        for (int l = 0; l < layerCount(); ++l)
            if (machine->FindState(l, stateName) >= 0) return l;
    }
    Log::Warning(std::string("Animator on '") + name() + "': " + operation + ": controller '" +
                 controller_->name() + "' has no state '" + stateName + "'" +
                 (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
    return -1;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    const int l = ResolveStateLayer(stateName, layer, "Play");
    if (l < 0) return;
    const int state = Machine()->FindState(l, stateName);
    LayerRuntime& runtime = layers_[static_cast<size_t>(l)];
    // Enter cuts without a fade and sets the hold flag, so LateUpdate shows the starting pose for
    // one evaluation before time moves on.
    Enter(runtime, state, 0, 0, true);
    // Set after Enter, which has put the time to 0. Half of a 3-second clip starts at 1.5 s; an
    // event exactly there still fires, earlier ones do not.
    runtime.time = std::max(0.0f, normalizedTime) * TimingLength(l, state);
}

void Animator::CrossFade(const std::string& stateName, float seconds, int layer) {
    const int l = ResolveStateLayer(stateName, layer, "CrossFade");
    if (l < 0) return;
    // With zero or negative seconds this is a plain cut to the state's start.
    Enter(layers_[static_cast<size_t>(l)], Machine()->FindState(l, stateName), 0, std::max(0.0f, seconds),
          true);
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    const AnimatorController* machine = Machine();
    if (!machine || !ValidLayer(layer)) return EmptyName();
    const int state = layers_[static_cast<size_t>(layer)].state;
    if (state < 0) return EmptyName();
    return machine->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].name;
}

// The state check is needed because an idle layer reports an empty name, which would otherwise
// match a query for "".
bool Animator::IsInState(const std::string& stateName, int layer) const {
    return Machine() && ValidLayer(layer) && layers_[static_cast<size_t>(layer)].state >= 0 &&
           GetCurrentStateName(layer) == stateName;
}

bool Animator::HasState(const std::string& stateName, int layer) const {
    return Machine() && Machine()->FindState(layer, stateName) >= 0;
}

float Animator::GetNormalizedTime(int layer) const {
    if (!Machine() || !ValidLayer(layer)) return 0;
    const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
    // Keeps growing past 1: a 2-second clip after 5 seconds gives 2.5, whether it loops or not.
    return l.state < 0 ? 0 : l.time / TimingLength(layer, l.state);
}

float Animator::GetCurrentStateLength(int layer) const {
    if (!Machine() || !ValidLayer(layer)) return 0;
    const int state = layers_[static_cast<size_t>(layer)].state;
    if (state < 0) return 0;
    const AnimationClip* clip = StateClip(layer, state);
    // Gives the clip's real length, which may be 0, where TimingLength has a lower bound.
    return clip ? clip->length() : 1.0f;
}

bool Animator::IsInTransition(int layer) const {
    // previousState is set while a fade runs and goes back to -1 when it ends.
    return Machine() && ValidLayer(layer) && layers_[static_cast<size_t>(layer)].previousState >= 0;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    return Machine() ? Machine()->FindLayer(layerName) : -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!ValidLayer(layer)) {
        Log::Warning("Animator on '" + name() + "': SetLayerWeight: no layer " + std::to_string(layer));
        return;
    }
    // Layer 0 takes the value, but evaluation and GetLayerWeight keep treating its weight as 1.
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (!ValidLayer(layer)) return 0;
    return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

// The pointer is borrowed from clipBindings_, so it must not be kept across anything that may
// resolve clips again or swap the controller.
const AnimationClip* Animator::StateClip(int layer, int state) const {
    const auto& stateClips = layers_[static_cast<size_t>(layer)].stateClips;
    if (state < 0 || static_cast<size_t>(state) >= stateClips.size()) return nullptr;
    const int index = stateClips[static_cast<size_t>(state)];
    return index < 0 ? nullptr : clipBindings_[static_cast<size_t>(index)].clip.get();
}

// The result is above zero, so callers divide by it without a check.
float Animator::TimingLength(int layer, int state) const {
    const AnimationClip* clip = StateClip(layer, state);
    if (!clip) return 1.0f;  // an empty state lasts a second
    return std::max(clip->length(), kMinTimingLength);
}

bool Animator::StateLoops(int layer, int state) const {
    const AnimationClip* clip = StateClip(layer, state);
    return clip && clip->isLooping();
}

// A negative speed freezes the state rather than playing it backwards. StepLayer needs this: its
// time window must not end before it starts.
float Animator::StateSpeed(int layer, int state) const {
    const float s = Machine()->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].speed;
    return std::max(0.0f, s);
}

// ---------------------------------------------------------------- frame

void Animator::LateUpdate() {
    const float dt =
        updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // The flags stop the step when a receiver turns this animator off, and let a state entered
    // without leftover time show its starting pose first.
    Evaluate(dt * std::max(0.0f, speed), true, true);
}

// By hand, a state just entered moves on at once: Advance at start-up offsets a loop.
void Animator::Advance(float seconds) {
    Evaluate(std::max(0.0f, seconds) * std::max(0.0f, speed), false, false);
}

// Two separate choices: whether the driven objects go back to their rest values, and whether the
// state machine starts over.
void Animator::OnDisable() {
    if (restoreOnDisable) WriteRest();
    // Still enabled here: the object was deactivated (or is going), not the component disabled.
    if (enabled() && !keepStateOnDisable) ResetToDefaults();
}

void Animator::Evaluate(float seconds, bool requireActive, bool holdEntries) {
    const AnimatorController* machine = Machine();
    if (!machine) return;
    // Checked before bindingsDirty_, because ResolveClips sets that flag.
    if (controller_->version() != resolvedVersion_) ResolveClips();
    if (bindingsDirty_) BindTracks();

    // All layers step before the first one is sampled, so the pose reflects every transition and
    // event of this evaluation. On Abort no pose is written, since the animator may be gone or
    // have another controller.
    for (int l = 0; l < layerCount(); ++l)
        if (StepLayer(l, seconds, requireActive, holdEntries) == Flow::Abort) return;

    for (int l = 0; l < layerCount(); ++l) {
        const LayerRuntime& layer = layers_[static_cast<size_t>(l)];
        const float weight = l == 0 ? 1.0f : layer.weight;
        if (layer.state < 0 || weight <= 0) continue;
        const LayerBlending blending =
            l == 0 ? LayerBlending::Override : machine->layers()[static_cast<size_t>(l)].blending;
        if (layer.previousState >= 0 && layer.fadeDuration > 0) {
            const float f = std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.0f, 1.0f);
            if (blending == LayerBlending::Additive) {
                // Additive offsets sum up, so the two weights must add to the layer's own: at a
                // quarter of the fade they are 0.75 and 0.25.
                Sample(l, layer.previousState, layer.previousTime, weight * (1 - f), blending);
                Sample(l, layer.state, layer.time, weight * f, blending);
            } else {
                // Override sampling mixes over what is already there. The old state therefore goes
                // in at the layer's full weight and the new one over it: f = 0.25 on a full layer
                // gives three quarters old, one quarter new. Scaling the old one by 1 - f would
                // let the pose beneath show through in mid-fade.
                Sample(l, layer.previousState, layer.previousTime, weight, blending);
                Sample(l, layer.state, layer.time, weight * f, blending);
            }
        } else {
            Sample(l, layer.state, layer.time, weight, blending);
        }
    }
    WritePose();
}

void Animator::Enter(LayerRuntime& layer, int state, float time, float fadeSeconds, bool hold) {
    // A fade needs a state to leave. Entering during a fade makes the current state the outgoing
    // one, and the state that was fading out before is dropped at once.
    if (fadeSeconds > 0 && layer.state >= 0) {
        layer.previousState = layer.state;
        layer.previousTime = layer.time;
        layer.fadeDuration = fadeSeconds;
        layer.fadeElapsed = 0;
    } else {
        layer.previousState = -1;
    }
    layer.state = state;
    layer.time = time;
    // The first time window is closed at its start, so events and exit points exactly at the entry
    // time count.
    layer.includeStart = true;
    layer.hold = hold;
    // Changes even when the same state is entered again, which comparing state indices would miss.
    ++layer.serial;
}

// All conditions must hold, and an empty list holds at once, which leaves such a transition to its
// exit time if it has one.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        // Failing here also guards ConsumeTriggers, which indexes without a check and runs for
        // transitions that passed this test.
        if (c.parameter < 0 || static_cast<size_t>(c.parameter) >= parameters_.size()) return false;
        const float v = parameters_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Runs for the transition that is taken. Layers step in order, so a trigger used by layer 0 is
// already cleared when layer 1 looks at it.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    const auto& params = Machine()->parameters();
    for (const AnimatorCondition& c : t.conditions)
        if (params[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            parameters_[static_cast<size_t>(c.parameter)] = 0;
}

// Looks for a transition open at the layer's current time. Those from any state come before the
// state's own, and within each list the first match wins.
const AnimatorTransition* Animator::ImmediateTransition(int l) const {
    const LayerRuntime& layer = layers_[static_cast<size_t>(l)];
    const AnimatorLayer& def = Machine()->layers()[static_cast<size_t>(l)];
    for (const AnimatorTransition& t : def.anyStateTransitions) {
        if (!t.canTransitionToSelf && t.destination == layer.state) continue;
        if (ConditionsHold(t)) return &t;
    }
    const float length = TimingLength(l, layer.state);
    const float n = layer.time / length;
    const bool loops = StateLoops(l, layer.state);
    for (const AnimatorTransition& t : def.states[static_cast<size_t>(layer.state)].transitions) {
        if (t.hasExitTime) {
            // On a looping clip an exit time below 1 opens again in each loop: with 0.75, a
            // normalized time of 2.8 is open and 3.1 is closed. Otherwise it counts from entry and
            // stays open once passed.
            const bool open = loops && t.exitTime < 1 ? n - std::floor(n) >= t.exitTime : n >= t.exitTime;
            if (!open) continue;
        }
        if (ConditionsHold(t)) return &t;
    }
    return nullptr;
}

// Finds the earliest exit point between t0 and t1 whose conditions hold and puts its state time in
// `at`. t1 belongs to the window; t0 does so just when `inclusive` is set.
const AnimatorTransition* Animator::ExitCrossing(int l, float t0, float t1, bool inclusive, float& at) const {
    const LayerRuntime& layer = layers_[static_cast<size_t>(l)];
    const AnimatorLayer& def = Machine()->layers()[static_cast<size_t>(l)];
    const float length = TimingLength(l, layer.state);
    const bool loops = StateLoops(l, layer.state);
    const AnimatorTransition* best = nullptr;
    for (const AnimatorTransition& t : def.states[static_cast<size_t>(layer.state)].transitions) {
        if (!t.hasExitTime) continue;
        float crossing;
        if (loops && t.exitTime < 1) {
            // The first loop k >= 0 whose exit point e + k lies in the window.
            const double n0 = static_cast<double>(t0) / length - t.exitTime;
            // With length 2, exit time 0.75 and t0 = 1.6, n0 is 0.05 and k becomes 1, so the
            // crossing is at 1.75 * 2 = 3.5. ceil accepts a point exactly at t0, floor + 1 asks
            // for a later one.
            double k = inclusive ? std::ceil(n0) : std::floor(n0) + 1;
            k = std::max(k, 0.0);
            crossing = static_cast<float>((t.exitTime + k) * length);
        } else {
            crossing = t.exitTime * length;
        }
        const bool inside = (inclusive ? crossing >= t0 : crossing > t0) && crossing <= t1;
        // The >= leaves a tie with the transition listed first.
        if (!inside || (best && crossing >= at) || !ConditionsHold(t)) continue;
        best = &t;
        at = crossing;
    }
    return best;
}

// Spends `seconds` in pieces: it takes a transition that is already open, else runs to the next
// exit point or to the end of the time. What is left after an exit goes on in the next state: with
// 0.1 s to spend and an exit after 0.04 s, that state gets 0.06 s.
Animator::Flow Animator::StepLayer(int l, float seconds, bool requireActive, bool holdEntries) {
    LayerRuntime& layer = layers_[static_cast<size_t>(l)];
    if (layer.state < 0) return Flow::Continue;
    float remaining = seconds;
    for (int step = 0; step < kMaxStepsPerFrame; ++step) {
        if (const AnimatorTransition* t = ImmediateTransition(l)) {
            ConsumeTriggers(*t);
            Enter(layer, t->destination, 0, t->duration, true);
            continue;
        }
        // With nothing to spend the window shrinks to the single moment t0. Being closed at its
        // start, it still fires an event at the entry time.
        if (layer.hold && holdEntries) remaining = 0;
        const float speedHere = StateSpeed(l, layer.state);
        const float t0 = layer.time;
        const float t1 = t0 + remaining * speedHere;
        float crossing = 0;
        const AnimatorTransition* exit = ExitCrossing(l, t0, t1, layer.includeStart, crossing);
        // Events fire up to the exit point and no further, because later ones belong to a part of
        // the clip that is not played.
        const float end = exit ? crossing : t1;

        const uint64_t serial = layer.serial;
        const Flow flow = FireEvents(l, t0, end, layer.includeStart, requireActive);
        // Must come before `layer` or a member is read again: after an Abort both may no longer
        // exist.
        if (flow == Flow::Abort) return Flow::Abort;
        if (flow == Flow::Restart || layer.serial != serial) {
            remaining = 0;  // a receiver chose the state; it starts from its first pose
            continue;
        }

        // Converts state time back to layer time: a crossing 1 second ahead at speed 2 uses 0.5 s.
        const float used = exit && speedHere > 0 ? (end - t0) / speedHere : remaining;
        if (layer.previousState >= 0) {
            // The outgoing state goes on at its own speed for the blend, but its events no longer
            // fire.
            layer.previousTime += used * StateSpeed(l, layer.previousState);
            layer.fadeElapsed += used;
            if (layer.fadeElapsed >= layer.fadeDuration) layer.previousState = -1;
        }
        layer.time = end;
        // The next window leaves out its start, so an event exactly at this end does not fire
        // twice.
        layer.includeStart = false;
        layer.hold = false;
        if (!exit) return Flow::Continue;
        remaining = std::max(0.0f, remaining - used);
        ConsumeTriggers(*exit);
        // Entered without the hold flag, so the leftover time carries on in the new state and
        // chained clips keep their timing.
        Enter(layer, exit->destination, 0, exit->duration, false);
    }
    // The step limit was reached; the layer stays in the state it has and goes on at the next
    // evaluation.
    return Flow::Continue;
}

// Fires the current state's events in the window from t0 to t1 and reports what the receivers did:
// carry on, start over with another state, or stop the whole evaluation.
Animator::Flow Animator::FireEvents(int l, float t0, float t1, bool inclusive, bool requireActive) {
    const LayerRuntime& layer = layers_[static_cast<size_t>(l)];
    const AnimationClip* clip = StateClip(l, layer.state);
    // A non-null clip also means that the state's clip index is not negative, which the lookup
    // below relies on.
    if (!clip || clip->events().empty() || t1 < t0) return Flow::Continue;
    // Keep the clip alive while receivers run: one may swap the controller.
    const std::shared_ptr<const AnimationClip> hold =
        clipBindings_[static_cast<size_t>(layer.stateClips[static_cast<size_t>(layer.state)])].clip;
    const uint64_t serial = layer.serial;
    const uint64_t controllerSerial = controllerSerial_;
    const Ref<Animator> self(this);
    auto fire = [&](const AnimationEvent& e) {
        AnimationEventReceiver::SendUpwards(gameObject(), e);
        // This comes first, as the tests after it read members.
        if (!self) return Flow::Abort;  // destroyed: touch nothing more
        // Tested before layers_ is indexed, since a new controller may have fewer layers.
        if (controllerSerial_ != controllerSerial) return Flow::Abort;
        if (requireActive && !isActiveAndEnabled()) return Flow::Abort;
        // The receiver entered a state in this layer, so the remaining events of the old one are
        // dropped.
        if (layers_[static_cast<size_t>(l)].serial != serial) return Flow::Restart;
        return Flow::Continue;
    };
    auto within = [&](double t) { return (inclusive ? t >= t0 : t > t0) && t <= t1; };
    if (!clip->isLooping()) {
        for (const AnimationEvent& e : clip->events()) {
            if (!within(e.time)) continue;
            if (const Flow f = fire(e); f != Flow::Continue) return f;
        }
        return Flow::Continue;
    }
    const double length = clip->length();
    // An event's absolute time is k * length + e.time. With length 2, an event at 0.5 and a window
    // from 3.9 to 4.6, loops 1 and 2 are tried: 2.5 lies outside, 4.5 fires.
    const int64_t first = static_cast<int64_t>(std::floor(t0 / length));
    // Loops beyond the limit lose their events for good, because the layer's time still moves to
    // the end of the window.
    const int64_t last =
        std::min(static_cast<int64_t>(std::floor(t1 / length)), first + kMaxEventLoopsPerFrame);
    for (int64_t k = first; k <= last; ++k) {
        for (const AnimationEvent& e : clip->events()) {
            if (!within(static_cast<double>(k) * length + e.time)) continue;
            if (const Flow f = fire(e); f != Flow::Continue) return f;
        }
    }
    return Flow::Continue;
}

// ---------------------------------------------------------------- pose

void Animator::Sample(int l, int state, float time, float weight, LayerBlending blending) {
    if (weight <= 0) return;
    const int index = layers_[static_cast<size_t>(l)].stateClips[static_cast<size_t>(state)];
    if (index < 0) return;
    const ClipBinding& cb = clipBindings_[static_cast<size_t>(index)];
    const AnimationClip& clip = *cb.clip;
    const float t = clip.ClipTime(time);
    const auto& tracks = clip.tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        // This track's target was not found when binding.
        if (cb.bindings[i] < 0) continue;
        Binding& b = bindings_[static_cast<size_t>(cb.bindings[i])];
        const AnimationTrack& track = tracks[i];
        if (blending == LayerBlending::Additive) {
            // A sprite or an active flag has no difference to add.
            if (track.IsDiscrete()) continue;
            const Vector4 v = track.Sample(t);
            // Additive clips add their change since the first key: from 2 to 5 at weight 0.5 adds
            // 1.5.
            const Vector4 first = track.values.front();
            if (IsRotation(b.property)) {
                const Quaternion delta =
                    glm::inverse(EulerDegrees(Vector3(first))) * EulerDegrees(Vector3(v));
                // Slerp from the identity scales the turn by the weight, so a 90-degree change at
                // 0.5 adds 45 degrees.
                b.offsetRotation = b.offsetRotation * glm::slerp(Quaternion(1, 0, 0, 0), delta, weight);
            } else {
                b.offset += weight * (v - first);
            }
            b.additive = true;
            continue;
        }
        if (track.IsDiscrete()) {
            // A stepped value cannot be mixed, so it is taken whole from half weight on. In a fade
            // on a full layer the new state's sprite appears at the midpoint.
            if (weight < 0.5f) continue;
            if (b.property == TrackProperty::Sprite) {
                // Points into the clip's track without owning it. WritePose uses it and sets it
                // back to null in the same evaluation, while clipBindings_ holds the clip.
                b.sprite = &track.sprites[track.KeyAt(t)];
            } else {
                b.value = track.Sample(t);
            }
            b.written = true;
            continue;
        }
        const Vector4 v = track.Sample(t);
        if (IsRotation(b.property)) {
            const Quaternion q = EulerDegrees(Vector3(v));
            if (weight >= 1) {
                b.rotation = b.floorRotation = q;
            } else {
                if (!b.written) b.rotation = b.floorRotation = ReadBaseRotation(b);
                b.rotation = glm::slerp(b.rotation, q, weight);
            }
        } else if (weight >= 1) {
            // `floor` is the value beneath the partial blends. A full-weight sample hides
            // everything before it and so becomes the new floor.
            b.value = b.floor = v;
        } else {
            // The first partial sample of this evaluation needs something to mix with: the
            // target's own value.
            if (!b.written) b.value = b.floor = ReadBase(b);
            b.value = glm::mix(b.value, v, weight);
        }
        b.written = true;
    }
}

void Animator::WritePose() {
    for (Binding& b : bindings_) {
        // Objects and components can be destroyed after binding; such bindings are skipped but
        // still cleared below.
        const bool live = b.object && (b.target == kObject || b.component);
        // `dirty` means the last write left the target away from its floor. If nothing drives it
        // now, one more pass puts the floor value back and clears the flag.
        if (live && (b.written || b.additive || b.dirty)) {
            if (b.property == TrackProperty::Sprite) {
                // The sprite a key holds may itself be null, which clears the picture.
                if (b.written && b.sprite) WriteSprite(b, *b.sprite);
            } else if (b.property == TrackProperty::Active) {
                if (b.written) Write(b, b.value);
            } else if (IsRotation(b.property)) {
                // With just an offset or a leftover to undo, no sample has set a base, so it is
                // read here.
                if (!b.written) b.rotation = b.floorRotation = ReadBaseRotation(b);
                const Quaternion final = b.additive ? b.rotation * b.offsetRotation : b.rotation;
                b.object->transform().localRotation = final;
                b.previousRotation = final;
                b.externalRotation = b.floorRotation;
                b.dirty = final != b.floorRotation;
                b.hasPrevious = true;
            } else {
                if (!b.written) b.value = b.floor = ReadBase(b);
                Write(b, b.additive ? b.value + b.offset : b.value);
                b.previous = Read(b);  // as the target holds it (alpha alone keeps the rgb)
                b.external = b.floor;
                b.dirty = b.previous != b.floor;
                b.hasPrevious = true;
            }
        }
        // Emptied for dead bindings too, since Sample adds to the offsets and expects them to
        // start at zero or identity.
        b.written = false;
        b.additive = false;
        b.sprite = nullptr;
        b.offset = Vector4(0);
        b.offsetRotation = Quaternion(1, 0, 0, 0);
    }
}

void Animator::WriteRest() {
    for (Binding& b : bindings_) {
        if (!b.object || (b.target != kObject && !b.component)) continue;
        // Active is left as the clips put it.
        if (b.property == TrackProperty::Active) continue;
        if (b.property == TrackProperty::Sprite) {
            WriteSprite(b, b.restSprite);
        } else if (IsRotation(b.property)) {
            b.object->transform().localRotation = b.restRotation;
        } else {
            Write(b, b.rest);
        }
        // Forgets the last write, so the next blend takes its base from what the target then
        // holds.
        b.hasPrevious = false;
        b.dirty = false;
    }
}

Vector4 Animator::Read(const Binding& b) const {
    const Transform& tr = b.object->transform();
    Component* c = b.component.get();
    switch (b.property) {
        case TrackProperty::LocalPosition:
            return Vector4(tr.localPosition, 0);
        case TrackProperty::LocalScale:
            return Vector4(tr.localScale, 0);
        case TrackProperty::LocalRotation:
            // Rotations go through ReadRotation and sprites through the component, so their cases
            // here return a neutral zero.
            return Vector4(0);
        case TrackProperty::Active:
            return Vector4(b.object->activeSelf() ? 1.0f : 0.0f, 0, 0, 0);
        case TrackProperty::AnchoredPosition:
            return Vector4(static_cast<ui::RectTransform*>(c)->anchoredPosition, 0, 0);
        case TrackProperty::Color:
        case TrackProperty::Alpha: {
            const Color col = b.target == kSpriteRenderer ? static_cast<SpriteRenderer*>(c)->color
                                                          : static_cast<ui::Graphic*>(c)->color;
            return b.property == TrackProperty::Alpha ? Vector4(col.a, 0, 0, 0)
                                                      : Vector4(col.r, col.g, col.b, col.a);
        }
        case TrackProperty::GroupAlpha:
            return Vector4(static_cast<ui::CanvasGroup*>(c)->alpha, 0, 0, 0);
        case TrackProperty::Sprite:
            return Vector4(0);
    }
    return Vector4(0);
}

Quaternion Animator::ReadRotation(const Binding& b) const {
    return b.object->transform().localRotation;
}

// Separates the animator's own last write from a change made elsewhere. A target at 10 blended
// half towards 20 is written as 15; reading 15 back means nobody touched it, so the base is still
// 10. Taking 15 instead would creep to 17.5 and on towards 20. Any other value was set from
// outside and becomes the new base.
Vector4 Animator::ReadBase(const Binding& b) const {
    const Vector4 now = Read(b);
    return b.hasPrevious && now == b.previous ? b.external : now;
}

// The same rule as ReadBase, for quaternions.
Quaternion Animator::ReadBaseRotation(const Binding& b) const {
    const Quaternion now = ReadRotation(b);
    return b.hasPrevious && now == b.previousRotation ? b.externalRotation : now;
}

void Animator::Write(Binding& b, const Vector4& v) {
    Transform& tr = b.object->transform();
    Component* c = b.component.get();
    switch (b.property) {
        case TrackProperty::LocalPosition:
            tr.localPosition = Vector3(v);
            break;
        case TrackProperty::LocalScale:
            tr.localScale = Vector3(v);
            break;
        case TrackProperty::LocalRotation:
            tr.localRotation = EulerDegrees(Vector3(v));
            break;
        case TrackProperty::Active: {
            const bool on = v.x >= 0.5f;
            // Calls SetActive just on a change, not on every evaluation.
            if (b.object->activeSelf() != on) b.object->SetActive(on);
            break;
        }
        case TrackProperty::AnchoredPosition:
            static_cast<ui::RectTransform*>(c)->anchoredPosition = Vector2(v.x, v.y);
            break;
        case TrackProperty::Color:
        case TrackProperty::Alpha: {
            Color& col = b.target == kSpriteRenderer ? static_cast<SpriteRenderer*>(c)->color
                                                     : static_cast<ui::Graphic*>(c)->color;
            if (b.property == TrackProperty::Alpha) {
                // Touches the alpha alone, so a colour set by game code or by another track keeps
                // its rgb.
                col.a = v.x;
            } else {
                col = Color(v.x, v.y, v.z, v.w);
            }
            break;
        }
        case TrackProperty::GroupAlpha:
            static_cast<ui::CanvasGroup*>(c)->alpha = v.x;
            break;
        case TrackProperty::Sprite:
            break;
    }
}

void Animator::WriteSprite(Binding& b, const std::shared_ptr<Sprite>& sprite) {
    Component* c = b.component.get();
    // Sprite tracks bind to a SpriteRenderer or an Image and nothing else, so two branches are
    // enough.
    if (b.target == kSpriteRenderer) {
        static_cast<SpriteRenderer*>(c)->sprite = sprite;
    } else {
        static_cast<ui::Image*>(c)->sprite = sprite;
    }
}

}  // namespace engine
