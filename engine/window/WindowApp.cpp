#include "engine/window/WindowApp.h"

#include <SDL.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/FramePacing.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/render/ReferenceLayout.h"

namespace engine {
namespace {

constexpr float kMaxDeltaTime = 0.1f;
constexpr const char* kHeadlessHint = "Run with --headless to play without a window.";

using Clock = std::chrono::steady_clock;

KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_KP_0:
            return KeyCode::Alpha0;
        default:
            break;
    }
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Alpha1) + (key - SDLK_KP_1));
    return KeyCode::None;
}

int MapButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

std::unique_ptr<WindowApp> WindowApp::Open(const WindowOptions& options) {
    if (!options.videoDriver.empty()) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    } else if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
               !std::getenv("WAYLAND_DISPLAY")) {
        // Without this check SDL would quietly pick an offscreen driver and show nothing.
        Log::Error(
            std::string("No display: neither DISPLAY nor WAYLAND_DISPLAY is set, so no window can open. ") +
            kHeadlessHint);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("No display: the window system did not start (") + SDL_GetError() + "). " +
                   kHeadlessHint);
        return nullptr;
    }

    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        width = kReferenceWidth;
        height = kReferenceHeight;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h * 9 / 10 < height) {
            height = std::max(240, usable.h * 9 / 10);
            width = height * kReferenceWidth / kReferenceHeight;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Log::Error(std::string("No display: the window could not be created (") + SDL_GetError() + "). " +
                   kHeadlessHint);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kReferenceWidth / 4, kReferenceHeight / 4);

    auto renderer = Renderer::CreateForWindow(window, options.vsync, options.renderer);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<WindowApp> app(new WindowApp());
    app->window_ = window;
    app->renderer_ = std::move(renderer);
    app->fullscreen_ = options.fullscreen;
    app->maxFps_ = options.maxFramesPerSecond;
    // Unpaced runs (benchmarks) draw every frame; a paced one keeps an unchanged picture up.
    app->paced_ = options.vsync || options.maxFramesPerSecond > 0;
    // Frames are recorded first, so what an opaque screen hides is left out; unpaced runs still
    // draw every frame whole, paced ones keep an unchanged picture up.
    app->renderer_->SetDeferredScreen(true);
    app->renderer_->SetPartialRedraw(app->paced_);
    // The driver keeps its own copy of every picture; most are only drawn, never read back.
    app->renderer_->SetReleaseUploadedPixels(true);
    Platform::SetClipboardBackend([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                                  [] {
                                      char* text = SDL_GetClipboardText();
                                      std::string out = text ? text : "";
                                      SDL_free(text);
                                      return out;
                                  });
    return app;
}

WindowApp::~WindowApp() {
    Platform::SetClipboardBackend({}, {});
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowApp::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    renderer_->UpdateLetterbox();
}

Vector2 WindowApp::WindowToReference(float x, float y) const {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &outputW, &outputH);
    // High-density displays: the output has more pixels than the window has coordinates.
    const float sx = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1.0f;
    const Letterbox box = Letterbox::Fit(outputW, outputH, kReferenceWidth, kReferenceHeight);
    return box.ToReference({x * sx, y * sy});
}

int32_t WindowApp::FingerIndex(int64_t fingerId, bool create) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int32_t index = 0;  // the smallest id not in use, as touch screens number fingers
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == index; }))
        ++index;
    fingers_[fingerId] = index;
    return index;
}

void WindowApp::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            lastInput_ = Clock::now();
            break;
        case SDL_WINDOWEVENT:
            redraw_ = true;  // uncovered, resized, shown again: the shown picture may be gone
            break;
        default:
            break;
    }
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            const KeyCode key = MapKey(e.key.keysym.sym);
            if (key == KeyCode::F11 && down) ToggleFullscreen();
            if (key != KeyCode::None) Input::FeedKey(key, down);
            break;
        }
        case SDL_TEXTINPUT:
            lastInput_ = Clock::now();
            Input::FeedText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = MapButton(e.button.button);
            if (button < 0) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            buttonHeld_[button] = down;
            Input::FeedPointerButton(
                button, down,
                WindowToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_MOUSEMOTION:
            Input::FeedPointerMove(
                WindowToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int windowW = 0, windowH = 0;
            SDL_GetWindowSize(window_, &windowW, &windowH);
            const Vector2 p = WindowToReference(e.tfinger.x * static_cast<float>(windowW),
                                                e.tfinger.y * static_cast<float>(windowH));
            const int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
            const int32_t index = FingerIndex(id, e.type == SDL_FINGERDOWN);
            if (index < 0) break;  // motion of a finger that went down before we started
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            Input::FeedTouch(index, phase, p);
            if (e.type == SDL_FINGERUP) fingers_.erase(id);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->UpdateLetterbox();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A release outside the window may never arrive: end held presses so no drag sticks.
                for (int b = 0; b < 3; ++b) {
                    if (!buttonHeld_[b]) continue;
                    buttonHeld_[b] = false;
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    Input::FeedPointerButton(b, false,
                                             WindowToReference(static_cast<float>(x), static_cast<float>(y)));
                }
            }
            break;
        default:
            break;
    }
}

namespace {
// How old the process is, in milliseconds: now (since boot) less its start (since boot, in clock
// ticks, so to within 10 ms). Negative where the system does not say.
double ProcessAgeMilliseconds() {
#if defined(__linux__)
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Field 22 is the start time; count from after the command name, which may hold spaces.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    size_t at = close + 2;
    for (int field = 3; field < 22 && at != std::string::npos; ++field) {
        at = stat.find(' ', at);
        if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos) return -1;
    const double ticks = std::strtod(stat.c_str() + at, nullptr);
    const long hz = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - ticks * 1000.0 / static_cast<double>(hz);
#else
    return -1;
#endif
}
}  // namespace

double WindowApp::pacedFramesPerSecond() const {
    const double seconds = std::chrono::duration<double>(lastStart_ - firstStart_).count();
    return framesRun_ > 1 && seconds > 0 ? static_cast<double>(framesRun_ - 1) / seconds : 0;
}

void WindowApp::TraceLongFrames(bool on) {
    FrameProfile::SetEnabled(on);
}

int WindowApp::Run(int64_t maxFrames) {
    renderer_->Install();
    lastInput_ = Clock::now();  // the opening screens run at full rate until the player has had a look
    int result = 0;
    Clock::time_point previousStart{};
    bool first = true;
    for (int64_t frame = 0; !quit_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
        const Clock::time_point start = Clock::now();
        float dt = 1.0f / 60.0f;
        if (!first)
            dt = std::clamp(std::chrono::duration<float>(start - previousStart).count(), 0.0f, kMaxDeltaTime);
        if (first) firstStart_ = start;
        lastStart_ = start;
        first = false;
        previousStart = start;
        // A device that asks for a lower render resolution gets its frames drawn small and scaled up.
        renderer_->SetRenderScale(Display::width() > 0 ? static_cast<float>(Display::renderWidth()) /
                                                             static_cast<float>(Display::width())
                                                       : 1.0f);

        FrameProfile::BeginFrame();
        {
            FrameProfile::Scope events(ProfilePhase::Events);
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (!eventFilter_ || !eventFilter_(event)) HandleEvent(event);
        }
        Input::BeginFrame();
        {
            FrameProfile::Scope step(ProfilePhase::Step);
            Runtime::Get().Step(dt);
        }
        ++framesRun_;
        if (Platform::QuitRequested()) quit_ = true;
        const bool last = quit_ || (maxFrames >= 0 && frame + 1 == maxFrames);
        if (!ShouldDraw(last)) {
            // Still a frame of the run: its time is all loop CPU, with no drawing to count.
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            frameTimes_.Add(ms);
            TraceIfLong(ms);
            WaitUntil(start + FrameInterval(start));
            continue;
        }
        renderer_->SubmitScreen();
        if (overlay_) overlay_();

        for (const auto& path : framePaths_) {
            if (auto saved = renderer_->CaptureScreenshot(path); !saved)
                Log::Error("Screenshot '" + path.string() + "' was not written: " + saved.error);
        }
        framePaths_.clear();
        if (last && !screenshotPath_.empty()) {
            if (auto saved = renderer_->CaptureScreenshot(screenshotPath_); !saved) {
                Log::Error("Screenshot '" + screenshotPath_.string() + "' was not written: " + saved.error);
                result = 1;
            }
        }
        const Clock::time_point beforePresent = Clock::now();
        {
            FrameProfile::Scope present(ProfilePhase::Present);
            renderer_->Present();  // the renderer runs the frame's queued drawing here
        }
        const Clock::time_point end = Clock::now();
        if (framesRun_ == 1 && frameTimes_.firstFrameMs() < 0) {
            const double age = ProcessAgeMilliseconds();
            if (age >= 0) frameTimes_.SetFirstFrame(age);
        }
        const double wholeMs = std::chrono::duration<double, std::milli>(end - start).count();
        frameTimes_.Add(wholeMs, std::chrono::duration<double, std::milli>(beforePresent - start).count());
        TraceIfLong(wholeMs);
        const RenderStats& drawn = renderer_->lastFrameStats();
        if (drawn.outputPixels > 0)
            frameTimes_.AddFill(drawn.pixelsFilled / static_cast<double>(drawn.outputPixels),
                                drawn.drawCalls);

        // The game's target frame rate replaces the window's limit unless the run is unpaced;
        // below the display's rate it holds with vsync too.
        const int32_t limit = fpsOverride_ > 0                                ? fpsOverride_
                              : maxFps_ > 0 && Display::targetFrameRate() > 0 ? Display::targetFrameRate()
                                                                              : maxFps_;
        if (limit > 0 && (!renderer_->vsync() || limit < 60)) {
            const auto due = start + std::chrono::microseconds(1'000'000 / limit);
            if (Clock::now() < due) std::this_thread::sleep_until(due);
        }
        if (paced_) WaitUntil(start + FrameInterval(start));
    }
    return result;
}

void WindowApp::TraceIfLong(double milliseconds) const {
    if (!FrameProfile::enabled() || milliseconds <= 33.0) return;
    const std::string phases = FrameProfile::DescribeJson();
    std::fprintf(stderr, "{\"long_frame\":%lld,\"ms\":%.2f%s%s}\n", static_cast<long long>(framesRun_),
                 milliseconds, phases.empty() ? "" : ",", phases.c_str());
}

bool WindowApp::ShouldDraw(bool last) {
    const bool overlayBusy = overlayBusy_ && overlayBusy_();
    if (!paced_) {  // every frame drawn whole: the report shows what a whole frame costs
        overlayWasBusy_ = overlayBusy;
        return true;
    }
    // The frame after the overlay closes still has to take it off the picture.
    // A picture asked for is always taken, whatever the pacing below says.
    const bool pictureDue = !framePaths_.empty() || (last && !screenshotPath_.empty());
    const bool overlayWasBusyBefore = overlayWasBusy_;
    const bool draw = renderer_->ScreenChanged() || redraw_ || overlayBusy || overlayWasBusy_ || pictureDue;
    overlayWasBusy_ = overlayBusy;
    // The overlay draws over the picture itself: the changed parts alone would leave it there,
    // and a frame the pacing below holds back still has to take it off.
    if (overlayBusy || overlayWasBusyBefore) renderer_->ForgetShownPicture();
    if (!draw) {
        ++framesSkipped_;
        return false;
    }
    // A moving picture with nobody at the controls (pulsing hints, an idle room) runs at the
    // saver's rate; so does every screen while the battery saver is on.
    const bool held = buttonHeld_[0] || buttonHeld_[1] || buttonHeld_[2] || !fingers_.empty();
    const bool idle = !held && Clock::now() - lastInput_ > std::chrono::seconds(2);
    if ((idle || FramePacing::batterySaver()) && !redraw_ && !pictureDue &&
        Clock::now() < lastDrawn_ +
                           std::chrono::microseconds(1'000'000 / FramePacing::kSaverFramesPerSecond) -
                           std::chrono::milliseconds(2)) {
        ++framesSkipped_;
        return false;
    }
    redraw_ = false;
    lastDrawn_ = Clock::now();
    return true;
}

std::chrono::steady_clock::duration WindowApp::FrameInterval(Clock::time_point) const {
    const int32_t fps = maxFps_ > 0 ? maxFps_ : 60;
    return std::chrono::microseconds(1'000'000 / fps);
}

void WindowApp::WaitUntil(Clock::time_point due) {
    // Input ends the wait at once, so a tap is answered on the next frame.
    for (auto now = Clock::now(); now < due; now = Clock::now()) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
        SDL_Delay(static_cast<Uint32>(std::clamp<int64_t>(ms, 1, 4)));
    }
}

}  // namespace engine
