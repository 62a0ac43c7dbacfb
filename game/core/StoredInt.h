#pragma once
// Counters and flags that the game keeps as stored ints, read so that a bad stored value never
// stops the game and is never lost: a value of another type (text, a float, an unreadable value)
// is copied as it is to "<key>.corrupt" with one error line naming the key, the key is removed,
// and the caller's default is used from then on.
#include <cstdint>
#include <string_view>

// The stored int under `key`, or `defaultValue` when it is absent or not an int (kept aside as
// above). `owner` names the reader in the error line.
[[nodiscard]] int32_t ReadStoredInt(std::string_view key, int32_t defaultValue, std::string_view owner);
