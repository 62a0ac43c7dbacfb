/*
 * Applies device settings when the component wakes, in two parts. The sleep setting and the frame
 * rate are applied on every wake; quality and resolution only on the first, guarded by the static
 * hasRun until ResetStatics clears it. On Android the screen size and memory go through
 * ChooseAndroid, and its answer feeds ApplyQuality and ApplyResolution.
 */
#include "game/library/DeviceManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Display.h"

namespace VeskLibrary {

bool DeviceManager::hasRun = false;

QualityChoice DeviceManager::ChooseAndroid(int w, int h, int m) {
    struct Row {
        bool (*matches)(int w, int h, int m);
        QualityChoice choice;
    };
    // Order matters: the first row that matches wins, so the bounds overlap on purpose.
    static constexpr Row kRows[] = {
        {[](int w, int h, int m) { return w >= 1440 && h >= 2960 && m >= 2500; }, {5, false}},
        {[](int w, int h, int m) { return w >= 1440 && h >= 2560 && m >= 2500; }, {5, true}},
        {[](int w, int h, int m) { return w >= 1080 && h >= 1920 && m >= 2500; }, {5, true}},
        {[](int w, int h, int m) { return w >= 1080 && h >= 1920 && m >= 1500; }, {4, true}},
        {[](int w, int h, int m) { return w <= 1080 && h <= 1920 && m >= 1500; }, {2, false}},
        {[](int w, int h, int m) { return w >= 1080 && h >= 1920 && m <= 1500; }, {2, true}},
        {[](int w, int h, int m) { return w <= 1080 && h <= 1920 && m <= 1500; }, {1, true}},
    };
    // At 1080 x 1920 with exactly 1500 MB the last four rows all match, and the fourth decides:
    // level 4 at half resolution.
    for (const Row& row : kRows)
        if (row.matches(w, h, m)) return row.choice;
    // Reached by shapes between the rows: 1200 x 1800 is too short for the large-screen rows and
    // too wide for the small-screen ones.
    return {5, false};
}

void DeviceManager::ApplyQuality(int level) {
    engine::Display::SetQualityLevel(level);
    engine::Log::Info("Setting Quality Level " + std::to_string(level));
}

void DeviceManager::ApplyResolution(bool half) {
    const int w = engine::Display::width();
    const int h = engine::Display::height();
    // Integer halves round down, so a width of 1125 becomes 562.
    const int rw = half ? w / 2 : w;
    const int rh = half ? h / 2 : h;
    engine::Display::SetResolution(rw, rh);
    engine::Log::Info("Current Resolution is " + std::to_string(rw) + " x " + std::to_string(rh));
    engine::Log::Info("Current Height is " + std::to_string(rh) + " Current Width is " + std::to_string(rw));
}

void DeviceManager::Awake() {
    // Zero counts as unset and becomes 30; on the desktop any authored rate gives way to 60 below.
    if (targetFPS == 0) targetFPS = 30;
    if (screenNeverSleep) engine::Display::SetNeverSleep(true);
    const engine::DeviceKind kind = engine::Display::kind();
    if (kind == engine::DeviceKind::Desktop) targetFPS = 60;
    engine::Display::SetTargetFrameRate(targetFPS);

    if (hasRun) return;
    hasRun = true;
    if (kind == engine::DeviceKind::Android) {
        const int m = engine::Display::memoryMb();
        // The size is read before ApplyResolution changes it, so the table judges the screen as it
        // was at wake-up.
        const QualityChoice choice = ChooseAndroid(engine::Display::width(), engine::Display::height(), m);
        engine::Log::Info("Current System Memory: " + std::to_string(m));
        ApplyQuality(choice.level);
        ApplyResolution(choice.halfResolution);
    } else if (kind == engine::DeviceKind::IPhone) {
        ApplyResolution(defaultIos.halfRes);
        ApplyQuality(defaultIos.quality);
    }
}

}  // namespace VeskLibrary
