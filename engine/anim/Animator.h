#pragma once
// Plays a controller's state machine on its object and the objects below it.
//
// Each frame, in its LateUpdate (so it sees everything Update and the routines did this frame),
// the animator advances every layer by the frame time x `speed` (scaled time, or real time with
// UnscaledTime: UI that must move while a rewarded ad holds the time scale at 0), takes the
// transitions that are due (see AnimatorController.h), fires the events whose times were passed
// (AnimationEventReceiver.h), and writes the pose:
//   - layer 0 sets what its state's clip animates; layers above it either override by their
//     weight (in layer order) or add weight x (pose - the clip's first pose) (LayerBlending);
//     additive offsets go on last, after every override layer, whatever the layer order;
//   - a property that no playing state animates is left alone: code may set it freely. A value
//     that code changes under an additive or part-weight layer becomes the base that layer
//     works from, and the value goes back to that base when the layer's weight falls to 0;
//   - stepped properties (sprite, active) follow a layer only at a weight of 0.5 or more, and
//     additive layers leave them alone.
// A state entered by Play, by a trigger or at start shows its first pose in the frame it is
// entered and moves on from the next frame; a state entered through an exit time starts with the
// time run past the exit, so a chain of clips keeps its timing at any frame rate. An event fires
// once each time the state's time passes it, also when a long frame jumps over it, and once per
// loop of a looping clip; events at time 0 fire in the frame the state is entered. A negative
// speed counts as 0 (clips do not play backwards).
//
// Animators take their turn among the LateUpdates in creation order: a LateUpdate that must
// override an animated value belongs to a behaviour created after the animator.
//
// Deactivating the animator's object (not disabling the component) returns it to its default
// states, parameter values and layer weights, unless keepStateOnDisable. Tracks bind to their
// objects at the first frame after a controller is set; call Rebind after renaming or adding
// animated children.
//
// A steady frame allocates nothing; the first frame after SetController or Rebind does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class RuntimeAnimatorController;

enum class AnimatorUpdateMode : uint8_t {
    Normal,        // Time::deltaTime: stops when the time scale is 0
    UnscaledTime,  // Time::unscaledDeltaTime
};

class Animator : public Behaviour {
  public:
    Animator() = default;
    ~Animator() override;

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;
    // When the component is disabled or its object deactivated, put every animated position,
    // rotation, scale, colour, alpha and sprite back to the value it had when the tracks were
    // bound (active flags stay as they are). A pulsing button stops at its normal size.
    bool restoreOnDisable = false;

    // Starts the default states with default parameters, so give the controller before setting
    // triggers. Setting the controller already playing changes nothing; null stops animating
    // (values stay where they are).
    void SetController(std::shared_ptr<const RuntimeAnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }

    // ---- parameters (a warning names an unknown parameter or a wrong type)
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    [[nodiscard]] bool GetBool(const std::string& name) const;  // triggers too: true while set
    void SetFloat(const std::string& name, float value);
    [[nodiscard]] float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int32_t value);
    [[nodiscard]] int32_t GetInteger(const std::string& name) const;

    // ---- states. Layer -1: the first layer that has a state of that name.
    // Enters the state at once at `normalizedTime` (restarting it when it is the current one).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    // Like Play, fading from the current pose over `seconds` of animator time.
    void CrossFade(const std::string& stateName, float seconds, int layer = -1);
    // Empty without a controller.
    [[nodiscard]] const std::string& GetCurrentStateName(int layer = 0) const;
    [[nodiscard]] bool IsInState(const std::string& stateName, int layer = 0) const;
    [[nodiscard]] bool HasState(const std::string& stateName, int layer = 0) const;
    // Seconds in the current state over its clip's length: 0.5 half way, 2.25 a quarter into the
    // third loop; a non-looping clip keeps counting past 1.
    [[nodiscard]] float GetNormalizedTime(int layer = 0) const;
    [[nodiscard]] float GetCurrentStateLength(int layer = 0) const;  // seconds; 0 for none
    [[nodiscard]] bool IsInTransition(int layer = 0) const;          // a crossfade is under way

    // ---- layers
    [[nodiscard]] int layerCount() const { return static_cast<int>(layers_.size()); }
    [[nodiscard]] int GetLayerIndex(const std::string& layerName) const;  // -1 when absent
    // Clamped to [0, 1]. Layer 0 always counts fully whatever its weight reads.
    void SetLayerWeight(int layer, float weight);
    [[nodiscard]] float GetLayerWeight(int layer) const;

    // ---- driving by hand
    // Advances by `seconds` x speed now, as a frame would (events fire, the pose is written),
    // whether or not the component is enabled: a random start offset, a test. Unlike a frame, a
    // state entered before the call moves on by the whole time at once.
    void Advance(float seconds);
    // Looks up the animated objects and components again (and re-reads their rest values).
    void Rebind();

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    enum class Flow : uint8_t { Continue, Restart, Abort };

    // One animated property of one object, shared by every track that names it.
    struct Binding {
        std::string path;
        TrackProperty property = TrackProperty::LocalPosition;
        Ref<Object> object;
        Ref<Component> component;  // for properties of a component; typed by `target`
        uint8_t target = 0;        // which component type `component` is (see Animator.cpp)
        Vector4 rest{0};           // the value when bound
        Quaternion restRotation{1, 0, 0, 0};
        std::shared_ptr<Sprite> restSprite;
        // Accumulated during one frame's layers. `floor` is the value under the partial layers:
        // the last full-weight write of this frame, else what code left there.
        bool written = false;
        bool additive = false;
        Vector4 value{0};
        Vector4 floor{0};
        Quaternion rotation{1, 0, 0, 0};
        Quaternion floorRotation{1, 0, 0, 0};
        const std::shared_ptr<Sprite>* sprite = nullptr;
        Vector4 offset{0};
        Quaternion offsetRotation{1, 0, 0, 0};
        // What the last frame wrote and the floor under it. While the target still holds that
        // write, the floor is the base the layers start from; once code changes it, code's value is.
        bool hasPrevious = false;
        bool dirty = false;  // the last write differs from its floor: put the floor back when idle
        Vector4 previous{0};
        Vector4 external{0};
        Quaternion previousRotation{1, 0, 0, 0};
        Quaternion externalRotation{1, 0, 0, 0};
    };
    // A clip as resolved through the controller, and the binding of each of its tracks (-1: none).
    struct ClipBinding {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> bindings;
    };
    struct LayerRuntime {
        int state = -1;
        float time = 0;            // seconds in the state
        bool includeStart = true;  // events at exactly `time` still to fire
        bool hold = true;          // entered outside an exit time: show the first pose this frame
        int previousState = -1;    // fading out
        float previousTime = 0;
        float fadeDuration = 0;
        float fadeElapsed = 0;
        float weight = 1;
        uint64_t serial = 0;          // moves on whenever the state is entered from outside
        std::vector<int> stateClips;  // per state: index into clipBindings_, -1 for no clip
    };

    [[nodiscard]] const AnimatorController* Machine() const;
    int ParameterIndex(const std::string& name, const char* operation) const;
    int ResolveStateLayer(const std::string& stateName, int layer, const char* operation) const;
    [[nodiscard]] bool ValidLayer(int layer) const { return layer >= 0 && layer < layerCount(); }
    void ResetToDefaults();
    void ResolveClips();
    void BindTracks();
    bool ResolveTarget(Binding& binding, const AnimationClip& clip);

    // requireActive: stop when a receiver deactivates the animator; holdEntries: a state just
    // entered shows its first pose this time instead of moving on (frames, not Advance).
    void Evaluate(float animatorSeconds, bool requireActive, bool holdEntries);
    Flow StepLayer(int layer, float seconds, bool requireActive, bool holdEntries);
    const AnimatorTransition* ImmediateTransition(int layer) const;
    const AnimatorTransition* ExitCrossing(int layer, float t0, float t1, bool inclusive, float& at) const;
    [[nodiscard]] bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void Enter(LayerRuntime& layer, int state, float time, float fadeSeconds, bool hold);
    Flow FireEvents(int layer, float t0, float t1, bool inclusive, bool requireActive);
    [[nodiscard]] const AnimationClip* StateClip(int layer, int state) const;
    [[nodiscard]] float TimingLength(int layer, int state) const;
    [[nodiscard]] bool StateLoops(int layer, int state) const;
    [[nodiscard]] float StateSpeed(int layer, int state) const;

    void Sample(int layer, int state, float time, float weight, LayerBlending blending);
    void WritePose();
    void WriteRest();
    [[nodiscard]] Vector4 Read(const Binding& b) const;
    [[nodiscard]] Quaternion ReadRotation(const Binding& b) const;
    [[nodiscard]] Vector4 ReadBase(const Binding& b) const;
    [[nodiscard]] Quaternion ReadBaseRotation(const Binding& b) const;
    void Write(Binding& b, const Vector4& value);
    void WriteSprite(Binding& b, const std::shared_ptr<Sprite>& sprite);

    std::shared_ptr<const RuntimeAnimatorController> controller_;
    uint64_t controllerSerial_ = 0;
    uint64_t resolvedVersion_ = 0;
    bool bindingsDirty_ = true;
    std::vector<float> parameters_;
    std::vector<LayerRuntime> layers_;
    std::vector<ClipBinding> clipBindings_;
    std::vector<Binding> bindings_;
};

}  // namespace engine
