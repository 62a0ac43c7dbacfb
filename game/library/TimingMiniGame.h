#pragma once
// A needle that swings across a dial; stopping it scores the section it points into. Sections
// are checked in order, each covering the dial beyond ±(half the dial × (1 − weight)), so a
// list from heavy to light weights runs from the outer bands in; a needle inside every band
// keeps the last score.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/ui/Event.h"

namespace engine::ui {
class RectTransform;
}

namespace VeskLibrary {

struct SectionData {
    float weight = 0;
    float multiplier = 1;
};

class TimingMiniGame : public engine::Behaviour {
  public:
    std::vector<SectionData> sections;
    engine::ui::RectTransform* needle = nullptr;
    float rotationAngle = 90;  // the whole swing, degrees
    // Maps the swing's phase (0 → 1 → 0, one unit a second) to its position across the dial.
    engine::AnimationCurve moveSpeed = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::ui::Event<float> OnValueChanged;
    bool run = false;
    float correctAngle = 0;
    float currentMult = -1;

    void Start() override { correctAngle = rotationAngle * 0.5f; }
    void Update() override;

    void StartGame() { run = true; }
    float StopGame() {
        run = false;
        return currentMult;
    }

    // The needle's angle at engine time `seconds`.
    [[nodiscard]] float NeedleAngleAt(double seconds) const;
    // Scores a needle angle: raises OnValueChanged when the section's multiplier is new.
    void Score(float angle);
};

}  // namespace VeskLibrary
