#pragma once
// Receives the events of animation clips.
//
// Delivery: when a playing state's time passes an event, the animator looks for receivers on its
// own object first, then on each ancestor in turn; the first object that has at least one
// component implementing this interface gets the event, on every such component of it (in
// component order, enabled or not), and the search stops there. An event that finds no receiver
// is dropped without a word: a clip may carry events for an owner that is not always present.
//
// A component that only forwards (it sits on the animated part and the real owner is further up)
// calls SendUpwards from its parent object.
#include "engine/anim/AnimationClip.h"

namespace engine {

class Object;

class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual void AnimStateReceive(const AnimationEvent& evnt) = 0;

    // Delivers `evnt` to the receivers of the first object at or above `from` that has any (see
    // above). True when some receiver got it. A receiver may destroy objects, even `from`.
    static bool SendUpwards(Object& from, const AnimationEvent& evnt);
};

}  // namespace engine
