#include "game/drawing/RoundToInt.h"

#include <cmath>
#include <limits>

int32_t RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    // Doubles hold every float and every int32 exactly, so the steps below do not round.
    const double v = value;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    const double below = std::floor(v);
    const double fraction = v - below;
    double rounded = below;
    if (fraction > 0.5) {
        rounded = below + 1.0;
    } else if (fraction == 0.5) {
        rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    }
    if (rounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}
