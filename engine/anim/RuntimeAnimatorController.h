#pragma once
// What an Animator plays: a state machine (AnimatorController) and the clips its states use.
// An AnimatorOverrideController plays the same state machine with some clips swapped.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController {
  public:
    virtual ~RuntimeAnimatorController() = default;

    [[nodiscard]] const std::string& name() const { return name_; }
    // The state machine; null for an override controller without a base.
    [[nodiscard]] virtual const AnimatorController* stateMachine() const = 0;
    // The clip to play where the state machine names `original` (may be null: an empty state).
    [[nodiscard]] virtual std::shared_ptr<const AnimationClip> ResolveClip(
        const std::shared_ptr<const AnimationClip>& original) const = 0;
    // Moves on whenever the clips that ResolveClip gives change; an animator playing this
    // controller rebinds its tracks when it sees a new value.
    [[nodiscard]] virtual uint64_t version() const { return 0; }

  protected:
    explicit RuntimeAnimatorController(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
};

}  // namespace engine
