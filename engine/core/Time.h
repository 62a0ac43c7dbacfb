#pragma once
// Frame time. The backend advances it once per frame; game code only reads it
// (and sets timeScale). Totals are kept in double so long runs do not drift.
#include <cstdint>

namespace engine {

class Time {
  public:
    static float deltaTime;          // scaled seconds of this frame
    static float unscaledDeltaTime;  // real seconds of this frame
    static float timeScale;          // 1 = normal, 0 = paused (rewarded ads)
    static double time;              // scaled seconds since start
    static double unscaledTime;      // real seconds since start, counted in frames
    static double realtimeSinceStartup;
    static int32_t frameCount;

    // Called by the frame loop at the start of each frame with the frame's real duration.
    static void BeginFrame(float unscaledSeconds);
    static void Reset();
};

}  // namespace engine
