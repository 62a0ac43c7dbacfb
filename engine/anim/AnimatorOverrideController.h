#pragma once
// Plays another controller's state machine with some of its clips swapped, matched by clip name:
// one customer controller, and per customer an override that gives it its own walk and sit.
//
//     auto rosa = std::make_shared<AnimatorOverrideController>("Rosa", customerController);
//     rosa->Override("WalkIn", rosaWalkIn).Override("Sit", rosaSit);
//     animator.SetController(rosa);
//
// An override's own entries win over those of a base that is itself an override. Changing the
// entries while an animator plays this controller takes effect at that animator's next frame,
// keeping its states and times.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
  public:
    AnimatorOverrideController(std::string name, std::shared_ptr<const RuntimeAnimatorController> base);

    [[nodiscard]] const std::shared_ptr<const RuntimeAnimatorController>& base() const { return base_; }
    [[nodiscard]] const AnimatorController* stateMachine() const override;
    [[nodiscard]] std::shared_ptr<const AnimationClip> ResolveClip(
        const std::shared_ptr<const AnimationClip>& original) const override;
    [[nodiscard]] uint64_t version() const override;

    // Plays `replacement` wherever the state machine names a clip called `originalClipName`.
    // A null replacement removes the entry. A name no state's clip has is kept but changes nothing.
    AnimatorOverrideController& Override(const std::string& originalClipName,
                                         std::shared_ptr<const AnimationClip> replacement);
    // The replacement for a clip name, or null.
    [[nodiscard]] std::shared_ptr<const AnimationClip> GetOverride(const std::string& originalClipName) const;
    [[nodiscard]] size_t overridesCount() const { return overrides_.size(); }

  private:
    std::shared_ptr<const RuntimeAnimatorController> base_;
    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> overrides_;
    uint64_t version_ = 0;
};

}  // namespace engine
