// parlour_designs: draws every tattoo design of the authored catalogue and writes the pictures,
// the bot plans, the catalogue the game loads and one contact sheet per group.
//
//   parlour_designs --content DIR --out DIR [--stamp FILE] [--jobs N] [--only NAME] [--verbose]
//
// --verbose lists every colour area that was too narrow to flood fill and was left as skin.
//
// DIR/catalogue.json is the authored catalogue (see README.md). Everything written goes below
// --out; Tattoos/ and contact/ are emptied first so renamed designs leave nothing behind.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "tools/designs/Analysis.h"
#include "tools/designs/Motifs.h"
#include "tools/designs/Sketch.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace designs;

namespace {

constexpr int kSize = 512;
constexpr int kPenRadius[2] = {5, 10};  // gun widths Small and Medium

const char* const kColorNames[12] = {"black", "blue",  "red",  "purple", "yellow", "gray",
                                     "green", "white", "aqua", "orange", "pink",   "brown"};

int ColorIndex(const json& v) {
    if (v.is_null()) return kNone;
    const std::string s = v.get<std::string>();
    if (s == "none") return kNone;
    for (int i = 0; i < 12; ++i)
        if (s == kColorNames[i]) return i;
    throw std::runtime_error("unknown colour '" + s + "'");
}

template <size_t N>
std::array<int, N> Colors(const json& d, const char* key) {
    std::array<int, N> out;
    out.fill(kNone);
    if (!d.contains(key)) return out;
    const json& a = d.at(key);
    for (size_t i = 0; i < std::min(N, a.size()); ++i) out[i] = ColorIndex(a[i]);
    return out;
}

struct Group {
    std::string name, kind;  // kind: regular, season, vip
    double starsRequired = 0;
    std::vector<Recipe> designs;
};

struct Catalogue {
    std::string firstOnBoarding = "PalmTree", fillOnBoarding = "BowlingBall";
    std::vector<Group> groups;
};

Catalogue ReadCatalogue(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    const json j = json::parse(in);
    Catalogue cat;
    cat.firstOnBoarding = j.value("firstOnBoardingTattoo", cat.firstOnBoarding);
    cat.fillOnBoarding = j.value("fillOnBoardingTattoo", cat.fillOnBoarding);
    for (const json& g : j.at("groups")) {
        Group group;
        group.name = g.at("name").get<std::string>();
        group.kind = g.value("kind", "regular");
        group.starsRequired = g.value("starsRequired", 0.0);
        for (const json& d : g.at("designs")) {
            Recipe r;
            r.name = d.at("name").get<std::string>();
            r.motif = d.at("motif").get<std::string>();
            r.motif2 = d.value("motif2", "");
            r.layout = d.value("layout", "single");
            r.pen = d.value("pen", 0);
            r.outline = d.contains("outline") ? ColorIndex(d.at("outline")) : Black;
            r.colors = Colors<4>(d, "colors");
            r.colors2 = Colors<4>(d, "colors2");
            r.frame = Colors<2>(d, "frame");
            r.highlight = d.value("highlight", false);
            r.variant = d.value("variant", 0);
            r.tilt = d.value("tilt", 0.0);
            if (r.pen < 0 || r.pen > 1) throw std::runtime_error(r.name + ": pen must be 0 or 1");
            if (r.outline == kNone) throw std::runtime_error(r.name + ": the outline needs a colour");
            group.designs.push_back(std::move(r));
        }
        cat.groups.push_back(std::move(group));
    }
    return cat;
}

void WritePng(const std::vector<uint32_t>& argb, const fs::path& file) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kSize; ++y)
        std::copy_n(argb.data() + static_cast<size_t>(y) * kSize, kSize,
                    reinterpret_cast<uint32_t*>(data + y * stride));
    cairo_surface_mark_dirty(s);
    const cairo_status_t st = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(st));
}

json Points(const std::vector<IPt>& pts) {
    json a = json::array();
    for (auto [x, y] : pts) a.push_back({x, y});
    return a;
}

struct Made {
    std::string name, group, motif, layout;
    std::vector<uint32_t> thumb;  // half size, for the contact sheet
    int pen = 0, outline = 0, fills = 0, opaque = 0;
    int skinned = 0;  // colour areas too narrow to flood fill, left as skin
    std::vector<std::string> motifs;
};

bool verbose = false;

Made MakeDesign(const Recipe& r, const Group& g, const fs::path& out) {
    Sketch sketch(kSize, kPenRadius[r.pen], r.outline);
    Compose(sketch, r);
    DesignResult res = Analyse(sketch);
    const fs::path dir = out / "Tattoos" / g.name;
    fs::create_directories(dir);
    WritePng(res.tattoo, dir / (r.name + ".png"));
    WritePng(res.outline, dir / (r.name + "_outline.png"));
    WritePng(res.mask, dir / (r.name + "_mask.png"));

    json bot;
    bot["name"] = r.name;
    bot["canvas"] = {kSize, kSize};
    bot["gunWidthSelection"] = r.pen;
    bot["penRadius"] = kPenRadius[r.pen];
    bot["baseColorSelection"] = r.outline;
    bot["opaquePixels"] = res.opaquePixels;
    bot["strokes"] = json::array();
    for (const auto& s : res.strokes)
        bot["strokes"].push_back({{"color", s.color}, {"points", Points(s.pts)}});
    bot["fills"] = json::array();
    for (const auto& f : res.fills)
        bot["fills"].push_back({{"seed", {f.seed.first, f.seed.second}},
                                {"color", f.color},
                                {"radius", f.radius},
                                {"pixels", f.pixels},
                                {"clearance", std::round(f.clearance * 10) / 10}});
    bot["details"] = json::array();
    for (const auto& d : res.details)
        bot["details"].push_back({{"color", d.color}, {"points", Points(d.pts)}});
    std::ofstream(dir / (r.name + "_bot.json")) << bot.dump() << "\n";

    if (verbose)
        for (const auto& w : res.warnings)
            std::fprintf(stderr, "parlour_designs: %s: %s\n", r.name.c_str(), w.c_str());
    Made m;
    m.skinned = static_cast<int>(res.warnings.size());
    m.name = r.name;
    m.group = g.name;
    m.motif = r.motif;
    m.layout = r.layout;
    m.motifs = {r.motif};
    if (!r.motif2.empty()) m.motifs.push_back(r.motif2);
    // 2 x 2 box filter on premultiplied ARGB (the tattoo's pixels are opaque or zero).
    constexpr int h = kSize / 2;
    m.thumb.resize(static_cast<size_t>(h) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < h; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint32_t p = res.tattoo[static_cast<size_t>(2 * y + dy) * kSize + 2 * x + dx];
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
                }
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c) v |= ((sum[c] + 2) / 4) << (8 * c);
            m.thumb[static_cast<size_t>(y) * h + x] = v;
        }
    m.pen = r.pen;
    m.outline = r.outline;
    m.fills = static_cast<int>(res.fills.size());
    m.opaque = res.opaquePixels;
    return m;
}

void ContactSheet(const Group& g, const std::vector<Made>& made, const fs::path& file) {
    constexpr int cols = 5, tile = 200, pad = 12, label = 24, header = 48;
    const int rows = (static_cast<int>(made.size()) + cols - 1) / cols;
    const int w = pad + cols * (tile + pad), h = header + rows * (tile + label + pad) + pad;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0x22 / 255.0, 0x1d / 255.0, 0x27 / 255.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    cairo_set_source_rgb(cr, 0xf6 / 255.0, 0xef / 255.0, 0xe3 / 255.0);
    cairo_move_to(cr, pad, 32);
    const std::string title = g.name + "  (" + g.kind + ", " + std::to_string(made.size()) +
                              " designs, stars " + std::to_string(static_cast<int>(g.starsRequired)) + ")";
    cairo_show_text(cr, title.c_str());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    for (size_t i = 0; i < made.size(); ++i) {
        const int x = pad + static_cast<int>(i % cols) * (tile + pad);
        const int y = header + static_cast<int>(i / cols) * (tile + label + pad);
        cairo_set_source_rgb(cr, 0.91, 0.74, 0.60);  // skin
        cairo_rectangle(cr, x, y, tile, tile);
        cairo_fill(cr);
        cairo_surface_t* t = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(made[i].thumb.data())),
            CAIRO_FORMAT_ARGB32, kSize / 2, kSize / 2, kSize / 2 * 4);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 2.0 * tile / kSize, 2.0 * tile / kSize);
        cairo_set_source_surface(cr, t, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(t);
        cairo_set_source_rgb(cr, 0xf6 / 255.0, 0xef / 255.0, 0xe3 / 255.0);
        cairo_move_to(cr, x + 2, y + tile + 17);
        const std::string text = made[i].name + " (" + std::to_string(made[i].fills) + ")";
        cairo_show_text(cr, text.c_str());
    }
    cairo_destroy(cr);
    fs::create_directories(file.parent_path());
    const cairo_status_t st = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

json GroupJson(const Group& g, const Catalogue& cat) {
    json j;
    j["name"] = g.name;
    j["starsRequired"] = g.starsRequired;
    j["firstOnBoardingTattoo"] = cat.firstOnBoarding;
    j["fillOnBoardingTattoo"] = cat.fillOnBoarding;
    j["tattoos"] = json::array();
    for (const auto& d : g.designs) j["tattoos"].push_back(d.name);
    return j;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content, out, stamp;
    std::string only;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--content")
            content = next();
        else if (a == "--out")
            out = next();
        else if (a == "--stamp")
            stamp = next();
        else if (a == "--jobs")
            jobs = static_cast<unsigned>(std::max(1, std::stoi(next())));
        else if (a == "--only")
            only = next();
        else if (a == "--verbose")
            verbose = true;
        else {
            std::fprintf(stderr,
                         "usage: parlour_designs --content DIR --out DIR [--stamp FILE] [--jobs N] [--only "
                         "NAME] [--verbose]\n");
            return 2;
        }
    }
    if (content.empty() || out.empty()) {
        std::fprintf(stderr, "parlour_designs: --content and --out are required\n");
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    try {
        const Catalogue cat = ReadCatalogue(content / "catalogue.json");
        // Names are the designs' identities in the game: they must be unique, and the onboarding
        // designs must exist.
        std::map<std::string, std::string> where;
        for (const auto& g : cat.groups)
            for (const auto& d : g.designs)
                if (!where.emplace(d.name, g.name).second)
                    throw std::runtime_error("design name used twice: " + d.name);
        for (const auto& n : {cat.firstOnBoarding, cat.fillOnBoarding})
            if (!where.count(n)) throw std::runtime_error("onboarding design missing: " + n);

        if (only.empty()) {
            fs::remove_all(out / "Tattoos");
            // Only the page sheets are ours: the art generator writes its own sheets beside them.
            std::error_code ec;
            if (fs::is_directory(out / "contact", ec))
                for (const auto& sheet : fs::directory_iterator(out / "contact", ec))
                    if (sheet.path().filename().string().rfind("art_", 0) != 0) fs::remove(sheet.path(), ec);
        }
        // Designs are independent: one job each; the sheets follow once every design is drawn.
        struct Job {
            size_t group, design;
        };
        std::vector<Job> work;
        std::vector<std::vector<Made>> made(cat.groups.size());
        std::vector<std::vector<uint8_t>> done(cat.groups.size());
        for (size_t gi = 0; gi < cat.groups.size(); ++gi) {
            made[gi].resize(cat.groups[gi].designs.size());
            done[gi].assign(cat.groups[gi].designs.size(), 0);
            for (size_t di = 0; di < cat.groups[gi].designs.size(); ++di)
                if (only.empty() || cat.groups[gi].designs[di].name == only) work.push_back({gi, di});
        }
        std::atomic<size_t> next{0};
        std::mutex errMutex;
        std::vector<std::string> errors;
        auto run = [&](auto&& task) {
            std::vector<std::thread> pool;
            for (unsigned i = 0; i < jobs; ++i)
                pool.emplace_back([&]() {
                    try {
                        task();
                    } catch (const std::exception& e) {
                        std::lock_guard lock(errMutex);
                        errors.push_back(e.what());
                    }
                });
            for (auto& t : pool) t.join();
        };
        run([&]() {
            for (size_t i; (i = next++) < work.size();) {
                const Job& w = work[i];
                const Recipe& d = cat.groups[w.group].designs[w.design];
                try {
                    made[w.group][w.design] = MakeDesign(d, cat.groups[w.group], out);
                    done[w.group][w.design] = 1;
                } catch (const std::exception& e) {
                    std::lock_guard lock(errMutex);
                    errors.push_back(d.name + ": " + e.what());
                }
            }
        });
        for (size_t gi = 0; gi < made.size(); ++gi) {
            std::vector<Made> kept;
            for (size_t di = 0; di < made[gi].size(); ++di)
                if (done[gi][di]) kept.push_back(std::move(made[gi][di]));
            made[gi] = std::move(kept);
        }
        next = 0;
        run([&]() {
            for (size_t gi; (gi = next++) < cat.groups.size();)
                if (!made[gi].empty())
                    ContactSheet(cat.groups[gi], made[gi], out / "contact" / (cat.groups[gi].name + ".png"));
        });
        for (const auto& e : errors) std::fprintf(stderr, "parlour_designs: error: %s\n", e.c_str());
        if (!errors.empty()) return 1;
        if (!only.empty()) return 0;

        json j;
        j["format"] = 1;
        j["canvasSize"] = kSize;
        j["tattoos"] = json::array();
        j["seasonTattoos"] = json::array();
        j["vipTattoos"] = nullptr;
        j["designs"] = json::array();
        for (size_t gi = 0; gi < cat.groups.size(); ++gi) {
            const Group& g = cat.groups[gi];
            if (g.kind == "regular")
                j["tattoos"].push_back(GroupJson(g, cat));
            else if (g.kind == "season")
                j["seasonTattoos"].push_back(GroupJson(g, cat));
            else if (g.kind == "vip") {
                if (!j["vipTattoos"].is_null()) throw std::runtime_error("more than one vip group");
                j["vipTattoos"] = GroupJson(g, cat);
            } else {
                throw std::runtime_error("group " + g.name + ": unknown kind " + g.kind);
            }
            for (const Made& m : made[gi]) {
                const std::string base = "Tattoos/" + g.name + "/" + m.name;
                j["designs"].push_back({{"name", m.name},
                                        {"group", g.name},
                                        {"motifs", m.motifs},
                                        {"layout", m.layout},
                                        {"tattoo", base},
                                        {"outline", base + "_outline"},
                                        {"mask", base + "_mask"},
                                        {"bot", base + "_bot"},
                                        {"gunWidthSelection", m.pen},
                                        {"baseColorSelection", m.outline},
                                        {"fillAreas", m.fills},
                                        {"opaquePixels", m.opaque}});
            }
        }
        if (j["vipTattoos"].is_null()) throw std::runtime_error("the catalogue has no vip group");
        fs::create_directories(out / "catalogue");
        std::ofstream(out / "catalogue" / "tattoos.json") << j.dump(1) << "\n";
        size_t total = 0, skinned = 0;
        for (auto& g : made) {
            total += g.size();
            for (auto& m : g) skinned += static_cast<size_t>(m.skinned);
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf(
            "parlour_designs: %zu designs in %zu groups, %zu narrow areas left as skin, %.1f s on %u "
            "threads\n",
            total, cat.groups.size(), skinned, secs, jobs);
        if (!stamp.empty()) std::ofstream(stamp) << total << " designs\n";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parlour_designs: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
