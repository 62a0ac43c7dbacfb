/*
 * While the game runs, each frame turns engine time into a needle angle, rotates the needle to it
 * and scores it. The angle depends on the clock alone, so StartGame resumes wherever time puts the
 * needle. Start has to set correctAngle first, because both the swing and the section limits scale
 * with it.
 */
#include "game/library/TimingMiniGame.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace VeskLibrary {

float TimingMiniGame::NeedleAngleAt(double seconds) const {
    // Folded in double first: a float of a long session's time has lost its fractions.
    const double phase = std::fmod(std::fabs(seconds), 2.0);
    const float p = static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
    const float s = moveSpeed.Evaluate(p);
    return -correctAngle + (2 * correctAngle) * s;
}

void TimingMiniGame::Score(float angle) {
    for (const SectionData& section : sections) {
        // With correctAngle 45 and weight 0.5 the limit is 22.5: angles 30 and -30 both score
        // here, while 22.5 itself falls through to the next section.
        const float limit = correctAngle * (1 - section.weight);
        if (angle <= limit && angle >= -limit) continue;
        if (section.multiplier != currentMult) {
            currentMult = section.multiplier;
            OnValueChanged.Invoke(currentMult);
        }
        return;
    }
}

void TimingMiniGame::Update() {
    if (!run) return;
    const float angle = NeedleAngleAt(engine::Time::time);
    if (needle) needle->gameObject().transform().SetLocalEulerAngles({0, 0, angle});
    Score(angle);
}

}  // namespace VeskLibrary
