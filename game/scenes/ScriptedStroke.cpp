/*
 * A single routine selects a design, waits for the canvas and then feeds made-up touch and pointer
 * input each frame, circling until the component goes away.
 */
#include "game/scenes/ScriptedStroke.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/catalogue/TattooConfig.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"

namespace {
// The canvas is centred at (270, 645); the gun floats about 94 pixels above the finger.
constexpr engine::Vector2 kCentre{270, 551};
constexpr float kRadius = 110;
constexpr float kTurnSeconds = 2.5f;

void Finger(bool down, engine::Vector2 at) {
    engine::Input::FeedPointerButton(0, down, at);
    engine::Input::FeedTouch(0, down ? engine::TouchPhase::Moved : engine::TouchPhase::Ended, at);
}
}  // namespace

void ScriptedStroke::Start() {
    StartRoutine(Run());
}

engine::Routine ScriptedStroke::Run() {
    co_await engine::NextFrame();
    GameManager* manager = GameManager::Instance.get();
    if (manager && manager->tattooConfig()) {
        // Index 2 needs a group of at least three; without one nothing is selected, but the drag
        // still runs.
        if (auto group = manager->tattooConfig()->GetTattooGroup(0, true); group && group->Count() > 2) {
            GameEvents::Publish(GameEvents::TattooSelected{2, group->GetTattoo(2, false)});
        }
    }
    co_await engine::Seconds(startDelay);
    engine::Vector2 at = kCentre + engine::Vector2(kRadius, 0);
    // Began is sent once here, as Finger reports only Moved or Ended.
    engine::Input::FeedTouch(0, engine::TouchPhase::Began, at);
    engine::Input::FeedPointerButton(0, true, at);
    const double start = engine::Time::time;
    while (true) {
        co_await engine::NextFrame();
        // The angle follows elapsed time and not frames, so slow frames take longer steps at the
        // same speed: 0.625 s is a quarter turn, with the finger at (270, 661).
        const float angle =
            static_cast<float>((engine::Time::time - start) / kTurnSeconds * 2 * 3.14159265358979);
        at = kCentre + engine::Vector2(std::cos(angle), std::sin(angle)) * kRadius;
        Finger(true, at);
    }
}
