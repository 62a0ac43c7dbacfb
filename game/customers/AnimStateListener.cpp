#include "game/customers/AnimStateListener.h"

#include "engine/core/Object.h"

void AnimStateListener::AnimState(const engine::AnimationEvent& evnt) {
    // From the parent: this object is itself a receiver and would take the event back.
    if (engine::Object* parent = gameObject().parent())
        engine::AnimationEventReceiver::SendUpwards(*parent, evnt);
}
