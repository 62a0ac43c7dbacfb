#pragma once
// The payoff of a level: as the customer reacts to the finished tattoo, the parlour's camera
// glides in on the limb that wears it, follows it while the customer stands up, and glides back
// to where it was as the customer walks out. Only the camera moves; the customer flow's timing
// is the same with or without it. Anything else that moves the camera meanwhile (the store
// opening, say) ends the close-up where it is: the camera is theirs from then on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/MessageBroker.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine
class CharacterManager;

class TattooCloseUp : public engine::Behaviour {
  public:
    // Seconds: gliding in, the whole close-up (in, following, out), gliding out.
    static constexpr float kInSeconds = 0.5f;
    static constexpr float kTotalSeconds = 2.0f;
    static constexpr float kOutSeconds = 0.5f;
    // How tall the worn tattoo stands on the screen at the closest, in reference pixels.
    static constexpr float kTattooPixels = 104;

    engine::Ref<CharacterManager> characters;  // whose customer wears the tattoo
    // The camera that moves; null: the scene's main camera (tagged "MainCamera") at the time.
    engine::Ref<engine::Camera> camera;

    // The camera's place at distance fraction `k` (0: home, 1: closest) for a tattoo centred at
    // `target` that is `worldHeight` tall, seen along the camera's `forward` with the given
    // vertical half field of view (tan) at a screen `screenHeight` pixels tall.
    [[nodiscard]] static engine::Vector3 PlaceFor(const engine::Vector3& home, const engine::Vector3& forward,
                                                  const engine::Vector3& target, float worldHeight,
                                                  float tanHalfFov, float screenHeight, float k);
    [[nodiscard]] bool Running() const { return running_; }

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    engine::Routine CloseIn();
    [[nodiscard]] engine::Camera* TheCamera() const;
    // Whether something else has moved the camera since this last placed it.
    [[nodiscard]] bool MovedByOthers() const;
    void Restore();

    std::vector<ScopedSubscription> subscriptions_;  // end with this component
    engine::RoutineHandle routine_;
    engine::Ref<engine::Camera> moved_;
    engine::Vector3 home_{0, 0, 0};
    engine::Vector3 placed_{0, 0, 0};  // where this put the camera last
    bool running_ = false;
};
