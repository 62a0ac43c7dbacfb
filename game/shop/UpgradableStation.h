#pragma once
// A section that hosts a hired character: the first variant bought there brings in one figure
// from the hire list, who then stays for the life of the scene (later purchases keep them).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class UpgradableStation : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> clientSpawnPoint;  // parent of the spawned figure
    engine::Ref<engine::Object> hireBtn;           // shown while nobody is hired
    engine::Ref<engine::Object> plusBtn;           // shown once someone is
    engine::Ref<engine::Object> client;            // the spawned figure; null until spawned

    // Creates a figure from the upgrades manager's hire list under clientSpawnPoint (keeping the
    // template's local placement) when there is none yet; otherwise nothing happens.
    void SpawnClient();
};
