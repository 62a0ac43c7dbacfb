/*
 * Gives the switches their storage and starting values; Reset repeats those values by hand, so the
 * two must agree.
 */
#include "game/core/Marketing.h"

bool Marketing::unlockLevels = false;
bool Marketing::forceCharacter = false;
int32_t Marketing::characterIndex = 0;
bool Marketing::invisibleOutline = false;
bool Marketing::infiniteMoney = false;
bool Marketing::hideVfx = false;

void Marketing::Reset() {
    unlockLevels = forceCharacter = invisibleOutline = infiniteMoney = hideVfx = false;
    characterIndex = 0;
}
