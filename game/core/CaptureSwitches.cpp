/*
 * Maps switch names to the variables of Marketing that they control. One constant table serves
 * both users: All hands it out for listing and direct editing, and Apply searches it to carry out
 * a text assignment. The table holds pointers, so a change through either route is seen by
 * whatever reads those variables.
 */
#include "game/core/CaptureSwitches.h"

#include <array>
#include <charconv>

#include "game/core/Marketing.h"

namespace CaptureSwitches {

namespace {

// Each row sets exactly one of the two pointers. Apply treats a row without a flag as a number and
// writes through its value pointer, so a row with neither would dereference null.
const std::array<Switch, 6> kSwitches{{
    {"unlockLevels", "every book page counts as unlocked", &Marketing::unlockLevels, nullptr},
    {"forceCharacter", "every new customer is the one at characterIndex", &Marketing::forceCharacter,
     nullptr},
    {"characterIndex", "the customer forceCharacter brings", nullptr, &Marketing::characterIndex},
    {"invisibleOutline", "the outline is hidden while drawing", &Marketing::invisibleOutline, nullptr},
    {"infiniteMoney", "the hidden debug corner also adds 1000 cash", &Marketing::infiniteMoney, nullptr},
    {"hideVfx", "effects are not shown", &Marketing::hideVfx, nullptr},
}};

std::string Names() {
    std::string names;
    for (const Switch& s : kSwitches) {
        if (!names.empty()) names += ", ";
        names += s.name;
    }
    return names;
}

}  // namespace

std::span<const Switch> All() {
    return kSwitches;
}

bool Apply(std::string_view assignment, std::string& error) {
    // Without an equals sign the whole text is the name and the value is empty, which both kinds
    // of switch refuse. Only the first sign splits, so a later one belongs to the value.
    const size_t equals = assignment.find('=');
    const std::string_view name = assignment.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? "" : assignment.substr(equals + 1);
    for (const Switch& s : kSwitches) {
        if (s.name != name) continue;
        if (s.flag) {
            if (value == "on" || value == "1" || value == "true") {
                *s.flag = true;
                return true;
            }
            if (value == "off" || value == "0" || value == "false") {
                *s.flag = false;
                return true;
            }
            error = "switch " + std::string(name) + " takes on or off, not \"" + std::string(value) + "\"";
            return false;
        }
        int32_t number = 0;
        // The number must use up the whole value: "3x" parses as 3 but stops before the x and is
        // refused. A leading plus, a space or a number too large for 32 bits fails as well. The
        // switch is written only after these checks, so a refused value leaves it as it was.
        const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (value.empty() || code != std::errc() || end != value.data() + value.size()) {
            error =
                "switch " + std::string(name) + " takes a whole number, not \"" + std::string(value) + "\"";
            return false;
        }
        *s.value = number;
        return true;
    }
    error = "no switch \"" + std::string(name) + "\" (there are " + Names() + ")";
    return false;
}

}  // namespace CaptureSwitches
