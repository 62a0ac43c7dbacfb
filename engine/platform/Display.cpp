/*
 * Stores the device description and the game's display requests in one static record that the
 * getters read back. Setters also raise a shared counter, which a reader compares with the value
 * it last saw to notice a change. Sizes and levels are checked on entry, while the safe area is
 * kept as given and clipped when read.
 */
#include "engine/platform/Display.h"

#include <algorithm>

namespace engine {

namespace {

struct State {
    DeviceKind kind = DeviceKind::Desktop;
    int width = 540;
    int height = 960;
    int memoryMb = 4096;
    int targetFrameRate = 0;
    QualitySettings quality;
    int renderWidth = 540;
    int renderHeight = 960;
    bool neverSleep = false;
    bool hasSafeArea = false;
    ScreenRect safeArea;
    uint32_t requests = 0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

QualitySettings Display::QualityFor(int level) {
    // Particles halve per level below the top; the blobs are the first thing a low level drops
    // after particles, as they are a full-screen blended pass on the software renderer.
    static constexpr int kBudget[] = {32, 64, 128, 256, 384, 512};
    // Keeps the index inside the six-entry table. Level 3 gives 256 particles with blobs, level 1
    // gives 64 without, and level 9 is treated as 5.
    const int l = std::clamp(level, 0, 5);
    return {l, kBudget[l], l >= 2};
}

void Display::Describe(DeviceKind kind, int width, int height, int memoryMb) {
    State& s = S();
    s.kind = kind;
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.memoryMb = std::max(0, memoryMb);
    // A new description drops an earlier SetResolution: rendering starts again at the full screen
    // size.
    s.renderWidth = s.width;
    s.renderHeight = s.height;
    ++s.requests;
}

DeviceKind Display::kind() {
    return S().kind;
}
int Display::width() {
    return S().width;
}
int Display::height() {
    return S().height;
}
int Display::memoryMb() {
    return S().memoryMb;
}

void Display::SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
    ++S().requests;
}
int Display::targetFrameRate() {
    return S().targetFrameRate;
}

void Display::SetQualityLevel(int level) {
    S().quality = QualityFor(level);
    ++S().requests;
}
const QualitySettings& Display::quality() {
    return S().quality;
}

void Display::SetResolution(int width, int height) {
    if (width < 1 || height < 1) return;
    S().renderWidth = width;
    S().renderHeight = height;
    ++S().requests;
}
int Display::renderWidth() {
    return S().renderWidth;
}
int Display::renderHeight() {
    return S().renderHeight;
}

void Display::SetNeverSleep(bool neverSleep) {
    S().neverSleep = neverSleep;
    ++S().requests;
}
bool Display::neverSleep() {
    return S().neverSleep;
}

void Display::SetSafeArea(ScreenRect area) {
    S().hasSafeArea = true;
    S().safeArea = area;
    ++S().requests;
}

ScreenRect Display::safeArea() {
    const State& s = S();
    if (!s.hasSafeArea) return {0, 0, s.width, s.height};
    const int x0 = std::clamp(s.safeArea.x, 0, s.width);
    const int y0 = std::clamp(s.safeArea.y, 0, s.height);
    // The far edge comes from the unclipped origin, so cutting the near side does not shift it. On
    // a 540-wide screen, x -10 with width 600 ends at 590, clipped to 540. The lower bound x0
    // keeps the width from going negative.
    const int x1 = std::clamp(s.safeArea.x + std::max(0, s.safeArea.width), x0, s.width);
    const int y1 = std::clamp(s.safeArea.y + std::max(0, s.safeArea.height), y0, s.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

uint32_t Display::requestCount() {
    return S().requests;
}

void Display::Reset() {
    S() = State{};
}

}  // namespace engine
