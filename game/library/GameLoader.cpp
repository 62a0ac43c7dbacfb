#include "game/library/GameLoader.h"

#include "engine/core/Routine.h"
#include "engine/scene/SceneManager.h"

namespace VeskLibrary {

void GameLoader::Start() {
    StartRoutine(Load());
}

engine::Routine GameLoader::Load() {
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!op) co_return;
    op->allowSceneActivation = false;
    co_await engine::Seconds(waitTime);
    op->allowSceneActivation = true;
    // Raised now, while this scene still stands: the switch happens on a later frame, so a
    // listener can still reach the objects of the first scene.
    onLoaded.Invoke();
}

}  // namespace VeskLibrary
