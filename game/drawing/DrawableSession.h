#pragma once
// The calls the canvas makes into the drawing screen and the home screen, as hooks the scene
// wires (the drawing screen's controller owns the tutorial steps and the fill tutorial's hand
// hint; the home screen raises the press-and-hold gun placement). An empty hook does nothing.
#include <functional>

#include "engine/core/Math.h"

struct DrawableSession {
    // Tutorial steps of the drawing screen.
    std::function<void()> StartFirstOBStep;
    std::function<void()> StartFillFirstOBStep;
    std::function<void()> FinishFillOB;
    std::function<void()> StartPainFirstOB;
    // Shows or hides the fill tutorial's hand hint (the view's fillHandOB).
    std::function<void(bool active)> SetFillHandOBActive;

    // Whether the customer of the opening about to start feels the needle: asked each time the
    // canvas is enabled, it sets usePainThreshold and shows or hides the pain meter. Empty: the
    // canvas keeps usePainThreshold as it stands.
    std::function<bool()> PainPlays;

    // The home screen's GunPLacedForTutorial event (argument: the gun's start point in screen
    // pixels). Called once at the canvas's creation with its handler; returns what removes that
    // handler again, which the canvas calls when it is destroyed.
    using GunPlacedHandler = std::function<void(engine::Vector2 screenPoint)>;
    std::function<std::function<void()>(GunPlacedHandler)> SubscribeGunPLacedForTutorial;
};
