#pragma once
// The engine's own per-frame systems (resource and scene loads) and the reset that tests and
// the app use to start from a clean process state.
namespace engine {

// Registers the engine systems with the runtime. Call after every Runtime::Reset.
void InstallEngineSystems();

// Runtime, time, input, scenes, resources and the shared random generator back to a fresh
// start, then the engine systems installed again. Settings and Platform are left alone.
void ResetEngine(unsigned long long seed = 0);

}  // namespace engine
