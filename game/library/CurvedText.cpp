#include "game/library/CurvedText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace VeskLibrary {

engine::AnimationCurve DefaultTextCurve() {
    return engine::AnimationCurve::Through({{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}});
}

void CurveGlyphs(const engine::AnimationCurve& curve, float curveScale,
                 std::span<const engine::GlyphBox> boxes, float minX, float maxX,
                 std::span<engine::GlyphPose> poses) {
    constexpr float kStep = 0.0001f;  // how far ahead the slope is sampled, as a share of the width
    const float width = maxX - minX;
    for (size_t i = 0; i < boxes.size() && i < poses.size(); ++i) {
        const float pivotX = (boxes[i].left + boxes[i].right) * 0.5f;
        // A zero width would divide by zero and put NaN corners on screen.
        const float t = width > 0 ? (pivotX - minX) / width : 0;
        const float y = curve.Evaluate(t) * curveScale;
        const float y2 = curve.Evaluate(t + kStep) * curveScale;
        float tx = minX + width * (t + kStep) - pivotX, ty = y2 - y;
        const float length = std::sqrt(tx * tx + ty * ty);
        float angle = 0;
        if (length > 0) {
            tx /= length;
            ty /= length;
            angle = std::acos(std::clamp(tx, -1.0f, 1.0f)) * 57.29578f;
            if (ty <= 0) angle = 360 - angle;  // leaning down: the long way round, as one turn
        }
        poses[i] = {{0, y}, angle};
    }
}

void CurvedText::Awake() {
    if (!m_TextComponent) m_TextComponent = gameObject().GetComponent<engine::ui::Text>();
}

void CurvedText::OnEnable() {
    Test();
}

void CurvedText::Test() {
    if (!m_TextComponent) return;
    VertexCurve.preWrap = engine::CurveWrap::Clamp;
    VertexCurve.postWrap = engine::CurveWrap::Clamp;
    // Reads the fields at draw time, so later edits to the curve or scale show on the next frame.
    warp_ =
        std::make_shared<const engine::GlyphWarp>([this](std::span<const engine::GlyphBox> boxes, float minX,
                                                         float maxX, std::span<engine::GlyphPose> poses) {
            CurveGlyphs(VertexCurve, CurveScale, boxes, minX, maxX, poses);
        });
    m_TextComponent->glyphWarp = warp_;
}

void CurvedText::OnDisable() {
    if (m_TextComponent && m_TextComponent->glyphWarp == warp_) m_TextComponent->glyphWarp = nullptr;
    warp_ = nullptr;
}

}  // namespace VeskLibrary
