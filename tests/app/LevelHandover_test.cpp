// The close of a level survives a kill at any point: the real program is killed before each
// write of one level's close (strace stops it at the chosen system call), or at random times
// during a bot run, then started again. Every time the stored state must be whole: the counters
// agree, the pay and the stars are counted once, every counted level has its picture, and no
// unfinished file is left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/drawing/StrokeLog.h"
#include "tests/app/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

using app_test::BotLines;

namespace fs = std::filesystem;
using app_test::Query;
using nlohmann::json;

struct Shell {
    int status = -1;
    std::string out;
    [[nodiscard]] bool Killed() const {
        return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
               (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
    }
};

// Runs `command` through the shell, with the dummy video and audio drivers; its stdout is
// returned, its stderr dropped.
Shell Sh(const std::string& command) {
    Shell shell;
    const std::string line = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + command + " 2>/dev/null";
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return shell;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) shell.out.append(buffer, n);
    shell.status = ::pclose(pipe);
    return shell;
}

std::string Game(const std::string& dataDir, int levels, int seed = 1) {
    return std::string(PARLOUR_BINARY) + " --headless --autoplay " + std::to_string(levels) + " --seed " +
           std::to_string(seed) + " --data-dir '" + dataDir + "'";
}

// What the data folder holds, as the invariants read it.
struct Stored {
    std::string integrity;
    int64_t levels = 0, played = 0, stars = 0, wallet = -1;
    int pictures = 0;
    std::vector<std::string> problems;  // leftover or broken files
};

int64_t Number(const std::string& text, int64_t fallback) {
    if (text == "<none>" || text.empty()) return fallback;
    return std::stoll(text);
}

Stored Look(const fs::path& dir, int64_t startWallet) {
    Stored s;
    const fs::path db = dir / "settings.db";
    s.integrity = Query(db, "PRAGMA integrity_check");
    const auto value = [&](const char* key) {
        return Query(db, std::string("SELECT value FROM settings WHERE key='") + key + "'");
    };
    s.levels = Number(value("LvlDone"), 0);
    s.played = Number(value("GamesPlayed"), 0);
    s.stars = Number(value("TotalStars"), 0);
    s.wallet = Number(value("StandardCurrency"), startWallet);
    std::error_code error;
    for (fs::recursive_directory_iterator it(dir / "ZRT", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find(".tmp-") != std::string::npos)
            s.problems.push_back("temporary file " + it->path().string());
        // A picture's stroke log: a folder beside it, named after it.
        if (it->is_directory() && name.ends_with(StrokeLog::kFolderSuffix)) {
            it.disable_recursion_pending();
            if (!fs::is_regular_file(it->path() / StrokeLog::kFileName))
                s.problems.push_back("stroke log folder without its log " + it->path().string());
            const std::string picture = name.substr(0, name.size() - std::strlen(StrokeLog::kFolderSuffix));
            if (!fs::is_regular_file(it->path().parent_path() / picture))
                s.problems.push_back("stroke log without its picture " + it->path().string());
            continue;
        }
        if (it->is_directory()) {
            if (!fs::exists(it->path() / "Setup"))
                s.problems.push_back("folder without Setup " + it->path().string());
            if (std::distance(fs::directory_iterator(it->path()), {}) < 2)
                s.problems.push_back("folder without a picture " + it->path().string());
        } else if (name != "Setup") {
            ++s.pictures;
        }
    }
    for (fs::directory_iterator it(dir / "handover", error), end; !error && it != end; it.increment(error))
        s.problems.push_back("staged save left " + it->path().string());
    return s;
}

// The state every start must find, whatever was killed when: whole, consistent, and (after a
// start) no leftovers. `afterStart` false: just killed, the staged save may still wait.
std::string Broken(const Stored& s, bool afterStart) {
    std::ostringstream why;
    if (s.integrity != "ok") why << "integrity " << s.integrity << "; ";
    if (s.levels != s.played) why << "LvlDone " << s.levels << " but GamesPlayed " << s.played << "; ";
    if (afterStart && s.pictures != s.levels)
        why << s.pictures << " pictures for " << s.levels << " counted levels; ";
    if (afterStart)
        for (const std::string& p : s.problems) why << p << "; ";
    return why.str();
}

bool HaveStrace() {
    return Sh("strace -o /dev/null true").status == 0;
}

// A system call of the main thread: its name, its ordinal among calls of that name, its text.
struct CrashPoint {
    std::string call;
    int ordinal = 0;
    std::string text;
};

// The writes of the first level's close, from a trace of a whole run: from the first touch of
// the staging folder to the move of the picture into its customer folder and the flushes after.
std::vector<CrashPoint> HandOverWrites(const fs::path& trace, const std::string& dataDir) {
    const std::string staging = "\"" + dataDir + "/handover";
    std::ifstream in(trace);
    const std::regex callLine(R"(^([a-z0-9_]+)\((.*))");
    std::map<std::string, int> seen;
    std::vector<CrashPoint> points;
    bool inside = false, placed = false;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, callLine)) continue;
        const std::string call = m[1];
        const int ordinal = ++seen[call];
        if (!inside && line.find(staging) != std::string::npos) inside = true;
        if (!inside) continue;
        if (call == "openat" && line.find("O_CREAT") == std::string::npos) continue;
        if (placed && call != "fsync") break;
        if (call == "rename" && line.find("/ZRT/") != std::string::npos) placed = true;
        points.push_back({call, ordinal, line.substr(0, 100)});
    }
    return points;
}

// The leak checker of a sanitizer build cannot run under a tracer (and a killed run has nothing
// to report).
const std::string kStrace = "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace ";
constexpr const char* kWrites = "write,pwrite64,openat,mkdir,rename,unlink,fsync,fdatasync,ftruncate";

TEST(LevelHandover, AKillBeforeAnyWriteOfALevelsCloseLosesNothingAndCountsNothingTwice) {
    if (!HaveStrace()) GTEST_SKIP() << "strace is not installed or cannot trace here";
    testing_support::TempDir work("parlour-crashpoints");
    const fs::path trace = work.path() / "trace";
    const std::string recordDir = (work.path() / "record").string();
    const Shell record =
        Sh(kStrace + "-o '" + trace.string() + "' -e trace=" + kWrites + " " + Game(recordDir, 1));
    ASSERT_EQ(record.status, 0) << record.out;
    const std::vector<json> recorded = BotLines(record.out);
    ASSERT_EQ(recorded.size(), 1u) << record.out;
    const int64_t pay = recorded[0].value("reward", int64_t{0});
    const int64_t walletAfter = recorded[0].value("wallet", int64_t{0});
    const int64_t starsAfter = recorded[0].value("stars", int64_t{0});
    const int64_t walletBefore = walletAfter - pay;
    const std::vector<CrashPoint> points = HandOverWrites(trace, recordDir);
    ASSERT_GE(points.size(), 10u) << "the trace shows no close of a level";

    struct Outcome {
        std::string failure;
        bool counted = false;
    };
    const auto crash = [&](const CrashPoint& point, int index) {
        Outcome o;
        const std::string dir = (work.path() / ("kill" + std::to_string(index))).string();
        const std::string where =
            point.call + " #" + std::to_string(point.ordinal) + " (" + point.text + "): ";
        const Shell killed = Sh(kStrace + "-o /dev/null -e trace=" + point.call + " -e inject=" + point.call +
                                ":signal=KILL:when=" + std::to_string(point.ordinal) + " " + Game(dir, 1));
        if (!killed.Killed()) {
            o.failure = where + "the run was not killed (status " + std::to_string(killed.status) + ")";
            return o;
        }
        const Stored before = Look(dir, walletBefore);
        o.counted = before.levels == 1;
        std::string broken = Broken(before, false);
        const int64_t wallet = o.counted ? walletAfter : walletBefore;
        const int64_t stars = o.counted ? starsAfter : 0;
        if (before.levels > 1) broken += "more than one level counted; ";
        if (before.wallet != wallet)
            broken += "wallet " + std::to_string(before.wallet) + ", not " + std::to_string(wallet) + "; ";
        if (before.stars != stars)
            broken += "TotalStars " + std::to_string(before.stars) + ", not " + std::to_string(stars) + "; ";

        // The next start finishes or forgets the interrupted close, and the next level adds
        // exactly its own pay and stars.
        const Shell again = Sh(Game(dir, 1));
        const std::vector<json> lines = BotLines(again.out);
        const Stored after = Look(dir, walletBefore);
        if (again.status != 0 || lines.size() != 1) {
            broken += "the restart did not play its level; ";
        } else {
            broken += Broken(after, true);
            if (after.levels != before.levels + 1) broken += "the restart's level was not counted; ";
            if (after.wallet != wallet + lines[0].value("reward", int64_t{0}))
                broken += "wallet after the restart " + std::to_string(after.wallet) + "; ";
            if (after.stars != stars + lines[0].value("stars", int64_t{0}))
                broken += "TotalStars after the restart " + std::to_string(after.stars) + "; ";
        }
        if (!broken.empty()) o.failure = where + broken;
        return o;
    };

    // Three at a time: each point is two short runs of the game.
    std::vector<Outcome> outcomes;
    for (size_t first = 0; first < points.size(); first += 3) {
        std::vector<std::future<Outcome>> batch;
        for (size_t i = first; i < std::min(points.size(), first + 3); ++i)
            batch.push_back(std::async(std::launch::async, crash, points[i], static_cast<int>(i)));
        for (auto& f : batch) outcomes.push_back(f.get());
    }
    int counted = 0;
    for (const Outcome& o : outcomes) {
        EXPECT_EQ(o.failure, "");
        counted += o.counted;
    }
    // Both sides of the commit were hit: kills that replay the level and kills that keep it.
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, static_cast<int>(outcomes.size()));
}

// Prices of the gun skins the bot may buy after a day, from the authored catalogue.
std::vector<int64_t> SkinPrices() {
    std::ifstream in(engine::Resources::DefaultRoots().front() / "catalogue" / "gun_skins.json");
    const json root = json::parse(in, nullptr, false);
    std::vector<int64_t> prices;
    for (const json& skin : root.value("tattooGunSkins", json::array()))
        prices.push_back(skin.value("price", 0));
    return prices;
}

// Prices of the furniture the bot may buy in its shop after a day, from the authored shop.
std::vector<int64_t> StorePrices() {
    std::ifstream in(engine::Resources::DefaultRoots().front() / "shops" / "street.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int64_t> prices;
    const std::regex price("\"price\"\\s*:\\s*([0-9]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), price); it != std::sregex_iterator(); ++it)
        prices.push_back(std::stoll((*it)[1].str()));
    return prices;
}

// Random kills while the bot plays: after each, the stored state is whole and consistent with
// the levels counted so far. tools/soak/random-kills.sh runs the same for as many kills as asked.
TEST(LevelHandover, RandomKillsDuringABotRunKeepEveryCountedLevelWhole) {
    testing_support::TempDir dir("parlour-randomkills");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(150, 900);
    std::vector<int64_t> prices = SkinPrices();
    prices.push_back(0);
    std::vector<int64_t> storePrices = StorePrices();
    storePrices.push_back(0);

    const Shell first = Sh(Game(dir.str(), 1));
    ASSERT_EQ(first.status, 0);
    const std::vector<json> firstLines = BotLines(first.out);
    ASSERT_EQ(firstLines.size(), 1u);
    Stored last = Look(dir.path(), 0);
    ASSERT_EQ(Broken(last, true), "");
    for (int kill = 0; kill < 8; ++kill) {
        const int ms = delayMs(rng);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(ms) + " ms");
        const Shell run =
            Sh("timeout -s KILL " + std::to_string(ms / 1000.0) + " " + Game(dir.str(), 12, kill + 2));
        const std::vector<json> lines = BotLines(run.out);
        Stored now = Look(dir.path(), last.wallet);
        EXPECT_EQ(Broken(now, false), "");
        // The levels counted by this run are its first lines; only the last line printed may be
        // of a level whose close the kill cut short. A level's line waits for the pop-ups that
        // follow it (the tip jar, the gift box), so one more level may be counted than printed.
        const int64_t counted = now.levels - last.levels;
        const auto printed = static_cast<int64_t>(lines.size());
        ASSERT_GE(counted, 0);
        ASSERT_LE(counted, printed + 1);
        EXPECT_GE(counted, printed - 1);
        int64_t stars = last.stars;
        int64_t wallet = last.wallet;
        for (int64_t i = 0; i < std::min(counted, printed); ++i) {
            stars += lines[static_cast<size_t>(i)].value("stars", int64_t{0});
            wallet = lines[static_cast<size_t>(i)].value("wallet", int64_t{0});
        }
        if (counted > printed) {
            // The unprinted level's stars and pay are stored once: at most a level's worth more.
            EXPECT_GE(now.stars, stars);
            EXPECT_LE(now.stars, stars + 3);
            // When the level before it closed a day in this run, the bot shopped in between: a
            // gun skin and a piece of furniture, each only if the balance covered it. (A run
            // starts on the day it finds, and does not shop on it.)
            const bool shopped = printed > 0 && (now.played - 1) % 4 == 0;
            bool explained = false;
            for (const int64_t skin : shopped ? prices : std::vector<int64_t>{0})
                for (const int64_t piece : shopped ? storePrices : std::vector<int64_t>{0}) {
                    const int64_t before = wallet - skin - piece;
                    explained =
                        explained || (before >= 0 && now.wallet >= before && now.wallet <= before + 5000);
                }
            EXPECT_TRUE(explained) << "wallet " << now.wallet << ", the printed levels say " << wallet
                                   << (shopped ? " before shopping" : "")
                                   << ", and one level pays at most 5000";
        } else {
            EXPECT_EQ(now.stars, stars);
            // A gun skin and a piece of furniture bought after the day's last level are paid for
            // before the next level counts.
            bool explained = now.wallet == wallet;
            if (now.played % 4 == 0)
                for (const int64_t skin : prices)
                    for (const int64_t piece : storePrices)
                        explained = explained || now.wallet == wallet - skin - piece;
            EXPECT_TRUE(explained) << "wallet " << now.wallet << ", the counted levels say " << wallet;
        }

        // A start cleans up after the kill.
        ASSERT_EQ(
            Sh(std::string(PARLOUR_BINARY) + " --headless --frames 2 --data-dir '" + dir.str() + "'").status,
            0);
        now = Look(dir.path(), last.wallet);
        EXPECT_EQ(Broken(now, true), "");
        last = now;
    }
}

}  // namespace
