#pragma once
// The rewarded-ad facade and the play counters that many screens read to decide what to show.
// The counters live in stored settings and are read afresh on every access.
#include <cstdint>

class AdHelper {
public:
    static constexpr const char* LevelCompletePfString = "LvlDone";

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
