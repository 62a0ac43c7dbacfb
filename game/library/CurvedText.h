#pragma once
// Bends a label along a curve: each character rides the curve at its place across the text and
// leans with the curve's slope there. Used on headlines.
//
// The label keeps laying out and drawing its text as usual; this only hands it a per-character
// warp, which the renderer applies whenever it draws the label. So a changed text, scale or curve
// shows on the next frame, with no polling routine of its own.
#include <memory>
#include <span>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {
class Text;
}

namespace VeskLibrary {

// The curve the warp starts with: two humps across the text, level at both ends and the middle.
[[nodiscard]] engine::AnimationCurve DefaultTextCurve();

// One pose per box: box i's pivot (the middle of its baseline) sits at t = (pivot.x - minX) /
// (maxX - minX) across the text, is raised by curve(t) * curveScale and turned to the curve's
// slope there. With all boxes at one x (a single character) t is 0 for each.
void CurveGlyphs(const engine::AnimationCurve& curve, float curveScale,
                 std::span<const engine::GlyphBox> boxes, float minX, float maxX,
                 std::span<engine::GlyphPose> poses);

class CurvedText : public engine::Behaviour {
  public:
    engine::ui::Text* m_TextComponent = nullptr;  // the object's label unless set before Awake
    engine::AnimationCurve VertexCurve = DefaultTextCurve();
    float AngleMultiplier = 1;  // kept for the editor values; the warp does not use them
    float SpeedMultiplier = 1;
    float CurveScale = 1;

    // Puts the warp back on the label (after it was replaced, or to restart it).
    void Test();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

  private:
    std::shared_ptr<const engine::GlyphWarp> warp_;
};

}  // namespace VeskLibrary
