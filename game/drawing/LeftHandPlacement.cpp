/*
 * Keeps registered UI nodes on the side the stored setting asks for, working out each target from
 * the remembered right-handed placement, so repeated switching never accumulates error.
 */
#include "game/drawing/LeftHandPlacement.h"

#include "engine/platform/Settings.h"
#include "game/core/SettingsKeys.h"

namespace {

LeftHandPlacement::Placement Of(const engine::ui::RectTransform& r) {
    return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition};
}

}  // namespace

LeftHandPlacement::Placement LeftHandPlacement::Placement::Mirrored() const {
    // The two anchor ends trade places, which keeps min below max: 0.1 to 0.3 becomes 0.7 to 0.9.
    return {{1 - anchorMax.x, anchorMin.y},
            {1 - anchorMin.x, anchorMax.y},
            {1 - pivot.x, pivot.y},
            {-anchoredPosition.x, anchoredPosition.y}};
}

void LeftHandPlacement::Add(engine::ui::RectTransform& node) {
    entries_.push_back({&node, Of(node)});
}

void LeftHandPlacement::LateUpdate() {
    const bool left = engine::Settings::GetInt(SettingsKeys::LeftHandControl, 0) == 1;
    for (const Entry& entry : entries_) {
        engine::ui::RectTransform* node = entry.node.get();
        if (!node) continue;
        const Placement wanted = left ? entry.rightHanded.Mirrored() : entry.rightHanded;
        // Exact comparison works because the same inputs give the same floats each frame, so a
        // node already in place is not written.
        if (Of(*node) == wanted) continue;
        node->anchorMin = wanted.anchorMin;
        node->anchorMax = wanted.anchorMax;
        node->pivot = wanted.pivot;
        node->anchoredPosition = wanted.anchoredPosition;
    }
}
