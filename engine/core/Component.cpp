/*
 * Keeps a behaviour's enabled flag, its enable and disable callbacks and its routines in step with
 * the shared Runtime, which holds the step lists and the routine scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}
const std::string& Component::name() const {
    return object_->name();
}

Behaviour::~Behaviour() {
    Runtime::Get().Forget(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Runtime::Get().StepListsChanged();
    // In these states only the flag changes and no callback runs here.
    if (!awoken_ || destroyed_ || !gameObject().ActiveInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before the callback, so the calls stay paired even if OnEnable itself disables the
        // behaviour: the nested call sees true and runs OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();  // routines keep running: only deactivating the object stops them
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Only the object's state counts here: a disabled behaviour on an active object can still
    // start routines.
    if (destroyed_ || !gameObject().ActiveInHierarchy()) {
        Log::Warning("StartRoutine on '" + name() +
                     "': the object is inactive or destroyed; the routine does not run");
        return {};
    }
    return Runtime::Get().routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    Runtime::Get().routines().Stop(handle);
    handle = {};
}

void Behaviour::StopAllRoutines() {
    Runtime::Get().routines().StopAllOf(this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return Runtime::Get().routines().IsRunning(handle);
}

}  // namespace engine
