/*
 * Layers clip replacements over another controller, which may itself be an override. State machine
 * queries pass down the chain to the base, while clip lookups stop at the first controller with an
 * entry for the clip's name. Edits raise a counter that feeds version(), which tells a playing
 * animator to rebind.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::string name,
                                                       std::shared_ptr<const RuntimeAnimatorController> base)
    : RuntimeAnimatorController(std::move(name)), base_(std::move(base)) {
    // Uses the accessor because the name parameter has already been moved from.
    if (!base_) Log::Assert("AnimatorOverrideController '" + this->name() + "' has no base controller");
}

const AnimatorController* AnimatorOverrideController::stateMachine() const {
    return base_ ? base_->stateMachine() : nullptr;
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::ResolveClip(
    const std::shared_ptr<const AnimationClip>& original) const {
    if (!original) return nullptr;
    // A match is returned as it is, without asking the base, so a replacement isn't itself
    // replaced further down. Without a match the base sees the same original.
    for (const auto& [name, clip] : overrides_)
        if (name == original->name()) return clip;
    return base_ ? base_->ResolveClip(original) : original;
}

uint64_t AnimatorOverrideController::version() const {
    // Own changes and the base's both count; the sum moves whenever either does.
    return version_ + (base_ ? base_->version() : 0);
}

AnimatorOverrideController& AnimatorOverrideController::Override(
    const std::string& originalClipName, std::shared_ptr<const AnimationClip> replacement) {
    // Counts every call, even one that removes an entry that isn't there.
    ++version_;
    auto it = std::find_if(overrides_.begin(), overrides_.end(),
                           [&](const auto& entry) { return entry.first == originalClipName; });
    if (!replacement) {
        if (it != overrides_.end()) overrides_.erase(it);
        return *this;
    }
    if (it != overrides_.end()) {
        // Replacing in place keeps one entry per name, which the first-match lookups rely on.
        it->second = std::move(replacement);
    } else {
        overrides_.emplace_back(originalClipName, std::move(replacement));
    }
    return *this;
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::GetOverride(
    const std::string& originalClipName) const {
    // Searches this controller's own entries only; replacements made by the base aren't reported.
    for (const auto& [name, clip] : overrides_)
        if (name == originalClipName) return clip;
    return nullptr;
}

}  // namespace engine
