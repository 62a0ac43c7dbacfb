// The generated tattoo catalogue: structure, pictures and bot plans, and a replay of every bot
// plan with the canvas's pen, mask and flood-fill rules, scored like the completion check.
//
// Reads what the build generated: $PARLOUR_GENERATED_DIR if set, else the build's folder.
// Pictures are decoded with libspng directly, independent of the engine's reader (PngFile.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/PngFile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kSize = 512;
constexpr std::array<uint32_t, 12> kPalette = {0x000000, 0x005AFF, 0xFF0000, 0x8200F3, 0xFFF200, 0xAEAEAE,
                                               0x01F200, 0xFCFCFC, 0x03E9C5, 0xFD8200, 0xFF4EBD, 0x9F4B15};
constexpr uint32_t kMaskFill = 0xA800FF, kMaskBand = 0xBAFF00;

fs::path GeneratedDir() {
    if (const char* env = std::getenv("PARLOUR_GENERATED_DIR"); env && *env) return env;
    return PARLOUR_GENERATED_DIR;
}

// RGBA8 picture, rows top-down as stored in the file.
struct Picture : testing_support::PngPixels {
    [[nodiscard]] uint32_t Rgb(int x, int row) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + x) * 4];
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    [[nodiscard]] uint8_t Alpha(int x, int row) const {
        return rgba[(static_cast<size_t>(row) * width + x) * 4 + 3];
    }
};

int PaletteIndex(uint32_t rgb) {
    for (int i = 0; i < 12; ++i)
        if (kPalette[i] == rgb) return i;
    return -1;
}

class CatalogueContent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::ifstream in(GeneratedDir() / "catalogue" / "tattoos.json");
        ASSERT_TRUE(in) << "no generated catalogue under " << GeneratedDir()
                        << " (run the generate_designs target)";
        catalogue_ = json::parse(in);
        for (const json& d : catalogue_.at("designs")) designs_[d.at("name").get<std::string>()] = d;
    }

    static std::vector<const json*> Groups() {
        std::vector<const json*> all;
        for (const json& g : catalogue_.at("tattoos")) all.push_back(&g);
        for (const json& g : catalogue_.at("seasonTattoos")) all.push_back(&g);
        all.push_back(&catalogue_.at("vipTattoos"));
        return all;
    }
    static json Bot(const json& design) {
        std::ifstream in(GeneratedDir() / (design.at("bot").get<std::string>() + ".json"));
        return in ? json::parse(in) : json();
    }
    static Picture Load(const json& design, const char* which) {
        Picture p;
        std::string error;
        const fs::path file = GeneratedDir() / (design.at(which).get<std::string>() + ".png");
        EXPECT_TRUE(testing_support::ReadPngFile(file, p, error)) << file << ": " << error;
        return p;
    }

    static inline json catalogue_;
    static inline std::map<std::string, json> designs_;
};

TEST_F(CatalogueContent, GroupsAndDesignsFillTheBook) {
    const json& regular = catalogue_.at("tattoos");
    ASSERT_GE(regular.size(), 22u);
    ASSERT_GE(catalogue_.at("seasonTattoos").size(), 1u);
    EXPECT_GE(catalogue_.at("vipTattoos").at("tattoos").size(), 8u);
    for (const json& g : regular) EXPECT_GE(g.at("tattoos").size(), 15u) << g.at("name");
    for (const json& g : catalogue_.at("seasonTattoos"))
        EXPECT_GE(g.at("tattoos").size(), 15u) << g.at("name");

    std::set<std::string> names, motifs;
    for (const json& d : catalogue_.at("designs")) {
        EXPECT_TRUE(names.insert(d.at("name").get<std::string>()).second)
            << "name used twice: " << d.at("name");
        for (const json& m : d.at("motifs")) motifs.insert(m.get<std::string>());
        // A design's identity is the file name of its tattoo picture.
        EXPECT_EQ(fs::path(d.at("tattoo").get<std::string>()).filename().string(),
                  d.at("name").get<std::string>());
        EXPECT_TRUE(d.at("gunWidthSelection") == 0 || d.at("gunWidthSelection") == 1) << d.at("name");
        EXPECT_GE(d.at("baseColorSelection").get<int>(), 0);
        EXPECT_LT(d.at("baseColorSelection").get<int>(), 12);
    }
    EXPECT_GE(motifs.size(), 120u);
    for (const json* g : Groups()) {
        for (const char* key : {"firstOnBoardingTattoo", "fillOnBoardingTattoo"})
            EXPECT_TRUE(designs_.count(g->at(key).get<std::string>())) << g->at("name") << " " << key;
        for (const json& n : g->at("tattoos")) EXPECT_TRUE(designs_.count(n.get<std::string>())) << n;
    }
    double previous = -1;
    for (const json& g : regular) {  // pages open one after the other
        EXPECT_GE(g.at("starsRequired").get<double>(), previous) << g.at("name");
        previous = g.at("starsRequired").get<double>();
    }
    EXPECT_EQ(regular[0].at("starsRequired").get<double>(), 0.0);
}

// The level order and page orders the game writes at start must pass its validity check against
// this catalogue, or the authored order would silently stay in force.
TEST_F(CatalogueContent, StartUpLevelAndPageOrdersAreValid) {
    const std::vector<int> levelOrder = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                         11, 12, 13, 14, 15, 16, 17, 18, 20, 19, 21};
    const std::vector<int> pageOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    const json& regular = catalogue_.at("tattoos");
    for (int group : levelOrder) {
        ASSERT_LT(group, static_cast<int>(regular.size()));
        for (int index : pageOrder) EXPECT_LT(index, static_cast<int>(regular[group].at("tattoos").size()));
    }
    const std::vector<int> prices = {0,   20,  55,  75,  90,  105, 120, 145, 170, 195, 220,
                                     245, 270, 295, 320, 345, 370, 395, 420, 445, 470, 495};
    EXPECT_GE(regular.size(), prices.size()) << "every page price needs a page";
}

TEST_F(CatalogueContent, TutorialDesignsAreServedFirst) {
    const json& first = catalogue_.at("tattoos")[0];
    EXPECT_EQ(first.at("firstOnBoardingTattoo"), "PalmTree");
    EXPECT_EQ(first.at("fillOnBoardingTattoo"), "BowlingBall");
    ASSERT_TRUE(designs_.count("PalmTree") && designs_.count("BowlingBall"));
    EXPECT_EQ(designs_["PalmTree"].at("fillAreas"), 0);
    EXPECT_EQ(designs_["BowlingBall"].at("fillAreas"), 1);
    EXPECT_EQ(Bot(designs_["PalmTree"]).at("fills").size(), 0u);
    EXPECT_EQ(Bot(designs_["BowlingBall"]).at("fills").size(), 1u);
    // The tutorials use levels 0 and 1 of the first page: those cells show the tutorial designs.
    EXPECT_EQ(first.at("tattoos")[0], "PalmTree");
    EXPECT_EQ(first.at("tattoos")[1], "BowlingBall");
}

// Every picture exists at canvas size and holds only exact colours: the score check and the
// canvas's mask test compare colours, so one stray antialiased pixel is a wrong pixel.
TEST_F(CatalogueContent, PicturesHoldOnlyExactColours) {
    for (const auto& [name, d] : designs_) {
        const Picture tattoo = Load(d, "tattoo"), outline = Load(d, "outline"), mask = Load(d, "mask");
        ASSERT_EQ(tattoo.width, kSize) << name;
        ASSERT_EQ(tattoo.height, kSize) << name;
        ASSERT_EQ(outline.width, kSize) << name;
        ASSERT_EQ(mask.width, kSize) << name;
        ASSERT_EQ(mask.height, kSize) << name;
        int badTattoo = 0, badMask = 0, badOutline = 0, opaque = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const uint8_t ta = tattoo.Alpha(x, y), ma = mask.Alpha(x, y), oa = outline.Alpha(x, y);
                if (ta == 255) ++opaque;
                if (ta != 0 && (ta != 255 || PaletteIndex(tattoo.Rgb(x, y)) < 0)) ++badTattoo;
                if (ma != 0 && (ma != 255 || (mask.Rgb(x, y) != kMaskFill && mask.Rgb(x, y) != kMaskBand)))
                    ++badMask;
                if (oa != 0 && (oa != 255 || outline.Rgb(x, y) != 0)) ++badOutline;
            }
        EXPECT_EQ(badTattoo, 0) << name;
        EXPECT_EQ(badMask, 0) << name;
        EXPECT_EQ(badOutline, 0) << name;
        EXPECT_EQ(opaque, d.at("opaquePixels").get<int>()) << name;
    }
}

TEST_F(CatalogueContent, BotSeedsLieInsideTheirAreas) {
    for (const auto& [name, d] : designs_) {
        const json bot = Bot(d);
        ASSERT_TRUE(bot.is_object()) << name << ": no bot plan";
        EXPECT_EQ(bot.at("gunWidthSelection"), d.at("gunWidthSelection")) << name;
        EXPECT_EQ(bot.at("baseColorSelection"), d.at("baseColorSelection")) << name;
        EXPECT_EQ(bot.at("fills").size(), d.at("fillAreas").get<size_t>()) << name;
        const Picture tattoo = Load(d, "tattoo"), mask = Load(d, "mask");
        for (const json& f : bot.at("fills")) {
            const int x = f.at("seed")[0], y = f.at("seed")[1], row = kSize - 1 - y;  // plan is y up
            ASSERT_TRUE(x >= 0 && x < kSize && y >= 0 && y < kSize) << name;
            EXPECT_EQ(mask.Rgb(x, row), kMaskFill) << name << " seed " << x << "," << y;
            EXPECT_EQ(mask.Alpha(x, row), 255) << name;
            EXPECT_EQ(PaletteIndex(tattoo.Rgb(x, row)), f.at("color").get<int>())
                << name << " seed " << x << "," << y;
            EXPECT_GE(f.at("clearance").get<double>(), 19.0) << name;
        }
        for (const char* key : {"strokes", "details"})
            for (const json& s : bot.at(key))
                for (const json& p : s.at("points")) {
                    const int x = p[0], y = p[1];
                    EXPECT_TRUE(x >= 2 && x < kSize - 1 && y >= 2 && y < kSize - 1) << name << " " << key;
                }
    }
}

// A replay of each bot plan on an empty canvas with the game's ink rules: the pen stamps discs
// along each stroke and leaves mask pixels alone unless the pen stands mostly on mask colours;
// a fill floods the uninked area from the seed (held back by the band when it starts off the mask)
// and the release stamps one disc of radius 21; then the decorations. Scored like the completion
// check, every design must come out nearly perfect, or a player following the outline could not.
class Replay {
  public:
    Replay(const Picture& tattoo, const Picture& mask, int radius)
        : tattoo_(tattoo), mask_(mask), radius_(radius) {
        ink_.assign(static_cast<size_t>(kSize) * kSize, -1);
    }

    void Stroke(const json& points, int color, int radius) {
        bool first = true;
        bool started = false;
        std::pair<int, int> prev{};
        for (const json& p : points) {
            const int x = p[0], row = kSize - 1 - p[1].get<int>();
            const bool allow = InMask(x, row, radius);
            if (first) started = allow;
            if (first) {
                Disc(x, row, radius, color, allow || started);
            } else {
                const double dx = x - prev.first, dy = row - prev.second, d = std::hypot(dx, dy);
                for (double t = 0; t <= 1.0; t += 1.0 / std::max(d, 1.0))
                    Disc(static_cast<int>(prev.first + dx * t), static_cast<int>(prev.second + dy * t),
                         radius, color, allow || started);
                Disc(x, row, radius, color, allow || started);
            }
            prev = {x, row};
            first = false;
        }
    }

    void Fill(int x, int y, int color) {
        const int row = kSize - 1 - y;
        const bool started = InMask(x, row, 20);
        const int reference = ink_[Idx(x, row)];
        std::vector<int> stack{Idx(x, row)};
        std::vector<uint8_t> seen(ink_.size(), 0);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            if (seen[i] || ink_[i] != reference) continue;
            if (!started && mask_.Alpha(i % kSize, i / kSize) == 255 &&
                mask_.Rgb(i % kSize, i / kSize) == kMaskBand)
                continue;
            seen[i] = 1;
            ink_[i] = color;
            const int px = i % kSize, pr = i / kSize;
            if (px > 0) stack.push_back(i - 1);
            if (px < kSize - 1) stack.push_back(i + 1);
            if (pr > 0) stack.push_back(i - kSize);
            if (pr < kSize - 1) stack.push_back(i + kSize);
        }
        Disc(x, row, 21, color, started);  // the release stamp
    }

    // (matching - 0.5 * other drawn pixels) / opaque design pixels, in percent.
    [[nodiscard]] double Score() const {
        // near[c] marks pixels with a design pixel of colour c within the check's neighbourhood:
        // 3 left to 2 right, and (y up) 3 below to 2 above, i.e. rows row-2 .. row+3.
        std::vector<uint16_t> near(ink_.size(), 0);
        double opaque = 0;
        for (int r = 0; r < kSize; ++r)
            for (int x = 0; x < kSize; ++x) {
                if (tattoo_.Alpha(x, r) != 255) continue;
                ++opaque;
                const int c = PaletteIndex(tattoo_.Rgb(x, r));
                if (c < 0) continue;
                // Design pixel (x, r) is found by drawn pixels at x - 2 .. x + 3 and rows r - 3 .. r + 2.
                for (int rr = std::max(0, r - 3); rr <= std::min(kSize - 1, r + 2); ++rr)
                    for (int xx = std::max(0, x - 2); xx <= std::min(kSize - 1, x + 3); ++xx)
                        near[Idx(xx, rr)] |= uint16_t(1u << c);
            }
        double points = 0;
        for (size_t i = 0; i < ink_.size(); ++i) {
            if (ink_[i] < 0) continue;
            points += (near[i] >> ink_[i]) & 1 ? 1.0 : -0.5;
        }
        return opaque > 0 ? 100.0 * points / opaque : 0;
    }

  private:
    static int Idx(int x, int row) { return row * kSize + x; }
    [[nodiscard]] bool IsMask(int x, int row, int minAlpha) const {
        const uint32_t c = mask_.Rgb(x, row);
        return mask_.Alpha(x, row) >= minAlpha && (c == kMaskFill || c == kMaskBand);
    }
    // The pen counts as inside a mask area when at least 70 % of its disc lies on mask colours.
    [[nodiscard]] bool InMask(int cx, int row, int r) const {
        int examined = 0, in = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int x = cx + dx, rr = row + dy;
                if (dx * dx + dy * dy > r * r || x < 2 || x >= kSize - 1 || rr < 1 || rr >= kSize - 2)
                    continue;
                ++examined;
                in += IsMask(x, rr, 250);
            }
        return examined > 0 && in * 10 >= examined * 7;
    }
    void Disc(int cx, int row, int r, int color, bool unprotected) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int x = cx + dx, rr = row + dy;
                if (dx * dx + dy * dy > r * r || x < 2 || x >= kSize - 1 || rr < 1 || rr >= kSize - 2)
                    continue;
                if (!unprotected && IsMask(x, rr, 251)) continue;
                ink_[Idx(x, rr)] = color;
            }
    }

    const Picture& tattoo_;
    const Picture& mask_;
    int radius_;
    std::vector<int> ink_;
};

TEST_F(CatalogueContent, EveryBotPlanReproducesItsDesign) {
    double worst = 1e9;
    std::string worstName;
    for (const auto& [name, d] : designs_) {
        const json bot = Bot(d);
        ASSERT_TRUE(bot.is_object()) << name;
        const Picture tattoo = Load(d, "tattoo"), mask = Load(d, "mask");
        const int r = bot.at("penRadius");
        Replay replay(tattoo, mask, r);
        for (const json& s : bot.at("strokes")) replay.Stroke(s.at("points"), s.at("color"), r);
        for (const json& f : bot.at("fills")) replay.Fill(f.at("seed")[0], f.at("seed")[1], f.at("color"));
        for (const json& s : bot.at("details")) replay.Stroke(s.at("points"), s.at("color"), r);
        const double score = replay.Score();
        EXPECT_GE(score, 95.0) << name;
        if (score < worst) {
            worst = score;
            worstName = name;
        }
    }
    RecordProperty("worst", worstName + " " + std::to_string(worst));
}

// The effort curve: pages rise by their median, each is ordered easy to hard with one easier
// design mid-page and its hardest last, the small pen arrives a few designs at a time, and the
// VIP pool (served from game 3) asks no more than page 3 does.
TEST_F(CatalogueContent, DifficultyRisesPageByPage) {
    auto difficulties = [&](const json& group) {
        std::vector<double> out;
        for (const json& n : group.at("tattoos"))
            out.push_back(designs_.at(n.get<std::string>()).at("difficulty"));
        return out;
    };
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto expectRamp = [&](const json& group, size_t from) {
        const std::vector<double> d = difficulties(group);
        int descents = 0;
        for (size_t i = from + 1; i < d.size(); ++i) descents += d[i] < d[i - 1];
        EXPECT_LE(descents, 1) << group.at("name") << ": easy to hard with one breather";
        EXPECT_EQ(d.back(), *std::max_element(d.begin() + static_cast<long>(from), d.end()))
            << group.at("name") << ": the showcase comes last";
    };
    const json& regular = catalogue_.at("tattoos");
    double previous = -1;
    int smallBefore = 0;
    for (size_t p = 0; p < regular.size(); ++p) {
        const json& g = regular[p];
        EXPECT_FALSE(g.at("title").get<std::string>().empty()) << g.at("name");
        EXPECT_FALSE(g.at("theme").get<std::string>().empty()) << g.at("name");
        const double m = median(difficulties(g));
        EXPECT_GT(m, previous) << g.at("name") << ": the median effort rises page by page";
        previous = m;
        expectRamp(g, p == 0 ? 2 : 0);  // page 1 opens with the two lesson designs
        int small = 0;
        for (const json& n : g.at("tattoos")) {
            const json& d = designs_.at(n.get<std::string>());
            small += d.at("gunWidthSelection") == 0;
            EXPECT_EQ(d.at("theme"), g.at("theme")) << n;
            EXPECT_GT(d.at("difficulty").get<double>(), 0) << n;
        }
        EXPECT_GE(small, smallBefore) << g.at("name");
        EXPECT_LE(small - smallBefore, 4) << g.at("name") << ": the small pen comes a few designs at a time";
        smallBefore = small;
    }
    for (const json& g : catalogue_.at("seasonTattoos")) expectRamp(g, 0);
    const std::vector<double> page3 = difficulties(regular.at(2));
    for (const json& n : catalogue_.at("vipTattoos").at("tattoos"))
        EXPECT_LE(designs_.at(n.get<std::string>()).at("difficulty").get<double>(),
                  *std::max_element(page3.begin(), page3.end()))
            << n << ": a VIP design asks no more than page 3";
}

// A page is a theme, not a tier of one drawing: it mixes several motifs and no motif fills more
// than a third of it.
TEST_F(CatalogueContent, EveryPageMixesItsMotifs) {
    for (const json* g : Groups()) {
        std::map<std::string, int> uses;
        for (const json& n : g->at("tattoos"))
            for (const json& m : designs_.at(n.get<std::string>()).at("motifs")) ++uses[m.get<std::string>()];
        EXPECT_GE(uses.size(), 6u) << g->at("name");
        const size_t designs = g->at("tattoos").size();
        for (const auto& [motif, count] : uses)
            EXPECT_LE(count * 3u, designs) << g->at("name") << ": " << motif << " on " << count << " designs";
    }
}

}  // namespace
