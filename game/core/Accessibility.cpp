/*
 * Reads and writes the accessibility choices in the stored settings and pushes them into the
 * shared text scale and the tracked nodes. The settings are the only copy of a choice, so each
 * read goes back to them. SetOn and SetTextScale store first and then apply what they read back,
 * while Apply does the same for both without storing.
 */
#include "game/core/Accessibility.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsKeys.h"

namespace Accessibility {

namespace {

struct Tracked {
    engine::Ref<engine::Object> node;
    Feature feature;
};

std::vector<Tracked>& TrackedNodes() {
    static std::vector<Tracked> nodes;
    return nodes;
}

std::string_view KeyOf(Feature feature) {
    return feature == Feature::InkSymbols ? SettingsKeys::InkSymbols : SettingsKeys::ReactionCaptions;
}

void ShowTracked() {
    auto& nodes = TrackedNodes();
    // Entries whose node is gone are dropped first, so the loop below can use each reference
    // without a check.
    std::erase_if(nodes, [](const Tracked& t) { return !t.node; });
    for (const Tracked& t : nodes) t.node->SetActive(IsOn(t.feature));
}

}  // namespace

bool IsOn(Feature feature) {
    const int32_t stored = engine::Settings::GetInt(KeyOf(feature), 0);
    // Only exact 0 and 1 count. A bad stored value stays, so it logs again on each read, once per
    // node in ShowTracked.
    if (stored == 0 || stored == 1) return stored == 1;
    engine::Log::Error("Accessibility: stored " + std::string(KeyOf(feature)) + " = " +
                       std::to_string(stored) + " is neither 0 nor 1; reading it as off");
    return false;
}

void SetOn(Feature feature, bool on) {
    engine::Settings::SetInt(KeyOf(feature), on ? 1 : 0);
    ShowTracked();
}

int32_t TextScale() {
    const int32_t stored = engine::Settings::GetInt(SettingsKeys::TextScale, kMinTextScale);
    if (stored >= kMinTextScale && stored <= kMaxTextScale && stored % kTextScaleStep == 0) return stored;
    engine::Log::Error("Accessibility: stored " + std::string(SettingsKeys::TextScale) + " = " +
                       std::to_string(stored) + " is not a text size from " + std::to_string(kMinTextScale) +
                       " to " + std::to_string(kMaxTextScale) + " %; using " + std::to_string(kMinTextScale));
    return kMinTextScale;
}

void SetTextScale(int32_t percent) {
    percent = std::clamp(percent, kMinTextScale, kMaxTextScale);
    // Rounds to the nearest step with halves going up: 124 gives 129 / 10 * 10 = 120, and 125
    // gives 130. Clamping first keeps the sum small for a huge argument.
    percent = (percent + kTextScaleStep / 2) / kTextScaleStep * kTextScaleStep;
    engine::Settings::SetInt(SettingsKeys::TextScale, std::min(percent, kMaxTextScale));
    engine::ui::Text::textScale = static_cast<float>(TextScale()) / 100.0f;
}

std::string InkSymbolPath(size_t index) {
    return "UI/Symbols/ink_" + std::to_string(index);
}

void Track(engine::Object& node, Feature feature) {
    TrackedNodes().push_back({engine::Ref<engine::Object>(&node), feature});
    // Sets the node at once, since ShowTracked runs only on a change or an Apply.
    node.SetActive(IsOn(feature));
}

void Apply() {
    engine::ui::Text::textScale = static_cast<float>(TextScale()) / 100.0f;
    ShowTracked();
}

void Reset() {
    TrackedNodes().clear();
    engine::ui::Text::textScale = 1;
}

}  // namespace Accessibility
