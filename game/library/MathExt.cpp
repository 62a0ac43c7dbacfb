/*
 * Stateless float comparisons; two equal infinities do not count as about equal, because their
 * difference is NaN.
 */
#include "game/library/MathExt.h"

#include <cmath>

namespace VeskLibrary {

bool MathExt::IsAboutEqualTo(float a, float val, float tolerance) {
    return std::fabs(a - val) <= tolerance;
}

bool MathExt::IsInRange(float val, float min, float max) {
    return min <= val && val <= max;
}

bool MathExt::IsInRangeExclusive(float /*val*/, float /*min*/, float /*max*/) {
    return false;
}

}  // namespace VeskLibrary
