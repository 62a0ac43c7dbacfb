// Every design of the generated catalogue can be drawn to a score of 90 or more through the real
// canvas and its real input path: the bot plan of each design is played on a headless canvas
// (press, hold, drag along each stroke; the wide pen held still on each fill's seed until the fill
// reaches its radius; then the details), and the completion checker scores layer1 against the
// design. One test per catalogue group, so CTest runs the groups in parallel.
//
// Frames are the game's own 1/60 s and the finger moves 5 canvas pixels a frame (300 pixels, or
// 225 screen pixels, a second): the hold gate, the stillness checks and the fill's growth run
// frame by frame as in play. The whole catalogue takes about 10 s on one core.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/CompletitionRun.h"
#include "game/drawing/Drawable.h"
#include "tests/support/DrawingRig.h"

#if defined(__SANITIZE_ADDRESS__)
#define PARLOUR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARLOUR_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using nlohmann::json;
using testing_support::DrawingRig;
using testing_support::DrawingRigOptions;
using testing_support::SelectorColour;

constexpr float kFrameTime = 1.0f / 60;
constexpr float kPixelsPerFrame = 5;
constexpr double kRequiredScore = 90;

fs::path GeneratedDir() {
    if (const char* env = std::getenv("PARLOUR_GENERATED_DIR"); env && *env) return env;
    return PARLOUR_GENERATED_DIR;
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

const json& Catalogue() {
    static const json catalogue = ReadJson(GeneratedDir() / "catalogue" / "tattoos.json");
    return catalogue;
}

// Every group of the catalogue: regular pages, seasonal groups, the VIP group.
std::vector<const json*> Groups() {
    std::vector<const json*> groups;
    const json& c = Catalogue();
    if (!c.is_object()) return groups;
    for (const char* key : {"tattoos", "seasonTattoos"})
        if (c.contains(key) && c.at(key).is_array())
            for (const json& g : c.at(key)) groups.push_back(&g);
    if (c.contains("vipTattoos") && c.at("vipTattoos").is_object()) groups.push_back(&c.at("vipTattoos"));
    return groups;
}

std::vector<std::string> GroupNames() {
    std::vector<std::string> names;
    for (const json* g : Groups()) names.push_back(g->value("name", std::string("Unnamed")));
    if (names.empty()) names.push_back("NoCatalogue");
    return names;
}

const json* FindDesign(const std::string& name) {
    for (const json& d : Catalogue().at("designs"))
        if (d.value("name", "") == name) return &d;
    return nullptr;
}

std::vector<Vector2> Points(const json& polyline) {
    std::vector<Vector2> points;
    for (const json& p : polyline) points.emplace_back(p[0].get<float>(), p[1].get<float>());
    return points;
}

// Under AddressSanitizer the whole catalogue takes too long; a few groups still run.
bool RunsUnderThisBuild(const std::string& group) {
#ifdef PARLOUR_ASAN
    return group == "Page01" || group == "Page12" || group == "VIP";
#else
    (void)group;
    return true;
#endif
}

struct Result {
    std::string design;
    double score = 0;
    std::string problem;  // empty when the plan played as written
};

Result Play(const json& design) {
    Result result;
    result.design = design.at("name").get<std::string>();
    const json bot = ReadJson(GeneratedDir() / (design.at("bot").get<std::string>() + ".json"));
    if (!bot.is_object()) {
        result.problem = "no bot plan";
        return result;
    }

    DrawingRigOptions options;
    options.fixedDeltaTime = kFrameTime;
    options.resourceRoots = {GeneratedDir()};
    DrawingRig rig(options);
    const auto tattoo = engine::Resources::Load<engine::Texture2D>(design.at("tattoo").get<std::string>());
    const auto mask = engine::Resources::Load<engine::Texture2D>(design.at("mask").get<std::string>());
    if (!tattoo || !mask || mask->width() != rig.mask().width() || mask->height() != rig.mask().height()) {
        result.problem = "pictures missing or not canvas-sized";
        return result;
    }
    rig.SetMask(*mask);

    const int32_t pen = bot.at("penRadius").get<int32_t>();
    auto strokes = [&](const char* key) {
        for (const json& s : bot.at(key)) {
            Drawable::Pen_Width = pen;
            Drawable::Pen_Colour = SelectorColour(s.at("color").get<int32_t>());
            const std::vector<Vector2> points = Points(s.at("points"));
            if (!rig.Stroke(points, kPixelsPerFrame) && result.problem.empty())
                result.problem = std::string("a ") + key + " stroke drew no ink";
        }
    };
    strokes("strokes");
    for (const json& f : bot.at("fills")) {
        Drawable::Pen_Width = Drawable::PenWidthLarge;
        Drawable::Pen_Colour = SelectorColour(f.at("color").get<int32_t>());
        const Vector2 seed{f.at("seed")[0].get<float>(), f.at("seed")[1].get<float>()};
        if (!rig.FillAt(seed, f.at("radius").get<int32_t>()) && result.problem.empty())
            result.problem = "a fill did not reach its radius";
    }
    strokes("details");
    rig.Step(2);  // idle frames commit the last release disc, as before the player taps done

    CompletitionRun run(*tattoo, rig.layer1(), true);
    while (!run.Done()) run.StepFrame();
    result.score = run.Score();
    return result;
}

class Achievability : public ::testing::TestWithParam<std::string> {};

TEST_P(Achievability, EveryDesignReachesNinetyThroughTheCanvas) {
    const std::string groupName = GetParam();
    ASSERT_TRUE(Catalogue().is_object())
        << "no generated catalogue under " << GeneratedDir() << " (run the generate_designs target)";
    if (!RunsUnderThisBuild(groupName)) GTEST_SKIP() << "only a few groups run under AddressSanitizer";
    const json* group = nullptr;
    for (const json* g : Groups())
        if (g->value("name", "") == groupName) group = g;
    ASSERT_NE(group, nullptr);

    const auto started = std::chrono::steady_clock::now();
    std::vector<Result> results;
    for (const json& entry : group->at("tattoos")) {
        const std::string name = entry.get<std::string>();
        const json* design = FindDesign(name);
        ASSERT_NE(design, nullptr) << name;
        results.push_back(Play(*design));
        const Result& r = results.back();
        EXPECT_TRUE(r.problem.empty()) << r.design << ": " << r.problem;
        EXPECT_GE(r.score, kRequiredScore) << r.design;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::sort(results.begin(), results.end(),
              [](const Result& a, const Result& b) { return a.score < b.score; });
    std::ostringstream lowest;
    for (size_t i = 0; i < results.size() && i < 3; ++i)
        lowest << (i ? ", " : "") << results[i].design << " " << results[i].score;
    std::cout << "[ lowest   ] " << groupName << ": " << lowest.str() << " (" << results.size()
              << " designs, " << seconds << " s)\n";
    RecordProperty("lowest", lowest.str());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Achievability, ::testing::ValuesIn(GroupNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
