#pragma once
// Float to pixel coordinate the way the canvas rounds: to the nearest integer, halves to even
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), independent of the floating-point rounding mode.
// NaN gives 0; values beyond the int32 range saturate.
#include <cstdint>

[[nodiscard]] int32_t RoundToInt(float value);
