#pragma once
// A fixture that runs the real frame loop at a fixed step, and a receiver that records animation
// events with the frame they arrived in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace anim_test {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Object;
using engine::Vector3;

struct Received {
    int frame;
    int parameter;
    friend bool operator==(const Received&, const Received&) = default;
};

class EventLog : public engine::Behaviour, public engine::AnimationEventReceiver {
  public:
    EventLog() { events.reserve(256); }  // a steady frame must not grow it
    void AnimStateReceive(const engine::AnimationEvent& evnt) override {
        events.push_back({engine::Time::frameCount, evnt.intParameter});
        if (onEvent) onEvent(evnt);
    }
    std::vector<Received> events;
    std::function<void(const engine::AnimationEvent&)> onEvent;

    [[nodiscard]] std::vector<int> Parameters() const {
        std::vector<int> out;
        for (const auto& e : events) out.push_back(e.parameter);
        return out;
    }
};

class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        engine::Random::InitState(1234);
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }

    static Object& Make(const char* name, Object* parent = nullptr) {
        return engine::Runtime::Get().CreateObject(name, parent);
    }
    // Runs `count` frames of `dt` seconds each.
    static void Frames(int count, float dt = 0.125f) {
        for (int i = 0; i < count; ++i) engine::Runtime::Get().Step(dt);
    }
    static Animator& AnimatorOn(Object& object, std::shared_ptr<const engine::RuntimeAnimatorController> c) {
        auto& animator = object.AddComponent<Animator>();
        animator.SetController(std::move(c));
        return animator;
    }
};

}  // namespace anim_test
