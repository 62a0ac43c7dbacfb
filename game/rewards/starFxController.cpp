/*
 * Reveals star effects on a countdown. Awake registers the instance, Start calls Reset, and Update
 * then shows one effect each time currentDelay runs out, until currentEa reaches ea.
 */
#include "game/rewards/starFxController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

engine::Ref<starFxController> starFxController::myStarFxController;

void starFxController::Awake() {
    myStarFxController = this;
}

void starFxController::Start() {
    Reset();
}

void starFxController::Reset() {
    const size_t shown = std::min<size_t>(3, starFX.size());
    for (size_t i = 0; i < shown; ++i)
        if (auto* effect = starFX[i].get()) effect->SetActive(false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
}

void starFxController::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Down)) Reset();
    if (isEnd) return;
    currentDelay -= engine::Time::deltaTime;
    if (currentDelay > 0) return;
    // The end takes one more delay after the last star: with ea 3 and delay 0.5, stars appear at
    // about 0.5, 1.0 and 1.5 s, and isEnd is set at about 2.0 s.
    if (currentEa == ea) {
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
        return;
    }
    currentDelay = delay;
    // An `ea` beyond the list reveals what there is and keeps the rhythm.
    if (currentEa >= 0 && static_cast<size_t>(currentEa) < starFX.size())
        if (auto* effect = starFX[static_cast<size_t>(currentEa)].get()) effect->SetActive(true);
    ++currentEa;
}
