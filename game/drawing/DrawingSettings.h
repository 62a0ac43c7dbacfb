#pragma once
// Sets the canvas's pen from UI buttons, and its brush rhythm from the keyboard: digit 1 solid
// line (0, 0), digit 2 dashes (0.2, 0.2), digit 3 dots (0.2, 0), as waitTime / drawTime of the
// canvas (Drawable::Instance) each frame a key goes down.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DrawingSettings : public engine::Behaviour {
  public:
    void SetMarkerColour(engine::Color new_color);
    void SetMarkerWidth(int32_t new_width);
    // Truncated towards zero; a value that is not a number or out of the int range is ignored.
    void SetMarkerWidth(float new_width);
    // Pure red, black or blue, then the pen brush.
    void SetMarkerRed();
    void SetMarkerBlack();
    void SetMarkerBlue();
    // White at alpha 0, given as (255, 255, 255, 0) in float components: stored as 8 bits the
    // colour channels clamp to 255.
    void SetEraser();

  protected:
    void Update() override;
};
