#pragma once
// A star-effect showcase piece: reveals its first `ea` star effects one after another, `delay`
// seconds apart, then stops. The down-arrow key starts it over. No other part of the game calls
// it; the showcase's vfxController sets `ea` on the instance created last.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class starFxController : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Object>> starFX;  // the effects, in reveal order
    int32_t ea = 0;                                   // how many to reveal
    int32_t currentEa = 0;
    float delay = 0;  // seconds between reveals
    float currentDelay = 0;
    bool isEnd = false;
    int32_t idStar = 0;  // not read

    // The instance created last; null once it is destroyed.
    static engine::Ref<starFxController> myStarFxController;

    // Hides the first three effects and starts revealing from the first again.
    void Reset();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
