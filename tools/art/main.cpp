// parlour_art: draws every picture of the game except the tattoo designs: customers, emoji,
// gun skins, the shops with their furniture, interface icons, particles and the splash, plus a
// contact sheet per category for review.
//
//   parlour_art --content DIR --out DIR [--stamp FILE] [--jobs N]
//
// DIR is the authored content root (customers/, shops/, catalogue/gun_skins.json); see README.md.
// Everything written goes below --out; the art folders are emptied first so renamed pictures
// leave nothing behind.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/art/Art.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content, out, stamp;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--content")
                content = next();
            else if (a == "--out")
                out = next();
            else if (a == "--stamp")
                stamp = next();
            else if (a == "--jobs")
                jobs = std::max(1, std::stoi(next()));
            else
                throw std::runtime_error("unknown option " + a);
        } catch (const std::exception& e) {
            std::fprintf(
                stderr,
                "parlour_art: %s\nusage: parlour_art --content DIR --out DIR [--stamp FILE] [--jobs N]\n",
                e.what());
            return 2;
        }
    }
    if (content.empty() || out.empty()) {
        std::fprintf(stderr, "usage: parlour_art --content DIR --out DIR [--stamp FILE] [--jobs N]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    art::ContactBook contact;
    art::Jobs work, post;
    art::Context ctx{out, &contact, &work, &post};
    try {
        for (const char* dir : {"Customers", "Emoji", "Guns", "Shops", "UI"}) fs::remove_all(out / dir);
        const json customers = ReadJson(content / "customers" / "customers.json");
        const json shops = ReadJson(content / "shops" / "shops.json");
        std::map<std::string, json> scenes;
        for (const json& s : shops.at("availableShops")) {
            const std::string scene = s.at("scene").get<std::string>();
            scenes[scene] = ReadJson(content / (scene + ".json"));
        }
        // the largest pictures first, so the threads finish together
        art::QueueShops(shops, scenes, ctx);
        art::QueueUi(ctx);
        art::QueueDrawGlyphs(ctx);
        art::QueuePauseIcons(ctx);
        art::QueueUndoIcon(ctx);
        art::QueueTipDial(ctx);
        art::QueueCanvasFrame(ctx);
        art::QueueZoomIcon(ctx);
        art::QueueGalleryIcon(ctx);
        art::QueueInkSymbols(ctx);
        art::QueueCustomers(customers, ctx);
        art::QueueEmoji(customers, ctx);
        art::QueueGuns(ReadJson(content / "catalogue" / "gun_skins.json"), ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parlour_art: %s\n", e.what());
        return 1;
    }
    for (art::Jobs* phase : {&work, &post}) {
        const auto errors = phase->Run(jobs);
        for (const auto& e : errors) std::fprintf(stderr, "parlour_art: %s\n", e.c_str());
        if (!errors.empty()) return 1;
    }
    contact.Write(out, jobs);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("parlour_art: %zu jobs, %.1f s on %d threads\n", work.Count() + post.Count(), secs, jobs);
    if (!stamp.empty()) std::ofstream(stamp) << work.Count() + post.Count() << " art jobs\n";
    return 0;
}
