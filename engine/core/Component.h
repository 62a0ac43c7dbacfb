#pragma once
// Components live on objects. A Behaviour is a component with a life cycle that the frame
// loop drives: Awake (once, when its object is first active), OnEnable, Start (once, before its
// first Update), Update, LateUpdate, OnDisable, OnDestroy. It owns the routines it starts.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {

class Object;

class Component : public Trackable {
  public:
    ~Component() override = default;

    [[nodiscard]] Object& gameObject() const { return *object_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& name() const;

  protected:
    Component() = default;

  private:
    friend class Object;
    friend class Runtime;
    Object* object_ = nullptr;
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
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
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
};

}  // namespace engine
