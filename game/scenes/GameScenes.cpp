#include "game/scenes/GameScenes.h"

#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Marketing.h"
#include "game/services/AdHelper.h"

void RegisterGameScenes() { engine::SceneManager::Register("Game", BuildGameScene); }

void BuildGameScene(engine::Scene& scene) {
    engine::Runtime& rt = engine::Runtime::Get();
    engine::Object& managerObject = rt.CreateObject("GameManager", nullptr, &scene);
    managerObject.AddComponent<GameManager>();
    managerObject.AddComponent<Marketing>();
}

void ResetGameStatics() {
    GameEvents::Dispose();
    GameManager::ResetStatics();
    Marketing::Reset();
    AdHelper::ResetForTests();
}
