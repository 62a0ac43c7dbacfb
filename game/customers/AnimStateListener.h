#pragma once
// Sits on the animated part of a customer model, where the customer's clips deliver their events,
// and passes each event up the hierarchy to the first ancestor that receives animation events:
// the customer flow above the model parent.
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

class AnimStateListener : public engine::Component, public engine::AnimationEventReceiver {
  public:
    // Called by the clips' events (through the animator). Nothing happens when no ancestor
    // receives events: a model shown on its own (a preview) has no flow above it.
    void AnimState(const engine::AnimationEvent& evnt);

    void AnimStateReceive(const engine::AnimationEvent& evnt) override { AnimState(evnt); }
};
