#pragma once
// The screen the game runs on and what the game asks of it: a target frame rate, a quality
// level, a render resolution, keeping the screen awake, and the safe area that notches and
// rounded corners leave. The window backend describes the device and reads the requests back
// each frame (requestCount() changes whenever one does); headless runs and tests just read
// them. Reset() puts everything back to a 540 x 960 desktop with no requests.
#include <cstdint>

namespace engine {

enum class DeviceKind : uint8_t { Desktop, Android, IPhone };

// What a quality level means on this renderer.
struct QualitySettings {
    int level = 5;
    int particleBudget = 512;  // live particles across all systems
    bool shadowBlobs = true;   // soft shadows under customers and furniture
};

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class Display {
  public:
    // The device, as the backend (or --device) describes it.
    static void Describe(DeviceKind kind, int width, int height, int memoryMb);
    [[nodiscard]] static DeviceKind kind();
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    [[nodiscard]] static int memoryMb();

    // Frames a second the window loop aims for; 0 or less leaves the loop's own pacing.
    static void SetTargetFrameRate(int fps);
    [[nodiscard]] static int targetFrameRate();

    // Levels 0 (lowest) to 5; others are clamped into that range.
    static void SetQualityLevel(int level);
    [[nodiscard]] static const QualitySettings& quality();

    // The size frames are rendered at before being scaled to the screen. Sizes below one
    // pixel are refused (the request is ignored).
    static void SetResolution(int width, int height);
    [[nodiscard]] static int renderWidth();
    [[nodiscard]] static int renderHeight();

    static void SetNeverSleep(bool neverSleep);
    [[nodiscard]] static bool neverSleep();

    // The part of the screen that nothing covers, in screen pixels (y down). Clipped to the
    // screen; the whole screen when nothing was set.
    static void SetSafeArea(ScreenRect area);
    [[nodiscard]] static ScreenRect safeArea();

    // Bumped by every request above, so a backend can apply them only when they change.
    [[nodiscard]] static uint32_t requestCount();

    static void Reset();

    // The settings a level stands for.
    [[nodiscard]] static QualitySettings QualityFor(int level);
};

}  // namespace engine
