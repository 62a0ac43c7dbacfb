/*
 * Picks one character template at random on each call.
 */
#include "game/shop/HireCharactersConfig.h"

#include "game/library/Collections.h"

const engine::Prefab& HireCharactersConfig::GetClient() const {
    return VeskLibrary::Collections::RandomItem(clients);
}
