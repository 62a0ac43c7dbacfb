/*
 * Builds two animator controllers, each once on the first call, and hands the same immutable
 * object to every later caller. One loops a position clip and an angle clip on two additive layers
 * given weight 0, so the shake shows when a caller raises those weights. The other holds three
 * short jolts that lead back to a still state. The curves start and end at zero, so the loops join
 * without a jump and a jolt leaves no offset behind.
 */
#include "game/drawing/GunShake.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace GunShake {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Keyframe;
using engine::LayerBlending;
using engine::Vector3;

std::shared_ptr<const AnimatorController> GunController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // World units: the drawing camera shows 75 pixels a unit, so the jitter is about 4 px
        // across at 25 steps a second, fast enough to read as a buzz rather than a drift.
        constexpr float a = 0.05f;
        // The last key repeats the first, which keeps the loop seamless; a full cycle takes 0.2 s.
        auto jitter = AnimationClip::Builder("GunJitter")
                          .Position("", {{0.00f, {0, 0, 0}},
                                         {0.04f, {a, -a * 0.5f, 0}},
                                         {0.08f, {-a * 0.7f, a * 0.6f, 0}},
                                         {0.12f, {a * 0.4f, a, 0}},
                                         {0.16f, {-a, -a * 0.3f, 0}},
                                         {0.20f, {0, 0, 0}}})
                          .Loop()
                          .Build();
        // A cycle here lasts 0.36 s against the jitter's 0.2 s, so two clips started together line
        // up again only after 1.8 s, and the mix does not read as one short repeat.
        auto wobble = AnimationClip::Builder("GunWobble")
                          .Rotation("",
                                    {{0.0f, {0, 0, 0}},
                                     {0.09f, {0, 0, 2.5f}},
                                     {0.18f, {0, 0, -2}},
                                     {0.27f, {0, 0, 1.5f}},
                                     {0.36f, {0, 0, 0}}},
                                    engine::Interpolation::Smooth)
                          .Loop()
                          .Build();
        // The order of the Layer calls sets the layer numbers callers use: the base is 0, "Shake"
        // 1 and "Wobble" 2.
        return AnimatorController::Builder("TattooGun")
            .State("Rest", nullptr)
            .Layer("Shake", LayerBlending::Additive, 0)
            .State("Buzz", jitter)
            .Layer("Wobble", LayerBlending::Additive, 0)
            .State("Buzz", wobble)
            .Build();
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> SkinFlinchController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // The position overshoots on its way back, the angle does not. For "Pain_0", x reaches
        // -0.18 at 0.06 s, swings to +0.054 at 0.2 s and settles at 0 by 0.4 s.
        auto flinch = [](const char* name, Vector3 away, float turn) {
            return AnimationClip::Builder(name)
                .Position("", {{0, {0, 0, 0}}, {0.06f, away}, {0.2f, away * -0.3f}, {0.4f, {0, 0, 0}}},
                          engine::Interpolation::Smooth)
                .Rotation("", {{0, {0, 0, 0}}, {0.06f, {0, 0, turn}}, {0.4f, {0, 0, 0}}},
                          engine::Interpolation::Smooth)
                .Build();
        };
        // No transition leads into a pain state, so the caller has to start one by name; the way
        // back to "Still" is built in.
        return AnimatorController::Builder("SkinFlinch")
            .State("Rest", nullptr)
            .Layer("Flinch", LayerBlending::Additive)
            .State("Still", nullptr)
            .State("Pain_0", flinch("Pain_0", {-0.18f, 0.05f, 0}, 2.5f))
            .State("Pain_1", flinch("Pain_1", {0.18f, 0.04f, 0}, -2.5f))
            .State("Pain_2", flinch("Pain_2", {0, -0.2f, 0}, 1))
            .Transition("Pain_0", "Still")
            .ExitTime(1)
            .Transition("Pain_1", "Still")
            .ExitTime(1)
            .Transition("Pain_2", "Still")
            .ExitTime(1)
            .Build();
    }();
    return controller;
}

}  // namespace GunShake
