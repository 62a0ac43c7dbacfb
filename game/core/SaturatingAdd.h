#pragma once
// Stored counters and balances stop at their type's limits instead of wrapping: a counter
// read back at INT32_MAX must not turn negative (and signed overflow is undefined behaviour).
#include <limits>
#include <type_traits>

template <class T>
requires std::is_integral_v<T>
[[nodiscard]] constexpr T SaturatingAdd(T a, T b) {
    T out;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return out;
}
