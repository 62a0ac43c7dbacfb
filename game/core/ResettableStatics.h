#pragma once
// The one list of the game's mutable statics (static facades, instances, static events, tuning),
// each with what puts it back as a fresh process has it. A test or a restart resets them all with
// one call; a static added to the game gets its line in ResettableStatics.cpp.
//
// The list is explicit on purpose: entries that registered themselves from their own .cpp would
// be dropped with that file by the linker whenever nothing else in the program used it.
#include <span>
#include <string_view>

struct ResettableStatic {
    std::string_view name;  // what is reset, for a failing test's message
    void (*reset)();
};

// Every entry, in the order ResetGameStatics runs them.
[[nodiscard]] std::span<const ResettableStatic> ResettableStatics();

// Every static of the game (and the engine's layer names) back to a fresh process.
void ResetGameStatics();
