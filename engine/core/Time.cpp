/*
 * Holds the global frame clock, advanced by BeginFrame and zeroed by Reset.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::timeScale = 1;
double Time::time = 0;
double Time::unscaledTime = 0;
double Time::realtimeSinceStartup = 0;
int32_t Time::frameCount = 0;

void Time::BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime = unscaledSeconds;
    // A negative timeScale counts as 0, so scaled time cannot run backwards. At 0.5, a 0.02 s
    // frame adds 0.01 s.
    deltaTime = unscaledSeconds * (timeScale < 0 ? 0 : timeScale);
    time += deltaTime;
    unscaledTime += unscaledSeconds;
    realtimeSinceStartup += unscaledSeconds;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = realtimeSinceStartup = 0;
    frameCount = 0;
}

}  // namespace engine
