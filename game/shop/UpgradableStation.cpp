/*
 * Puts a hired figure into a section unless one is already there, with the client reference as the
 * guard, and then swaps the hire button for the plus button.
 */
#include "game/shop/UpgradableStation.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/shop/HireCharactersConfig.h"
#include "game/shop/UpgradesManager.h"

void UpgradableStation::SpawnClient() {
    if (client) return;
    UpgradesManager* manager = UpgradesManager::Instance.get();
    const HireCharactersConfig* config = manager ? manager->HireCharactersConfig().get() : nullptr;
    // Failing here leaves client null and both buttons untouched, so a later call tries again.
    if (!config || config->clients.empty()) {
        engine::Log::Error("UpgradableStation '" + name() +
                           "': there is no character to hire (no upgrades manager or an empty hire list)");
        return;
    }
    engine::Object* parent = clientSpawnPoint ? clientSpawnPoint.get() : &gameObject();
    client = &engine::Instantiate(config->GetClient(), parent);
    if (hireBtn) hireBtn->SetActive(false);
    if (plusBtn) plusBtn->SetActive(true);
}
