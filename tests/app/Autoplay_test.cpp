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
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/customers/TattooGallery.h"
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
std::vector<json> ParseLines(const std::string& output) {
    std::vector<json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line, nullptr, false));
    return lines;
}

BotRun Play(const std::string& policy, int levels = kLevels, int seed = 1) {
    BotRun run;
    run.dir = std::make_unique<testing_support::TempDir>("parlour-bot");
    const std::string dataDir = " --data-dir " + run.dir->str();
    if (RunParlour("--headless --frames 1 --seed 1" + dataDir) != 0) return run;
    Query(run.db(),
          "INSERT OR REPLACE INTO settings(key, type, value) VALUES('StandardCurrency', 'string', '" +
              std::to_string(kStartBalance) + "')");
    const fs::path out = run.dir->path() / "bot.out";
    run.exitCode = RunParlour("--headless --seed " + std::to_string(seed) + " --autoplay " +
                                  std::to_string(levels) + " " + policy + dataDir,
                              out);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    run.lines = ParseLines(run.output);
    return run;
}

// The game started again on `run`'s data folder with `args`: the lines it printed.
std::vector<json> PlayAgain(const BotRun& run, const std::string& args) {
    const fs::path out = run.dir->path() / "again.out";
    EXPECT_EQ(RunParlour("--headless --seed 1 " + args + " --data-dir " + run.dir->str(), out), 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return ParseLines(text.str());
}

// The analytics events named `event` that the run wrote.
std::vector<json> Events(const BotRun& run, const std::string& event) {
    std::vector<json> events;
    std::ifstream in(run.dir->path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        json e = json::parse(line, nullptr, false);
        if (e.is_object() && e.value("event", "") == event) events.push_back(std::move(e));
    }
    return events;
}

const BotRun& Played(const std::string& policy) {
    static std::map<std::string, BotRun> runs;
    auto it = runs.find(policy);
    if (it == runs.end()) it = runs.emplace(policy, Play(policy)).first;
    return it->second;
}

void ExpectFinishedRun(const BotRun& run, int levels = kLevels) {
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.lines.size(), static_cast<size_t>(levels)) << run.output;
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const json& line = run.lines[i];
        ASSERT_TRUE(line.is_object()) << "line " << i + 1 << " is not JSON";
        for (const char* key :
             {"level", "design", "score", "stars", "reward", "wallet", "vip", "skin", "store", "page"})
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

// A skin that came free with the line: granted by the gift box after it or the offer before it.
bool Granted(const json& line, const std::string& skin) {
    return !skin.empty() && (line.value("gift", "") == skin || line.value("offer", "") == skin);
}

// Every line's balance is the one before it plus the level's pay and the tip jar's after it, from
// the start balance on, less the price of a gun skin the bot bought after the line before (its
// "skin" changed to one it was not granted) and less what it spent in the store since (its
// "store" grew).
void ExpectWalletChain(const BotRun& run, int64_t start = kStartBalance) {
    int64_t balance = start;
    int64_t spent = 0;
    int64_t store = 0;
    std::string skin = run.lines.empty() ? "THE NOOB" : run.lines.front().value("offer", "");
    if (skin.empty()) skin = "THE NOOB";
    for (const json& line : run.lines) {
        balance += line.value("reward", int64_t{0}) + line.value("tip", int64_t{0}) +
                   line.value("bonus", int64_t{0});
        const int64_t storeNow = line.value("store", int64_t{-1});
        EXPECT_GE(storeNow, store) << line.dump();
        balance -= storeNow - store;
        spent += storeNow - store;
        store = storeNow;
        if (const std::string now = line.value("skin", skin); now != skin) {
            ASSERT_TRUE(Skins().contains(now)) << line.dump();
            if (!Granted(line, now)) {
                balance -= Skins().at(now).price;
                spent += Skins().at(now).price;
            }
            skin = now;
        }
        EXPECT_EQ(line.value("wallet", int64_t{-1}), balance) << line.dump();
    }
    EXPECT_EQ(run.Setting("StandardCurrency"),
              std::to_string(start + run.Sum("reward") + run.Sum("tip") + run.Sum("bonus") - spent));
    if (!run.lines.empty())
        EXPECT_EQ(run.Setting("StandardCurrency"),
                  std::to_string(run.lines.back().value("wallet", int64_t{-1})));
}

// The store: the bot finished the onboarding and spent only after completed days; every purchase
// is an economy event, its variant is owned in the stored section state of the shop, and the
// events add up to what the lines say was spent.
void ExpectStorePurchasesStoredAndReported(const BotRun& run) {
    EXPECT_EQ(run.Setting("OBDone"), "1");
    int64_t store = 0;
    for (const json& line : run.lines) {
        const int64_t now = line.value("store", int64_t{0});
        if (now != store)
            EXPECT_EQ((line.value("level", 0) - 1) % 4, 0) << "only after a day: " << line.dump();
        store = now;
    }
    int64_t reported = 0;
    int purchases = 0;
    std::ifstream in(run.dir->path() / "analytics.jsonl");
    for (std::string text; std::getline(in, text);) {
        const json event = json::parse(text, nullptr, false);
        if (!event.is_object() || event.value("event", "") != "economy") continue;
        EXPECT_EQ(event.value("name", ""), "Upgrade_View") << text;
        ++purchases;
        reported += event.value("spentAmount", int64_t{0});
        const std::string item = event.value("receivedItem", "");
        const json state =
            json::parse(run.Setting("SHOP_STREET_" + event.value("purchaseLocation", "")), nullptr, false);
        const json keys = state["upgrades"]["_keys"];
        const auto at = std::find(keys.begin(), keys.end(), item);
        ASSERT_NE(at, keys.end()) << item << " is in its section's stored state";
        EXPECT_TRUE(state["upgrades"]["_values"][static_cast<size_t>(at - keys.begin())].get<bool>()) << item;
    }
    EXPECT_EQ(reported, store);
    EXPECT_GT(purchases, 0) << "the bot earns enough to furnish after a day";
}

// After each completed day (four games), back home, the bot bought the cheapest skin for cash
// that it could afford and equipped it; the level lines name the skin in use, the stored
// selection and ownership agree, and nothing but the gift box's skin was granted.
void ExpectSkinsBoughtAfterEachDay(const BotRun& run) {
    std::string skin = "THE NOOB";
    std::vector<std::string> bought;
    std::vector<std::string> owned;  // in the order the ownership list gains them
    for (const json& line : run.lines) {
        const std::string now = line.value("skin", "");
        const int level = line.value("level", 0);
        if (now == skin) continue;
        if (Granted(line, now)) {
            ASSERT_TRUE(Skins().contains(now)) << line.dump();
            EXPECT_EQ(Skins().at(now).unlockType, line.value("gift", "") == now ? "Gift" : "Unique")
                << line.dump();
            owned.push_back(now);
            skin = now;
            continue;
        }
        EXPECT_EQ((level - 1) % 4, 0) << "a skin changes only after a completed day: " << line.dump();
        ASSERT_TRUE(Skins().contains(now)) << line.dump();
        EXPECT_EQ(Skins().at(now).unlockType, "Currency") << line.dump();
        // The cheapest one not owned yet: every cheaper skin for cash is owned.
        for (const auto& [name, entry] : Skins())
            if (entry.unlockType == "Currency" && entry.price < Skins().at(now).price && name != "THE NOOB")
                EXPECT_NE(std::find(bought.begin(), bought.end(), name), bought.end()) << name << " first";
        bought.push_back(now);
        owned.push_back(now);
        skin = now;
    }
    EXPECT_FALSE(bought.empty()) << "the bot earns enough to buy after the first day";
    EXPECT_EQ(run.Setting("SelectedTattooSkin"), skin);
    const json stored = json::parse(run.Setting("TattooSkinsData"), nullptr, false);
    std::vector<std::string> icons;
    for (const json& entry : stored.value("saveData", json::array()))
        icons.push_back(entry.value("name", ""));
    std::vector<std::string> expected{"TG_01"};
    for (const std::string& name : owned) expected.push_back(Skins().at(name).icon.substr(5));  // "Guns/"
    EXPECT_EQ(icons, expected);
}

// When the star total (the drawings' stars plus `bonusPerLevel` from the star ad) reaches the
// price of a page the bot has not played, its next regular customer wants that page's first
// design, and the customers after it follow that page; a VIP's design comes from no page.
void ExpectPagesFollowTheStars(const BotRun& run, int bonusPerLevel) {
    const json prices = json::parse(run.Setting("tattoo_page.prices"), nullptr, false);
    ASSERT_TRUE(prices.is_array()) << run.Setting("tattoo_page.prices");
    int stars = 0;
    int played = 0;  // the newest page picked, from 0
    bool picked = false;
    for (const json& line : run.lines) {
        int open = 0;
        for (size_t p = 0; p < prices.size(); ++p)
            if (prices[p].get<int>() <= stars) open = static_cast<int>(p);
        if (line.value("vip", false)) {
            EXPECT_EQ(line.value("page", -1), 0) << line.dump();
        } else {
            if (open > played) {
                played = open;
                picked = true;
            }
            EXPECT_EQ(line.value("page", -1), played + 1) << "with " << stars << " stars: " << line.dump();
        }
        stars += line.value("stars", 0) + bonusPerLevel;
    }
    EXPECT_TRUE(picked) << "no page opened in " << run.lines.size() << " levels";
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

    // Each picture carries its design, stars and day for the gallery.
    std::multiset<std::pair<std::string, int>> reported, saved;
    for (const json& line : run.lines) reported.insert({line.value("design", ""), line.value("stars", -1)});
    for (const GalleryEntry& entry : TattooGallery::List(run.dir->path() / "ZRT")) {
        saved.insert({entry.notes.design, entry.notes.stars.value_or(-1)});
        EXPECT_EQ(entry.notes.date.size(), 10u) << entry.picture;
        EXPECT_FALSE(entry.notes.customer.empty()) << entry.picture;
    }
    EXPECT_EQ(saved, reported);
    // The bot's one visit to the gallery exported the newest picture into the folder it typed.
    int exported = 0;
    for (const auto& file : fs::directory_iterator(run.dir->path() / "exports"))
        exported += file.path().extension() == ".png";
    EXPECT_EQ(exported, 1);

    const fs::path analytics = run.dir->path() / "analytics.jsonl";
    EXPECT_EQ(CountEvents(analytics, "level_start"), kLevels);
    EXPECT_EQ(CountEvents(analytics, "level_complete"), kLevels);

    EXPECT_GE(run.lines.front().value("reward", 0), 500) << "the first level pays at least 500";
    ExpectWalletChain(run);
    EXPECT_GE(run.Count([](const json& l) { return l.value("stars", 0) == 3; }), 10);
    ExpectSkinsBoughtAfterEachDay(run);
    ExpectStorePurchasesStoredAndReported(run);
    ExpectPagesFollowTheStars(run, 0);
    // Without ads the tip jars and the gift box are refused; the days are counted all the same.
    EXPECT_EQ(run.Sum("tip"), 0);
    EXPECT_EQ(run.Count([](const json& l) { return !l.value("gift", "").empty(); }), 0);
    EXPECT_EQ(run.Setting("CurrentDay"), "4");
}

// Thirty levels: seven days, seven store visits, the cheapest piece the cash covers each time.
TEST(Autoplay, ThirtyLevelsFurnishTheShopAfterEachDay) {
    constexpr int kThirty = 30;
    const BotRun run = Play("--bot-ads none", kThirty, 2);
    ExpectFinishedRun(run, kThirty);
    if (HasFatalFailure()) return;
    ExpectWalletChain(run);
    ExpectStorePurchasesStoredAndReported(run);
    // The accessibility choices were played with for a level and put back: a fresh data folder
    // holds none of these keys until the switches are tapped.
    EXPECT_EQ(run.Setting("InkSymbols"), "0");
    EXPECT_EQ(run.Setting("ReactionCaptions"), "0");
    EXPECT_EQ(run.Setting("TextScale"), "100");
}

// The bot looks at the settings once, at its first visit home, through the gear.
TEST(Autoplay, TheSettingsAreOpenedOnceAtTheFirstVisitHome) {
    testing_support::TempDir dir("parlour-bot-settings");
    const fs::path shots = dir.path() / "shots";
    ASSERT_EQ(RunParlour("--headless --autoplay 3 --seed 1 --data-dir " + (dir.path() / "data").string() +
                         " --bot-screenshots " + shots.string()),
              0);
    std::vector<std::string> settings;
    for (const auto& entry : fs::directory_iterator(shots))
        if (entry.path().stem().string().ends_with("-settings")) settings.push_back(entry.path().filename());
    EXPECT_EQ(settings, std::vector<std::string>{"level02-settings.png"});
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
    ExpectPagesFollowTheStars(run, 3);
}

// With the default remote values a day is four games: the tip jar opens after games 4, 8 and 12
// and pays 500 each time; the gift box comes after game 2 with a gift skin, stored as owned and
// selected (the line's skin is the stored selection), and not again once one is owned. Every
// payment is in the analytics: the levels' cash in their completions, the tips as collected ads.
TEST(Autoplay, EachFourthGameEndsADayWithTheTipJarAndTheSecondBringsTheGiftBox) {
    const BotRun& run = Played("--bot-ads all --bot-skill 1");
    ExpectFinishedRun(run);
    if (HasFatalFailure()) return;
    for (const json& line : run.lines) {
        const int level = line.value("level", 0);
        EXPECT_EQ(line.value("day", 0), (level - 1) / 4 + 1) << line.dump();
        EXPECT_EQ(line.value("tip", -1), level % 4 == 0 ? 500 : 0) << line.dump();
        // The tip jar's lucky dial pays 50 times its band's multiplier; the bot aims for the middle.
        const int64_t bonus = line.value("bonus", int64_t{-1});
        if (level % 4 == 0)
            EXPECT_TRUE(bonus == 50 || bonus == 100 || bonus == 150 || bonus == 250) << line.dump();
        else
            EXPECT_EQ(bonus, 0) << line.dump();
        const std::string gift = line.value("gift", "");
        if (level != 2) {
            EXPECT_EQ(gift, "") << line.dump();
            continue;
        }
        ASSERT_TRUE(Skins().contains(gift)) << line.dump();
        EXPECT_EQ(Skins().at(gift).unlockType, "Gift");
        EXPECT_EQ(line.value("skin", ""), gift) << "the gift is equipped";
    }
    EXPECT_EQ(run.Setting("CurrentDay"), "4");
    EXPECT_EQ(run.Setting("NewDay"), "0");
    EXPECT_EQ(run.Setting("GiftBox"), "0");

    int64_t levelCash = 0;
    for (const json& e : Events(run, "level_complete"))
        for (const json& r : e.value("reward", json::array()))
            if (r.value("name", "") == "EarnedCurrency") levelCash += r.value("amount", int64_t{0});
    EXPECT_EQ(levelCash, run.Sum("reward"));
    int tips = 0;
    int gifts = 0;
    for (const json& e : Events(run, "reward_video_collect")) {
        const std::string placement = e.value("placement", "");
        if (placement == "TipJar") {
            ++tips;
            EXPECT_EQ(e.value("reward", ""), "500:Currency");
        }
        gifts += placement == "GiftBox";
    }
    EXPECT_EQ(tips, 3);
    EXPECT_EQ(gifts, 1);
}

// The first start only marks the offer, and a start with fewer than two completed levels makes
// none; the next start offers a unique skin: taken with an ad it is owned and equipped before the
// first level, refused it is not granted.
TEST(Autoplay, ASecondStartAfterTwoLevelsOffersAUniqueSkin) {
    for (const char* policy : {"--bot-ads all", "--bot-ads none"}) {
        SCOPED_TRACE(policy);
        const BotRun run = Play(policy, 2);
        ASSERT_EQ(run.lines.size(), 2u) << run.output;
        EXPECT_EQ(run.Count([](const json& l) { return !l.value("offer", "").empty(); }), 0);
        const std::string before = run.Setting("SelectedTattooSkin");

        const std::vector<json> again = PlayAgain(run, std::string("--autoplay 1 ") + policy);
        ASSERT_EQ(again.size(), 1u);
        const std::string offer = again.front().value("offer", "");
        if (std::string(policy) == "--bot-ads none") {
            EXPECT_EQ(offer, "");
            EXPECT_EQ(run.Setting("SelectedTattooSkin"), before);
            continue;
        }
        ASSERT_TRUE(Skins().contains(offer)) << again.front().dump();
        EXPECT_EQ(Skins().at(offer).unlockType, "Unique");
        EXPECT_EQ(again.front().value("skin", ""), offer);
        EXPECT_EQ(run.Setting("SelectedTattooSkin"), offer);
        const std::string icon = Skins().at(offer).icon.substr(5);  // "Guns/"
        EXPECT_NE(run.Setting("TattooSkinsData").find("\"" + icon + "\""), std::string::npos);
    }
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

// Ads that never pay: every offer (star bonus, cash bonus, the gift box after game 2, the VIP after
// game 3, the tip jar after game 4) is tried once and the game goes on without it.
TEST(Autoplay, AdsThatNeverPayLeaveTheGamePlayable) {
    const BotRun run = Play("--bot-ads all --ads fail", 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.lines.size(), 5u) << run.output;
    EXPECT_EQ(run.Count([](const json& l) { return l.value("vip", true); }), 0);
    EXPECT_EQ(run.Setting("TotalStars"), std::to_string(run.Sum("stars")));
    EXPECT_EQ(run.Setting("VIP"), "0") << "the VIP was turned away once the ad failed";
    ExpectWalletChain(run);
    ExpectSkinsBoughtAfterEachDay(run);
    // The gift box after game 2 and the tip jar after game 4 were tried once and refused.
    EXPECT_EQ(run.Sum("tip"), 0);
    EXPECT_EQ(run.Count([](const json& l) { return !l.value("gift", "").empty(); }), 0);
    EXPECT_EQ(run.Setting("CurrentDay"), "2");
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

// The bot's once-a-run visits through real taps: each switch is on for one level and back off
// before the run ends (a run too short to turn it off leaves it alone), the debug panel opens
// from the hidden corner, the book shows a closed page and its seasonal tab and is left on the
// regular pages, and with ads a video opens the closed page for good.
TEST(Autoplay, TheSwitchesGoBackOffAndAVideoOpensTheClosedPage) {
    struct Case {
        const char* policy;
        int levels;
        bool pageByVideo;
        std::vector<std::string> moments;  // taken, by name
        std::vector<std::string> absent;   // not taken
    };
    const std::vector<Case> cases = {
        {"--bot-ads all",
         7,
         true,
         {"settings-left-handed", "settings-battery-saver", "debug", "book-closed", "book-unlocked",
          "book-season", "store-lesson"},
         {}},
        {"--bot-ads none",
         7,
         false,
         {"settings-left-handed", "settings-battery-saver", "book-closed", "book-season"},
         {"book-unlocked"}},
        {"--bot-ads all --ads fail",
         5,
         false,
         {"debug", "book-closed"},
         {"book-unlocked", "settings-left-handed", "settings-battery-saver"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.policy) + ", " + std::to_string(c.levels) + " levels");
        testing_support::TempDir dir("parlour-bot-visits");
        const fs::path data = dir.path() / "data";
        const fs::path shots = dir.path() / "shots";
        ASSERT_EQ(RunParlour("--headless --seed 1 --autoplay " + std::to_string(c.levels) + " " + c.policy +
                                 " --data-dir " + data.string() + " --bot-screenshots " + shots.string(),
                             dir.path() / "bot.out"),
                  0);
        std::vector<std::string> taken;
        for (const auto& entry : fs::directory_iterator(shots)) {
            const std::string stem = entry.path().stem().string();
            taken.push_back(stem.substr(stem.find('-') + 1));  // "level05-store-lesson" -> "store-lesson"
        }
        for (const std::string& moment : c.moments)
            EXPECT_EQ(std::count(taken.begin(), taken.end(), moment), 1) << moment;
        for (const std::string& moment : c.absent)
            EXPECT_EQ(std::count(taken.begin(), taken.end(), moment), 0) << moment;
        const auto setting = [&](const std::string& key) {
            return Query(data / "settings.db", "SELECT value FROM settings WHERE key='" + key + "'");
        };
        EXPECT_NE(setting("LeftHandControl"), "1");
        EXPECT_NE(setting("BatterySaver"), "1");
        EXPECT_EQ(setting("SeasonEvent"), "0") << "the book was left on its seasonal tab";
        EXPECT_EQ(setting("Page2") == "1", c.pageByVideo) << setting("Page2");
    }
}
