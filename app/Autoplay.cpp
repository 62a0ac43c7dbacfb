/*
 * Sets up the bot from an AutoplayRun, then steps the frames here or leaves them to the window.
 * AddAutoPlayer comes first, since the other two functions take the bot it returns and add the
 * callback that saves pictures. The headless one blocks until the run ends; the windowed one only
 * installs callbacks and returns.
 */
#include "app/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/Renderer.h"
#include "engine/window/WindowApp.h"
#include "game/bot/AutoPlayer.h"

namespace {

// A level that takes the bot longer than this (game time) means it is stuck.
constexpr float kLevelLimitSeconds = 600;

// Level 3 and moment "result" give level03-result.png. The name has to fit in 63 characters, so
// moment names must stay short.
std::filesystem::path MomentFile(const AutoplayRun& run, int32_t level, const std::string& moment) {
    char name[64];
    std::snprintf(name, sizeof name, "level%02d-%s.png", level, moment.c_str());
    return std::filesystem::path(run.screenshotDir) / name;
}

}  // namespace

AutoPlayer& AddAutoPlayer(const AutoplayRun& run) {
    engine::Object& object = engine::CreateObject("AutoPlayer");
    engine::Runtime::Get().DontDestroyOnLoad(object);
    auto& bot = object.AddComponent<AutoPlayer>();
    bot.options.levels = run.levels;
    bot.options.watchAds = run.watchAds;
    bot.options.skill = run.skill;
    bot.options.seed = run.seed;
    bot.onLevel = [](const LevelReport& report) {
        std::puts(report.ToJson().c_str());
        // Output to a pipe or file is buffered in blocks; without the flush a reader would get the
        // lines late.
        std::fflush(stdout);
    };
    return bot;
}

int RunAutoplayHeadless(AutoPlayer& bot, const AutoplayRun& run, engine::HeadlessBackend& backend,
                        int maxFrames, engine::FrameTimes& times) {
    // The software renderer draws only the frames of the moments.
    std::unique_ptr<engine::Renderer> renderer;
    if (!run.screenshotDir.empty()) {
        // Holds locals by reference, so it must not be called after this function returns. If no
        // renderer can be made, the picture is skipped and the next moment tries again.
        bot.onMoment = [&](int32_t level, const std::string& moment) {
            if (!renderer) renderer = engine::Renderer::CreateOffscreen(540, 960);
            if (!renderer) return;
            renderer->RenderFrame();
            const auto file = MomentFile(run, level, moment);
            if (auto saved = renderer->CaptureScreenshot(file); !saved)
                std::fprintf(stderr, "parlour: cannot write the screenshot %s: %s\n", file.c_str(),
                             saved.error.c_str());
        };
    }
    // A frame time of 0.5 s gives 1200 frames; the 1201st in a row without a new report ends the
    // run.
    const int limit = static_cast<int>(kLevelLimitSeconds / backend.fixedDeltaTime());
    size_t reported = 0;
    int sinceReport = 0;
    int code = 0;
    for (int frame = 0; !bot.Finished() && (maxFrames < 0 || frame < maxFrames); ++frame) {
        const auto start = std::chrono::steady_clock::now();
        backend.Step();
        times.Add(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (bot.reports().size() != reported) {
            reported = bot.reports().size();
            sinceReport = 0;
        } else if (++sinceReport > limit) {
            std::fprintf(stderr,
                         "parlour: the bot is stuck: level %zu did not finish within %.0f s of game time "
                         "(last step: %s)\n",
                         reported + 1, kLevelLimitSeconds, bot.lastAction().c_str());
            code = 1;
            break;
        }
    }
    bot.onMoment = nullptr;  // the renderer goes with this call
    return code;
}

void AttachAutoplayToWindow(AutoPlayer& bot, const AutoplayRun& run, engine::WindowApp& window) {
    bot.onFinished = [&window] { window.Quit(); };
    if (!run.screenshotDir.empty()) {
        // The run is copied because main's AutoplayRun is gone before the window's frames start;
        // the window is held by reference and must outlive this callback.
        bot.onMoment = [run, &window](int32_t level, const std::string& moment) {
            window.ScreenshotThisFrame(MomentFile(run, level, moment));
        };
    }
}
