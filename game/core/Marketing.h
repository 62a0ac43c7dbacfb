#pragma once
// Capture switches: change what the game shows, for recording footage and for testing. They
// start off, live for the run and are never stored. Set from the debug panel (or a test).
#include <cstdint>

#include "engine/core/Component.h"

// A component only so the scene shows where the switches live; the switches are static.
class Marketing : public engine::Behaviour {
  public:
    static bool unlockLevels;       // every book page counts as unlocked
    static bool forceCharacter;     // every new customer is the one at characterIndex
    static int32_t characterIndex;  // clamped into the customer list by its reader
    static bool invisibleOutline;   // the outline is hidden while drawing
    static bool infiniteMoney;      // the hidden home-screen debug button also adds 1000 cash
    static bool hideVfx;            // effects are not shown

    // All switches back to off; for tests.
    static void Reset();
};
