#pragma once
// The game in a desktop window: opens the window and its renderer, turns SDL events into
// engine input, and runs the frame loop.
//
// The window shows the portrait reference layout (540 x 960) scaled to fit and letterboxed, at
// any window size. F11 toggles full screen. Escape (and a device's back key) arrives as
// KeyCode::Escape. The mouse is the primary pointer (left, right, middle = buttons 0, 1, 2);
// touch-screen fingers arrive as touches (and the first finger also as the pointer, through
// SDL's usual touch-to-mouse events). Positions are reference-layout pixels, origin bottom-left.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Parlour";
    int32_t width = 0, height = 0;  // 0: the reference layout fitted into 90 % of the screen's height
    bool fullscreen = false;
    bool vsync = true;
    // Empty: SDL's choice on the user's display (DISPLAY or WAYLAND_DISPLAY must be set).
    // Otherwise the video driver to use, e.g. "offscreen" or "dummy" (set explicitly, since
    // SDL would otherwise pick one silently).
    std::string videoDriver;
    // Without vsync, the loop sleeps so as not to run faster than this (0: no limit).
    int32_t maxFramesPerSecond = 60;
    RendererOptions renderer;
};

class WindowApp {
  public:
    // Opens the window. Without a display, or when SDL cannot open one, it logs one line that
    // says so and suggests --headless, and returns null; it never aborts.
    [[nodiscard]] static std::unique_ptr<WindowApp> Open(const WindowOptions& options = {});
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Runs frames until the window is closed, Quit() is called, or maxFrames frames have run
    // (negative: no limit). Each frame: events -> Input::BeginFrame -> Runtime::Step(dt)
    // (measured, at most 0.1 s; the renderer draws in the step's render phase) -> present.
    // Returns 0, or 1 when the screenshot asked for could not be written.
    int Run(int64_t maxFrames = -1);
    void Quit() { quit_ = true; }
    [[nodiscard]] bool quitRequested() const { return quit_; }
    // Writes the last frame of Run to a PNG, read back before it is presented.
    void ScreenshotAtEnd(std::filesystem::path path) { screenshotPath_ = std::move(path); }
    // Writes the frame being run (or the next one, between frames) to a PNG, read back before it
    // is presented. A failure is one error line.
    void ScreenshotThisFrame(std::filesystem::path path) { framePaths_.push_back(std::move(path)); }

    // Frames a second to aim for whatever Display asks (0: Display::targetFrameRate(), or the
    // window's own limit when Display asks nothing).
    void SetFrameRateOverride(int32_t fps) { fpsOverride_ = fps; }
    // Frames a second over the run, counted from frame start to frame start (pacing included).
    [[nodiscard]] double pacedFramesPerSecond() const;
    // Prints a JSON line to stderr for each frame over 33 ms: its number, its time and where the
    // time went on the main thread (FrameProfile's phases).
    void TraceLongFrames(bool on);

    void ToggleFullscreen();
    [[nodiscard]] bool fullscreen() const { return fullscreen_; }

    [[nodiscard]] Renderer& renderer() { return *renderer_; }
    // Times of every frame of Run: the whole frame (events, step, drawing and the present, in
    // which the renderer does most of its work; not the pacing sleep) and the CPU part before
    // the present.
    [[nodiscard]] const FrameTimes& frameTimes() const { return frameTimes_; }
    [[nodiscard]] int64_t framesRun() const { return framesRun_; }
    [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }

    // One SDL event into engine input (Run calls it for every polled event).
    void HandleEvent(const SDL_Event& event);
    // Sees each polled event before the game; returning true keeps it from the game (a debug
    // window under the pointer). Null: none.
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { eventFilter_ = std::move(filter); }
    // Draws over each frame once the step has rendered it, before screenshots and the present.
    void SetOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
    // Whether the overlay draws this frame (it is then redrawn with the game every frame). Null: never.
    void SetOverlayBusy(std::function<bool()> busy) { overlayBusy_ = std::move(busy); }
    // Frames that stepped the game but left the shown picture up: nothing on screen changed, or
    // an idle or battery-saving screen was not due yet.
    [[nodiscard]] int64_t framesSkipped() const { return framesSkipped_; }
    // Window coordinates (SDL's, y down) to reference-layout pixels (y up).
    [[nodiscard]] Vector2 WindowToReference(float x, float y) const;

  private:
    WindowApp() = default;
    int32_t FingerIndex(int64_t fingerId, bool create);
    using Clock = std::chrono::steady_clock;
    // Whether this frame is drawn and presented; counts it as skipped when not.
    bool ShouldDraw(bool last);
    void TraceIfLong(double milliseconds) const;
    [[nodiscard]] Clock::duration FrameInterval(Clock::time_point start) const;
    // Sleeps until `due` or the next input event, whichever comes first.
    void WaitUntil(Clock::time_point due);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool quit_ = false;
    bool fullscreen_ = false;
    int32_t maxFps_ = 60;
    int32_t fpsOverride_ = 0;
    std::chrono::steady_clock::time_point firstStart_{}, lastStart_{};
    bool buttonHeld_[3] = {false, false, false};
    std::unordered_map<int64_t, int32_t> fingers_;  // SDL finger id -> small touch id
    FrameTimes frameTimes_;
    int64_t framesRun_ = 0;
    std::filesystem::path screenshotPath_;
    std::vector<std::filesystem::path> framePaths_;
    std::function<bool(const SDL_Event&)> eventFilter_;
    std::function<void()> overlay_;
    std::function<bool()> overlayBusy_;
    bool overlayWasBusy_ = false;
    bool redraw_ = false;
    Clock::time_point lastInput_{};
    Clock::time_point lastDrawn_{};
    int64_t framesSkipped_ = 0;
    bool paced_ = true;  // vsync or a frame-rate limit: unchanged frames are skipped
};

}  // namespace engine
