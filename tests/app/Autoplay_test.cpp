// The bot plays twelve levels of the real program, headless, and the game keeps count: stored
// counters, saved drawings, analytics and the wallet all agree with the lines it printed.
//
// Each configuration runs once per test program (a run is a whole game: about two seconds, longer
// under the sanitizers) and the tests read its results.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "tests/app/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app_test::CountEvents;
using app_test::Query;
using app_test::RunParlour;
using nlohmann::json;

constexpr int kLevels = 12;
constexpr int64_t kStartBalance = 1000;

struct BotRun {
    std::unique_ptr<testing_support::TempDir> dir;
    int exitCode = -1;
    std::string output;
    std::vector<json> lines;

    [[nodiscard]] fs::path db() const { return dir->path() / "settings.db"; }
    [[nodiscard]] std::string Setting(const std::string& key) const {
        return Query(db(), "SELECT value FROM settings WHERE key='" + key + "'");
    }
    [[nodiscard]] int Sum(const char* field) const {
        return std::accumulate(lines.begin(), lines.end(), 0,
                               [field](int n, const json& l) { return n + l.value(field, 0); });
    }
    [[nodiscard]] int Count(const std::function<bool(const json&)>& which) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), which));
    }
};

bool IsPng(const fs::path& file) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(file, std::ios::binary);
    unsigned char head[8] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return in.gcount() == 8 && std::equal(std::begin(head), std::end(head), std::begin(kSignature));
}

// A new player's game with kStartBalance in the wallet, played by the bot with `policy`.
BotRun Play(const std::string& policy, int levels = kLevels) {
    BotRun run;
    run.dir = std::make_unique<testing_support::TempDir>("parlour-bot");
    const std::string dataDir = " --data-dir " + run.dir->str();
    if (RunParlour("--headless --frames 1 --seed 1" + dataDir) != 0) return run;
    Query(run.db(),
          "INSERT OR REPLACE INTO settings(key, type, value) VALUES('StandardCurrency', 'string', '" +
              std::to_string(kStartBalance) + "')");
    const fs::path out = run.dir->path() / "bot.out";
    run.exitCode =
        RunParlour("--headless --seed 1 --autoplay " + std::to_string(levels) + " " + policy + dataDir, out);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(json::parse(line, nullptr, false));
    return run;
}

const BotRun& Played(const std::string& policy) {
    static std::map<std::string, BotRun> runs;
    auto it = runs.find(policy);
    if (it == runs.end()) it = runs.emplace(policy, Play(policy)).first;
    return it->second;
}

void ExpectFinishedRun(const BotRun& run) {
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.lines.size(), static_cast<size_t>(kLevels)) << run.output;
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const json& line = run.lines[i];
        ASSERT_TRUE(line.is_object()) << "line " << i + 1 << " is not JSON";
        for (const char* key : {"level", "design", "score", "stars", "reward", "wallet", "vip", "skin"})
            EXPECT_TRUE(line.contains(key)) << "line " << i + 1 << " has no " << key;
        EXPECT_EQ(line.value("level", 0), static_cast<int>(i) + 1);
    }
}

// The authored gun skins by name: {price, unlock type, icon}.
struct SkinEntry {
    int64_t price = 0;
    std::string unlockType;
    std::string icon;
};
const std::map<std::string, SkinEntry>& Skins() {
    static const std::map<std::string, SkinEntry> skins = [] {
        std::map<std::string, SkinEntry> out;
        std::ifstream in(engine::Resources::DefaultRoots().front() / "catalogue" / "gun_skins.json");
        const json root = json::parse(in, nullptr, false);
        for (const json& skin : root.value("tattooGunSkins", json::array()))
            out[skin.value("nonLocalizedName", "")] = {skin.value("price", int64_t{0}),
                                                       skin.value("unlockType", ""), skin.value("icon", "")};
        return out;
    }();
    return skins;
}

// Every line's balance is the one before it plus the level's pay, from the start balance on,
// less the price of a gun skin the bot bought after the line before (its "skin" changed).
void ExpectWalletChain(const BotRun& run) {
    int64_t balance = kStartBalance;
    int64_t spent = 0;
    std::string skin = "THE NOOB";
    for (const json& line : run.lines) {
        balance += line.value("reward", int64_t{0});
        if (const std::string now = line.value("skin", skin); now != skin) {
            ASSERT_TRUE(Skins().contains(now)) << line.dump();
            balance -= Skins().at(now).price;
            spent += Skins().at(now).price;
            skin = now;
        }
        EXPECT_EQ(line.value("wallet", int64_t{-1}), balance) << line.dump();
    }
    EXPECT_EQ(run.Setting("StandardCurrency"), std::to_string(kStartBalance + run.Sum("reward") - spent));
}

// After each completed day (four games), back home, the bot bought the cheapest skin for cash
// that it could afford and equipped it; the level lines name the skin in use, the stored
// selection and ownership agree, and nothing else was granted.
void ExpectSkinsBoughtAfterEachDay(const BotRun& run) {
    std::string skin = "THE NOOB";
    std::vector<std::string> bought;
    for (const json& line : run.lines) {
        const std::string now = line.value("skin", "");
        const int level = line.value("level", 0);
        if (now == skin) continue;
        EXPECT_EQ((level - 1) % 4, 0) << "a skin changes only after a completed day: " << line.dump();
        ASSERT_TRUE(Skins().contains(now)) << line.dump();
        EXPECT_EQ(Skins().at(now).unlockType, "Currency") << line.dump();
        // The cheapest one not owned yet: every cheaper skin for cash is owned.
        for (const auto& [name, entry] : Skins())
            if (entry.unlockType == "Currency" && entry.price < Skins().at(now).price && name != "THE NOOB")
                EXPECT_NE(std::find(bought.begin(), bought.end(), name), bought.end()) << name << " first";
        bought.push_back(now);
        skin = now;
    }
    EXPECT_FALSE(bought.empty()) << "the bot earns enough to buy after the first day";
    EXPECT_EQ(run.Setting("SelectedTattooSkin"), skin);
    const json owned = json::parse(run.Setting("TattooSkinsData"), nullptr, false);
    std::vector<std::string> icons;
    for (const json& entry : owned.value("saveData", json::array())) icons.push_back(entry.value("name", ""));
    std::vector<std::string> expected{"TG_01"};
    for (const std::string& name : bought) expected.push_back(Skins().at(name).icon.substr(5));  // "Guns/"
    EXPECT_EQ(icons, expected);
}

TEST(Autoplay, TwelveLevelsAreCountedSavedReportedAndPaid) {
    const BotRun& run = Played("--bot-ads none --bot-skill 1");
    ExpectFinishedRun(run);
    if (HasFatalFailure()) return;

    EXPECT_EQ(run.Setting("LvlDone"), std::to_string(kLevels));
    EXPECT_EQ(run.Setting("GamesPlayed"), std::to_string(kLevels));
    EXPECT_EQ(run.Setting("TotalStars"), std::to_string(run.Sum("stars")));
    EXPECT_EQ(run.Count([](const json& l) { return l.value("vip", true); }), 0)
        << "a VIP is only taken with an ad";

    // One saved customer per level: a folder with its "Setup" and the drawing (a PNG file named by
    // a GUID, without extension).
    int folders = 0;
    for (const auto& entry : fs::directory_iterator(run.dir->path() / "ZRT")) {
        ++folders;
        EXPECT_TRUE(fs::exists(entry.path() / "Setup")) << entry.path();
        int pictures = 0;
        for (const auto& file : fs::directory_iterator(entry.path())) pictures += IsPng(file.path());
        EXPECT_EQ(pictures, 1) << entry.path();
    }
    EXPECT_EQ(folders, kLevels);

    const fs::path analytics = run.dir->path() / "analytics.jsonl";
    EXPECT_EQ(CountEvents(analytics, "level_start"), kLevels);
    EXPECT_EQ(CountEvents(analytics, "level_complete"), kLevels);

    EXPECT_GE(run.lines.front().value("reward", 0), 500) << "the first level pays at least 500";
    ExpectWalletChain(run);
    EXPECT_GE(run.Count([](const json& l) { return l.value("stars", 0) == 3; }), 10);
    ExpectSkinsBoughtAfterEachDay(run);
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    const BotRun& first = Played("--bot-ads none --bot-skill 1");
    const BotRun again = Play("--bot-ads none --bot-skill 1");
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.output, first.output);
}

TEST(Autoplay, WithEveryAdTheVipFollowsTheThirdAndSeventhGame) {
    const BotRun& run = Played("--bot-ads all --bot-skill 1");
    ExpectFinishedRun(run);
    if (HasFatalFailure()) return;
    for (const json& line : run.lines) {
        const int level = line.value("level", 0);
        EXPECT_EQ(line.value("vip", false), level == 4 || level == 8) << line.dump();
    }
    EXPECT_EQ(run.Setting("GamesPlayed"), std::to_string(kLevels));
    // The star ad was offered and watched on every level: three more stars each.
    EXPECT_EQ(run.Setting("TotalStars"), std::to_string(run.Sum("stars") + 3 * kLevels));
    ExpectWalletChain(run);
    ExpectSkinsBoughtAfterEachDay(run);
}

TEST(Autoplay, AClumsierHandEarnsFewerStars) {
    const BotRun& skilled = Played("--bot-ads none --bot-skill 1");
    const BotRun& clumsy = Played("--bot-ads none --bot-skill 0.3");
    ExpectFinishedRun(clumsy);
    if (HasFatalFailure()) return;
    EXPECT_LT(clumsy.Sum("stars"), skilled.Sum("stars"));
    EXPECT_LT(clumsy.Count([](const json& l) { return l.value("stars", 0) == 3; }), 10);
    EXPECT_EQ(clumsy.Setting("TotalStars"), std::to_string(clumsy.Sum("stars")));
    ExpectWalletChain(clumsy);
}

// Both lessons can be won by following them, and a new player's first levels, played by an
// unsteady hand, never end at nothing.
TEST(Autoplay, TheLessonsAreWonAndAnUnsteadyHandNeverScoresNothing) {
    const BotRun& skilled = Played("--bot-ads none --bot-skill 1");
    ASSERT_GE(skilled.lines.size(), 2u) << skilled.output;
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(skilled.lines[i].value("stars", 0), 3) << "lesson " << i + 1;
    const BotRun unsteady = Play("--bot-ads none --bot-skill 0.6", 5);
    ASSERT_EQ(unsteady.lines.size(), 5u) << unsteady.output;
    for (const json& line : unsteady.lines) EXPECT_GT(line.value("score", 0.0), 0) << line.dump();
}

// Ads that never pay: every offer (star bonus, cash bonus, the VIP after game 3) is tried once and
// the game goes on without it.
TEST(Autoplay, AdsThatNeverPayLeaveTheGamePlayable) {
    const BotRun run = Play("--bot-ads all --ads fail", 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.lines.size(), 5u) << run.output;
    EXPECT_EQ(run.Count([](const json& l) { return l.value("vip", true); }), 0);
    EXPECT_EQ(run.Setting("TotalStars"), std::to_string(run.Sum("stars")));
    EXPECT_EQ(run.Setting("VIP"), "0") << "the VIP was turned away once the ad failed";
    ExpectWalletChain(run);
    ExpectSkinsBoughtAfterEachDay(run);
}

// A nearly full disk: a 256 KB file system of its own holds the whole run, and every level
// played is stored, without a single failed write.
TEST(Autoplay, TwelveLevelsOnASmallDiskAreAllStored) {
    const testing_support::TempDir dir("parlour-small-disk");
    const fs::path small = dir.path() / "small";
    fs::create_directory(small);
    if (mount("parlour-test", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const fs::path out = dir.path() / "bot.out";
    const int exitCode = RunParlour("--headless --seed 1 --autoplay 12 --data-dir " + small.string(), out);
    const std::string lvlDone =
        Query(small / "settings.db", "SELECT value FROM settings WHERE key='LvlDone'");
    const std::string played =
        Query(small / "settings.db", "SELECT value FROM settings WHERE key='GamesPlayed'");
    umount2(small.c_str(), MNT_DETACH);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(lvlDone, std::to_string(kLevels));
    EXPECT_EQ(played, std::to_string(kLevels));
}

TEST(Autoplay, BadPolicyIsRefused) {
    for (const char* args : {"--autoplay 0", "--autoplay 2 --bot-ads some", "--autoplay 2 --bot-skill 1.5",
                             "--autoplay 2 --bot-skill -0.1"}) {
        EXPECT_NE(RunParlour(std::string("--headless ") + args), 0) << args;
    }
}

}  // namespace
