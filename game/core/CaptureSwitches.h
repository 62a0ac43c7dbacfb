#pragma once
// The capture switches of Marketing by name, for everything that sets them during a run: the
// debug panel's check boxes and the command line's `--switch NAME=on|off` (and
// `--switch characterIndex=N`).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace CaptureSwitches {

struct Switch {
    std::string_view name;
    std::string_view meaning;
    bool* flag = nullptr;      // an on/off switch
    int32_t* value = nullptr;  // a number (characterIndex)
};

// Every switch, in the order the debug panel lists them.
[[nodiscard]] std::span<const Switch> All();

// Applies "NAME=on", "NAME=off" (also 1/0, true/false) or, for a number, "NAME=N". An unknown
// name or a value that does not fit gives false and `error` one line saying what would fit.
[[nodiscard]] bool Apply(std::string_view assignment, std::string& error);

}  // namespace CaptureSwitches
