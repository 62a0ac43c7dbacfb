/*
 * Keeps one anchor object across scene changes: Start launches a coroutine that checks the shared
 * Instance a frame later, then claims it or destroys its own object.
 */
#include "game/services/MediationAnchor.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

engine::Ref<MediationAnchor> MediationAnchor::Instance;

void MediationAnchor::Start() {
    StartRoutine(Anchor());
}

engine::Routine MediationAnchor::Anchor() {
    co_await engine::NextFrame();
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        co_return;
    }
    Instance = this;
    engine::Runtime::Get().DontDestroyOnLoad(gameObject());
}
