// Parlour's entry point: reads the command line, sets up the data folder, the stored settings
// and the content, and runs the game headless or in a window.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/headless/EngineSystems.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/catalogue/TattooConfig.h"
#include "game/library/DynamicResourcesItem.h"
#include "game/scenes/ContentLoader.h"
#include "game/scenes/GameScenes.h"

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
};

int RunHeadless(const Options& options) {
    engine::HeadlessBackend backend(options.fixedDt);
    // Without --frames a headless run would never end: ten seconds of play is the default.
    const int frames = options.frames >= 0 ? options.frames : static_cast<int>(10.0f / backend.fixedDeltaTime());
    backend.Steps(frames);
    return 0;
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
    app.add_flag("--verbose", options.verbose, "Echo every log line to stderr, not only warnings and errors");
    CLI11_PARSE(app, argc, argv);
    options.seedGiven = seedOption->count() > 0;

    engine::Log::SetEchoInfo(options.verbose);
    if (!options.dataDir.empty()) {
        if (!engine::Platform::SetPersistentDataPath(options.dataDir)) return 2;
    }
    const std::string dataDir = engine::Platform::PersistentDataPath();
    engine::Settings::Open(dataDir);

    engine::ResetEngine(options.seedGiven ? options.seed : static_cast<uint64_t>(std::random_device{}()));
    engine::Resources::SetRoots(engine::Resources::DefaultRoots());
    content::LoadStrings(options.language);
    RegisterGameScenes();

    if (options.listDesigns) {
        const int code = ListDesigns();
        engine::Settings::Close();
        return code;
    }

    int exitCode = 0;
    if (options.headless) {
        engine::SceneManager::LoadScene("Game");
        exitCode = RunHeadless(options);
    } else {
        std::fprintf(stderr, "parlour: this build has no window yet; run it with --headless\n");
        exitCode = 1;
    }

    engine::Runtime::Get().Reset();
    ResetGameStatics();
    engine::Settings::Close();
    return exitCode;
}
