/*
 * Turns the polled mouse position and button into enter, exit, down, drag, up and click calls on
 * UI objects. Canvases count themselves in and out; while the count is above zero, a frame system
 * runs Process, which raycasts, updates hover, then handles press, drag and release in that order.
 * One State carries everything between frames, and its PointerEventData is the object handlers
 * receive, so what they change in it steers later steps. Objects are held through Ref and read
 * again after handlers, which may have destroyed them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

struct State {
    int canvases = 0;
    // Zero means the frame system is not installed.
    Runtime::SystemId system = 0;
    PointerEventData data;
    Ref<Object> hovered;
    std::vector<Ref<Object>> hoverChain;  // the hovered object and its ancestors, leaf first
    std::vector<Ref<Object>> newChain;    // scratch for the next chain
    bool pressActive = false;
    // ClearState leaves this alone, so the first delta after a reinstall counts from the last
    // routed position.
    Vector2 lastPosition{0, 0};
};

// Never destroyed: the runtime may disable the last canvas during static destruction.
State& S() {
    static auto* s = new State;
    return *s;
}

// Components that take events must be active and enabled; plain components always may.
bool Receives(const Component& c) {
    const Behaviour* b = c.AsBehaviour();
    return !b || b->isActiveAndEnabled();
}

template <class Handler>
bool HasHandler(const Object& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<Handler*>(c.get()) && Receives(*c)) return true;
    }
    return false;
}

// Runs the handler on every component of `object` that takes it. True when any did.
template <class Handler>
bool Execute(Object* object, void (Handler::*method)(PointerEventData&), PointerEventData& data) {
    if (!object) return false;
    // A handler may destroy its own object, so the loop tests this Ref before touching the
    // component list again.
    const Ref<Object> alive(object);
    bool any = false;
    // By index: a handler may add components to its own object.
    for (size_t i = 0; alive && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        auto* handler = dynamic_cast<Handler*>(c);
        // Tested just before the call, so a component disabled by an earlier handler gets no
        // event.
        if (!handler || !Receives(*c)) continue;
        (handler->*method)(data);
        any = true;
    }
    return any;
}

// The search starts at the object itself: a hit on a label inside a button finds the button. An
// object whose matching handlers are all disabled is passed over in favour of an ancestor.
template <class Handler>
Object* GetEventHandler(Object* object) {
    for (Object* o = object; o; o = o->parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

void UpdateHover(State& s, Object* hit) {
    // A destroyed hovered object also reads as null. The chain test then lets a null hit through,
    // so surviving ancestors still get their exit.
    if (hit == s.hovered.get() && (hit != nullptr || s.hoverChain.empty())) return;
    s.newChain.clear();
    // The whole new chain is built before any event goes out, so shared ancestors can be skipped:
    // moving from child B to child C of A sends exit to B and enter to C, and nothing to A.
    for (Object* o = hit; o; o = o->parent()) s.newChain.emplace_back(o);
    auto contains = [](const std::vector<Ref<Object>>& chain, const Object* o) {
        return std::any_of(chain.begin(), chain.end(), [o](const Ref<Object>& r) { return r.get() == o; });
    };
    // Exit, leaf first, everything that is no longer under the pointer.
    for (const Ref<Object>& ref : s.hoverChain) {
        Object* o = ref.get();
        if (o && !contains(s.newChain, o))
            Execute<IPointerExitHandler>(o, &IPointerExitHandler::OnPointerExit, s.data);
    }
    // Changed between the two passes: exit handlers still see the old pointerEnter, enter handlers
    // the new one.
    s.hovered = hit;
    s.data.pointerEnter = hit;
    for (const Ref<Object>& ref : s.newChain) {
        Object* o = ref.get();
        if (o && !contains(s.hoverChain, o))
            Execute<IPointerEnterHandler>(o, &IPointerEnterHandler::OnPointerEnter, s.data);
    }
    std::swap(s.hoverChain, s.newChain);
}

void Press(State& s, Object* hit) {
    PointerEventData& d = s.data;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    // Reset before the potential-drag call below, whose handler may clear it to drop the threshold
    // for this press.
    d.useDragThreshold = true;
    d.rawPointerPress = hit;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    s.pressActive = true;
    Object* pressed = GetEventHandler<IPointerDownHandler>(hit);
    if (pressed) {
        Execute<IPointerDownHandler>(pressed, &IPointerDownHandler::OnPointerDown, d);
    } else {
        pressed = GetEventHandler<IPointerClickHandler>(hit);
    }
    // Stored after the down handlers have run, so they see a null pointerPress.
    d.pointerPress = pressed;
    Object* drag = GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, d);
}

void Drag(State& s) {
    PointerEventData& d = s.data;
    Object* drag = d.pointerDrag.get();
    // Without movement nothing is sent, so even a drag with no threshold waits for the first move.
    if (!drag || d.delta == Vector2(0, 0)) return;
    if (!d.dragging) {
        const Vector2 moved = d.position - d.pressPosition;
        const float t = EventSystem::dragThreshold;
        // Compares squared lengths. With a threshold of 10, a move of (6, 8) gives 100, which is
        // not below 100, so the drag begins; (6, 7) gives 85 and waits.
        if (d.useDragThreshold && moved.x * moved.x + moved.y * moved.y < t * t) return;
        Execute<IBeginDragHandler>(drag, &IBeginDragHandler::OnBeginDrag, d);
        d.dragging = true;
    }
    // The drag takes the press over: the pressed object lets go and will not be clicked.
    if (Object* pressed = d.pointerPress.get(); pressed != drag) {
        if (pressed) Execute<IPointerUpHandler>(pressed, &IPointerUpHandler::OnPointerUp, d);
        // Skipped when the pressed object is itself the drag target; releasing over it can then
        // still click.
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again, since the begin or up handlers may have destroyed the target.
    if (Object* target = d.pointerDrag.get()) Execute<IDragHandler>(target, &IDragHandler::OnDrag, d);
}

void Release(State& s, Object* hit) {
    PointerEventData& d = s.data;
    Object* pressed = d.pointerPress.get();
    if (pressed) Execute<IPointerUpHandler>(pressed, &IPointerUpHandler::OnPointerUp, d);
    // Compares handlers, not hits: pressing one child of a button and releasing on another still
    // clicks it.
    Object* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    pressed = d.pointerPress.get();  // an up handler may have destroyed it
    if (pressed && pressed == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(pressed, &IPointerClickHandler::OnPointerClick, d);
    if (Object* drag = d.pointerDrag.get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, &IEndDragHandler::OnEndDrag, d);
    // Cleared last, because the up, click and end-drag handlers are passed this same data.
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    s.pressActive = false;
}

}  // namespace

void EventSystem::Process() {
    State& s = S();
    const Vector3 mouse = Input::mousePosition();
    const Vector2 position{mouse.x, mouse.y};
    s.data.delta = position - s.lastPosition;
    s.data.position = position;
    s.data.button = 0;
    s.lastPosition = position;

    Object* hit = UiTree::Raycast(position);
    UpdateHover(s, hit);
    if (Input::GetMouseButtonDown(0)) Press(s, hit);
    if (s.pressActive && Input::GetMouseButton(0)) Drag(s);
    // Cast again because the handlers above may have changed the tree. pressActive drops a release
    // whose press was forgotten by ClearState.
    if (s.pressActive && Input::GetMouseButtonUp(0)) Release(s, UiTree::Raycast(position));
}

Object* EventSystem::RaycastAt(Vector2 canvasPoint) {
    return UiTree::Raycast(canvasPoint);
}

Object* EventSystem::GetObjectUnderPointer() {
    const Vector3 mouse = Input::mousePosition();
    return UiTree::Raycast({mouse.x, mouse.y});
}

Object* EventSystem::hoveredObject() {
    return S().hovered.get();
}
Object* EventSystem::pressedObject() {
    return S().data.pointerPress.get();
}
Object* EventSystem::dragObject() {
    return S().data.pointerDrag.get();
}
bool EventSystem::installed() {
    return S().system != 0;
}

void EventSystem::ClearState() {
    State& s = S();
    s.data = PointerEventData{};
    s.hovered = nullptr;
    s.hoverChain.clear();
    s.newChain.clear();
    s.pressActive = false;
}

void EventSystem::CanvasEnabled() {
    State& s = S();
    if (s.canvases++ == 0) {
        ClearState();
        // Clearing keeps the capacity, so hover chains up to 32 objects deep need no allocation.
        s.hoverChain.reserve(32);
        s.newChain.reserve(32);
        s.system = Runtime::Get().AddSystem(FramePhase::Early, [] { Process(); });
    }
}

void EventSystem::CanvasDisabled() {
    State& s = S();
    // A count below zero would keep the next canvas from seeing 0 and installing the routing.
    if (s.canvases <= 0) return;
    if (--s.canvases == 0) {
        Runtime::Get().RemoveSystem(s.system);
        s.system = 0;
        ClearState();
    }
}

}  // namespace engine::ui
