#pragma once
// The first scene's splash: loads the game scene in the background behind a progress bar and
// switches to it after a minimum time, once its intro says so (activateScene). The bar's path is
// that of the splash's layout (game/scenes/SplashScene.cpp).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Bound.h"
#include "engine/core/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/library/GameLoader.h"

class SplashScreen : public engine::View {
  public:
    int32_t waitTime = 2;  // minimum seconds, counted from the start of the switching routine
    std::string sceneName = "Game";
    // A splash assembled by hand may have none.
    engine::Bound<engine::ui::Slider> progressSlider{this, "Progress"};
    bool activateScene = false;  // set by the splash's intro when it has played
    std::shared_ptr<engine::AsyncOperation> sceneLoadingOperation;

  protected:
    void Start() override;

  private:
    engine::Routine Begin();
    engine::Routine ActivateScene();
};

// The plainer loader: loads "Game" with activation held, waits 3 seconds, switches. It is the
// library's loader with those values fixed.
class GameLoader : public VeskLibrary::GameLoader {
  public:
    GameLoader() {
        sceneName = "Game";
        waitTime = 3;
    }
};

// Parses the strings once per run; a second one removes itself.
class LocalizationInitializer : public engine::Behaviour {
  public:
    std::string _textAsset;  // the strings file's text, set by the scene
    static bool loaded;

  protected:
    void Awake() override;
};
