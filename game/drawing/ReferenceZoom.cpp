#include "game/drawing/ReferenceZoom.h"

#include "game/drawing/Drawable.h"

void ReferenceZoom::Open() {
    ReferenceZoomView* v = view.get();
    engine::ui::Image* small = reference.get();
    if (!v || !v->bg || Shown() || !small || !small->sprite) return;
    if (v->picture) v->picture->sprite = small->sprite;
    if (Drawable* canvas = Drawable::Instance.get()) {
        couldDraw_ = canvas->Can_Draw;
        canvas->Can_Draw = false;
    }
    v->bg->SetActive(true);
}

void ReferenceZoom::Close() {
    if (!Shown()) return;
    view->bg->SetActive(false);
    StartRoutine(GiveTheCanvasBack());
}

bool ReferenceZoom::Shown() const {
    const ReferenceZoomView* v = view.get();
    return v && v->bg && v->bg->activeSelf();
}

// Held off while it shows, whatever else turns the canvas on meanwhile (a pause resumed).
void ReferenceZoom::Update() {
    if (!Shown()) return;
    if (Drawable* canvas = Drawable::Instance.get()) canvas->Can_Draw = false;
}

void ReferenceZoom::OnDisable() {
    if (!Shown()) return;
    view->bg->SetActive(false);
    if (Drawable* canvas = Drawable::Instance.get()) canvas->Can_Draw = couldDraw_;
}

// A frame after the closing tap, when the finger that made it has been lifted.
engine::Routine ReferenceZoom::GiveTheCanvasBack() {
    co_await engine::NextFrame();
    if (Shown()) co_return;
    if (Drawable* canvas = Drawable::Instance.get()) canvas->Can_Draw = couldDraw_;
}
