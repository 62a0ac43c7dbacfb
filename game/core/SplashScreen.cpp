/*
 * Loads the next scene while holding back its activation, and parses the localized strings once
 * per run. Start runs Begin, which starts the load and then ActivateScene. That routine waits in
 * turn for the load, the activateScene flag and the minimum time, and only then lets the scene in.
 */
#include "game/core/SplashScreen.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/publisher/TarvoLocalization.h"

bool LocalizationInitializer::loaded = false;

void SplashScreen::Start() {
    StartRoutine(Begin());
}

engine::Routine SplashScreen::Begin() {
    co_await engine::Seconds(0.3f);
    sceneLoadingOperation = engine::SceneManager::LoadSceneAsync(sceneName);
    sceneLoadingOperation->allowSceneActivation = false;
    StartRoutine(ActivateScene());
}

engine::Routine SplashScreen::ActivateScene() {
    const double start = engine::Time::realtimeSinceStartup;
    auto op = sceneLoadingOperation;
    if (auto* bar = progressSlider.get()) bar->SetValue(0);
    if (!progressSlider) {
        co_await engine::Until([op] { return op->progress >= 0.9f; });
    } else {
        while (op->progress < 0.9f) {
            // The loop ends at 0.9, so dividing by it spreads the load over the whole bar: 0.45
            // shows as 0.5.
            if (auto* bar = progressSlider.get()) bar->SetValue(op->progress / 0.9f);
            co_await engine::NextFrame();
        }
    }
    co_await engine::Until([this] { return activateScene; });
    const double elapsed = engine::Time::realtimeSinceStartup - start;
    // Only the remainder is waited: 1.5 seconds elapsed out of 2 leaves 0.5.
    if (elapsed < waitTime) co_await engine::RealSeconds(static_cast<float>(waitTime - elapsed));
    if (auto* bar = progressSlider.get()) bar->SetValue(1);
    co_await engine::Seconds(0.2f);
    op->allowSceneActivation = true;
}

void LocalizationInitializer::Awake() {
    if (loaded) {
        engine::Destroy(gameObject());
        return;
    }
    loaded = true;
    TarvoLocalization::ParseStringsFile(_textAsset, "strings");
}
