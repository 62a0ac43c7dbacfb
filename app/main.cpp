// Parlour's entry point: reads the command line, sets up the data folder, the stored settings
// and the content, and runs the game headless or in a window.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/render/FontLocator.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/Renderer.h"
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

struct Options {
    bool headless = false;
    std::string dataDir;
    uint64_t seed = 0;
    bool seedGiven = false;
    float fixedDt = engine::HeadlessBackend::kDefaultFrameTime;
    int frames = -1;
    bool verbose = false;
    bool listDesigns = false;
    std::string language = "en";
    std::string screenshot;
    bool reportFrameTimes = false;
    bool unpaced = false;  // window: no vsync and no frame limit
    int windowWidth = 540, windowHeight = 960;
    std::string ads = "pay";
    bool scriptedStroke = false;
    int autoplay = 0;  // levels the bot plays; 0: no bot
    std::string botAds = "none";
    float botSkill = 1;
    std::string botScreenshots;
    std::vector<std::string> contentDirs;  // empty: the built-in content
    std::vector<std::string> switches;     // capture switches, "NAME=on|off"
};

// "540x960": a window's width and height in pixels, no smaller than a quarter of the reference.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return false;
    if (w < 135 || h < 240 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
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
    for (int i = 0; i < frames; ++i) {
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
    engine::OpenSdlAudio();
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
    }
    // Links in rich text are hit-tested with the renderer's own text measures.
    LinkHandlerForTextWithURLClickability::measurer = [&renderer = app->renderer()](const std::string& text,
                                                                                    float size, bool bold) {
        return renderer.MeasureText(text, size, bold);
    };
    const int code = app->Run(options.frames >= 0 ? options.frames : -1);
    LinkHandlerForTextWithURLClickability::measurer = nullptr;
    if (options.reportFrameTimes) std::puts(app->frameTimes().ReportJson().c_str());
    engine::Runtime::Get().Reset();  // before the window and its textures go
    app->SetOverlay({});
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
    Options options;
    CLI::App app{"Parlour: run a tattoo parlour. Draw what the customer wants, earn stars and cash."};
    app.set_version_flag("--version", std::string("parlour ") + PARLOUR_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window, on an offscreen renderer");
    app.add_option("--data-dir", options.dataDir, "Folder for settings.db, saved tattoos and analytics")
        ->type_name("DIR");
    auto* seedOption = app.add_option("--seed", options.seed, "Seed of the shared random generator");
    app.add_option("--fixed-dt", options.fixedDt, "Frame time in seconds for headless runs")
        ->check(CLI::Range(0.0001f, 1.0f))
        ->type_name("SECONDS");
    app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--lang", options.language, "Language of the texts (en, de)")->type_name("CODE");
    app.add_flag("--list-designs", options.listDesigns,
                 "Print the catalogue, one JSON line per design, and exit");
    app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file")
        ->type_name("FILE.png");
    app.add_flag("--report-frame-times", options.reportFrameTimes,
                 "At exit, print {\"frames\":N,\"median_ms\":...,\"p99_ms\":...,\"cpu_median_ms\":...,"
                 "\"cpu_p99_ms\":...} (whole frames, then the loop's CPU before the present)");
    app.add_flag(
        "--unpaced", options.unpaced,
        "Window: run frames back to back, without vsync or the 60 frames/s limit (for measurements)");
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Size of the window in pixels (default 540x960)")
        ->type_name("WIDTHxHEIGHT")
        ->check([](const std::string& text) -> std::string {
            int w = 0, h = 0;
            return ParseWindowSize(text, w, h) ? "" : "expected WIDTHxHEIGHT, from 135x240 to 16384x16384";
        });
    app.add_option("--ads", options.ads, "How the simulated rewarded ads behave")
        ->check(CLI::IsMember({"pay", "fail", "close"}));
    app.add_flag("--scripted-stroke", options.scriptedStroke,
                 "Open the drawing screen of a design and drag a scripted stroke for the whole run "
                 "(for frame-time measurements; nothing is stored)");
    app.add_option(
           "--autoplay", options.autoplay,
           "A bot plays N levels through real pointer input, prints one JSON line per level and exits")
        ->check(CLI::PositiveNumber)
        ->type_name("N");
    app.add_option("--bot-ads", options.botAds,
                   "The bot watches every rewarded ad offered (all) or none (default)")
        ->check(CLI::IsMember({"all", "none"}));
    app.add_option("--bot-skill", options.botSkill,
                   "How exactly the bot traces, 0..1 (default 1: as well as it can)")
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--bot-screenshots", options.botScreenshots,
                   "With --autoplay: save the screen at each level's moments (seated, drawing, result, "
                   "leaving; skins "
                   "and settings when it visits them) here")
        ->type_name("DIR");
    app.add_option("--content-dir", options.contentDirs,
                   "Read the content from DIR instead of the built-in folders; give it more than once "
                   "to search several folders in order")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--switch", options.switches,
                   "Set a capture switch for the run: unlockLevels, forceCharacter, invisibleOutline, "
                   "infiniteMoney, hideVfx =on|off, characterIndex=N (repeatable; in the window the "
                   "debug panel sets them too)")
        ->type_name("NAME=on|off")
        ->check([](const std::string& assignment) {
            std::string error;
            return CaptureSwitches::Apply(assignment, error) ? std::string() : error;
        });
    app.add_flag("--verbose", options.verbose, "Echo every log line to stderr, not only warnings and errors");
    CLI11_PARSE(app, argc, argv);
    options.seedGiven = seedOption->count() > 0;
    if (!windowSize.empty()) ParseWindowSize(windowSize, options.windowWidth, options.windowHeight);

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
