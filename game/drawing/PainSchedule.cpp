/*
 * Picks the pain levels by arithmetic alone: a cycle of 5 needs counter 3.
 */
#include "game/drawing/PainSchedule.h"

namespace PainSchedule {

bool PainPlays(int32_t levelsCompleted, int32_t numOfGames, int32_t cycle) {
    if (cycle < 2) return false;
    return levelsCompleted >= cycle && numOfGames == cycle - 2;
}

}  // namespace PainSchedule
