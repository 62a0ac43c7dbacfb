#pragma once
// The rewarded-ad facade and the play counters that many screens read to decide what to show.
// The counters live in stored settings and are read afresh on every access.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/SettingsKeys.h"

namespace engine::ui {
class Button;
}

class AdHelper {
  public:
    // The ad service's reward record.
    struct Reward {
        std::string label;
        double amount = 0;
    };
    // Called with the ad unit's id and the reward.
    using StringReward = std::function<void(const std::string& adUnitId, const Reward& reward)>;

    // Called after every paid-out rewarded ad, after the requesting screen's own callback.
    static std::vector<StringReward> OnRewardDone;

    // Shows one rewarded ad for `placement`. The button is not interactable until the ad closes
    // or fails; while the ad shows the game is paused and muted. On payout the screen's callback
    // runs, then every OnRewardDone. `additionalParameters` and `level` are accepted for the
    // callers' sake and have no effect.
    static void RewardRequest(engine::Ref<engine::ui::Button> adBtn, const std::string& placement,
                              const std::string& RvData, StringReward OnReceivedReward,
                              const std::map<std::string, std::string>* additionalParameters = nullptr,
                              std::optional<int32_t> level = std::nullopt);

    static constexpr std::string_view LevelCompletePfString = SettingsKeys::LvlDone;

    // Levels finished (counted on the result screen's continue).
    static int32_t LevelCompleted();
    static void SetLevelCompleted(int32_t value);
    // Attempt number of the current level.
    static int32_t LevelAttempt();
    static void SetLevelAttempt(int32_t value);
    // LevelCompleted as it was after the last finished level.
    static int32_t LastSelectedLevel();
    static void SetLastSelectedLevel(int32_t value);
    // Finished levels that were not VIP levels.
    static int32_t NormalLevelCount();
    static void SetNormalLevelCount(int32_t value);

    // Set when a VIP level starts; the result screen's continue clears it. Run-time only.
    static bool VipLevelPlayed;

    // Back to the state of a fresh process; for tests.
    static void ResetForTests();
};
