#pragma once
// What the event system tells UI components about the pointer. A component takes an event by
// implementing its handler interface; the event system sends each event to the hit object or
// its nearest ancestor that has an active, enabled component taking it (enter and exit go to
// every object along the way, see EventSystem).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace engine::ui {

struct PointerEventData {
    Vector2 position{0, 0};       // canvas space, this frame
    Vector2 delta{0, 0};          // since the last frame
    Vector2 pressPosition{0, 0};  // where the current press began
    int button = 0;               // the primary pointer only
    Ref<Object> pointerEnter;     // object under the pointer
    Ref<Object> rawPointerPress;  // object hit when the press began
    Ref<Object> pointerPress;     // object that took the press
    Ref<Object> pointerDrag;      // object that takes drags of this press
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag handler may clear this when the press begins (InitializePotentialDrag) to receive
    // drags from the first movement instead of after the drag threshold (sliders do).
    bool useDragThreshold = true;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// A press and a release on the same object, with no drag taking over in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

// The object that takes drags is the nearest one with an IDragHandler.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace engine::ui
