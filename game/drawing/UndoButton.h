#pragma once
// The drawing screen's undo button: a tap takes back the canvas's last stroke or fill, and the
// button is only interactable while there is something to take back (checked every frame, as the
// canvas changes under the finger). Sits on the button's own object.
#include "engine/core/Component.h"

class UndoButton : public engine::Behaviour {
  protected:
    void Awake() override;
    void Update() override;
};
