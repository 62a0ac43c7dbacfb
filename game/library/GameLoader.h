#pragma once
// A first scene's plainest loader: loads `sceneName` in the background with activation held back,
// waits `waitTime` seconds, lets the engine switch to it, then raises `onLoaded`.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

namespace VeskLibrary {

class GameLoader : public engine::Behaviour {
  public:
    std::string sceneName = "Game";
    float waitTime = 3;
    engine::ui::Event<> onLoaded;

  protected:
    void Start() override;

  private:
    engine::Routine Load();
};

}  // namespace VeskLibrary
