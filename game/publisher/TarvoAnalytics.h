#pragma once
// The publisher's analytics events, as a faithful stand-in: every event the game reports is one
// JSON object per line in analytics.jsonl in the data folder: {"t": <unix ms>, "event": "<name>", ...}.
//
// Filtering: each event has a priority (P0 most important). An event is written when its
// priority is at or above the whitelist priority level (numerically at most), or when the
// player's country (from LANG, e.g. en_US -> "US") is one of the whitelisted countries, which
// receive every event. Until a level is set, everything is written.
//
// Failures never reach the player: an unwritable file gives one error line and the game goes
// on; nothing is written anywhere else.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class PriorityLevel : int32_t { P0 = 0, P1 = 1, P2 = 2, P3 = 3, P4 = 4, P5 = 5 };

// "P0".."P5"; unknown names give nullopt.
std::optional<PriorityLevel> ParsePriorityLevel(const std::string& name);
std::string PriorityLevelName(PriorityLevel level);

class TarvoAnalytics {
  public:
    using Value = std::variant<int64_t, double, bool, std::string>;
    using Fields = std::vector<std::pair<std::string, Value>>;

    struct ProductItem {
        std::string name;
        std::string type;
        int64_t amount = 0;
    };

    static void SetWhitelistPriorityLevel(PriorityLevel level);
    static void AddWhitelistCountries(const std::vector<std::string>& countries);

    static void GameStart();
    static void DebugEvent(const std::string& text);
    static void LevelStart(int32_t levelNum, int32_t attemptNum, int32_t score,
                           const std::string& levelCollection1,
                           const std::optional<std::string>& levelCollection2, const std::string& missionType,
                           const std::string& missionName);
    static void LevelComplete(int32_t level, int32_t attemptNum, int32_t score,
                              const std::vector<ProductItem>& reward, const std::string& levelCollection1,
                              const std::optional<std::string>& levelCollection2,
                              const std::string& missionType, const std::string& missionName);
    static void PowerUpUsed(const std::string& missionId, const std::string& missionType, int32_t attempt,
                            const std::string& powerUp, const std::map<std::string, std::string>& parameters);
    static void RewardVideoCollect(const std::string& placement, const std::string& reward, int32_t level);
    static void RewardVideoOpportunity(const std::string& placement, const Fields& parameters = {});
    static void EconomyEvent(const std::string& name, const Fields& parameters);
    // Any other event, for the stand-ins of outside services (attribution tracking).
    static void Record(const std::string& event, PriorityLevel priority, const Fields& fields);

    // Where lines go: <data folder>/analytics.jsonl unless set (tests).
    static void SetOutputPath(std::optional<std::filesystem::path> path);
    [[nodiscard]] static std::filesystem::path OutputPath();
    // The player's country code ("" when unknown); tests may set it.
    static void SetCountry(std::string country);
    // Forgets levels, countries, the country override and the output path.
    static void Reset();
};
