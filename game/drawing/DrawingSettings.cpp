/*
 * Pen colour and width go to statics of Drawable, so they can be set while no canvas exists; the
 * brush and the rhythm go to the current instance and are skipped without one.
 */
#include "game/drawing/DrawingSettings.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/drawing/Drawable.h"

namespace {
void SetPenBrushOnCanvas() {
    if (Drawable* canvas = Drawable::Instance.get()) canvas->SetPenBrush();
}
}  // namespace

void DrawingSettings::Update() {
    Drawable* canvas = Drawable::Instance.get();
    if (!canvas) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) {
        canvas->waitTime = 0;
        canvas->drawTime = 0;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha2)) {
        canvas->waitTime = 0.2f;
        canvas->drawTime = 0.2f;
    }
    // The three tests are independent, so the last match wins: 1 and 3 going down in one frame
    // leave 0.2 and 0.
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha3)) {
        canvas->waitTime = 0.2f;
        canvas->drawTime = 0;
    }
}

void DrawingSettings::SetMarkerColour(engine::Color new_color) {
    Drawable::Pen_Colour = new_color;
}

void DrawingSettings::SetMarkerWidth(int32_t new_width) {
    Drawable::Pen_Width = new_width;
}

void DrawingSettings::SetMarkerWidth(float new_width) {
    const float truncated = std::trunc(new_width);
    // Negated so that NaN, which fails both comparisons, returns too. The upper bound is exclusive
    // because 2^31 does not fit int32_t, and casting it would be undefined.
    if (!(truncated >= -2147483648.0f && truncated < 2147483648.0f)) return;
    SetMarkerWidth(static_cast<int32_t>(truncated));
}

void DrawingSettings::SetMarkerRed() {
    SetMarkerColour({1, 0, 0, 1});
    SetPenBrushOnCanvas();
}

void DrawingSettings::SetMarkerBlack() {
    SetMarkerColour({0, 0, 0, 1});
    SetPenBrushOnCanvas();
}

void DrawingSettings::SetMarkerBlue() {
    SetMarkerColour({0, 0, 1, 1});
    SetPenBrushOnCanvas();
}

void DrawingSettings::SetEraser() {
    SetMarkerColour({255, 255, 255, 0});
}
