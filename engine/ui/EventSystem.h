#pragma once
// Routes the primary pointer to the UI, once per frame in the frame loop's early phase (after the
// backend's Input::BeginFrame, before any Update). The routing is installed by the first enabled
// canvas and removed with the last one, so a fresh Runtime needs no set-up.
//
// Each frame: the top-most raycast target under the pointer is found (highest canvas sortOrder,
// then later in the hierarchy: later siblings and children above parents; inactive objects,
// disabled graphics, graphics with raycastTarget off, under a group that does not block
// raycasts, or clipped away by a scroll list do not count). Then, in this order:
//   enter / exit  to every object between the old and the new hovered object and their common
//                 ancestor (exit first, leaf first);
//   down          to the nearest handler at or above the hit; it becomes the pressed object
//                 (or, without any down handler, the nearest click handler does);
//   drag          to the nearest drag handler of the press: begin once the pointer moved the
//                 drag threshold from the press (at once when the handler asked), then each
//                 frame it moves; a drag that begins on another object than the pressed one
//                 cancels the press (the pressed object gets its up, and no click follows);
//   up            to the pressed object; click when the object under the release has the same
//                 click handler; end drag.
// A press and a release fed within one frame run down, then up (a click).
#include "engine/core/Math.h"

namespace engine {
class Object;
}

namespace engine::ui {

class EventSystem {
  public:
    EventSystem() = delete;

    // Movement in canvas pixels before a press turns into a drag.
    static inline float dragThreshold = 10;

    // One frame of routing; the installed frame system calls it.
    static void Process();

    // The object of the top-most raycast target under the current pointer position, cast now
    // (so it sees changes made earlier in this frame); null over no UI.
    [[nodiscard]] static Object* GetObjectUnderPointer();
    [[nodiscard]] static bool IsPointerOverUI() { return GetObjectUnderPointer() != nullptr; }
    [[nodiscard]] static Object* RaycastAt(Vector2 canvasPoint);

    // State of the last routed frame: the hovered hit, the object holding the press (null when
    // none), the object taking its drag.
    [[nodiscard]] static Object* hoveredObject();
    [[nodiscard]] static Object* pressedObject();
    [[nodiscard]] static Object* dragObject();
    [[nodiscard]] static bool installed();

    // Forgets the pointer state (no events sent).
    static void ClearState();

    // Canvas bookkeeping: the first enabled canvas installs the routing, the last one removes it.
    static void CanvasEnabled();
    static void CanvasDisabled();
};

}  // namespace engine::ui
