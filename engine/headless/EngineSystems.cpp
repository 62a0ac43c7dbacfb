/*
 * Ties resource and scene loading to the frame loop and puts the engine's static modules back to
 * their starting state.
 */
#include "engine/headless/EngineSystems.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void InstallEngineSystems() {
    Runtime::Get().AddSystem(FramePhase::Early, [] { Resources::Update(); });
    SceneManager::Install();
}

void ResetEngine(unsigned long long seed) {
    Runtime::Get().Reset();
    SceneManager::Reset();
    Resources::Reset();
    Input::Reset();
    Time::Reset();
    Random::InitState(seed);
    Display::Reset();
    // Last, because the runtime reset above calls for a new registration, made here on modules
    // already reset.
    InstallEngineSystems();
}

}  // namespace engine
