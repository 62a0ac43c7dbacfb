#include "game/customers/TattooCloseUp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEvents.h"
#include "game/customers/Character.h"
#include "game/customers/CharacterManager.h"

namespace {

// Ease out at both ends: the glide starts and settles softly.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

engine::Vector3 TattooCloseUp::PlaceFor(const engine::Vector3& home, const engine::Vector3& forward,
                                        const engine::Vector3& target, float worldHeight, float tanHalfFov,
                                        float screenHeight, float k) {
    const float homeDistance = glm::dot(target - home, forward);
    if (!(homeDistance > 0) || !(worldHeight > 0) || !(tanHalfFov > 0) || !(screenHeight > 0)) return home;
    // At distance d a thing h tall covers h / (2 d tan) of the screen's height.
    const float close = worldHeight * screenHeight / (2 * kTattooPixels * tanHalfFov);
    if (close >= homeDistance) return home;  // already that large: nothing to gain
    const engine::Vector3 closest = target - forward * close;
    return glm::mix(home, closest, std::clamp(k, 0.0f, 1.0f));
}

void TattooCloseUp::Start() {
    const engine::Ref<TattooCloseUp> self(this);
    subscriptions_.emplace_back(
        GameEvents::Subscribe<GameEvents::CharacterLeave>([self](const GameEvents::CharacterLeave&) {
            TattooCloseUp* me = self.get();
            if (!me) return;
            me->StopRoutine(me->routine_);
            me->Restore();
            me->routine_ = me->StartRoutine(me->CloseIn());
        }));
}

void TattooCloseUp::OnDisable() {
    Restore();
}

engine::Camera* TattooCloseUp::TheCamera() const {
    if (engine::Camera* c = camera.get()) return c;
    engine::Camera* main = engine::Camera::main();
    // The engine falls back to the first enabled camera, which may be the drawing screen's.
    return main && main->gameObject().CompareTag("MainCamera") ? main : nullptr;
}

bool TattooCloseUp::MovedByOthers() const {
    const engine::Camera* c = moved_.get();
    return c && glm::length(c->transform().position() - placed_) > 1e-3f;
}

void TattooCloseUp::Restore() {
    if (!running_) return;
    running_ = false;
    // A camera someone else has moved since (the store's glide, say) stays where they put it.
    if (engine::Camera* c = moved_.get(); c && !MovedByOthers()) c->transform().SetPosition(home_);
    moved_ = nullptr;
}

engine::Routine TattooCloseUp::CloseIn() {
    engine::Camera* cam = TheCamera();
    if (!cam || cam->orthographic) co_return;
    moved_ = cam;
    home_ = cam->transform().position();
    placed_ = home_;
    running_ = true;
    float t = 0;
    while (t < kTotalSeconds) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime;
        engine::Camera* c = moved_.get();
        if (!c || MovedByOthers()) break;
        const CharacterManager* manager = characters.get();
        const Character* customer = manager ? manager->spawnedChar.get() : nullptr;
        const engine::SpriteRenderer* tattoo = customer ? customer->TattooRenderer() : nullptr;
        // A customer gone or wearing nothing: back home at once.
        if (!tattoo || !tattoo->sprite || !tattoo->isActiveAndEnabled()) break;
        const float k = t < kInSeconds                    ? Smooth(t / kInSeconds)
                        : t < kTotalSeconds - kOutSeconds ? 1.0f
                                                          : Smooth((kTotalSeconds - t) / kOutSeconds);
        const float height = tattoo->DrawnSize().y * tattoo->transform().lossyScale().y;
        const float tanHalf = std::tan(glm::radians(c->fieldOfView) * 0.5f);
        c->transform().SetPosition(PlaceFor(home_, c->transform().forward(), tattoo->transform().position(),
                                            std::abs(height), tanHalf, static_cast<float>(c->pixelHeight()),
                                            k));
        placed_ = c->transform().position();
    }
    Restore();
}
