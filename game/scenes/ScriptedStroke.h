#pragma once
// For frame-time measurements: opens the drawing screen of the first design and drags a finger
// round and round over the canvas for the whole run, as a player would.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ScriptedStroke : public engine::Behaviour {
  public:
    // Seconds before the finger goes down: the level start waits 1 s and fades in.
    float startDelay = 1.6f;

  protected:
    void Start() override;

  private:
    engine::Routine Run();
};
