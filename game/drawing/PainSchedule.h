#pragma once
// When a customer feels the needle.
//
// The pain meter is a twist for players who already know the pen and the fill, not a hurdle for
// a new one: the whole first day (the first `cycle` levels, the two lessons among them) draws
// freely. From the second day on, the third customer of each day is a tender one: the pain
// meter shows, and drawing too long without a break makes them flinch. The games counter
// ("NumOfGames", cycling 0 .. cycle - 1 with the days) picks the customer, so a day keeps its
// first two customers and its last (the day's VIP) free of it.
#include <cstdint>

namespace PainSchedule {

// levelsCompleted: the play counters' LevelCompleted; numOfGames: the stored games counter;
// cycle: the canvas's painMechanicLevelTrigger. A cycle below 2 never plays the mechanic.
[[nodiscard]] bool PainPlays(int32_t levelsCompleted, int32_t numOfGames, int32_t cycle);

}  // namespace PainSchedule
