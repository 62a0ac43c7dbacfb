#pragma once
// Components live on objects. A Behaviour is a component with a life cycle that the frame
// loop drives: Awake (once, when its object is first active), OnEnable, Start (once, before its
// first Update), Update, LateUpdate, OnDisable, OnDestroy. It owns the routines it starts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {

class Object;
class Behaviour;

class Component : public Trackable {
  public:
    ~Component() override = default;

    [[nodiscard]] Object& gameObject() const { return *object_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& name() const;

    // What kind of component this is, set by the constructors of the kinds the engine's loops
    // tell apart every frame: a flag test there instead of a dynamic_cast.
    enum Kind : uint8_t { kBehaviourKind = 1, kUiBehaviourKind = 2, kRectTransformKind = 4 };
    [[nodiscard]] bool Is(Kind kind) const { return (kinds_ & kind) != 0; }
    // This component as a Behaviour, or null.
    [[nodiscard]] inline Behaviour* AsBehaviour();
    [[nodiscard]] inline const Behaviour* AsBehaviour() const;

  protected:
    Component() = default;
    void AddKind(Kind kind) { kinds_ = static_cast<uint8_t>(kinds_ | kind); }

  private:
    friend class Object;
    friend class Runtime;
    Object* object_ = nullptr;
    uint8_t kinds_ = 0;
};

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the state in which Update runs.
    [[nodiscard]] bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);  // clears the handle
    void StopAllRoutines();
    [[nodiscard]] bool IsRoutineRunning(RoutineHandle handle) const;

    [[nodiscard]] bool awoken() const { return awoken_; }
    [[nodiscard]] bool started() const { return started_; }

  protected:
    Behaviour() { AddKind(kBehaviourKind); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults tell the frame loop that this kind does not use the step, so it stops
    // visiting it. An override must therefore not call them.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Runtime;
    friend class Object;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool updates_ = true;      // cleared by the default Update: nothing to call each frame
    bool lateUpdates_ = true;  // the same for LateUpdate
    uint64_t order_ = 0;       // creation order, from 1
    // Where this behaviour sits in the runtime's lists (checked against the list's entry).
    size_t slot_ = 0;
    size_t updateSlot_ = 0;
    size_t lateSlot_ = 0;
};

inline Behaviour* Component::AsBehaviour() {
    return Is(kBehaviourKind) ? static_cast<Behaviour*>(this) : nullptr;
}
inline const Behaviour* Component::AsBehaviour() const {
    return Is(kBehaviourKind) ? static_cast<const Behaviour*>(this) : nullptr;
}

}  // namespace engine
