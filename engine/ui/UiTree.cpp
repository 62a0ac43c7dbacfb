/*
 * Walks each canvas's objects depth first, handing frame, alpha, raycast blocking and clip down in
 * a WalkState that each object copies, so siblings cannot affect one another. A visit classifies
 * the components, enters the node from the parent's state, and runs the layout group before
 * recursing, because the children's nodes are computed from what the layout has just set. Raycast
 * and Paint repeat these layout steps themselves, so neither needs an earlier Layout call.
 */
#include "engine/ui/UiTree.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {
namespace {

// The UI components of one object, found with one pass over its components.
struct Parts {
    RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;  // any canvas, enabled or not: it roots its own tree
    const CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    const ScrollRect* scroll = nullptr;
    bool graphics = false;     // an enabled graphic
    bool raycastable = false;  // an enabled graphic that takes the pointer
};

Parts Classify(const Object& object) {
    Parts p;
    for (const auto& c : object.components()) {
        if (auto* ui = AsUiBehaviour(c.get())) {
            const bool on = ui->enabled();
            switch (ui->role()) {
                case UiRole::Canvas:
                    p.canvas = static_cast<const Canvas*>(ui);
                    break;
                case UiRole::CanvasGroup:
                    // The first enabled group on an object wins and later ones are ignored; layout
                    // groups and scroll rects follow the same rule.
                    if (on && !p.group) p.group = static_cast<const CanvasGroup*>(ui);
                    break;
                case UiRole::Graphic:
                    if (on) {
                        p.graphics = true;
                        p.raycastable = p.raycastable || static_cast<const Graphic*>(ui)->raycastTarget;
                    }
                    break;
                case UiRole::LayoutGroup:
                    if (on && !p.layout) p.layout = static_cast<LayoutGroup*>(ui);
                    break;
                case UiRole::ScrollRect:
                    if (on && !p.scroll) p.scroll = static_cast<const ScrollRect*>(ui);
                    break;
                case UiRole::Other:
                    break;
            }
        } else if (!p.rect) {
            if (c->Is(Component::kRectTransformKind)) p.rect = static_cast<RectTransform*>(c.get());
        }
    }
    return p;
}

// What an object hands down to its children. The clip is in canvas space and is meaningful only
// while hasClip is set.
struct WalkState {
    UiNode node;
    float alpha = 1;
    bool blocks = true;
    bool hasClip = false;
    UiRect clip;
};

// The part shared by every walk: size-fitting, the node, the canvas group.
void Enter(const Object& object, const Parts& parts, const WalkState& parent, bool root, WalkState& st) {
    st = parent;
    // Fitting comes before the node is built, since the node's size is read from the rect that
    // fitting may change.
    if (parts.layout) parts.layout->FitOwnSize(parent.node.size);
    if (root) {
        st.node = CanvasNode(*parts.canvas, parts.rect);
    } else if (parts.rect) {
        // An object without a RectTransform keeps the parent's node, so its children are measured
        // against the nearest ancestor that has one.
        st.node = ChildNode(parent.node, *parts.rect, object.transform());
    }
    if (const CanvasGroup* g = parts.group) {
        if (g->ignoreParentGroups) {
            // Replaces the inherited alpha instead of multiplying it, which also drops a fade from
            // a selectable's look further up. Otherwise groups multiply: 0.5 inside 0.5 gives
            // 0.25.
            st.alpha = g->alpha;
            st.blocks = g->blocksRaycasts;
        } else {
            st.alpha *= g->alpha;
            st.blocks = st.blocks && g->blocksRaycasts;
        }
    }
}

// Narrows the clip to a scroll list's viewport.
void ClipToViewport(const Object& object, const ScrollRect& scroll, WalkState& st) {
    const RectTransform* view = scroll.viewRect();
    // The walk has not reached a separate viewport object yet, so its node is found by climbing
    // from it; the scroll object itself already has its node in st.
    const UiRect r =
        (!view || &view->gameObject() == &object) ? st.node.bounds() : NodeOf(view->gameObject()).bounds();
    st.clip = st.hasClip ? Intersect(st.clip, r) : r;
    st.hasClip = true;
}

void LayoutNode(const Object& object, const WalkState& parent, bool root) {
    if (!object.activeSelf()) return;
    const Parts parts = Classify(object);
    // A canvas below the root is left out with its whole subtree; each canvas in the sorted list
    // starts a walk of its own.
    if (parts.canvas && !root) return;
    WalkState st;
    Enter(object, parts, parent, root, st);
    if (parts.layout) parts.layout->LayoutChildren(st.node.size);
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) LayoutNode(*children[i], st, false);
}

void RaycastNode(Object& object, const WalkState& parent, bool root, Vector2 point, Object*& hit) {
    if (!object.activeSelf()) return;
    const Parts parts = Classify(object);
    if (parts.canvas && !root) return;
    WalkState st;
    Enter(object, parts, parent, root, st);
    // The object is tested against its ancestors' clip only. Its own viewport narrows the clip
    // further down, for its children.
    if (parts.raycastable && st.blocks && (!st.hasClip || st.clip.Contains(point)) && st.node.Contains(point))
        hit = &object;  // later hits are above earlier ones
    if (parts.layout) parts.layout->LayoutChildren(st.node.size);
    if (parts.scroll) {
        ClipToViewport(object, *parts.scroll, st);
        if (!st.clip.Contains(point)) return;  // nothing below can be hit
    }
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) RaycastNode(*children[i], st, false, point, hit);
}

// Reduces a frame to what the painter takes: an unrotated rectangle around the mapped centre, plus
// an angle and a mirror flag. The axis lengths are the scales, so a 100 x 40 widget at scale 2
// becomes 200 x 80.
GraphicPlacement Place(const UiNode& n, float alpha) {
    GraphicPlacement at;
    const Vector2 centre = n.frame.Apply(n.min + n.size * 0.5f);
    const float sx = glm::length(n.frame.axisX);
    const float sy = glm::length(n.frame.axisY);
    const float w = n.size.x * sx, h = n.size.y * sy;
    at.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    // A frame that reverses orientation (a negative scale, or a turn of more than a quarter
    // about x or y) is a mirror image, not a half turn: the angle comes from the y axis, which a
    // horizontal mirror leaves alone, and the painter flips the picture left to right.
    const float det = n.frame.axisX.x * n.frame.axisY.y - n.frame.axisY.x * n.frame.axisX.y;
    // With scale (-1, 1) the axes are (-1, 0) and (0, 1): the determinant is -1, so the picture is
    // mirrored, and the y axis still points at 90 degrees, which gives a rotation of 0.
    at.mirrored = det < 0;
    // A y axis of zero length has no direction, so the x axis supplies the angle instead.
    at.rotationDegrees = sy > 0 ? std::atan2(n.frame.axisY.y, n.frame.axisY.x) * 57.29578f - 90.0f
                                : std::atan2(n.frame.axisX.y, n.frame.axisX.x) * 57.29578f;
    // Text multiplies its font size by this, so labels follow the vertical scale.
    at.scale = sy;
    at.alpha = alpha;
    return at;
}

void PaintNode(const Object& object, const WalkState& parent, bool root, UiPainter& painter) {
    if (!object.activeSelf()) return;
    const Parts parts = Classify(object);
    if (parts.canvas && !root) return;
    WalkState st;
    Enter(object, parts, parent, root, st);
    // This pass must finish before Place, so that all the object's graphics share one placement.
    // Looks accumulate over the enabled graphics: tint alphas multiply and offsets add.
    if (parts.graphics) {
        // A selectable's look moves and fades this object's whole subtree.
        for (const auto& c : object.components()) {
            const auto* ui = AsUiBehaviour(c.get());
            if (!ui || ui->role() != UiRole::Graphic || !ui->enabled()) continue;
            const TransitionLook& look = static_cast<const Graphic*>(ui)->transitionLook();
            st.alpha *= look.tint.a;
            // Added to the origin in canvas space, so the object's own rotation and scale do not
            // alter the shift.
            st.node.frame.origin += look.offset;
        }
    }
    // Returning before PushClip keeps pushes and pops paired; an invisible subtree is neither laid
    // out nor painted.
    if (st.alpha <= 0) return;
    if (parts.graphics) {
        const GraphicPlacement at = Place(st.node, st.alpha);
        for (const auto& c : object.components()) {
            auto* ui = AsUiBehaviour(c.get());
            if (ui && ui->role() == UiRole::Graphic && ui->enabled())
                static_cast<Graphic*>(ui)->Paint(painter, at);
        }
    }
    if (parts.layout) parts.layout->LayoutChildren(st.node.size);
    if (parts.scroll) {
        ClipToViewport(object, *parts.scroll, st);
        painter.PushClip(st.clip);
    }
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) PaintNode(*children[i], st, false, painter);
    // Popped only after the children, so the clip covers the whole subtree but not the siblings
    // that follow.
    if (parts.scroll) painter.PopClip();
}

WalkState RootState() {
    WalkState st;
    st.node = RootNode();
    return st;
}

}  // namespace

void UiTree::Layout() {
    const WalkState top = RootState();
    for (Canvas* canvas : Canvas::SortedCanvases()) LayoutNode(canvas->gameObject(), top, true);
}

Object* UiTree::Raycast(Vector2 point) {
    Object* hit = nullptr;
    const WalkState top = RootState();
    // The same hit is carried through all canvases, so one found in a later canvas replaces one
    // from an earlier canvas.
    for (Canvas* canvas : Canvas::SortedCanvases()) RaycastNode(canvas->gameObject(), top, true, point, hit);
    return hit;
}

void UiTree::Paint(UiPainter& painter) {
    const auto& selectables = Selectable::AllSelectables();
    // Runs before the walk because PaintNode reads the results: the transition looks, and enabled
    // flags such as a toggle's checkmark.
    for (size_t i = 0; i < selectables.size(); ++i) selectables[i]->UpdateVisualState();
    const WalkState top = RootState();
    for (Canvas* canvas : Canvas::SortedCanvases()) PaintNode(canvas->gameObject(), top, true, painter);
}

}  // namespace engine::ui
