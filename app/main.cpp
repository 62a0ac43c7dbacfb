// Parlour's entry point: reads the command line, sets up the data folder, the stored settings
// and the content, and runs the game headless or in a window.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/render/FontLocator.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/Renderer.h"
#include "engine/resources/DecodeCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/ImGuiLayer.h"
#include "engine/window/WindowApp.h"
#include "game/catalogue/TattooConfig.h"
#include "game/core/CaptureSwitches.h"
#include "game/core/DebugPanel.h"
#include "game/core/ResettableStatics.h"
#include "game/core/SettingsKeys.h"
#include "game/library/DynamicResourcesItem.h"
#include "game/scenes/ContentCheck.h"
#include "game/scenes/ContentLoader.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ScriptedStroke.h"
#include "game/sdk/AdMediationSdk.h"
#include "game/services/LinkHandlerForTextWithURLClickability.h"

namespace {

// About 96 pictures of 512 x 512 (six book pages); measured against 50 levels of
// play, larger budgets save little more.
constexpr size_t kHeadlessDecodeCacheBytes = size_t{96} << 20;

// The languages with a strings file under the resource roots.
std::vector<std::string> Languages() {
    std::vector<std::string> codes;
    for (const auto& root : engine::Resources::DefaultRoots()) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(root / "strings", error))
            if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

void AddScriptedStroke() {
    engine::Object& script = engine::CreateObject("ScriptedStroke");
    script.AddComponent<ScriptedStroke>();
}

// The software renderer draws the last frame once: drawing every frame would cost more than the
// game itself and the picture is the same.
bool WriteScreenshot(const std::string& file) {
    auto renderer = engine::Renderer::CreateOffscreen(540, 960);
    if (!renderer) return false;
    renderer->RenderFrame();
    if (auto saved = renderer->CaptureScreenshot(file); !saved) {
        std::fprintf(stderr, "parlour: cannot write the screenshot %s: %s\n", file.c_str(),
                     saved.error.c_str());
        return false;
    }
    return true;
}

AutoplayRun AutoplayOf(const Options& options, uint64_t seed) {
    return {options.autoplay, options.botAds == "all", options.botSkill, seed, options.botScreenshots};
}

int RunHeadless(const Options& options, uint64_t seed) {
    // Headless play (the bot, benchmarks) goes through many levels quickly: the same customers'
    // pictures and book pages come back level after level, so recent decodes are kept.
    engine::DecodeCache::SetBudget(kHeadlessDecodeCacheBytes);
    engine::SceneManager::LoadScene("Game");
    if (options.scriptedStroke) AddScriptedStroke();
    engine::HeadlessBackend backend(options.fixedDt);
    if (options.autoplay > 0) {
        const AutoplayRun run = AutoplayOf(options, seed);
        AutoPlayer& bot = AddAutoPlayer(run);
        engine::FrameTimes times;
        int code = RunAutoplayHeadless(bot, run, backend, options.frames, times);
        if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot)) code = 1;
        if (options.reportFrameTimes) std::puts(times.ReportJson().c_str());
        return code;
    }
    // Without --frames a headless run would never end: ten seconds of play is the default.
    const int frames =
        options.frames >= 0 ? options.frames : static_cast<int>(10.0f / backend.fixedDeltaTime());
    engine::FrameTimes times;
    for (int i = 0; i < frames && !engine::Platform::QuitRequested(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        backend.Step();
        times.Add(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    int code = 0;
    if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot)) code = 1;
    if (options.reportFrameTimes) std::puts(times.ReportJson().c_str());
    return code;
}

int RunWindow(const Options& options, uint64_t seed) {
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    if (options.unpaced) {
        window.vsync = false;
        window.maxFramesPerSecond = 0;
    }
    // The first scene's pictures decode on the resource workers while the window and its renderer open.
    engine::SceneManager::Prefetch(options.scriptedStroke ? "Game" : "Splash");
    auto app = engine::WindowApp::Open(window);
    if (!app) return 2;  // it said why, and suggested --headless
    // The device the game adapts to: a simulated phone, or this desktop at the window's size.
    if (options.deviceWidth > 0) {
        engine::Display::Describe(engine::DeviceKind::Android, options.deviceWidth, options.deviceHeight,
                                  options.deviceMemoryMb);
    } else {
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(app->renderer().sdlRenderer(), &outW, &outH);
        engine::Display::Describe(engine::DeviceKind::Desktop, outW, outH, SDL_GetSystemRAM());
    }
    if (options.safeAreaGiven)
        engine::Display::SetSafeArea({options.safeLeft, options.safeTop,
                                      engine::Display::width() - options.safeLeft - options.safeRight,
                                      engine::Display::height() - options.safeTop - options.safeBottom});
    if (options.fps > 0) app->SetFrameRateOverride(options.fps);
    if (options.traceLongFrames) app->TraceLongFrames(true);
    engine::OpenSdlAudio();
    // The music is made and converted for the device on a thread of its own while the splash shows.
    engine::PrepareSdlAudio(
        [] { return std::shared_ptr<const engine::AudioClip>(engine::MusicSynth::BackgroundLoop()); });
    // The game scene builds in one step; spread its load over half a second so the splash's bar
    // rises instead of jumping.
    engine::SceneManager::SetLoadFrames(30);
    if (options.scriptedStroke) {
        engine::SceneManager::LoadScene("Game");  // straight to the drawing: no splash to wait for
        AddScriptedStroke();
    } else {
        engine::SceneManager::LoadScene("Splash");
    }
    if (!options.screenshot.empty()) app->ScreenshotAtEnd(options.screenshot);
    if (options.autoplay > 0) {
        const AutoplayRun run = AutoplayOf(options, seed);
        AttachAutoplayToWindow(AddAutoPlayer(run), run, *app);
    }
    // The debug panel, over the game while it is open.
    const auto fonts = engine::FindDefaultFonts();
    auto imgui = engine::ImGuiLayer::Create(app->sdlWindow(), app->renderer().sdlRenderer(),
                                            fonts ? fonts.value->regular : std::string(), 17);
    if (imgui) {
        app->SetEventFilter([&layer = *imgui](const SDL_Event& event) { return layer.HandleEvent(event); });
        app->SetOverlay([&layer = *imgui] {
            DebugPanel* panel = DebugPanel::Instance.get();
            if (panel && panel->IsOpen())
                layer.Frame([panel] { panel->DrawImGui(); });
            else
                layer.Idle();
        });
        app->SetOverlayBusy([] {
            DebugPanel* panel = DebugPanel::Instance.get();
            return panel && panel->IsOpen();
        });
    }
    // Links in rich text are hit-tested with the renderer's own text measures.
    LinkHandlerForTextWithURLClickability::measurer = [&renderer = app->renderer()](const std::string& text,
                                                                                    float size, bool bold) {
        return renderer.MeasureText(text, size, bold);
    };
    const int code = app->Run(options.frames >= 0 ? options.frames : -1);
    LinkHandlerForTextWithURLClickability::measurer = nullptr;
    if (options.reportFrameTimes) {
        std::puts(app->frameTimes().ReportJson().c_str());
        // The report's frame times leave out the pacing sleep; this is the rate actually held.
        if (options.fps > 0)
            std::printf("{\"target_fps\":%d,\"paced_fps\":%.2f}\n", options.fps, app->pacedFramesPerSecond());
    }
    engine::Runtime::Get().Reset();  // before the window and its textures go
    app->SetOverlay({});
    app->SetOverlayBusy({});
    app->SetEventFilter({});
    imgui.reset();
    app.reset();
    engine::AudioDevice::Install(nullptr);
    return code;
}

// The catalogue's inventory: one JSON line per design with the absolute paths of its pictures.
int ListDesigns() {
    auto catalogue = content::LoadCatalogue();
    if (!catalogue) {
        std::fprintf(stderr, "parlour: the tattoo catalogue could not be loaded (see the lines above)\n");
        return 1;
    }
    static constexpr std::string_view kPng[] = {".png"};
    auto absolute = [](const DynamicSprite& sprite) {
        const auto resourcePath = VeskLibrary::DynamicResourcesItem::ResourcePath(sprite.path);
        const auto file = resourcePath ? engine::Resources::Locate(*resourcePath, kPng) : std::nullopt;
        return file ? std::filesystem::absolute(*file).string() : std::string();
    };
    auto print = [&](const char* kind, const std::vector<std::shared_ptr<TattooGroupConfig>>& groups) {
        for (size_t g = 0; g < groups.size(); ++g) {
            const auto& designs = groups[g]->tattoos;
            for (size_t i = 0; i < designs.size(); ++i) {
                const auto& config = designs[i]->dataConfig;
                nlohmann::ordered_json line{{"kind", kind},
                                            {"group", g},
                                            {"index", i},
                                            {"name", config->name},
                                            {"motif", config->motif},
                                            {"theme", config->theme},
                                            {"difficulty", config->difficulty},
                                            {"tattoo", absolute(config->tattooData.tattoo)},
                                            {"outline", absolute(config->tattooData.outline)},
                                            {"mask", absolute(config->tattooData.mask)}};
                std::puts(line.dump().c_str());
            }
        }
    };
    print("regular", catalogue->tattoos);
    print("season", catalogue->seasonTattoos);
    if (catalogue->vipTattoos) print("vip", {catalogue->vipTattoos});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures come and go by the megabyte. glibc raises its mmap threshold after the first large
    // free, and from then on such blocks come from the heap, where freed ones stay in the process:
    // a fixed threshold gives every large block back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), Languages());
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    const Options& options = parsed.options;

    engine::Log::SetEchoInfo(options.verbose);
    if (!options.botScreenshots.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.botScreenshots, error);
        if (error) {
            std::fprintf(stderr, "parlour: cannot make the folder %s: %s\n", options.botScreenshots.c_str(),
                         error.message().c_str());
            return 2;
        }
    }
    if (!options.dataDir.empty()) {
        if (!engine::Platform::SetPersistentDataPath(options.dataDir)) return 2;
    }
    const std::string dataDir = engine::Platform::PersistentDataPath();
    if (options.scriptedStroke) {
        // A measurement run must not touch the player's progress: its settings live in memory,
        // past the tutorial levels so the tools are free.
        engine::Settings::OpenInMemory();
        engine::Settings::SetInt(SettingsKeys::LvlDone, 2);
    } else {
        // One copy of the game per data folder: a second one would undo the first one's levels.
        std::string lockWhy;
        switch (engine::DataFolderLock::Acquire(dataDir, lockWhy)) {
            case engine::DataFolderLock::Outcome::Taken:
                std::fprintf(stderr, "parlour: %s; close it first, or give this one another --data-dir\n",
                             lockWhy.c_str());
                return 3;
            case engine::DataFolderLock::Outcome::NoLock:
                engine::Log::Warning("Data folder: " + lockWhy + "; going on without the one-copy lock");
                break;
            case engine::DataFolderLock::Outcome::Held:
                break;
        }
        engine::Settings::Open(dataDir);
    }

    const uint64_t seed = options.seedGiven ? options.seed : static_cast<uint64_t>(std::random_device{}());
    engine::ResetEngine(seed);
    // Checked while the command line was read; applied to the run here.
    for (const std::string& assignment : options.switches) {
        std::string error;
        (void)CaptureSwitches::Apply(assignment, error);
    }
    if (options.contentDirs.empty()) {
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    } else {
        engine::Resources::SetRoots({options.contentDirs.begin(), options.contentDirs.end()});
    }
    content::SetLanguage(options.language);
    content::LoadStrings(options.language);
    RegisterGameScenes();
    AdMediationSdk::SetOutcome(options.ads == "fail"    ? AdMediationSdk::AdOutcome::Fail
                               : options.ads == "close" ? AdMediationSdk::AdOutcome::Close
                                                        : AdMediationSdk::AdOutcome::Pay);

    if (options.listDesigns) {
        const int code = ListDesigns();
        engine::Settings::Close();
        return code;
    }

    // Without these there is no game to play: say so and stop rather than open an empty parlour.
    if (const auto missing = content::CheckEssentialContent(); !missing.empty()) {
        for (const std::string& what : missing)
            std::fprintf(stderr, "parlour: cannot start: %s (the lines above say why)\n", what.c_str());
        ResetGameStatics();
        engine::Settings::Close();
        return 3;
    }

    const int exitCode = options.headless ? RunHeadless(options, seed) : RunWindow(options, seed);

    engine::Runtime::Get().Reset();
    ResetGameStatics();
    engine::Settings::Close();
    return exitCode;
}
