#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

struct Registry {
    std::vector<Canvas*> enabled;  // in the order they were enabled
    std::vector<Canvas*> sorted;   // reused by SortedCanvases
    uint64_t nextSequence = 1;
};

// Never destroyed: the runtime may tear down canvases during static destruction.
Registry& R() {
    static auto* r = new Registry;
    return *r;
}

}  // namespace

Canvas::Canvas() : UiBehaviour(UiRole::Canvas), sequence_(R().nextSequence++) {}

void Canvas::OnEnable() {
    R().enabled.push_back(this);
    EventSystem::CanvasEnabled();
}

void Canvas::OnDisable() {
    std::erase(R().enabled, this);
    EventSystem::CanvasDisabled();
}

const std::vector<Canvas*>& Canvas::SortedCanvases() {
    Registry& r = R();
    r.sorted.assign(r.enabled.begin(), r.enabled.end());
    // The sequence makes every key distinct, so the unstable sort is deterministic (and does
    // not allocate, unlike a stable one).
    std::sort(r.sorted.begin(), r.sorted.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->sequence_ < b->sequence_;
    });
    return r.sorted;
}

}  // namespace engine::ui
