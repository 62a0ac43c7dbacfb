#include "engine/anim/AnimationEventReceiver.h"

#include "engine/core/Object.h"

namespace engine {

bool AnimationEventReceiver::SendUpwards(Object& from, const AnimationEvent& evnt) {
    for (Object* object = &from; object; object = object->parent()) {
        const Ref<Object> alive(object);
        bool delivered = false;
        // Index loop: a receiver may add components to its object.
        for (size_t i = 0; i < object->components().size(); ++i) {
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(object->components()[i].get());
            if (!receiver) continue;
            delivered = true;
            receiver->AnimStateReceive(evnt);
            if (!alive) return true;  // the receiver destroyed its own object
        }
        if (delivered) return true;
    }
    return false;
}

}  // namespace engine
