// A drawing survives a kill: the real program, playing with the bot, is killed with SIGKILL at
// random moments and started again. Whenever the kill came mid-drawing, the journal it left must be
// the start of the very log an uninterrupted run of the same seed writes for that level (stroke for
// stroke), the next start must put back exactly the canvas that journal replays to, with the same
// customer, design and attempt, and the level must then be paid and counted once, its stored
// stroke log going on from the journal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Settings.h"
#include "engine/resources/Png.h"
#include "engine/resources/Texture2D.h"
#include "game/drawing/DrawableInk.h"
#include "game/drawing/StrokeJournal.h"
#include "game/drawing/StrokeLog.h"
#include "tests/app/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

using app_test::BotLines;

namespace fs = std::filesystem;
using app_test::Query;
using nlohmann::json;

constexpr int kLevels = 3;
constexpr int kSeed = 1;
constexpr int kWantedMidDrawing = 12;
constexpr int kMaxKills = 90;

struct GameRun {
    int status = -1;
    std::string out, err;
    [[nodiscard]] bool Killed() const {
        return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
               (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
    }
    [[nodiscard]] int Exit() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The game on `dir`, under `prefix` (a kill timer); stdout and stderr kept. A start that finds the
// folder still locked by the process just killed (exit 3) is tried again.
GameRun Game(const fs::path& dir, int levels, const std::string& prefix = "") {
    const fs::path out = dir.string() + ".out", err = dir.string() + ".err";
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + prefix + std::string(PARLOUR_BINARY) +
        " --headless --verbose --autoplay " + std::to_string(levels) + " --seed " + std::to_string(kSeed) +
        " --data-dir '" + dir.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    GameRun run;
    for (int attempt = 0; attempt < 20; ++attempt) {
        run.status = std::system(command.c_str());
        if (run.Exit() != 3) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

// Every stored stroke log under the customer folders, by design.
std::map<std::string, StrokeLog> StoredLogs(const fs::path& dir, std::string& problems) {
    std::map<std::string, StrokeLog> logs;
    std::error_code error;
    for (fs::recursive_directory_iterator it(dir / "ZRT", error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename() != StrokeLog::kFileName) continue;
        engine::Result<StrokeLog> log = ParseStrokeLog(ReadAll(it->path()));
        if (!log) {
            problems += it->path().string() + ": " + log.error + "; ";
            continue;
        }
        logs[log.value->design] = std::move(*log.value);
    }
    return logs;
}

struct DesignPictures {
    fs::path mask, outline;
};

// The designs' masks and outlines (the fill lesson's ink), by name, as the catalogue lists them.
std::map<std::string, DesignPictures> Masks() {
    const testing_support::TempDir work("parlour-designs");
    const fs::path out = work.path() / "designs";
    // A data folder of its own: the default one is the player's, and its lock is shared.
    EXPECT_EQ(
        app_test::RunParlour("--list-designs --data-dir '" + (work.path() / "data").string() + "'", out), 0);
    std::map<std::string, DesignPictures> masks;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        const json design = json::parse(line, nullptr, false);
        if (design.is_object())
            masks[design.value("name", "")] = {design.value("mask", ""), design.value("outline", "")};
    }
    return masks;
}

// The canvas a journal replays to, in the fingerprint the game logs when it resumes one.
std::string ReplayedPrint(const StrokeLog& log, const DesignPictures& design) {
    engine::Result<engine::Texture2D> mask = engine::LoadPng(design.mask);
    if (!mask) return "no mask: " + mask.error;
    engine::Result<engine::Texture2D> outline = engine::LoadPng(design.outline);
    if (!outline) return "no outline: " + outline.error;
    engine::Texture2D layer1(log.width, log.height), layer2(log.width, log.height);
    DrawableInk ink(layer1, layer2, &*mask.value);
    ReplayInk(log, ink, outline.value->Pixels());
    uint32_t h = 2166136261u;
    for (const engine::Texture2D* layer : {&layer1, &layer2})
        for (const engine::Color32& c : layer->Pixels())
            for (const uint8_t b : {c.r, c.g, c.b, c.a}) h = (h ^ b) * 16777619u;
    char print[16];
    std::snprintf(print, sizeof print, "%08x", h);
    return print;
}

// What a killed run left, read as the next start reads it, from a copy of its settings taken
// before the restart (reading may discard the journal).
struct Left {
    std::optional<StrokeLog> journal;
    int64_t wallet = 0, levels = 0, attempt = 0;
};

Left LeftIn(const fs::path& copy, int64_t startWallet) {
    Left left;
    engine::Settings::Open(copy.string());
    StrokeJournal::ResetStatics();
    left.journal = StrokeJournal::Read();
    left.levels = engine::Settings::GetInt("LvlDone", 0);
    left.attempt = engine::Settings::GetInt("LvlAttempt", 0);
    const std::string wallet = engine::Settings::GetString("StandardCurrency", "");
    left.wallet = wallet.empty() ? startWallet : std::stoll(wallet);
    engine::Settings::Reset();
    return left;
}

bool StartsWith(const std::vector<StrokeEvent>& all, const std::vector<StrokeEvent>& start) {
    return start.size() <= all.size() && std::equal(start.begin(), start.end(), all.begin());
}

int64_t Stored(const fs::path& dir, const char* key, int64_t fallback) {
    const std::string v =
        Query(dir / "settings.db", std::string("SELECT value FROM settings WHERE key='") + key + "'");
    return v == "<none>" || v.empty() ? fallback : std::stoll(v);
}

struct Kill {
    fs::path dir, copy;
    double seconds = 0;
    GameRun killed, restarted;
};

TEST(ResumeKill, AKillMidDrawingResumesTheSameCanvasStrokeForStrokeAndCountsTheLevelOnce) {
    testing_support::TempDir work("parlour-resume-kill");
    const std::map<std::string, DesignPictures> masks = Masks();
    ASSERT_FALSE(masks.empty());

    const auto started = std::chrono::steady_clock::now();
    const GameRun reference = Game(work.path() / "reference", kLevels);
    const double referenceSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(reference.Exit(), 0) << reference.err;
    ASSERT_EQ(BotLines(reference.out).size(), static_cast<size_t>(kLevels));
    std::string problems;
    const std::map<std::string, StrokeLog> whole = StoredLogs(work.path() / "reference", problems);
    ASSERT_EQ(problems, "");
    ASSERT_EQ(whole.size(), static_cast<size_t>(kLevels)) << "one stroke log per finished tattoo";
    const int64_t startWallet = BotLines(reference.out)[0].value("wallet", int64_t{0}) -
                                BotLines(reference.out)[0].value("reward", int64_t{0});

    std::mt19937 rng(20261225);
    std::uniform_real_distribution<double> when(0.05, 1.2 * referenceSeconds);
    int midDrawing = 0, kills = 0;
    while (midDrawing < kWantedMidDrawing && kills < kMaxKills) {
        // Three at a time: each is a killed run and a restart.
        std::vector<std::future<Kill>> batch;
        for (int i = 0; i < 3; ++i, ++kills) {
            Kill k;
            k.dir = work.path() / ("kill" + std::to_string(kills));
            k.copy = work.path() / ("copy" + std::to_string(kills));
            k.seconds = when(rng);
            batch.push_back(std::async(std::launch::async, [k]() mutable {
                char timer[64];
                std::snprintf(timer, sizeof timer, "timeout -s KILL %.3f ", k.seconds);
                k.killed = Game(k.dir, kLevels, timer);
                if (!k.killed.Killed()) return k;
                fs::create_directories(k.copy);
                for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"})
                    if (fs::exists(k.dir / name))
                        fs::copy_file(k.dir / name, k.copy / name, fs::copy_options::overwrite_existing);
                k.restarted = Game(k.dir, 1);
                return k;
            }));
        }
        for (auto& future : batch) {
            Kill k = future.get();
            const std::string where = "killed after " + std::to_string(k.seconds) + " s, " +
                                      std::to_string(BotLines(k.killed.out).size()) + " levels played: ";
            if (!k.killed.Killed()) continue;  // the run ended before its timer
            const Left before = LeftIn(k.copy, startWallet);
            const std::optional<StrokeLog>& journal = before.journal;
            const std::vector<json> lines = BotLines(k.restarted.out);
            ASSERT_EQ(k.restarted.Exit(), 0) << where << k.restarted.err;
            ASSERT_EQ(lines.size(), 1u) << where << k.restarted.out;
            // Paid and counted once, whatever was killed.
            EXPECT_EQ(Stored(k.dir, "LvlDone", 0), before.levels + 1) << where;
            EXPECT_EQ(Stored(k.dir, "StandardCurrency", startWallet),
                      before.wallet + lines[0].value("reward", int64_t{0}) +
                          lines[0].value("tip", int64_t{0}) + lines[0].value("bonus", int64_t{0}))
                << where;
            if (!journal) continue;  // not drawing when killed
            ++midDrawing;
            const auto original = whole.find(journal->design);
            ASSERT_NE(original, whole.end()) << where << "a journal for " << journal->design;
            StrokeLog header = original->second;
            header.events = journal->events;
            EXPECT_TRUE(header == *journal) << where << "the journal's customer and design are the level's";
            EXPECT_TRUE(StartsWith(original->second.events, journal->events))
                << where << "the journal's " << journal->events.size() << " events are not the start of the "
                << original->second.events.size() << " the uninterrupted level drew";

            // The same customer's design, the same attempt, the same canvas.
            EXPECT_EQ(lines[0].value("design", ""), journal->design) << where;
            EXPECT_NE(k.restarted.err.find("LVL_" + std::to_string(before.attempt) + ":"), std::string::npos)
                << where << "the attempt was counted again";
            const std::regex resumed(
                "resumed the drawing of '([^']*)' \\(([0-9]+) canvas events, canvas ([0-9a-f]+)\\)");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(k.restarted.err, m, resumed)) << where << "no resume";
            EXPECT_EQ(m[1].str(), journal->design) << where;
            EXPECT_EQ(std::stoul(m[2].str()), journal->events.size()) << where;
            EXPECT_EQ(m[3].str(), ReplayedPrint(*journal, masks.at(journal->design))) << where;

            // The finished level's log goes on from the journal.
            std::map<std::string, StrokeLog> after = StoredLogs(k.dir, problems);
            EXPECT_EQ(problems, "") << where;
            ASSERT_TRUE(after.contains(journal->design)) << where;
            EXPECT_TRUE(StartsWith(after[journal->design].events, journal->events)) << where;
            EXPECT_GT(after[journal->design].events.size(), journal->events.size()) << where;
            // And the journal is gone with the level.
            EXPECT_EQ(Query(k.dir / "settings.db",
                            "SELECT count(*) FROM settings WHERE key LIKE 'StrokeJournal.%'"),
                      "0")
                << where;
        }
    }
    std::printf("[ figures  ] %d kills, %d of them mid-drawing\n", kills, midDrawing);
    EXPECT_GE(midDrawing, kWantedMidDrawing) << "too few kills landed mid-drawing to say anything";
}

}  // namespace

namespace {

int Lines(const std::string& text, const std::string& part) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
}

// A journal damaged on disk is refused with one line; the level starts over as a fresh attempt.
TEST(ResumeKill, ADamagedJournalIsDiscardedWithOneLineAndTheLevelStartsOver) {
    testing_support::TempDir work("parlour-resume-damaged");
    // Stopped mid-drawing of the second level (a run that ends there leaves its journal as a kill
    // does).
    const fs::path model = work.path() / "model";
    ASSERT_EQ(std::system(("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(PARLOUR_BINARY) +
                           " --headless --autoplay 3 --seed 1 --frames 4200 --data-dir '" + model.string() +
                           "' >/dev/null 2>&1")
                              .c_str()),
              0);
    const fs::path db = model / "settings.db";
    ASSERT_GT(std::stoi(Query(db, "SELECT value FROM settings WHERE key='StrokeJournal.Chunks'")), 3)
        << "the model run was not drawing when it stopped";
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"a chunk lost", "DELETE FROM settings WHERE key='StrokeJournal.2'"},
        {"a chunk overwritten", "UPDATE settings SET value='not a chunk' WHERE key='StrokeJournal.1'"},
        {"the header of another type",
         "UPDATE settings SET type='int', value=7 WHERE key='StrokeJournal.Head'"},
        {"a negative chunk count", "UPDATE settings SET value=-4 WHERE key='StrokeJournal.Chunks'"},
    };
    int index = 0;
    for (const auto& c : cases) {
        const fs::path dir = work.path() / ("case" + std::to_string(index++));
        fs::copy(model, dir, fs::copy_options::recursive);
        Query(dir / "settings.db", c.sql);
        const GameRun run = Game(dir, 1);
        ASSERT_EQ(run.Exit(), 0) << c.name << ": " << run.err;
        EXPECT_EQ(BotLines(run.out).size(), 1u) << c.name;
        EXPECT_EQ(Lines(run.err, "cannot be resumed"), 1) << c.name << ":\n" << run.err;
        EXPECT_EQ(Lines(run.err, "resumed the drawing"), 0) << c.name;
        EXPECT_NE(run.err.find("LVL_2:"), std::string::npos) << c.name << ": not a fresh attempt";
        EXPECT_EQ(
            Query(dir / "settings.db", "SELECT count(*) FROM settings WHERE key LIKE 'StrokeJournal.%'"), "0")
            << c.name;
    }
}

}  // namespace
